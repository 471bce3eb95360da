// CQZ_Content_S_Element_S_Overlay: the overlay's picture as a resource of the document.
#include "QZ_Content_S_Element_S_Overlay.h"

#include "QZ_ContentNotification.h"

// Sends a notification to one of three ends, once the base class has had the first chance to
// finish it. Drawing over a figure goes to DrawOnFigure, and a picture fetch with a document
// context requests the source document and ignores the status. The rest, including a fetch without
// a context, goes to NotifySource.
void CQZ_Content_S_Element_S_Overlay::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element::NotifySelf(notification);
    if (notification.IsDone())
        return;
    if (notification.GetKind() == CQZ_ContentNotification::kDrawOverFigure) {
        DrawOnFigure(notification);
        return;
    }
    if (notification.GetKind() == CQZ_ContentNotification::kFetchPictures && notification.GetDocumentContext()) {
        int32_t status = 0;
        GetSourceDocument(*notification.GetDocumentContext(), true, status);
        return;
    }
    NotifySource(notification);
}

bool CQZ_Content_S_Element_S_Overlay::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String&)
{
    return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
}
