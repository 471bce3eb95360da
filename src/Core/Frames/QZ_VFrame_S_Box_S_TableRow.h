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
//
// In a paged layout a row is laid out whole: one that does not fit goes to the next page. A row
// that starts its page, and so would not fit any better on the next, is cut instead: each cell
// keeps what fits, the layout context keeps where each cell stopped, and the row's next fragment,
// on the next page, resumes every cell there (a cell that ended shows empty). A row that goes on
// is no last fragment.
class CQZ_VFrame_S_Box_S_TableRow : public TQZ_FrameKind<kFrameKindTableRow, CQZ_VFrame_S_Box>
{
public:
    int32_t GetGroupCode() const override { return 3; }
    bool AcceptsChildElement(CQZ_Content* element) override;
    bool PlaceChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    bool ExtendToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void VisitChild(CQZ_VFrame* child, void* argument) override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool ChildFits(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void LayoutChildren(CQZ_VLayoutPass& pass) override;
    CQZ_Point GetMinimumSize() const override { return mMinimumSize; }
    void SetMinimumSize(const CQZ_Point& size) override { mMinimumSize = size; }
    // Its cells give nearly every row a height.
    CQZ_Point GetPreferredContentSize() const override { return CQZ_Point(GetPreferredWidth(), mPreferredHeight); }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        SetPreferredWidth(size.GetX());
        mPreferredHeight = size.GetY();
    }

    // Cutting the row at a page's end, by the steps of the box's child loop: whether this layout
    // of the row may cut it (it goes on from the last page, or starts this one); before each cell,
    // the count of set-aside cursors after the cell's own were set aside again; after each, what
    // the cell left is kept and the loop goes on to the next cell; at the end, the row goes on
    // when a cell was cut.
    bool BeginCutting(CQZ_VLayoutPass& pass);
    int32_t PrepareNextCell(CQZ_VLayoutPass& pass);
    void CarryCellOn(CQZ_VFrame* cell, int32_t mark, CQZ_VLayoutPass& pass);
    void EndCutting(CQZ_VLayoutPass& pass);
    bool IsCutting() const { return mCutting; }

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

private:
    float RowHeight(CQZ_VFrameContext_S_Layout& context, bool withSpans);
    // Nothing stands above the row in its page's flow: every frame up to the page frame is its
    // parent's first child, or a cell beside others in a row.
    bool StartsItsPage() const;

    // First, so that they take the room the box's fields leave before the next 4-byte boundary.
    bool mCutting = false;
    bool mCut = false;

public:
    CQZ_Rect mInnerResizeRect;
    CQZ_Rect mOuterResizeRect;

private:
    float mSpacingBelow = 0.0f;
    // Its parent gives every row the width it has room for.
    CQZ_Point mMinimumSize;
    float mPreferredHeight = 0.0f;
};
