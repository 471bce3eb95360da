// Record handlers for tables and multi-column divisions: CDS, ECM, BRO, BCO and HCB.
#include "QZ_ConverterContext.h"

#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ICFReader.h"

namespace {

constexpr uint32_t kTableFlag = 8;
constexpr uint32_t kColumnRuleFlag = 16;
constexpr int32_t kColumnGap = 20;
constexpr uint32_t kSkippedCell = 1;
const uint32_t kTableEnd = QZ_FoldRecordCode('E', 'C', 'M');

// A column's share of the table; a table without width has 0% columns.
int32_t ColumnPercent(int32_t columnWidth, int32_t tableWidth)
{
    // The product is formed in 64 bits so that it cannot overflow. The result is cut, not rounded:
    // 150 of 400 gives 37.
    return tableWidth == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(columnWidth) * 100 / tableWidth);
}

} // namespace

// Horizontal and vertical codes index the same rows but use different members: code 1 is "justify"
// for one and "bottom" for the other. The last row has no vertical value, so OpenCell tests for
// null.
const SQZ_ConverterCellAlignment kQZ_CellAlignments[kQZ_CellAlignmentCount] = {
    {L"align=left", L"valign=top"},
    {L"align=justify", L"valign=bottom"},
    {L"align=center", L"valign=center"},
    {L"align=right", L"valign=top"},
    {L"align=char", nullptr},
};

// The same record opens a table or a multi-column division, depending on one flag bit. The choice
// is kept in mTableFlag, because the ECM record that ends either of them does not tell which it
// was.
void CQZ_ConverterContext::OnTableDefinition(CQZ_ConverterCallback* callback)
{
    const uint32_t flags = mReader->ReadHex();
    mTableFlag = (flags & kTableFlag) != 0;
    if (mTableFlag)
        OpenTable(callback);
    else
        OpenColumns(flags);
}

void CQZ_ConverterContext::OpenColumns(uint32_t flags)
{
    if (!IsOptionOn(kQZ_OptionColumns))
        return;
    Writer().OpenBlock(L"div");
    Writer().BeginStyle();
    CQZ_String columns;
    // The column count is the field right after the flags, so it can be read only once the flags
    // have been taken.
    columns.Format(L"columns: %u %upt", static_cast<unsigned>(mReader->ReadUnsigned()),
                   static_cast<unsigned>(kColumnGap));
    Writer().WriteDeclaration(columns);
    if (flags & kColumnRuleFlag)
        Writer().WriteDeclaration(L"column-rule: solid");
    Writer().EndStyle();
}

void CQZ_ConverterContext::CloseColumns()
{
    if (IsOptionOn(kQZ_OptionColumns))
        Writer().CloseElement(L"div");
}

void CQZ_ConverterContext::OnColumnsEnd(CQZ_ConverterCallback*)
{
    // Inside a table's run ECM only ends the run.
    if (IsOptionOn(kQZ_OptionTables) && !mTableFlag)
        CloseColumns();
}

// Must run while the page margins still hold the outer page's values, since the right margin is
// worked out from them. With a page width of 595, margins of 70 and a last column ending at 400,
// it is 55.
void CQZ_ConverterContext::WriteTableStart(CQZ_ConverterHTMLWriter& writer) const
{
    const int32_t count = static_cast<int32_t>(mColumns.size());
    const int32_t firstLeft = count > 0 ? mColumns.front().mLeft : 0;
    const int32_t lastRight = count > 0 ? mColumns.back().mRight : 0;
    writer.OpenBlock(L"table");
    writer.WriteAttribute(L"valign=top");
    CQZ_String cols;
    cols.Format(L"cols=\"%d\"", static_cast<int>(count));
    writer.WriteAttribute(cols);
    writer.BeginStyle();
    writer.WriteDeclaration(PointsDeclaration(L"margin-left", firstLeft));
    writer.WriteDeclaration(
        PointsDeclaration(L"margin-right", mPage.mWidth - mPage.mLeftMargin - mPage.mRightMargin - lastRight));
    writer.EndStyle();
    const int32_t tableWidth = lastRight - firstLeft;
    for (int32_t i = 0; i < count; ++i) {
        // A column reaches to the start of the next one, so gaps count as width. Columns 0 to 100
        // and 110 to 300 get 36% and 63%.
        const int32_t end = i + 1 < count ? mColumns[i + 1].mLeft : lastRight;
        CQZ_String width;
        width.Format(L"width=\"%d%%\"", static_cast<int>(ColumnPercent(end - mColumns[i].mLeft, tableWidth)));
        writer.OpenEmpty(L"col");
        writer.WriteAttribute(width);
    }
}

