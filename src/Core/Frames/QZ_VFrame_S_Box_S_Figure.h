// CQZ_VFrame_S_Box_S_Figure: the box of a figure, which holds its caption and credit.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_Figure : public TQZ_FrameKind<kFrameKindFigure, CQZ_VFrame_S_Box>
{
};
