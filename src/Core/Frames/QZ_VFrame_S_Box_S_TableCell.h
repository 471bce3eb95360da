// CQZ_VFrame_S_Box_S_TableCell: the box of a table cell.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_TableCell : public TQZ_FrameKind<kFrameKindTableCell, CQZ_VFrame_S_Box>
{
};
