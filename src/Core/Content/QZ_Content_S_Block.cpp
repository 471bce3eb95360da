// CQZ_Content_S_Block: child ownership, numbering, descent along paths, notification walks and export.
#include "QZ_Content_S_Block.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_ExportContext.h"
#include "QZ_VFrameKind.h"

namespace {

constexpr const wchar_t* kBlockDisplayName = L"Block";

} // namespace

CQZ_Content_S_Block::CQZ_Content_S_Block() = default;

CQZ_Content_S_Block::CQZ_Content_S_Block(const SQZ_ContentTypeRow* row) : moRow(row)
{
}

// The copy clones the children in order and becomes their parent.
CQZ_Content_S_Block::CQZ_Content_S_Block(const CQZ_Content_S_Block& other) : CQZ_Content(other), moRow(other.moRow)
{
    for (int32_t i = 0; i < other.mChildren.GetSize(); ++i)
        AppendChild(other.ChildAt(i)->Clone());
    RenumberChildren();
}

CQZ_Content_S_Block::~CQZ_Content_S_Block() = default;

CQZ_Content_S_Block* CQZ_Content_S_Block::Clone() const
{
    return new CQZ_Content_S_Block(*this);
}

int32_t CQZ_Content_S_Block::GetType() const
{
    return moRow ? moRow->type : 0;
}

const wchar_t* CQZ_Content_S_Block::GetDefaultTagName() const
{
    return moRow && moRow->tagName ? moRow->tagName : CQZ_Content::GetDefaultTagName();
}

const wchar_t* CQZ_Content_S_Block::GetDisplayName()
{
    return moRow ? moRow->displayName : kBlockDisplayName;
}

bool CQZ_Content_S_Block::IsBlock() const
{
    return true;
}

int32_t CQZ_Content_S_Block::GetFrameKind()
{
    return moRow ? moRow->frameKind : kFrameKindBlockBox;
}

void CQZ_Content_S_Block::RenumberChildren()
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->SetIndex(i);
}

void CQZ_Content_S_Block::InvalidateSelectorPath()
{
    CQZ_Content::InvalidateSelectorPath();
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->InvalidateSelectorPath();
}

void CQZ_Content_S_Block::InvalidateStyle()
{
    CQZ_Content::InvalidateStyle();
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->InvalidateStyle();
}

int32_t CQZ_Content_S_Block::GetMaxIndex()
{
    return mChildren.GetSize() - 1;
}

int32_t CQZ_Content_S_Block::GetChildCount()
{
    return mChildren.GetSize();
}

CQZ_Content* CQZ_Content_S_Block::GetChildAt(int32_t index)
{
    return ChildAt(index);
}

CQZ_Content* CQZ_Content_S_Block::GetLastChild()
{
    return mChildren.GetSize() ? ChildAt(mChildren.GetSize() - 1) : nullptr;
}

// Kind 9 walks last to first; the walk stops on cancellation and when a child answers.
void CQZ_Content_S_Block::NotifyChildren(CQZ_ContentNotification& notification)
{
    const int32_t kind = notification.GetKind();
    if ((kind == CQZ_ContentNotification::kIndexRequest || kind == CQZ_ContentNotification::kTOCCollect)
        && (FindGeneratedIndex() == this || FindGeneratedTOC() == this))
        return;
    const int32_t count = mChildren.GetSize();
    const bool backwards = kind == CQZ_ContentNotification::kLastCaretPosition;
    for (int32_t n = 0; n < count; ++n) {
        if (notification.IsCancelled())
            return;
        ChildAt(backwards ? count - 1 - n : n)->Notify(notification);
        if (notification.IsDone())
            return;
    }
}

CQZ_Content* CQZ_Content_S_Block::FindAtPath(CQZ_ContentPathCursor& cursor)
{
    return cursor.DescendAt(mChildren.GetSize(), [this](int32_t index) { return ChildAt(index); });
}

CQZ_Content* CQZ_Content_S_Block::FindBeforePath(CQZ_ContentPathCursor& cursor)
{
    return cursor.DescendBefore(mChildren.GetSize(), [this](int32_t index) { return ChildAt(index); });
}

void CQZ_Content_S_Block::ExportContents(CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->Export(context);
}

// The selection is computed for this block by ExportSelected; each child computes its own.
void CQZ_Content_S_Block::ExportSelectedContents(CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!selection)
        return;
    const int32_t first = selection->GetFirstChild();
    const int32_t last = selection->GetLastChild();
    for (int32_t i = first; i <= last && i < mChildren.GetSize(); ++i) {
        ChildAt(i)->ExportSelected(context);
        context.SetCurrentElement(this);
    }
}

void CQZ_Content_S_Block::ExportText(CQZ_TextWriter& writer)
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->ExportText(writer);
}

void CQZ_Content_S_Block::InsertChild(CQZ_Content* child, int32_t index)
{
    if (index < 0 || index > mChildren.GetSize())
        index = mChildren.GetSize();
    mChildren.InsertOneAt(index, static_cast<CQZ_Object*>(child));
    child->SetParent(this);
    RenumberChildren();
    child->InvalidateAll();
}

void CQZ_Content_S_Block::AppendChild(CQZ_Content* child)
{
    mChildren.Add(static_cast<CQZ_Object*>(child));
    child->SetParent(this);
    child->InvalidateAll();
}

CQZ_Content* CQZ_Content_S_Block::DetachChild(int32_t index)
{
    CQZ_Content* child = ChildAt(index);
    mChildren.RemoveAt(index);
    child->SetParent(nullptr);
    RenumberChildren();
    return child;
}