// Runs the whole table as a nested conversion: it reads the columns, writes the table's head,
// processes records until ECM with a copy of this context, then closes what is still open.
void CQZ_ConverterContext::OpenTable(CQZ_ConverterCallback* callback)
{
    if (!IsOptionOn(kQZ_OptionTables) || !CanNest())
        return;
    // Held in 64 bits so that three times the count cannot wrap around in the loop below.
    const uint64_t count = mReader->ReadUnsigned();
    for (uint64_t i = 0; i < 3 * count; ++i)
        mReader->ReadUnsigned();
    // Grown per column read, never sized from the count alone.
    std::vector<SQZ_ConverterTableColumn> columns;
    for (uint64_t i = 0; i < count; ++i) {
        SQZ_ConverterTableColumn column{0, 0, 0};
        column.mLeft = static_cast<int32_t>(mReader->ReadPoints()) - mPage.mLeftMargin;
        column.mRight = static_cast<int32_t>(mReader->ReadPoints()) - mPage.mLeftMargin;
        mReader->ReadUnsigned();
        columns.push_back(column);
    }
    // An open paragraph and a pending start tag are finished first, so that the table does not
    // begin inside them.
    CQZ_ConverterHTMLWriter& body = Writer();
    body.CloseOpen(kQZ_ParagraphGroup);
    body.FinishStartTag();
    CQZ_ConverterHTMLWriter tableWriter(body);
    // The table works on a copy, so the changes to margins, indents and columns below are not made
    // to this context directly. What is to outlast the table is handed over by CopyBack.
    CQZ_ConverterContext copy(*this);
    copy.mColumns.swap(columns);
    copy.WriteTableStart(tableWriter);
    // Passes the rest of the definition record, so that the nested run begins at the record after
    // it.
    mReader->SkipRecord();
    copy.mTableFlag = true;
    copy.mInTableRun = true;
    copy.mCoveredColumns = 0;
    copy.mBaseLeftIndent = 0;
    copy.mBaseRightIndent = 0;
    // Handlers take the page margin off the positions they read; with 0 they take off nothing
    // inside the table.
    copy.mPage.mLeftMargin = 0;
    copy.mPage.mRightMargin = 0;
    RunNested(copy, tableWriter, kTableEnd, callback);
    CopyBack(copy);
    // OnRow and OnCell close only the cell and row before their own, so the last ones are closed
    // here.
    tableWriter.CloseOpen(kQZ_ParagraphGroup);
    tableWriter.CloseElement(L"td");
    tableWriter.CloseElement(L"tr");
    tableWriter.CloseElement(L"table");
}

// Stores the borders of the row's cells in the columns, where OpenCell picks them up, and then
// ends the previous row before it opens the new one. Outside a table the record has no effect.
void CQZ_ConverterContext::OnRow(CQZ_ConverterCallback*)
{
    if (!InTable())
        return;
    const uint32_t cells = mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    for (uint32_t i = 0; i < cells; ++i) {
        const uint32_t borders = mReader->ReadHex();
        // Borders of cells beyond the table's columns have no column to go to.
        if (i < mColumns.size())
            mColumns[i].mBorders = borders;
    }
    Writer().CloseOpen(kQZ_ParagraphGroup);
    Writer().CloseElement(L"td");
    Writer().CloseElement(L"tr");
    Writer().OpenBlock(L"tr");
    mHangingIndent = 0;
}

