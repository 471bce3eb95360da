// CQZ_Parser, the handlers of tables and their parts: end-tag repair, column specifications, filler and completing cells.
#include "QZ_Parser.h"

#include <algorithm>
#include <vector>

#include "QZ_ColumnSpec.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_SharedTag.h"
#include "QZ_TableLimits.h"

// The grid of a table as far as it is parsed, so that each filler costs no walk of the rows
// before it: per column the last row a span of an earlier row reaches (the answers of
// CQZ_Content_S_Block_S_Table::IsCovered, which stays the reference), and the farthest column a
// cell of the current row reaches. Rows are numbered as they start; the table renumbers them all
// when it ends.
struct CQZ_Parser::STableParse
{
    CQZ_Content_S_Block_S_Table* table = nullptr;
    CQZ_Content* firstRow = nullptr;
    CQZ_Content* row = nullptr; // the row being parsed
    int32_t rowCount = 0; // rows started, the current one included
    int32_t rowReach = -1;
    int32_t rowCellsSeen = 0; // children of the current row already folded into rowReach
    int64_t cellsBeforeRow = 0;
    bool capReported = false;
    std::vector<int32_t> reach;

    int32_t GetColumnCount() const
    {
        const CQZ_HTMLTag* tag = table->HasTag() ? &table->GetTag() : nullptr;
        const int32_t cols = tag && tag->HasAttribute(CQZ_Content_S_Block_S_Table::kColsAttribute)
            ? tag->GetAttributeInteger(CQZ_Content_S_Block_S_Table::kColsAttribute)
            : 0;
        if (cols > 0)
            return QZ_BoundTableSize(cols, kQZ_MostTableColumns);
        return firstRow ? firstRow->GetChildCount() : 1;
    }

    bool HasColsAttribute() const
    {
        return table->HasTag() && table->GetTag().GetAttributeInteger(CQZ_Content_S_Block_S_Table::kColsAttribute) != 0;
    }

    int64_t GetCellCount() const { return cellsBeforeRow + (row ? row->GetChildCount() : 0); }

    // Children that are not cells become cells of span 1 when the row ends.
    void FoldRowSpans(CQZ_Content& done, int32_t number)
    {
        for (int32_t c = 0; c < done.GetChildCount(); ++c) {
            CQZ_Content* cell = done.GetChildAt(c);
            const int32_t rowSpan = cell->IsTableCell() ? cell->GetRowSpan() : 1;
            if (rowSpan <= 1)
                continue;
            const int32_t end = c + cell->GetColSpan();
            if (static_cast<size_t>(end) > reach.size())
                reach.resize(static_cast<size_t>(end), -1);
            for (int32_t k = c; k < end; ++k)
                if (reach[static_cast<size_t>(k)] < number + rowSpan - 1)
                    reach[static_cast<size_t>(k)] = number + rowSpan - 1;
        }
    }

    void StartRow(CQZ_Content* next)
    {
        if (row) {
            FoldRowSpans(*row, rowCount - 1);
            cellsBeforeRow += row->GetChildCount();
        }
        if (!firstRow)
            firstRow = next;
        row = next;
        rowReach = -1;
        rowCellsSeen = 0;
        static_cast<CQZ_Content_S_Block_S_TableRow*>(next)->SetRowNumber(rowCount++);
    }

    bool IsCovered(int32_t column)
    {
        for (; rowCellsSeen < row->GetChildCount(); ++rowCellsSeen) {
            CQZ_Content* cell = row->GetChildAt(rowCellsSeen);
            const int32_t last = rowCellsSeen + (cell->IsTableCell() ? cell->GetColSpan() : 1) - 1;
            if (last > rowReach)
                rowReach = last;
        }
        if (column <= rowReach)
            return true;
        return static_cast<size_t>(column) < reach.size() && reach[static_cast<size_t>(column)] >= rowCount - 1;
    }
};

// The rows a table holds already (an element's inside parsed again) count as parsed.
void CQZ_Parser::BeginTableParse()
{
    if (IsDryRun() || mCurrentType != kTypeTable || !moCurrent)
        return;
    mTableParse = new STableParse;
    mTableParse->table = static_cast<CQZ_Content_S_Block_S_Table*>(moCurrent);
    CQZ_Content_S_Block_S_Table::RowList rows(false);
    mTableParse->table->CollectRows(rows);
    for (int32_t i = 0; i < rows.GetSize(); ++i)
        mTableParse->StartRow(rows.GetAt(i));
}

void CQZ_Parser::EndTableParse()
{
    delete mTableParse;
    mTableParse = nullptr;
}

