// CQZ_VFrame_S_Box_S_TableRow: the box of a table row, which holds its cells.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_TableRow : public TQZ_FrameKind<kFrameKindTableRow, CQZ_VFrame_S_Box>
{
public:
    int32_t GetGroupCode() const override { return 3; }
};
