// CQZ_VFrame_S_Box_S_Block: the box of a block element (a list, a division, a form ...).
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_Block : public TQZ_FrameKind<kFrameKindBlockBox, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Block() { SetFlag(kMovable, true); }
};
