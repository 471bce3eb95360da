// CQZ_Attribute_S_Link: a link area's shape drawn over its figure.
#include "QZ_Attribute_S_Link.h"

#include "QZ_ContentNotification.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Figure.h"

// Has the notified figure frame draw this link's shape. Other frames and contexts are passed over,
// and the kind check is what makes the static_cast valid.
void CQZ_Attribute_S_Link::DrawOnFigure(CQZ_ContentNotification& notification)
{
    auto* figure = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Figure>(notification.GetFrame());
    CQZ_VFrameContext* context = notification.GetFrameContext();
    if (figure && context && context->GetKind() == kFrameContextDrawing)
        figure->DrawLinkShape(*this, static_cast<CQZ_VFrameContext_S_Drawing&>(*context));
}
