// CQZ_VFrame_S_Box_S_Table: the box of a table, which holds its rows and row groups.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_Table : public TQZ_FrameKind<kFrameKindTable, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Table() { SetFlag(kMovable, true); }
};
