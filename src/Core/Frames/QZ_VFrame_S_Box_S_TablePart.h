// CQZ_VFrame_S_Box_S_TablePart: the box of a table row group.
#pragma once

#include "QZ_VFrame_S_Box.h"
#include "QZ_VTableRowIndex.h"

class CQZ_VFrame_S_Box_S_TableRow;

// Its rows lay out as the box lays out children, each followed by its spacing; the table does not
// share heights out among them. Lookups by row index cost O(1) (CQZ_VTableRowIndex).
class CQZ_VFrame_S_Box_S_TablePart : public TQZ_FrameKind<kFrameKindTablePart, CQZ_VFrame_S_Box>
{
public:
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;

    int32_t CountRows();
    int32_t GetFirstRowIndex();
    CQZ_VFrame_S_Box_S_TableRow* GetRowAt(int32_t position);
    // An empty row of this group's own, with a trace, when the index names none of its rows.
    CQZ_VFrame_S_Box_S_TableRow& GetRowByIndex(int32_t rowIndex);
    float GetRowSpacing(CQZ_VFrameContext& context, int32_t rowIndex);
    float GetRowSpanHeight(int32_t first, int32_t span);

private:
    float SpacingBelow(CQZ_VFrameContext& context, CQZ_VFrame_S_Box_S_TableRow& row, int32_t rowIndex);
    CQZ_VTableRowIndex& Rows();

    CQZ_VTableRowIndex mRows;
};
