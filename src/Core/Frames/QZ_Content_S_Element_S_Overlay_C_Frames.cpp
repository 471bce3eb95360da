// CQZ_Content_S_Element_S_Overlay: the overlay drawn over its figure's picture.
#include "QZ_Content_S_Element_S_Overlay.h"

#include "QZ_ContentNotification.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Figure.h"

// Has the notified figure frame draw this overlay. Without a figure frame or a drawing context
// nothing is drawn, and the kind check must precede the static_cast.
void CQZ_Content_S_Element_S_Overlay::DrawOnFigure(CQZ_ContentNotification& notification)
{
    auto* figure = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Figure>(notification.GetFrame());
    CQZ_VFrameContext* context = notification.GetFrameContext();
    if (figure && context && context->GetKind() == kFrameContextDrawing)
        figure->DrawOverlay(*this, static_cast<CQZ_VFrameContext_S_Drawing&>(*context));
}
