// CQZ_Content_S_Block_S_Table: the table block, kept a full grid of rows and cells.
//
// A table stays a full grid. RenumberChildren of a table or row group numbers the rows and positions the cells; the
// covered marks come from one pass over the grid (per column the last row an earlier span reaches, per row the
// farthest column), so positioning costs the cells and their column spans, not rows x columns per cell. IsCovered
// stays the reference answer.
//
// The table records of the intermediate file keep their column state (current column, column count, edges and
// margins) in CQZ_ICFExportContext, which the writer reaches through GetExportContext.
#pragma once

#include <cstdint>

#include "QZ_Content_S_Block.h"
#include "QZ_ObjectArray.h"

class CQZ_ColumnSpec;
class CQZ_ContentRange;
class CQZ_CSSPropertyList;
class CQZ_CSSRuleArray;
class CQZ_DocumentContext;
class CQZ_OperationContext;
class CQZ_Content_S_Block_S_TableCell;
class CQZ_Content_S_Block_S_TableRow;
class CQZ_VFrameContext;
struct SQZ_CellWidthRequest;

// Rows are the table's row children and the rows of its row groups, in order; after every
// structural edit each row has one cell per column, and a position that another cell's span
// covers holds a covered (null) cell.
class CQZ_Content_S_Block_S_Table : public CQZ_Content_S_Block
{
public:
    using RowList = TQZ_ObjectArray<CQZ_Content_S_Block_S_TableRow>;

    enum CaptionPosition : int32_t
    {
        kNoCaption = 0,
        kCaptionAbove = 1,
        kCaptionBelow = 2,
    };

    enum InsertMode : int32_t
    {
        kInsertBefore = 0,
        kInsertAfter = 1,
        kInsertInPlace = 2,
    };

    CQZ_Content_S_Block_S_Table();
    CQZ_Content_S_Block_S_Table(const CQZ_Content_S_Block_S_Table& other);
    ~CQZ_Content_S_Block_S_Table() override;

    CQZ_Content_S_Block_S_Table* Clone() const override;
    void RenumberChildren() override;
    void RenumberChildrenFrom(int32_t) override { RenumberChildren(); }
    void InvalidateSelectorPath() override;
    void InvalidateStyle() override;
    void AddDefaultChild() override;
    void EndParse() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    void BeforeStartTag(CQZ_ExportContext& context) override;
    void AfterStartTag(CQZ_ExportContext& context) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    bool CanContain(int32_t type) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t index) override;

    // The selected-content export of the table and of its row groups.
    void ExportSelectedContentsOf(CQZ_Content_S_Block& container, CQZ_ExportContext& context);

    // Grid.
    int32_t GetColumnCount();
    int32_t GetRowCount() const { return mRowCount; }
    CQZ_Content_S_Block_S_TableRow* FindRow(int32_t row);
    int32_t GetRowCellCount(int32_t row);
    CQZ_Content_S_Block_S_TableCell* GetCell(int32_t row, int32_t column);
    bool IsCovered(int32_t row, int32_t column) { return FindCoveringCell(row, column) != nullptr; }
    CQZ_Content_S_Block_S_TableCell* FindCoveringCell(int32_t row, int32_t column);
    int32_t NumberRows();
    void AssignCellPositions();
    void RowRangeOfChildren(int32_t& first, int32_t& last);
    bool IsNullCells();
    void SetNullCells(bool on);
    CQZ_Content_S_Block_S_TableCell* NextCell(CQZ_Content_S_Block_S_TableCell* cell, bool backward, bool byRows);
    // Every row in grid order.
    void CollectRows(RowList& rows);

    // Caption.
    CQZ_Content* FindCaption();
    int32_t GetCaptionPosition();
    void SetCaptionPosition(int32_t position);

    // Structure and formatting; row and column arguments are grid numbers, -1 ends at the last.
    void SetColumnCount(int32_t count);
    void SetRowCount(int32_t count);
    void InsertColumnsFrom(int32_t column, CQZ_Content_S_Block_S_Table& other, int32_t mode);
    void DeleteColumns(int32_t first, int32_t last);
    void FillRange(int32_t row0, int32_t column0, int32_t row1, int32_t column1);
    void SetCellWidths(int32_t column0, int32_t column1, const wchar_t* text);
    void SetCellHeights(int32_t row0, int32_t row1, const wchar_t* text);
    void FillSelection(const CQZ_ContentRange& range);
    void SetRowHeights(int32_t first, int32_t count, const wchar_t* text);
    // Row first + i takes a copy of height declaration i of the list.
    void ApplyRowHeights(int32_t first, const CQZ_CSSPropertyList& heights);
    void CopyCellStyles(int32_t row0, int32_t row1, int32_t column0, int32_t column1, CQZ_CSSRuleArray& rules);
    void ApplyCellStyles(int32_t row0, int32_t row1, int32_t column0, int32_t column1, const CQZ_CSSRuleArray& rules);
    void CopyRowStyles(int32_t first, int32_t count, CQZ_CSSRuleArray& rules);
    void ApplyRowStyles(int32_t first, const CQZ_CSSRuleArray& rules);
    void ApplyOperationToCells(CQZ_DocumentContext* context, int32_t row0, int32_t row1, int32_t column0, int32_t column1,
                               CQZ_OperationContext& operation);

    // Column specifications.
    void AppendColumnSpec(CQZ_ColumnSpec* spec);
    int32_t GetColumnSpecCount() const { return mColumnSpecs.GetSize(); }
    CQZ_ColumnSpec* GetColumnSpecAt(int32_t index) const;
    bool IsColumnLayoutStale() const { return mColumnLayoutStale; }
    void UpdateColumnLayout(CQZ_VFrameContext& context);
    // Every row measures its cell of the request's column.
    void ComputeCellWidths(SQZ_CellWidthRequest& request);
    CQZ_ColumnSpec* FindColumnSpec(int32_t column);
    CQZ_ColumnSpec* GetColumnSpec(int32_t column);
    void CopyColumnSpecsFrom(const TQZ_ObjectArray<CQZ_ColumnSpec>& specs);
    void InsertColumnSpecsFrom(int32_t column, CQZ_Content_S_Block_S_Table& other, int32_t mode);
    void DeleteColumnSpecs(int32_t first, int32_t last);
    // Widths in points.
    void SetColumnWidths(const float* widths, int32_t count);
    void AssignColumns();

    static constexpr const wchar_t* kColsAttribute = L"COLS";

private:
    int32_t RangeEnd(int32_t end, int32_t count) const { return end < 0 ? count - 1 : end; }
    void MarkCoveredInOnePass(const RowList& rows, int32_t columns);
    void InsertColumnSpecsAt(TQZ_ObjectArray<CQZ_ColumnSpec>& specs, int32_t position, int32_t mode);
    void ExportColumnSpecs(CQZ_ExportContext& context);
    void ImportCommonAttributesBeforeAlign(CQZ_ParserMessages& parser);

    TQZ_ObjectArray<CQZ_ColumnSpec> mColumnSpecs{true};
    bool mColumnLayoutStale = true;
    int32_t mRowCount = 0;
    CQZ_Content* mDetachedCaption = nullptr;
};
