// CQZ_VFrame_S_Box_S_Block: the box of a block element (a list, a division, a form ...).
#pragma once

#include "QZ_VFrame_S_Box.h"

// Every block element that needs no layout of its own; also the box the table content measures a
// cell's content with, and the sub-frames built from @frame definitions. It can be selected whole.
class CQZ_VFrame_S_Box_S_Block : public TQZ_FrameKind<kFrameKindBlockBox, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Block() { SetFlag(kMovable, true); }
};
