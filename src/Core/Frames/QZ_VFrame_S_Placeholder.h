// CQZ_VFrame_S_Placeholder: a frame that stands in a flow for an element laid out elsewhere.
#pragma once

#include "QZ_VFrame.h"

class CQZ_VFrame_S_Placeholder : public TQZ_FrameKind<kFrameKindPlaceholder, CQZ_VFrame>
{
};
