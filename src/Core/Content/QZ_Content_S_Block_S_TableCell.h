// CQZ_Content_S_Block_S_TableCell: a table cell with its grid position, covered mark and cached widths.
#pragma once

#include <cstdint>

#include "QZ_Content_S_Block.h"

class CQZ_ColumnSpec;
class CQZ_Content_S_Block_S_Table;
class CQZ_CSSComputedStyle;
class CQZ_OperationContext;
class CQZ_VFrameContext;

// What the table layout asks of a column's cells, and what they answer, in points.
struct SQZ_CellWidthRequest
{
    float minimum = 0;
    float maximum = 0;
    float specified = 0;
    bool hasSpecified = false;
    int32_t column = 0;
    float available = 0;
    int32_t widestColumn = -1;
    int32_t columnCount = 1;
    bool noCaching = false;
    CQZ_VFrameContext* frameContext = nullptr;
    // The running work was cancelled while the cells were measured: the widths are not whole.
    bool cancelled = false;
};

// A covered cell (a null cell) stands where another cell's span reaches; it stays empty.
class CQZ_Content_S_Block_S_TableCell : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_TableCell();
    CQZ_Content_S_Block_S_TableCell(const CQZ_Content_S_Block_S_TableCell& other) = default;

    CQZ_Content_S_Block_S_TableCell* Clone() const override;
    void AddExtraStyle(CQZ_VFrameContext& context) override;
    void AddOwnInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style) override;
    void AddDefaultChild() override;
    int32_t EnsureChildren() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void ExportICF(CQZ_ICFWriter& writer) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void BeforeStartTag(CQZ_ExportContext& context) override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag) override;

    bool IsCovered() const { return mCovered != 0; }
    void SetCovered(bool covered) { mCovered = covered ? 1 : 0; }
    int32_t GetRow() const { return mRow; }
    int32_t GetColumn() const { return mColumn; }
    void SetPosition(int32_t row, int32_t column)
    {
        mRow = row;
        mColumn = column;
    }
    float GetLaidOutWidth() const { return mLaidOutWidth; }
    void SetLaidOutWidth(float width) { mLaidOutWidth = width; }
    float GetMinimumWidth() const { return mMinimumWidth; }
    float GetMaximumWidth() const { return mMaximumWidth; }

    CQZ_Content_S_Block_S_Table* GetTable();
    void CopyFormattingFromNeighbour();
    void CopyFormattingFromSideNeighbour(bool toTheRight);
    void EmptyKeepingFormat();
    void ClearForDelete(CQZ_OperationContext& context);
    void SetHTMLBorders(bool on);
    void ComputeContentWidths(SQZ_CellWidthRequest& request);

    static constexpr const wchar_t* kCellClass = L"Cell";

private:
    CQZ_ColumnSpec* FindColumnSpec(CQZ_VFrameContext& context);
    // The cell's own cell-inherited declarations, then what its column gives.
    void AddColumnStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style);
    void CopyFormattingFrom(CQZ_Content_S_Block_S_TableCell* model);

    int32_t mCovered = 0;
    int32_t mRow = -1;
    int32_t mColumn = -1;
    float mLaidOutWidth = 0;
    float mMinimumWidth = 0;
    float mMaximumWidth = 0;
};
