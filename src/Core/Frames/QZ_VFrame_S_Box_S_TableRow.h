// CQZ_VFrame_S_Box_S_TableRow: the box of a table row, which holds its cells.
#pragma once

#include "QZ_Rect.h"
#include "QZ_VFrame_S_Box.h"

class CQZ_VFrame_S_Box_S_Table;
class CQZ_VFrame_S_Box_S_TableCell;

// Cells are placed at their columns' x and widths; a cell spanning rows lets the row grow only to
// its baseline, and the table shares its height out afterwards. The set height (preferred content
// height) is what height distribution writes. The resize rectangles are in the table's content
// coordinates.
class CQZ_VFrame_S_Box_S_TableRow : public TQZ_FrameKind<kFrameKindTableRow, CQZ_VFrame_S_Box>
{
public:
    int32_t GetGroupCode() const override { return 3; }
    bool AcceptsChildElement(CQZ_Content* element) override;
    bool PlaceChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void FitToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void VisitChild(CQZ_VFrame* child, void* argument) override;

    // The row's index among all rows of the table element; -1 without one.
    int32_t GetRowIndex() const;
    // The parent, or the parent's parent when the parent is a row group.
    CQZ_VFrame_S_Box_S_Table* GetTable() const;
    CQZ_VFrame_S_Box_S_TableCell* GetFirstCell() const;

    // The largest rowspan of the cells; a hidden cell counts 0.
    int32_t ComputeMaxCellSpanHeight() const;
    float RowHeightWithSpans(CQZ_VFrameContext_S_Layout& context);
    float RowHeightWithoutSpans(CQZ_VFrameContext_S_Layout& context);
    void SetHeight(CQZ_VFrameContext& context, float height);
    // The cell's height becomes that of the rows it spans.
    void PostLayoutTableCellFrame(CQZ_VFrame_S_Box_S_TableCell* cell, CQZ_VLayoutPass& pass);

    float GetSpacingBelow() const { return mSpacingBelow; }
    void SetSpacingBelow(float spacing) { mSpacingBelow = spacing; }
    CQZ_Rect mInnerResizeRect;
    CQZ_Rect mOuterResizeRect;

private:
    float RowHeight(CQZ_VFrameContext_S_Layout& context, bool withSpans);

    float mSpacingBelow = 0.0f;
};
