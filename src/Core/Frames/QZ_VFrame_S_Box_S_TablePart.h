// CQZ_VFrame_S_Box_S_TablePart: the box of a table row group.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_TablePart : public TQZ_FrameKind<kFrameKindTablePart, CQZ_VFrame_S_Box>
{
};
