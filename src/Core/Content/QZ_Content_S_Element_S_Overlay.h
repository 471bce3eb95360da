// CQZ_Content_S_Element_S_Overlay: a picture laid over the page, named by its "src".
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Content_S_Element_S_Overlay : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeOverlay;

    CQZ_Content_S_Element_S_Overlay() : CQZ_Content_S_Element(kType) {}

    CQZ_Content_S_Element_S_Overlay* Clone() const override { return new CQZ_Content_S_Element_S_Overlay(*this); }
    void NotifySelf(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    // Asks the figure frame of the notification to draw the overlay's picture (QZ_Content_S_Element_S_Overlay_C_Frames.cpp).
    void DrawOnFigure(CQZ_ContentNotification& notification);
};