CQZ_Parser::STableParse* CQZ_Parser::FindTableParse()
{
    if (IsDryRun() || mCurrentType != kTypeTableRow || !moCurrent)
        return nullptr;
    // Row groups may stand inside row groups (a TBODY start does not end an open one); their rows
    // are the table's as much as any, and the cap counts them as the save, read back, does.
    CQZ_Content* holder = moCurrent->GetParent();
    while (holder && holder->IsTablePart())
        holder = holder->GetParent();
    if (!holder || holder->GetType() != kTypeTable)
        return nullptr;
    for (CQZ_Parser* parser = moParent; parser; parser = parser->moParent)
        if (parser->mTableParse && parser->mTableParse->table == holder)
            return parser->mTableParse;
    return nullptr;
}

// A row holds cells only, as everything that reads rows assumes: whatever else the text put
// in it (a list, a paragraph of a text attribute) goes into a cell of its own.
void CQZ_Parser::WrapStrayChildrenInCells(CQZ_Content* row)
{
    auto* block = static_cast<CQZ_Content_S_Block*>(row);
    for (int32_t i = 0; i < block->GetChildCount(); ++i) {
        CQZ_Content* child = block->GetChildAt(i);
        if (child->IsTableCell())
            continue;
        block->DetachChild(i);
        block->InsertChild(block->AdaptChild(child, 0), i);
    }
}

// A new row is numbered after the one before, and the positions that spans from above cover
// are filled first.
void CQZ_Parser::PrepareRowParse()
{
    if (STableParse* table = FindTableParse()) {
        table->StartRow(moCurrent);
        AddRowSpanCells();
    }
}

// A row left without cells would be given one per column when it closes; beyond the cap it
// gets one, so that it stays short.
void CQZ_Parser::EndRowParse()
{
    STableParse* table = FindTableParse();
    if (table && moCurrent->GetChildCount() == 0 && !MayAddFillerCell(*table))
        AddFillerCell(*table, table->IsCovered(0));
}

// The first time a table reaches the cap, the parse says so; the rows stay short.
bool CQZ_Parser::MayAddFillerCell(STableParse& table)
{
    return MayAddFillerCell(table, table.GetCellCount());
}

bool CQZ_Parser::MayAddFillerCell(STableParse& table, int64_t cells)
{
    if (cells < kMaxFillerTableCells)
        return true;
    if (!table.capReported) {
        table.capReported = true;
        ReportHTMLError();
        CQZ_String cap;
        cap.Format(L"%d", kMaxFillerTableCells);
        WriteFormattedMessage(L"Found a table with more than %s cells. Adding no more filler cells.\n", cap);
    }
    return false;
}

// Filler cells of the first row are named th, later ones td.
void CQZ_Parser::AddFillerCell(STableParse& table, bool covered)
{
    AppendFillerCell(moCurrent, table.rowCount <= 1, covered);
    moInput->SkipWhite();
}

void CQZ_Parser::AppendFillerCell(CQZ_Content* row, bool firstRow, bool covered)
{
    auto* tag = new CQZ_HTMLTag(firstRow ? L"th" : L"td");
    tag->SetSourceLine(moInput->GetLine());
    CQZ_ParserMessages& messages = FillMessages();
    CQZ_Content* cell = row->AppendNewChild(kTypeTableCell, CQZ_SharedTag(tag), messages);
    if (cell) {
        static_cast<CQZ_Content_S_Block_S_TableCell*>(cell)->SetCovered(covered);
        row->CloseLastChild(messages);
    }
}

// A row's cells up to its last one that is not a column span's filler: the columns its own cells
// need. A span of 1000 over a table of three columns would otherwise give every row 1000 cells.
int32_t CQZ_Parser::CountCellsToLastOwn(CQZ_Content& row)
{
    int32_t count = row.GetChildCount();
    while (count > 0) {
        CQZ_Content* cell = row.GetChildAt(count - 1);
        if (!cell->IsTableCell() || !static_cast<CQZ_Content_S_Block_S_TableCell*>(cell)->IsCovered())
            break;
        --count;
    }
    return count;
}

// A row whose own cells reach past the column count widens the table, as every browser lays such
// a table out: the shorter rows get empty cells up to the longest, and a "cols" attribute follows.
// Without this the cells past the count would be covered, neither drawn nor saved.
// A table that reached the cell cap is completed here too: the parse counted cells the save never
// writes (a span's fillers and own cells past the last column), so it may have stopped filling
// rows that the saved table, read back, would fill.
void CQZ_Parser::CompleteTableRows()
{
    if (!mTableParse)
        return;
    CQZ_Content_S_Block_S_Table* table = mTableParse->table;
    CQZ_Content_S_Block_S_Table::RowList rows(false);
    table->CollectRows(rows);
    int32_t longest = 0;
    for (int32_t i = 0; i < rows.GetSize(); ++i)
        longest = std::max(longest, CountCellsToLastOwn(*rows.GetAt(i)));
    longest = QZ_BoundTableSize(longest, kQZ_MostTableColumns);
    const bool widen = longest > mTableParse->GetColumnCount();
    if (!widen && !mTableParse->capReported)
        return;
    if (widen && mTableParse->HasColsAttribute())
        table->GetTag().SetAttributeInteger(CQZ_Content_S_Block_S_Table::kColsAttribute, longest);
    FillRowsAsReadBack(rows, widen ? longest : mTableParse->GetColumnCount());
}

