// CQZ_Content: delivery of content notifications and the root's own handling of them.
#include "QZ_Content.h"

#include "QZ_ContentNotification.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"

// Delivers a notification in a fixed order: the element itself, its prefix block when the walk
// asks for it, the children, then a step after them. The child stages are skipped once the
// notification is done. Both are empty here; a container overrides NotifyChildren to pass the
// notification on, as CQZ_Content_S_Block does.
void CQZ_Content::Notify(CQZ_ContentNotification& notification)
{
    CQZ_Content* previous = notification.GetCurrentContent();
    notification.SetCurrentContent(this);
    NotifySelf(notification);
    if (!notification.IsDone())
        NotifyChildren(notification);
    if (!notification.IsDone())
        NotifyAfterChildren(notification);
    // Deliveries nest, so the element that was current before this call has to be current again
    // for the caller.
    notification.SetCurrentContent(previous);
}

void CQZ_Content::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (notification.IsDone())
            return;
        if (save)
            mStyle.CollectResources(*save);
        break;
    case CQZ_ContentNotification::kFlushCaches:
        if (notification.IsDone())
            return;
        if (notification.GetFlushContext())
            mStyle.FlushCaches(*notification.GetFlushContext());
        break;
    case CQZ_ContentNotification::kResolveURLs:
        if (save)
            mStyle.ResolveURLs(*save);
        break;
    default:
        if (mTag && mTag->ReadClassNotification(notification)) {
            mTag.Edit()->HandleClassNotification(notification);
            ReimportAttributes(notification);
            InvalidateAll();
            // Follows the change to the tag, because the selector is made from the tag as it now
            // stands; the selector path becomes stale with it.
            ApplyTag();
        }
        break;
    }
    // A collect or flush already done has returned above and does not reach the prefix block.
    if (notification.HasWalkFlag(CQZ_ContentNotification::kVisitPrefixes))
        if (CQZ_Content* prefix = GetPrefixBlock())
            prefix->Notify(notification);
}

void CQZ_Content::NotifyChildren(CQZ_ContentNotification&)
{
}

void CQZ_Content::NotifyAfterChildren(CQZ_ContentNotification&)
{
}

// A renamed class may bring other presentational attributes into force; they are read again as
// the parser would, in the notification's document context.
void CQZ_Content::ReimportAttributes(CQZ_ContentNotification& notification)
{
    CQZ_ParserMessages messages;
    notification.FillParseContext(messages);
    ImportAttributes(messages);
}
