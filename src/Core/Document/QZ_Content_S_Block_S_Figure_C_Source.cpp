// CQZ_Content_S_Block_S_Figure: the save, flush and prefetch of the figure's source.
#include "QZ_Content_S_Block_S_Figure.h"

#include "QZ_ContentNotification.h"
#include "QZ_SaveContext.h"

void CQZ_Content_S_Block_S_Figure::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Block::NotifySelf(notification);
    if (notification.IsDone())
        return;
    CQZ_SaveContext* save = notification.GetSaveContext();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kCollectResources:
        if (save)
            CollectSourceLink(*save);
        break;
    case CQZ_ContentNotification::kFlushCaches:
        if (CQZ_DocumentContext* context = notification.GetDocumentContext())
            FlushSourceImageDocument(*context);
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

bool CQZ_Content_S_Block_S_Figure::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name,
                                                       const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}