// The parse's own grid, run once more over the finished rows, marks each filler covered or not
// without a walk of the rows above it. The cap counts the cells up to the row being filled that
// the save writes (none past the last column), as the parse that reads the saved table back,
// filling each row as it ends, counts them.
void CQZ_Parser::FillRowsAsReadBack(const CQZ_Content_S_Block_S_Table::RowList& rows, int32_t columns)
{
    STableParse grid;
    int64_t cells = 0;
    grid.table = mTableParse->table;
    for (int32_t i = 0; i < rows.GetSize(); ++i) {
        CQZ_Content* row = rows.GetAt(i);
        grid.StartRow(row);
        cells += std::min(row->GetChildCount(), columns);
        for (; row->GetChildCount() < columns && MayAddFillerCell(*mTableParse, cells); ++cells)
            AppendFillerCell(row, i == 0, grid.IsCovered(row->GetChildCount()));
    }
}

// The positions a column span covers in its own row.
void CQZ_Parser::AddColSpanCells()
{
    STableParse* table = FindTableParse();
    if (!table || table->table->IsNullCells() || moCurrent->GetChildCount() == 0)
        return;
    const int32_t span = moCurrent->GetLastChild()->GetColSpan();
    for (int32_t i = 1; i < span && MayAddFillerCell(*table); ++i)
        AddFillerCell(*table, true);
}

// The positions at the row's end that row spans from above cover.
void CQZ_Parser::AddRowSpanCells()
{
    STableParse* table = FindTableParse();
    if (!table || table->rowCount < 2 || table->table->IsNullCells())
        return;
    const int32_t columns = table->GetColumnCount();
    for (int32_t c = moCurrent->GetChildCount(); c < columns && table->IsCovered(c) && MayAddFillerCell(*table); ++c)
        AddFillerCell(*table, true);
}

// A row shorter than the table is filled to its column count: covered positions with fillers,
// the others with empty cells.
void CQZ_Parser::CompleteRow()
{
    STableParse* table = FindTableParse();
    if (!table || (!table->HasColsAttribute() && table->rowCount <= 1))
        return;
    const int32_t columns = table->GetColumnCount();
    for (int32_t c = moCurrent->GetChildCount(); c < columns && MayAddFillerCell(*table); ++c)
        AddFillerCell(*table, table->IsCovered(c));
}

// A table directly in a table gets a row, one directly in a row a cell; each reads the tag again.
void CQZ_Parser::StartTable(int32_t)
{
    if (mCurrentType == kTypeTable || mCurrentType == kTypeTableRow) {
        const bool inTable = mCurrentType == kTypeTable;
        if (IsPedantic()) {
            ReportHTMLError();
            WriteMessage(inTable ? L"Missing start of table row. Adding an implicit row...\n"
                                 : L"Missing start of table cell. Adding an implicit cell...\n");
        }
        DeleteTag();
        ReadAgainInImplicitBlock(inTable ? kTypeTableRow : kTypeTableCell, inTable ? L"tr" : L"td");
        return;
    }
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    StartGenericBlock(kTypeTable, false);
}

// Open rows, cells and row groups end first; each enclosing parser reads the end tag again.
void CQZ_Parser::EndTable(int32_t)
{
    for (int32_t type : {kTypeTableRow, kTypeTableCell, kTypeTableFooter, kTypeTableHead, kTypeTableBody})
        if (EndIfCurrent(type))
            return;
    EndGenericBlock(kTypeTable);
}

void CQZ_Parser::StartTr(int32_t)
{
    if (EndIfCurrent(kTypeTableRow) || EndIfCurrent(kTypeTableCell)) {
        DeleteTag();
        return;
    }
    moInput->SkipWhite();
    OpenRow();
}

void CQZ_Parser::OpenRow()
{
    const bool inTable = mCurrentType == kTypeTable || mCurrentType == kTypeTableBody
        || mCurrentType == kTypeTableFooter || mCurrentType == kTypeTableHead;
    if (!inTable && IsStrictNesting()) {
        ReportRefusedTag(L"Found 'table row' - <tr> not within a table - <table>\n");
        return;
    }
    ParseBlock(kTypeTableRow);
}

void CQZ_Parser::EndTr(int32_t)
{
    if (EndIfCurrent(kTypeTableCell))
        return;
    if (mCurrentType != kTypeTableRow) {
        ReportUnbalancedBlockEnd();
        return;
    }
    moInput->SkipWhite();
    EndBlock();
}

