// CQZ_Content_S_Block_S_TableRow: a table row, one cell per table column.
#pragma once

#include <cstdint>

#include "QZ_Content_S_Block.h"

class CQZ_Content_S_Block_S_Table;
class CQZ_Content_S_Block_S_TableCell;
struct SQZ_CellWidthRequest;

// Inserting into a row replaces the cell at the index: cells never shift.
class CQZ_Content_S_Block_S_TableRow : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_TableRow();
    CQZ_Content_S_Block_S_TableRow(const CQZ_Content_S_Block_S_TableRow& other) = default;

    CQZ_Content_S_Block_S_TableRow* Clone() const override;
    void AddDefaultChild() override;
    void Normalize() override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFContents(CQZ_ICFWriter& writer) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    void BeforeStartTag(CQZ_ExportContext& context) override;
    void WriteStartTagLine(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    void ExportSelectedText(CQZ_TextWriter& writer) override;
    bool CanContain(int32_t type) override;
    CQZ_Content* InsertChildChecked(CQZ_Content* child, int32_t index) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag) override;

    int32_t GetRowNumber() const { return mRowNumber; }
    void SetRowNumber(int32_t number) { mRowNumber = number; }
    CQZ_Content_S_Block_S_Table* GetTable();
    static CQZ_Content_S_Block_S_TableCell* NewCell();
    int32_t GetCellCount() { return GetChildCount(); }
    CQZ_Content_S_Block_S_TableCell* GetCellAt(int32_t index);
    CQZ_Content_S_Block_S_TableCell* GetLastCell();
    void SetCellCount(int32_t count);
    void DeleteCells(int32_t first, int32_t last);
    // Takes every cell out without deleting it: the cells move to another table.
    void RemoveCells();
    void InsertCellsFrom(int32_t column, CQZ_Content_S_Block_S_TableRow* other, int32_t otherColumns, int32_t mode);
    void SetCoveredMarks(bool covered);
    void EmptyCells();
    void SetCellHTMLBorders(bool on);
    void SetCellTagName(const wchar_t* name);
    CQZ_String GetCellTagName();
    // The cell of the request's column measures its content (src/Core/Rendering).
    void ComputeCellWidths(SQZ_CellWidthRequest& request);

private:
    void MoveCellIn(CQZ_Content_S_Block_S_TableCell* cell, int32_t& position, bool replace);

    int32_t mRowNumber = -1;
};
