// CQZ_VFrame_S_Element_S_Applet: an applet, shown as its placeholder.
#pragma once

#include "QZ_VFrame_S_Element.h"

class CQZ_VFrame_S_Element_S_Applet : public TQZ_FrameKind<kFrameKindApplet, CQZ_VFrame_S_Element>
{
public:
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
};