// A cell that spans columns is followed by records for the columns it covers, and these must not
// open cells. A span of 3 sets the counter to 3; each HCB takes one off, so the next two BCO
// records are passed over and the fourth opens a cell.
void CQZ_ConverterContext::OnCell(CQZ_ConverterCallback*)
{
    if (!InTable())
        return;
    const uint32_t column = mReader->ReadUnsigned();
    // A column the table does not have: the cell is passed over whole.
    if (column == 0 || column > mColumns.size())
        return;
    const uint32_t spannedColumns = mReader->ReadUnsigned();
    const uint32_t spannedRows = mReader->ReadUnsigned();
    if (mCoveredColumns >= 1)
        return;
    // Set before the test for a skipped cell, so that a skipped cell covers its columns too.
    mCoveredColumns = spannedColumns;
    if (mReader->ReadUnsigned() == kSkippedCell)
        return;
    const uint32_t horizontal = mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    const uint32_t vertical = mReader->ReadUnsigned();
    OpenCell(column, spannedColumns, spannedRows, horizontal, vertical);
}

// The column counts from 1, and the caller must have checked it against mColumns, as OnCell does,
// since it is used as an index without a test.
void CQZ_ConverterContext::OpenCell(uint32_t column, uint32_t spannedColumns, uint32_t spannedRows,
                                    uint32_t horizontal, uint32_t vertical)
{
    const SQZ_ConverterTableColumn& bounds = mColumns[column - 1];
    CQZ_ConverterHTMLWriter& writer = Writer();
    writer.CloseOpen(kQZ_ParagraphGroup);
    writer.CloseElement(L"td");
    writer.OpenBlock(L"td");
    CQZ_String spans;
    spans.Format(L"rowspan=%u", static_cast<unsigned>(spannedRows));
    writer.WriteAttribute(spans);
    spans.Format(L"colspan=%u", static_cast<unsigned>(spannedColumns));
    writer.WriteAttribute(spans);
    // A code beyond the table writes no attribute and leaves the alignment to the default.
    if (horizontal < static_cast<uint32_t>(kQZ_CellAlignmentCount))
        writer.WriteAttribute(kQZ_CellAlignments[horizontal].mHorizontal);
    if (vertical < static_cast<uint32_t>(kQZ_CellAlignmentCount) && kQZ_CellAlignments[vertical].mVertical)
        writer.WriteAttribute(kQZ_CellAlignments[vertical].mVertical);
    // From here on the cell counts as the page, so widths are measured within it, and the base
    // indents start at 0.
    mPage.mWidth = bounds.mRight - bounds.mLeft;
    mBaseLeftIndent = 0;
    mBaseRightIndent = 0;
    SetParagraphMargins(0, 0);
    writer.BeginStyle();
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-left: ", BorderValue(bounds.mBorders, kQZ_BorderLeft)));
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-right: ", BorderValue(bounds.mBorders, kQZ_BorderRight)));
    writer.WriteDeclaration(QZ_ConcatWideString(L"border-top: ", BorderValue(bounds.mBorders, kQZ_BorderTop)));
    writer.WriteDeclaration(
        QZ_ConcatWideString(L"border-bottom: ", BorderValue(bounds.mBorders, kQZ_BorderBottom)));
    writer.EndStyle();
    mHangingIndent = 0;
}

// Counts down the columns still covered by the last opened or skipped cell. The test keeps the
// counter from going below zero when there are more cell ends than covered columns.
void CQZ_ConverterContext::OnCellEnd(CQZ_ConverterCallback*)
{
    if (InTable() && mCoveredColumns > 0)
        --mCoveredColumns;
}
