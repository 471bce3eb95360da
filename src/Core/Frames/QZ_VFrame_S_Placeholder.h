// CQZ_VFrame_S_Placeholder: a frame that stands in a flow for an element not shown there.
#pragma once

#include "QZ_VFrame.h"

// The layout context makes one, with indexes -1, for an element that is hidden or not accepted
// where it stands: it keeps the element's place in the frame tree and draws and picks nothing.
class CQZ_VFrame_S_Placeholder : public TQZ_FrameKind<kFrameKindPlaceholder, CQZ_VFrame>
{
public:
    void Draw(CQZ_VFrameContext_S_Drawing&) override {}
    int32_t HitTest(CQZ_VFrameContext_S_Pick&) override { return 0; }
};
