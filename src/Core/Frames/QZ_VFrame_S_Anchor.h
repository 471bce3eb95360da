// CQZ_VFrame_S_Anchor: the glyph that marks where a positioned or floating frame is anchored in the flow.
#pragma once

#include "QZ_VFrame.h"

// Owned by the auxiliary record of the frame it marks; it shows no content of its own.
class CQZ_VFrame_S_Anchor : public TQZ_FrameKind<kFrameKindAnchorGlyph, CQZ_VFrame>
{
public:
    bool IsContentFrame() const override { return false; }
};
