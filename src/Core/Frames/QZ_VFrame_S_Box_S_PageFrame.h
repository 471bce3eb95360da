// CQZ_VFrame_S_Box_S_PageFrame: a region of a page that lays out a flow (the body, or an @frame's flow).
#pragma once

#include "QZ_VFrame_S_Box.h"

// A content frame only when it was made for an @frame flow.
class CQZ_VFrame_S_Box_S_PageFrame : public TQZ_FrameKind<kFrameKindPageFrame, CQZ_VFrame_S_Box>
{
public:
    bool IsPageFrame() const override { return true; }
    bool IsContentFrame() const override { return IsFlowPageFrame(); }
};
