// CQZ_VFrame_S_Element_S_HorizontalRule: the frame of an "hr" element.
#pragma once

#include "QZ_VFrame_S_Element.h"

// Without a width of its own a rule spans the available width inside its border.
class CQZ_VFrame_S_Element_S_HorizontalRule : public TQZ_FrameKind<kFrameKindHorizontalRule, CQZ_VFrame_S_Element>
{
public:
    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
};
