// CQZ_HTMLDocument: the top-level content list, descent along paths and notifications.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSProperty.h"
#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_HTMLTag.h"

namespace {

constexpr int32_t kBodyType = 4;

} // namespace

CQZ_Content* CQZ_HTMLDocument::GetContentAt(int32_t index) const
{
    return mChapters.GetAt(index);
}

CQZ_Content* CQZ_HTMLDocument::AddChapter(CQZ_HTMLTag* tag, CQZ_ParserMessages&)
{
    CQZ_Content* body = QZ_CreateContent(kBodyType);
    if (tag)
        body->SetTag(tag);
    body->SetIndex(mChapters.GetSize());
    mChapters.Add(body);
    return body;
}

CQZ_Content* CQZ_HTMLDocument::FindContentAtPath(CQZ_ContentPathCursor& cursor) const
{
    return cursor.DescendAt(GetContentCount(), [this](int32_t index) { return GetContentAt(index); });
}

CQZ_Content* CQZ_HTMLDocument::FindContentBeforePath(CQZ_ContentPathCursor& cursor) const
{
    return cursor.DescendBefore(GetContentCount(), [this](int32_t index) { return GetContentAt(index); });
}

void CQZ_HTMLDocument::Notify(CQZ_ContentNotification& notification)
{
    NotifyDeclarations(mBodyDeclarations, notification);
    NotifyDeclarations(mHTMLDeclarations, notification);
    if (notification.IsDone() || !notification.HasWalkFlag(CQZ_ContentNotification::kWalkContent))
        return;
    const int32_t count = GetContentCount();
    const bool backwards = notification.GetKind() == CQZ_ContentNotification::kLastCaretPosition;
    for (int32_t n = 0; n < count; ++n) {
        if (notification.IsCancelled())
            return;
        GetContentAt(backwards ? count - 1 - n : n)->Notify(notification);
        if (notification.IsDone())
            return;
    }
}

void CQZ_HTMLDocument::NotifyDeclarations(CQZ_CSSPropertyList& declarations, CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    CQZ_FlushContext* flush = notification.GetFlushContext();
    for (int32_t i = 0; i < declarations.GetSize() && !notification.IsDone(); ++i) {
        CQZ_CSSProperty* declaration = declarations.GetProperty(i);
        if (save && notification.GetKind() == CQZ_ContentNotification::kCollectResources)
            declaration->CollectResources(*save);
        else if (flush && notification.GetKind() == CQZ_ContentNotification::kFlushCaches)
            declaration->FlushCaches(*flush);
        else if (save && notification.GetKind() == CQZ_ContentNotification::kResolveURLs)
            declaration->ResolveURLs(*save);
    }
}
