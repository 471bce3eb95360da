// CQZ_VFrame_S_Box_S_Table: the box of a table, which holds its caption, rows and row groups and lays out its columns.
#pragma once

#include <vector>

#include "QZ_ObjectArray.h"
#include "QZ_PoolAllocator.h"
#include "QZ_TableColumnLayout.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VTableRowIndex.h"

class CQZ_Content_S_Block_S_Table;
class CQZ_CSSPropertyList;
class CQZ_VFrame_S_Box_S_TableCell;
class CQZ_VFrame_S_Box_S_TableRow;

// Columns (QZ_VFrame_S_Box_S_Table_C_Columns.cpp) are measured from the cells and shared out
// before any child is laid out, in 32-bit floats; cells then take their x and width from the
// running sums of width plus spacing, in O(1). Rows (_C_Rows.cpp) lay out as the box lays out
// children; LayoutRows afterwards shares out the height of cells spanning rows and the table's
// wanted height, and row lookups by index cost O(1) (CQZ_VTableRowIndex). A table's height and
// width do not follow its content.
class CQZ_VFrame_S_Box_S_Table : public TQZ_FrameKind<kFrameKindTable, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Table();

    void GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding) override;
    void AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass) override;
    void ResetWidths(CQZ_VFrameContext_S_Layout& context) override;
    // A selection inside the table also queries the styles of its selected columns.
    void QueryStyle(CQZ_VFrameContext_S_StyleQuery& context) override;
    // The column specifications of the selected columns, each merged once, and the first one's width.
    void QueryColumnStyles(CQZ_VFrameContext_S_StyleQuery& context);

    // ---- Columns ----
    void ComputeColumnWidths(CQZ_VLayoutPass& pass);
    bool ColumnLayoutIsCurrent(CQZ_VLayoutPass& pass);
    int32_t GetColumnCount() const { return moTableColumnArray.GetSize(); }
    bool AreColumnsStale() const { return mColumnsStale; }
    CQZ_TableColumnLayout* GetColumn(int32_t index) const { return moTableColumnArray.GetAt(index); }
    float GetColumnWidth(int32_t index) const { return GetColumn(index)->mWidth; }
    float GetColumnSpacing(int32_t index);
    float GetCellX(CQZ_VFrame_S_Box_S_TableCell& cell, CQZ_VFrameContext& context);
    float GetCellSpanWidth(CQZ_VFrame_S_Box_S_TableCell& cell, CQZ_VFrameContext& context);
    bool HasCollapsedBorders(CQZ_VFrameContext& context);
    float GetCollapsedBorderTotal(CQZ_VFrameContext& context) const;
    void ShrinkBy(CQZ_VFrameContext& context, float amount);
    void AlignColumnsOnCharacter(CQZ_VLayoutPass& pass);
    // Whether the last pass aligned a column on a character.
    bool AlignsOnCharacter() const { return mAlignsOnCharacter; }
    static void CollectCellsByColumn(const CQZ_VFrame_S_Box& box, std::vector<std::vector<CQZ_VFrame_S_Box_S_TableCell*>>& cells);

    // ---- Resize rectangles (QZ_VFrame_S_Box_S_Table_C_Resize.cpp), in content coordinates ----
    void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context) override;
    // The pick of a column's or row's resize rectangle: 1 when one was hit and recorded.
    virtual int32_t PickResizeRect(CQZ_VFrameContext_S_Pick& context);
    void ComputeColumnResizeRects(CQZ_VLayoutPass& pass);
    void ComputeRowResizeRects(CQZ_VFrameContext& context);
    // Drawn after the content: all of them for debugging, else the outer handles of the current table.
    void DrawResizeRects(CQZ_VFrameContext_S_Drawing& context);
    // The sharing out of measured columns: with the wanted width W, the spacing s between columns
    // and the limit L, the columns get their widths and spacings; answers the table width.
    static float ShareOutWidths(TQZ_ObjectArray<CQZ_TableColumnLayout>& columns, float wanted, float spacing,
                                float limit);

    // ---- Rows ----
    void LayoutRows(CQZ_VLayoutPass& pass);
    int32_t CountRows();
    // -1 without rows.
    int32_t GetFirstRowIndex();
    CQZ_VFrame_S_Box_S_TableRow* GetRowAt(int32_t position);
    // An empty row of this table's own, with a trace, when the index names none of its rows.
    CQZ_VFrame_S_Box_S_TableRow& GetRowByIndex(int32_t rowIndex);
    float GetRowHeight(int32_t rowIndex);
    float GetRowSpacing(CQZ_VFrameContext& context, int32_t rowIndex);
    float GetRowSpanHeight(int32_t first, int32_t span);
    // The heights without spans of `count` rows from `first`, clipped at the last row.
    float GetRowSpanMinimum(int32_t first, int32_t count) const;
    // One "height" declaration per row, in points, from the first row on.
    void CollectRowHeights(CQZ_CSSPropertyList& heights);

    CQZ_Content_S_Block_S_Table* GetTableElement() const;

private:
    struct SpacingPair
    {
        float mHorizontal = 0.0f; // between columns
        float mVertical = 0.0f;   // between rows
    };
    SpacingPair GetBorderSpacing(CQZ_VFrameContext& context);
    // False when the work was cancelled before the column's cells were all measured.
    bool MeasureColumn(CQZ_VFrameContext_S_Layout& context, int32_t column, float reference, float& minimum, float& maximum,
                       float& relative, bool& hasRelative, int32_t& measuringIndex);
    bool MeasureColumns(CQZ_VFrameContext_S_Layout& context, float reference);
    void ResolveSpecifiedWidths(CQZ_VFrameContext& context);
    void BuildColumnStarts();
    float SpacingBelow(CQZ_VFrameContext& context, CQZ_VFrame_S_Box_S_TableRow& row, int32_t rowIndex);
    float PlaceRows(float start);
    CQZ_VTableRowIndex& Rows();

    TQZ_ObjectArray<CQZ_TableColumnLayout> moTableColumnArray{true};
    bool mColumnsStale = true;
    bool mAlignsOnCharacter = false;
    // [i] = the sum of width plus spacing after of the columns before i.
    std::vector<float, TQZ_PoolAllocator<float>> mColumnStarts;
    CQZ_VTableRowIndex mRows;
    // The row measures of the last LayoutRows, by position: heights without spans and their sums.
    std::vector<float, TQZ_PoolAllocator<float>> mMinimumSums;
};
