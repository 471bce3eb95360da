// CQZ_Content: paths of objects, their ranges, descent along a path and the first and last caret.
#include "QZ_Content.h"

#include <utility>

#include "QZ_ContentNotification.h"
#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"

// Names an object by the indexes that lead to it from the root. GetPath and AppendChildPath call
// each other up the parents, and each level adds its step on the way back: root 0, child 2,
// grandchild 1 gives 0, 2, 1.
void CQZ_Content::GetPath(CQZ_IntArray& path)
{
    path.RemoveAll();
    if (moParent)
        moParent->AppendChildPath(path, this);
    else
        AppendOwnIndex(path);
}

void CQZ_Content::GetRange(CQZ_ContentRange& range)
{
    CQZ_IntArray anchor;
    GetPath(anchor);
    CQZ_IntArray focus(anchor);
    // The range ends just after the object under the same parent: 0, 2, 1 runs to 0, 2, 2.
    if (!focus.IsEmpty())
        focus[focus.GetSize() - 1] += 1;
    range.Set(std::move(anchor), std::move(focus));
}

void CQZ_Content::AppendOwnIndex(CQZ_IntArray& path)
{
    path.Append(GetIndex());
}

void CQZ_Content::AppendChildPath(CQZ_IntArray& path, const CQZ_Content* child)
{
    GetPath(path);
    // A prefix block takes step 0 whatever its own index, the same step as a child of index 0.
    path.Append(child == GetPrefixBlock() ? 0 : child->GetIndex());
}

CQZ_Content* CQZ_Content::FindAtPath(CQZ_ContentPathCursor&)
{
    return nullptr;
}

CQZ_Content* CQZ_Content::FindBeforePath(CQZ_ContentPathCursor&)
{
    return nullptr;
}

void CQZ_Content::GetFirstCaretPosition(CQZ_IntArray& path, CQZ_DocumentContext* data)
{
    SendCaretNotification(CQZ_ContentNotification::kFirstCaretPosition, path, data);
}

void CQZ_Content::GetLastCaretPosition(CQZ_IntArray& path, CQZ_DocumentContext* data)
{
    SendCaretNotification(CQZ_ContentNotification::kLastCaretPosition, path, data);
}

void CQZ_Content::SendCaretNotification(int32_t kind, CQZ_IntArray& path, CQZ_DocumentContext* data)
{
    CQZ_ContentNotification notification(kind);
    notification.SetWalkFlags(CQZ_ContentNotification::kWalkContent);
    notification.SetDocumentContext(data);
    Notify(notification);
    // The caller's path is replaced even when no element answered.
    path = notification.GetResultPath();
}
