// CQZ_VFrame_S_Box_S_Table: the box of a table, which holds its rows and row groups.
#pragma once

#include "QZ_VFrame_S_Box.h"

// The column and row steps that box layout calls keep everything as it is until tables lay out
// their columns and rows.
class CQZ_VFrame_S_Box_S_Table : public TQZ_FrameKind<kFrameKindTable, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Table() { SetFlag(kMovable, true); }

    bool ColumnLayoutIsCurrent(CQZ_VLayoutPass&) { return true; }
    void ComputeColumnWidths(CQZ_VLayoutPass&) {}
    void LayoutRows(CQZ_VLayoutPass&) {}
    void AlignColumnsOnCharacter(CQZ_VLayoutPass&) {}
    void ComputeColumnResizeRects(CQZ_VLayoutPass&) {}
    void DrawResizeRects(CQZ_VFrameContext_S_Drawing&) {}
};
