// CQZ_Content_S_Block_S_Figure: the save, flush and prefetch of the figure's source.
#include "QZ_Content_S_Block_S_Figure.h"

#include "QZ_ContentNotification.h"

void CQZ_Content_S_Block_S_Figure::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Block::NotifySelf(notification);
    if (notification.IsDone())
        return;
    NotifySource(notification);
}

bool CQZ_Content_S_Block_S_Figure::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name,
                                                       const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}
