// CQZ_Content: the notifications that save, flush, rewrite and prefetch the "src" of an element.
#include "QZ_Content.h"

#include "QZ_ContentNotification.h"

// Routes each resource notification to the matching step for the element's source address, and
// does nothing when the context that step needs is absent.
void CQZ_Content::NotifySource(CQZ_ContentNotification& notification)
{
    CQZ_SaveContext* save = notification.GetSaveContext();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (save)
            CollectSourceLink(*save);
        break;
    case CQZ_ContentNotification::kFlushCaches:
        // Flushing works from the document context, not the save context, since the address must
        // be resolved to find its cached entries.
        if (notification.GetDocumentContext())
            FlushSourceImageDocument(*notification.GetDocumentContext());
        break;
    case CQZ_ContentNotification::kResolveURLs:
        if (save)
            RewriteSourceForSave(*save);
        break;
    case CQZ_ContentNotification::kPrefetchResources:
        if (save)
            PrefetchSource(*save);
        break;
    default:
        break;
    }
}