// TD and TH.
void CQZ_Parser::StartCell(int32_t)
{
    if (IsDryRun() || EndIfCurrent(kTypeTableCell)) {
        DeleteTag();
        return;
    }
    moInput->SkipWhite();
    OpenCell();
}

// A cell that a table with its covered cells written out holds at a covered place is marked
// before it closes, so that it never gets the paragraph an empty cell is given.
void CQZ_Parser::OpenCell()
{
    if (mCurrentType != kTypeTableRow && IsStrictNesting()) {
        ReportRefusedTag(L"Found 'table cell' - <td> or <th> not within a table row - <tr>\n");
        return;
    }
    STableParse* table = FindTableParse();
    mCellCovered = table && table->table->IsNullCells() && table->IsCovered(moCurrent->GetChildCount());
    const bool parsed = ParseBlock(kTypeTableCell);
    mCellCovered = false;
    if (parsed && mCurrentType == kTypeTableRow) {
        AddColSpanCells();
        AddRowSpanCells();
    }
}

void CQZ_Parser::EndCell(int32_t)
{
    EndGenericBlock(kTypeTableCell);
}

// A cell the document wrote for a covered position.
void CQZ_Parser::StartNullCell(int32_t)
{
    DeleteTag();
    if (IsDryRun() || EndIfCurrent(kTypeTableCell))
        return;
    moInput->SkipWhite();
    if (STableParse* table = FindTableParse())
        AddFillerCell(*table, true);
}

void CQZ_Parser::StartThead(int32_t)
{
    if (EndIfCurrent(kTypeTableFooter) || EndIfCurrent(kTypeTableHead) || IsDryRun()) {
        DeleteTag();
        return;
    }
    StartGenericBlock(kTypeTableHead, false);
}

void CQZ_Parser::StartTfoot(int32_t)
{
    if (EndIfCurrent(kTypeTableBody) || EndIfCurrent(kTypeTableHead) || IsDryRun()) {
        DeleteTag();
        return;
    }
    StartGenericBlock(kTypeTableFooter, false);
}

void CQZ_Parser::StartTbody(int32_t)
{
    if (EndIfCurrent(kTypeTableFooter) || EndIfCurrent(kTypeTableHead) || IsDryRun()) {
        DeleteTag();
        return;
    }
    StartGenericBlock(kTypeTableBody, false);
}

void CQZ_Parser::EndThead(int32_t)
{
    if (!EndIfCurrent(kTypeTableRow) && !EndIfCurrent(kTypeTableCell))
        EndGenericBlock(kTypeTableHead);
}

void CQZ_Parser::EndTfoot(int32_t)
{
    if (!EndIfCurrent(kTypeTableRow) && !EndIfCurrent(kTypeTableCell))
        EndGenericBlock(kTypeTableFooter);
}

void CQZ_Parser::EndTbody(int32_t)
{
    if (!EndIfCurrent(kTypeTableRow) && !EndIfCurrent(kTypeTableCell))
        EndGenericBlock(kTypeTableBody);
}

// A column group opens no nested parse: the COLs after it join it until its end tag.
void CQZ_Parser::StartColGroup(int32_t)
{
    if (mCurrentType != kTypeTable) {
        ReportRefusedTag(L"Found 'table column group' - <colgroup> - not within a table.\n");
        return;
    }
    CQZ_Content* table = moCurrent ? moCurrent->FindTable() : nullptr;
    if (IsDryRun() || !table) {
        DeleteTag();
        return;
    }
    auto* group = new CQZ_ColumnSpec_S_ColGroup;
    group->SetTag(TakeTag());
    group->ImportAttributes(FillMessages());
    moColumnGroup = group;
    static_cast<CQZ_Content_S_Block_S_Table*>(table)->AppendColumnSpec(group);
}

void CQZ_Parser::EndColGroup(int32_t)
{
    if (IsDryRun() || moColumnGroup) {
        moColumnGroup = nullptr;
        return;
    }
    ReportHTMLError();
    WriteMessage(L"Found unbalanced 'end of table column group' - </colgroup>\n");
    ReportSkippedTag();
}

void CQZ_Parser::StartCol(int32_t)
{
    if (mCurrentType != kTypeTable) {
        ReportRefusedTag(L"Found 'table column' - <col> - not within a table or a column group.\n");
        return;
    }
    CQZ_Content* table = moCurrent ? moCurrent->FindTable() : nullptr;
    if (IsDryRun() || !table) {
        DeleteTag();
        return;
    }
    auto* col = new CQZ_ColumnSpec_S_Col;
    col->SetTag(TakeTag());
    col->ImportAttributes(FillMessages());
    if (moColumnGroup)
        moColumnGroup->AppendCol(col);
    else
        static_cast<CQZ_Content_S_Block_S_Table*>(table)->AppendColumnSpec(col);
}
