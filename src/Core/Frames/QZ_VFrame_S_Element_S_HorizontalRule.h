// CQZ_VFrame_S_Element_S_HorizontalRule: a horizontal rule.
#pragma once

#include "QZ_VFrame_S_Element.h"

class CQZ_VFrame_S_Element_S_HorizontalRule : public TQZ_FrameKind<kFrameKindHorizontalRule, CQZ_VFrame_S_Element>
{
};
