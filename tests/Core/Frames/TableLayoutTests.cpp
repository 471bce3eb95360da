// Tests of table frames: column widths, rows, row groups, cells and their spans, and the row heights they share out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_ColumnSpec.h"
#include "QZ_ContentRange.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VLayoutDump.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "TableLayoutSupport.h"
#include "TestBitmapDevice.h"
#include "TestDebugOutput.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestPagePictures.h"
#include "TestSupport.h"

namespace {

using Table = CQZ_VFrame_S_Box_S_Table;
using Row = CQZ_VFrame_S_Box_S_TableRow;
using Cell = CQZ_VFrame_S_Box_S_TableCell;
using Group = CQZ_VFrame_S_Box_S_TablePart;

// The input for one column of the share-out: the width it may not shrink below, and the width that
// serves as its weight when a wanted table width is divided. Maxima of 100, 200 and 100 split 800
// points into 200, 400 and 200.
struct MinMax
{
    float mMinimum;
    float mMaximum;
};

// Measured column records with the minimum and maximum widths; the width starts at the minimum.
void MeasuredColumns(TQZ_ObjectArray<CQZ_TableColumnLayout>& columns, std::initializer_list<MinMax> measures)
{
    for (const MinMax& m : measures) {
        auto* column = new CQZ_TableColumnLayout;
        // The share-out starts from these values. With a wanted width of 0 nothing is divided, so
        // the minimums set here are what the test reads back.
        column->mMinimumWidth = column->mWidth = m.mMinimum;
        column->mMaximumWidth = m.mMaximum;
        column->SetFlag(CQZ_TableColumnLayout::kMeasured, true);
        columns.Add(column);
    }
}

// Copies the widths out in column order, so that a test can compare all the columns against one
// expected vector.
std::vector<float> Widths(const TQZ_ObjectArray<CQZ_TableColumnLayout>& columns)
{
    std::vector<float> widths;
    columns.ForEach([&widths](CQZ_TableColumnLayout* column) { widths.push_back(column->mWidth); });
    return widths;
}

// A body holding the table.
CQZ_Content_S_Block* Body(CQZ_Content* table)
{
    return QZ_TestBlock(kTypeBody, {table});
}

// Two rows of two columns: the first cell spans both rows and is `tall` high, the others `low`
// (each cell also holds its empty paragraph, 12 points high).
CQZ_Content_S_Block_S_Table* SpanningTable(const wchar_t* tall, const wchar_t* low)
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 2);
    // The span is set and the table renumbered before any cell is filled, because the fills look
    // cells up by row and column.
    table->GetCell(0, 0)->SetRowSpan(2);
    table->RenumberChildren();
    // With 88pt and 8pt the cells come to 88 + 12 = 100 and 8 + 12 = 20 points. The place at row
    // 1, column 0 lies under the span, so there are three cells to fill and not four.
    QZ_TestFillCell(*table, 0, 0, tall);
    QZ_TestFillCell(*table, 0, 1, low);
    QZ_TestFillCell(*table, 1, 1, low);
    return table;
}

// Moves every row of the table into one tbody.
void GroupRows(CQZ_Content_S_Block_S_Table& table)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeTableBody);
    // Detaching the first child moves the rest up, so taking index 0 until none is left keeps the
    // rows in order. It takes every child of the table, so it suits only tables whose children are
    // all rows.
    while (table.GetChildCount() > 0) {
        body->AppendChild(table.DetachChild(0));
    }
    // Both levels are renumbered: the body for the rows it received, then the table, whose only
    // child is now the body.
    body->RenumberChildren();
    table.AppendChild(body);
    table.RenumberChildren();
}

float Height(CQZ_VFrame& frame)
{
    return frame.GetRect().GetHeight();
}

// ---- Column widths ----

TEST(TableColumnWidths, ShareOutFollowsTheMaximaTheLimitAndTheMinimums)
{
    // The fifth case goes through two rounds of shrinking. The maxima give 100 to each column, 100
    // over the limit of 200. Taking floor(100 / 3) = 33 from each leaves 67 and 67, but the first
    // column stops at its minimum of 90. The remaining 24 come from the other two, 12 each, which
    // gives 90, 55 and 55.
    struct Case
    {
        const char* mName;
        std::initializer_list<MinMax> mColumns;
        // The width wanted for the whole table, spacing included: 820 less two gaps of 10 leaves
        // 800 for three columns. 0 stands for no wanted width.
        float mWanted;
        float mSpacing;
        // The most the table should take. Whole points are taken off, so a remainder can stay: 3 *
        // 97 = 291 against a limit of 290.
        float mLimit;
        std::vector<float> mWidths;
        // The column widths plus the gaps between them, as in 30 + 40 + 50 + 2 * 5 = 130. It can
        // exceed the wanted width when a minimum is larger than its share: 100 + 100 + 250 = 450
        // for a wanted 300.
        float mTableWidth;
    } cases[] = {
        {"maxima share the available width", {{50, 100}, {50, 200}, {50, 100}}, 820, 10, 900, {200, 400, 200}, 820},
        {"10 over the limit takes floor(10 / 3) from each", {{10, 100}, {10, 100}, {10, 100}}, 300, 0, 290, {97, 97, 97}, 291},
        {"without a wanted width the minimums stay", {{30, 100}, {40, 100}, {50, 100}}, 0, 5, 1000, {30, 40, 50}, 130},
        {"a minimum above its share stays", {{10, 100}, {10, 100}, {250, 100}}, 300, 0, 1000, {100, 100, 250}, 450},
        {"a column at its minimum drops out of the second shrink", {{90, 100}, {10, 100}, {10, 100}}, 300, 0, 200, {90, 55, 55}, 200},
        {"one column", {{20, 50}}, 100, 10, 1000, {100}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TQZ_ObjectArray<CQZ_TableColumnLayout> columns(true);
        MeasuredColumns(columns, c.mColumns);
        // This call must come before the widths are read, since it writes them into the columns
        // and returns only the total.
        EXPECT_FLOAT_EQ(c.mTableWidth, Table::ShareOutWidths(columns, c.mWanted, c.mSpacing, c.mLimit));
        // The floats are compared exactly here, so a new case needs numbers that divide without
        // rounding.
        EXPECT_EQ(c.mWidths, Widths(columns));
        // A gap belongs to the column on its left, so the last column has none. With a single
        // column, the spacing of 10 appears nowhere.
        for (int32_t i = 0; i < columns.GetSize(); ++i)
            EXPECT_FLOAT_EQ(i + 1 < columns.GetSize() ? c.mSpacing : 0.0f, columns.GetAt(i)->mSpacingAfter) << i;
    }
}

TEST(TableColumnWidths, BorderSpacingOfOneOrTwoValuesSpacesColumnsByTheFirstAndRowsByTheLast)
{
    struct Case
    {
        const wchar_t* mSpacing;
        float mColumns;
        float mRows;
    } cases[] = {{L"4pt", 4, 4}, {L"4pt 8pt", 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mSpacing));
        CQZ_Content_S_Block_S_Table* content = QZ_Styled(QZ_TestEmptyTable(2, 2), {{L"border-spacing", c.mSpacing}});
        CQZ_TestParsedLayout test(Body(content));
        test.Run();
        Table& table = test.Get<Table>();
        ASSERT_EQ(2, table.GetColumnCount());
        EXPECT_FLOAT_EQ(c.mColumns, table.GetColumnSpacing(0));
        EXPECT_FLOAT_EQ(0, table.GetColumnSpacing(1)) << "the last column";
        EXPECT_FLOAT_EQ(c.mRows, table.GetRowByIndex(0).GetSpacingBelow());
        EXPECT_FLOAT_EQ(0, table.GetRowByIndex(1).GetSpacingBelow()) << "the last row";
        // The second row's top equals the first row's height plus the gap only because the first
        // row starts at 0 in the coordinates the rows use.
        EXPECT_FLOAT_EQ(table.GetRowAt(0)->GetRect().GetHeight() + c.mRows, table.GetRowAt(1)->GetRect().GetY());
        Cell& second = test.Get<Cell>(1);
        // Checked on the cell and not just on the column, so that the gap is seen to move the
        // frames as well as to be stored.
        EXPECT_FLOAT_EQ(table.GetColumnWidth(0) + c.mColumns, second.GetRect().GetX());
        EXPECT_FLOAT_EQ(table.GetColumnWidth(1), second.GetRect().GetWidth());

        CQZ_CSSLengthBox padding;
        table.GetPadding(test.mContext, padding);
        EXPECT_FLOAT_EQ(c.mRows, padding.mLeft.mNumber) << "the row spacing widens the sides";
        EXPECT_FLOAT_EQ(c.mColumns, padding.mTop.mNumber) << "the column spacing widens top and bottom";
    }
}

TEST(TableColumnWidths, ASingleColumnHasNoSpacingAfterAndNoCollapsedTotal)
{
    CQZ_TestParsedLayout test(Body(QZ_Styled(QZ_TestEmptyTable(2, 1), {{L"border-spacing", L"6pt"}})));
    test.Run();
    Table& table = test.Get<Table>();
    ASSERT_EQ(1, table.GetColumnCount());
    EXPECT_FLOAT_EQ(0, table.GetColumnSpacing(0));
    EXPECT_FLOAT_EQ(0, table.GetCollapsedBorderTotal(test.mContext));
    // With no gap to subtract, the one column must fill the content width exactly.
    EXPECT_FLOAT_EQ(table.GetContentRect().GetWidth(), table.GetColumnWidth(0));
}

// ---- Rows ----

TEST(TableRows, CellsSpanningRowsAndTheWantedHeightAreSharedOutAmongTheRows)
{
    {
        SCOPED_TRACE("rows of 20 and 20 under a cell of 100 spanning both");
        CQZ_TestParsedLayout test(Body(SpanningTable(L"88pt", L"8pt")));
        test.Run();
        Table& table = test.Get<Table>();
        ASSERT_EQ(2, table.CountRows());
        // The rows are 20 high by their own cells. The cell spanning them raises both by the same
        // amount, to 49, and it then takes the height of the rows it covers, 2 * 49 = 98.
        EXPECT_FLOAT_EQ(49, Height(*table.GetRowAt(0)));
        EXPECT_FLOAT_EQ(49, Height(*table.GetRowAt(1)));
        EXPECT_FLOAT_EQ(98, Height(test.Get<Cell>(0))) << "the spanning cell covers both rows";
        // The cell beside the span has only 20 points of content but is stretched to the height of
        // its row.
        EXPECT_FLOAT_EQ(49, Height(test.Get<Cell>(1)));
        EXPECT_FLOAT_EQ(98, table.GetContentRect().GetHeight());
    }
    {
        SCOPED_TRACE("a wanted height of 300 over rows of 40");
        // Each row is 28 + 12 = 40 high, 120 in all. The missing 180 points are divided equally,
        // 60 to a row, so the rows end at 100 and start at 0, 100 and 200.
        CQZ_Content_S_Block_S_Table* content = QZ_Styled(QZ_TestEmptyTable(3, 1), {{L"height", L"300pt"}});
        for (int32_t r = 0; r < 3; ++r)
            QZ_TestFillCell(*content, r, 0, L"28pt");
        CQZ_TestParsedLayout test(Body(content));
        test.Run();
        Table& table = test.Get<Table>();
        for (int32_t r = 0; r < 3; ++r) {
            EXPECT_FLOAT_EQ(100, Height(*table.GetRowAt(r))) << r;
            EXPECT_FLOAT_EQ(100.0f * static_cast<float>(r), table.GetRowAt(r)->GetRect().GetY()) << r;
        }
    }
}

TEST(TableRows, RowsInARowGroupAreLaidOutByTheGroupAndMatchRowsOfTheTable)
{
    // The same content laid out with its rows directly in the table serves as the reference for
    // the grouped table below.
    CQZ_TestParsedLayout direct(Body(SpanningTable(L"88pt", L"8pt")));
    direct.Run();
    CQZ_Content_S_Block_S_Table* grouped = SpanningTable(L"88pt", L"8pt");
    GroupRows(*grouped);
    CQZ_TestParsedLayout test(Body(grouped));
    test.Run();

    Table& table = test.Get<Table>();
    // Rows inside a group do not count as rows of the table: it reports none and answers -1 for
    // its first row index. Code that walks the rows has to ask the group.
    EXPECT_EQ(0, table.CountRows());
    EXPECT_EQ(-1, table.GetFirstRowIndex());
    Group& group = test.Get<Group>();
    ASSERT_EQ(2, group.CountRows());
    EXPECT_EQ(0, group.GetFirstRowIndex());
    // Only positions and widths are compared across the three cells. Columns belong to the table
    // in both layouts, but the heights differ, because the group leaves the second row at 20 where
    // the table raises it to 49.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CQZ_Rect& inGroup = test.Get<Cell>(i).GetRect();
        const CQZ_Rect& inTable = direct.Get<Cell>(i).GetRect();
        EXPECT_FLOAT_EQ(inTable.GetX(), inGroup.GetX());
        EXPECT_FLOAT_EQ(inTable.GetWidth(), inGroup.GetWidth());
    }
    EXPECT_FLOAT_EQ(20, Height(*group.GetRowAt(1))) << "the group shares no spanning height out";
    // The first row's height is read from the frame, not written as a number. The rule checked is
    // that a spanning cell is as high as the rows it covers together.
    EXPECT_FLOAT_EQ(Height(*group.GetRowAt(0)) + 20, Height(test.Get<Cell>(0))) << "the spanning cell still covers its rows";
    EXPECT_FLOAT_EQ(Height(group), table.GetContentRect().GetHeight()) << "the table covers its groups";
    for (int32_t r = 0; r < 2; ++r)
        EXPECT_TRUE(group.GetRowAt(r)->mInnerResizeRect.IsEmpty() && group.GetRowAt(r)->mOuterResizeRect.IsEmpty())
            << "rows in groups get no resize rectangles";
    EXPECT_FALSE(table.GetColumn(0)->mOuterResizeRect.IsEmpty()) << "their columns still do";
}

// A table over two pages: the second fragment starts at row 5 of 8 and holds 3 rows, so its
// countdown starts below 0 and a cell spanning two of them shares no height out.
TEST(TableRows, AFragmentStartingPastItsRowCountSharesNoSpanningHeight)
{
    auto build = [] {
        CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(8, 2);
        table->GetCell(6, 0)->SetRowSpan(2);
        table->RenumberChildren();
        // The heights place the page break. Five rows of 88 + 12 = 100 fill 500 points, and the
        // sixth, of 188 + 12 = 200, no longer fits below them, so the second fragment begins with
        // row 5. Rows 6 and 7 are 20 high by their second cells.
        for (int32_t r = 0; r < 8; ++r)
            QZ_TestFillCell(*table, r, 1, r < 5 ? L"88pt" : r == 5 ? L"188pt" : L"8pt");
        // The cell spanning rows 6 and 7 is 138 + 12 = 150 high, far more than the 40 points of
        // its rows, so any sharing would show in their heights.
        QZ_TestFillCell(*table, 6, 0, L"138pt");
        return Body(table);
    };
    CQZ_TestParsedLayout paged(build(), CQZ_VEditor_S_Document::kPageLayout);
    paged.Run();
    ASSERT_EQ(2, paged.Layout().GetPageCount());
    Table& fragment = paged.Get<Table>(1);
    // These two checks guard the rest: if the page break moved, the rows looked up below would no
    // longer test a fragment whose first index, 5, is greater than its count, 3.
    ASSERT_EQ(5, fragment.GetFirstRowIndex());
    ASSERT_EQ(3, fragment.CountRows());
    // GetRowByIndex takes the row's index in the whole table, so 6 is the second row of this
    // fragment. GetRowAt counts from the start of the frame instead.
    EXPECT_FLOAT_EQ(20, Height(fragment.GetRowByIndex(6)));
    EXPECT_FLOAT_EQ(20, Height(fragment.GetRowByIndex(7)));

    // The control: the same content without pages, where rows 6 and 7 grow from 20 to 74 each.
    // Without it, the 20s above could also mean that the span had no effect.
    CQZ_TestParsedLayout whole(build());
    whole.Run();
    EXPECT_FLOAT_EQ(74, Height(whole.Get<Table>().GetRowByIndex(6))) << "in one piece the rows share the span";
}

TEST(TableRows, HiddenCellsAreZeroByZeroAndOnlyTraced)
{
    CQZ_Content_S_Block_S_Table* content = QZ_TestEmptyTable(1, 2);
    QZ_TestFillCell(*content, 0, 1, L"8pt");
    // A row position of -1 is what marks the cell as hidden here. It is set after the table is
    // built and filled, directly before the layout.
    content->GetCell(0, 0)->SetPosition(-1, 0);
    CQZ_TestParsedLayout test(Body(content));
    // The capture has to exist before the layout runs, since the traces are written during it.
    CQZ_TestDebugOutput debug;
    test.Run();
    const std::string traces = debug.Take();
    for (const char* trace : {"TABLES: An hidden cell defined in table!\n", "TABLES: ComputeMaxCellSpanHeight: A hidden cell !\n",
                              "TABLES: PostLayoutTableCellFrame: A hidden cell !\n"})
        EXPECT_NE(std::string::npos, traces.find(trace)) << trace;
    Cell& hidden = test.Get<Cell>(0);
    EXPECT_FLOAT_EQ(0, hidden.GetRect().GetWidth());
    EXPECT_FLOAT_EQ(0, hidden.GetRect().GetHeight());
    // The visible neighbour keeps its 8 + 12 = 20 points, so a hidden cell neither adds to nor
    // removes from the height of its row.
    EXPECT_FLOAT_EQ(20, Height(test.Get<Cell>(1)));

    CQZ_Content_S_Block_S_Table* alone = QZ_TestEmptyTable(2, 1);
    alone->GetCell(0, 0)->SetPosition(-1, 0);
    CQZ_TestParsedLayout only(Body(alone));
    only.Run();
    EXPECT_FLOAT_EQ(0, Height(only.Get<Table>().GetRowByIndex(0))) << "a row of hidden cells shares nothing out";
}

TEST(TableRows, LookupsOfMissingRowsAnswerAnEmptyRowOfTheirOwnTable)
{
    CQZ_TestParsedLayout test(Body(SpanningTable(L"88pt", L"8pt")));
    test.Run();
    Table& table = test.Get<Table>();
    // The capture begins after the layout, so the trace found below comes from the failed lookup.
    CQZ_TestDebugOutput debug;
    Row& missing = table.GetRowByIndex(5);
    EXPECT_NE(std::string::npos, debug.Take().find("\"0\"")) << "a trace names the failed check";
    EXPECT_FLOAT_EQ(0, Height(missing));
    EXPECT_EQ(nullptr, missing.GetFirstCell());
    // Too large and negative indexes give the same object. Callers get a usable reference without
    // a null check, but must not take the row for a real one or change it, since later failed
    // lookups return it again.
    EXPECT_EQ(&missing, &table.GetRowByIndex(-3)) << "one empty row per table";
    EXPECT_FLOAT_EQ(0, table.GetRowHeight(-1));
    EXPECT_FLOAT_EQ(0, table.GetRowSpanHeight(9, 2)) << "a span past the rows";
    // Five rows are asked for and two exist, so the answer is 49 + 49 = 98.
    EXPECT_FLOAT_EQ(98, table.GetRowSpanHeight(0, 5)) << "a span cut at the last row";

    CQZ_Content_S_Block_S_Table* grouped = SpanningTable(L"88pt", L"8pt");
    GroupRows(*grouped);
    CQZ_TestParsedLayout other(Body(grouped));
    other.Run();
    // Both layouts are alive at this point, so different addresses do prove two separate empty
    // rows.
    EXPECT_NE(&missing, &other.Get<Group>().GetRowByIndex(5)) << "row groups own theirs";
}

TEST(TableRows, CollectRowHeightsGivesOneHeightDeclarationInPointsPerRow)
{
    CQZ_TestParsedLayout test(Body(SpanningTable(L"88pt", L"8pt")));
    test.Run();
    CQZ_CSSPropertyList heights(true);
    test.Get<Table>().CollectRowHeights(heights);
    ASSERT_EQ(2, heights.GetSize());
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(std::wstring(L"height"), heights.GetProperty(i)->GetName());
        // The height is the laid-out one, after the spanning cell raised the row from 20 to 49,
        // and not the height of the row's own cells.
        EXPECT_EQ(std::wstring(L"49pt"), heights.GetProperty(i)->GetValueAt(0)->GetText().GetText());
    }
}

// ---- Cells ----

TEST(TableCells, EmptyCellsHaveNoBorderAndShowGuidesOnlyInAnEditingView)
{
    CQZ_Content_S_Block_S_Table* content = QZ_TestEmptyTable(1, 1);
    // A new cell holds an empty paragraph, which would make it count as filled. Detaching passes
    // the paragraph to the caller, hence the delete.
    delete content->GetCell(0, 0)->DetachChild(0);
    CQZ_TestParsedLayout test(Body(content));
    test.Run();
    Cell& cell = test.Get<Cell>();
    CQZ_CSSBorderBox border;
    cell.GetBorder(test.mContext, border);
    EXPECT_TRUE(cell.IsEmptyCell());
    EXPECT_FALSE(border.HasVisibleSide());

    struct Case
    {
        const char* mName;
        bool mGuides;
        bool mPrinting;
        bool mDrawn;
    } cases[] = {{"editing view", true, false, true}, {"printing", true, true, false}, {"guides off", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case draws on a new bitmap, so guides drawn by an earlier case cannot be counted in
        // a later one.
        CQZ_TestBitmapDevice device;
        CQZ_VFrameContext_S_Drawing context(&test.mDocumentContext, device.GetDC());
        context.SetOption(CQZ_VFrameContext_S_Drawing::kShowTableGuides, c.mGuides);
        context.SetPrinting(c.mPrinting);
        cell.DrawBorder(context);
        // Guides are recognised by their colour alone. One silver pixel in the corner area is
        // enough, so the test does not depend on their exact course or line pattern.
        int32_t silver = 0;
        for (COLORREF color : device.Area(0, 0, 40, 40))
            silver += color == RGB(192, 192, 192) ? 1 : 0;
        EXPECT_EQ(c.mDrawn, silver > 0);
    }
}

} // namespace

namespace {

// A parsed table with a caption; one edit of a cell or the caption, then the question whether
// the kept columns still fit it.
class CQZ_ColumnEdit
{
public:
    CQZ_ColumnEdit()
        : mTest(L"<table><caption>cap</caption><tr><td>aaaaaaaaaa</td><td>x</td></tr><tr><td>b</td><td>y</td></tr></table>")
    {
        auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(mTest.mDocument.GetContentAt(0)->GetChildAt(0));
        // The relative width must be in place before the layout runs, so that the kept columns are
        // measured with it.
        QZ_Styled(table->GetCell(0, 1), {{L"width", L"50%"}});
        mTest.Run();
        mPass.mLayoutContext = &mTest.mContext;
        // Measured as the layout that made the columns measured them: not in pages.
        mTest.mContext.SetFlag(CQZ_VFrameContext::kPaged, false);
        mTest.mContext.SetLayoutUpdate(&mUpdate);
        mUpdate.SetCode(CQZ_LayoutUpdate::kTypedCharacters);
    }

    // Goes through the laid-out table frame to its element, so that edits reach the same content
    // the kept columns were measured from.
    CQZ_Content_S_Block_S_Table& Element() { return *mTest.Get<Table>().GetTableElement(); }
    CQZ_Content_S_Paragraph* CellParagraph(int32_t row, int32_t column)
    {
        // The cast is unchecked: the cell's first child has to be a paragraph, as it is for the
        // plain text cells of this table.
        return static_cast<CQZ_Content_S_Paragraph*>(Element().GetCell(row, column)->GetChildAt(0));
    }
    // Types the text at the end of the paragraph and asks.
    bool TypeAndAsk(CQZ_Content_S_Paragraph* paragraph, const wchar_t* text)
    {
        paragraph->AppendText(text);
        CQZ_IntArray path;
        paragraph->GetPath(path);
        // The paragraph's path plus its character count is the position just after the typed text.
        // Start and end are the same path, which makes an empty range, like a caret. It is built
        // after the text is appended, so the count includes it.
        path.Append(paragraph->GetCharacterCount());
        mUpdate.GetStartPosition().Reset(CQZ_ContentRange::ConstructFromPaths(path, path));
        // Nothing is laid out again between the edit and the question, so the columns still hold
        // the widths from before the typing.
        return mTest.Get<Table>().ColumnLayoutIsCurrent(mPass);
    }

    CQZ_TestParsedLayout mTest;
    CQZ_LayoutUpdate mUpdate;
    CQZ_VLayoutPass mPass;
};

TEST(TableColumnWidths, KeptColumnsStayOnlyWhileNoCellMeasureChanged)
{
    {
        SCOPED_TRACE("typing that changes no measure");
        CQZ_ColumnEdit edit;
        // The answers below compare against stored measures, so the columns must have been
        // measured to begin with.
        ASSERT_TRUE(edit.mTest.Get<Table>().GetColumn(0)->HasFlag(CQZ_TableColumnLayout::kMeasured));
        // The cell now reads "bb", still much narrower than the ten letters above it in the same
        // column, so the column's widths hold.
        EXPECT_TRUE(edit.TypeAndAsk(edit.CellParagraph(1, 0), L"b"));
    }
    {
        SCOPED_TRACE("typing that widens the widest word");
        CQZ_ColumnEdit edit;
        // The text joins the existing word without a space, making one unbroken word of 14 letters
        // instead of 10, which raises the minimum width of the column.
        EXPECT_FALSE(edit.TypeAndAsk(edit.CellParagraph(0, 0), L"aaaa"));
    }
    {
        SCOPED_TRACE("a cell whose minimum stays below its relative width");
        CQZ_ColumnEdit edit;
        // The spaces let the text wrap, so the minimum grows only to the width of "xxxx", which
        // fits within the 50% given to the cell.
        EXPECT_TRUE(edit.TypeAndAsk(edit.CellParagraph(0, 1), L" xxxx xxxx xxxx"));
    }
    {
        SCOPED_TRACE("a caption edit, even after a cell changed unseen");
        CQZ_ColumnEdit edit;
        // This change would widen the column, but the update does not point at it. The expected
        // answer is still true, which shows that the check looks at the place of the edit and not
        // at every cell.
        edit.CellParagraph(0, 0)->AppendText(L"aaaa");
        EXPECT_TRUE(edit.TypeAndAsk(static_cast<CQZ_Content_S_Paragraph*>(edit.Element().FindCaption()), L"tion"));
    }
    {
        SCOPED_TRACE("another edit measures every column again");
        CQZ_ColumnEdit edit;
        edit.mUpdate.SetCode(CQZ_LayoutUpdate::kFullLayout);
        EXPECT_FALSE(edit.TypeAndAsk(edit.CellParagraph(1, 0), L"bbbbbbbbbbbbbbbbbbbb"));
    }
}

} // namespace

namespace {

// One test for each fixture: its HTML is parsed and laid out, and the text dump of the layout is
// compared with the expected one.
class TableLayoutDump : public testing::TestWithParam<QZ_DumpCase>
{
};

TEST_P(TableLayoutDump, LaysOutAsExpected)
{
    const QZ_DumpCase& dumpCase = GetParam();
    const std::string html = QZ_TestReadFile(dumpCase.mInputPath);
    // Each byte of the file becomes one wide character with no decoding, so fixtures should stick
    // to ASCII and write other characters as HTML character references.
    CQZ_TestParsedLayout test(std::wstring(html.begin(), html.end()).c_str());
    test.Run();
    CQZ_TestExportContext out;
    QZ_DumpLayout(test.Layout(), out);
    QZ_ExpectDumpMatches(dumpCase, out.GetText());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TableLayoutDump, testing::ValuesIn(QZ_TestDumpCases(L"layout/tables", L".html")),
                         QZ_TestDumpCaseName);

} // namespace

namespace {

// Depth counts the outer table, so the loop adds depth - 1 more. Each goes into the only cell of
// the table before it, after that cell's empty paragraph.
CQZ_Content_S_Block* Nested(int32_t depth)
{
    CQZ_Content_S_Block_S_Table* outer = QZ_TestEmptyTable(1, 1);
    CQZ_Content_S_Block_S_Table* inner = outer;
    for (int32_t d = 1; d < depth; ++d) {
        CQZ_Content_S_Block_S_Table* next = QZ_TestEmptyTable(1, 1);
        inner->GetCell(0, 0)->AppendChild(next);
        inner->GetCell(0, 0)->RenumberChildren();
        inner = next;
    }
    return Body(outer);
}

// Row r starts a span of four rows at column r % 4, so from row 3 on every row is touched by spans
// begun in four rows: row 5 by those of rows 2 to 5. The last three rows start spans that run past
// the end of the table.
CQZ_Content_S_Block* Staircase(int32_t rows)
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(rows, 4);
    for (int32_t r = 0; r < rows; ++r)
        table->GetCell(r, r % 4)->SetRowSpan(4);
    table->RenumberChildren();
    return Body(table);
}

// A 2 by 2 table whose attribute (on the table, or on its first cell) is 10^9.
CQZ_Content_S_Block* Huge(const wchar_t* attribute, bool onCell)
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 2);
    (onCell ? table->GetCell(0, 0)->GetTag() : table->GetTag()).SetAttributeText(attribute, L"1000000000");
    table->RenumberChildren();
    return Body(table);
}

// The table has only two columns of cells, so nearly all of the columns named by this
// specification have no cell.
CQZ_Content_S_Block* HugeColSpec()
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 2);
    auto* col = new CQZ_ColumnSpec_S_Col;
    col->SetSpan(1000000000);
    table->AppendColumnSpec(col);
    table->RenumberChildren();
    return Body(table);
}

// Rows 100 points high, six to a page.
CQZ_Content_S_Block* TallRows()
{
    // At six rows to a page, 1900 rows need 317 pages, comfortably above the 300 the test asks
    // for.
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(1900, 1);
    for (int32_t r = 0; r < 1900; ++r)
        QZ_TestFillCell(*table, r, 0, L"88pt");
    return Body(table);
}

// A single cell spans all 1000 columns, while the second row still has a cell in each of them.
CQZ_Content_S_Block* WideSpan()
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 1000);
    table->GetCell(0, 0)->SetColSpan(1000);
    table->RenumberChildren();
    return Body(table);
}

// Laid out on pages, drawn and picked: each finishes, whatever the table.
TEST(TableHostile, OutsizedTablesLayOutDrawAndPickWithoutHangOrCrash)
{
    struct Case
    {
        const char* mName;
        // A function, not a finished tree, so that each large table is built only when its case
        // runs.
        CQZ_Content_S_Block* (*mBuild)();
        int32_t mLeastPages; // 0: laid out on one growing page
    } cases[] = {
        {"COLS of 10^9", [] { return Huge(CQZ_Content_S_Block_S_Table::kColsAttribute, false); }, 1},
        {"colspan of 10^9", [] { return Huge(L"colspan", true); }, 1},
        {"rowspan of 10^9", [] { return Huge(L"rowspan", true); }, 1},
        {"a col spanning 10^9", HugeColSpec, 1},
        {"colspan 1000", WideSpan, 1},
        {"10,000 rows", [] { return Body(QZ_TestEmptyTable(10000, 1)); }, 190},
        {"10,000 rows of staircase rowspans", [] { return Staircase(10000); }, 190},
        {"a table over 300 pages", TallRows, 300},
        {"tables nested 100 deep", [] { return Nested(100); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestParsedLayout test(c.mBuild(), c.mLeastPages > 0 ? CQZ_VEditor_S_Document::kPageLayout : 0);
        test.Run();
        // Finishing is not enough: a layout that gave up part of the way would leave this flag
        // set.
        EXPECT_FALSE(test.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));
        // The page count is a lower bound, so small changes in row height do not break the cases.
        // The unpaged case, with 0, still has to produce one page.
        EXPECT_LE(std::max(c.mLeastPages, 1), test.Layout().GetPageCount());
        ASSERT_NE(nullptr, test.Find(kFrameKindTable));
        for (int32_t p = 0; p < test.Layout().GetPageCount(); ++p) {
            CQZ_VFrame_S_Box_S_Page* page = test.Layout().GetPage(p);
            CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext);
            page->Draw(drawing);
            CQZ_VFrameContext_S_Pick pick(&test.mDocumentContext);
            // The middle of the page is picked so that the hit test has a good chance of
            // descending into the table, not just into a margin.
            pick.mPickPoint = CQZ_Point(page->GetRect().GetWidth() / 2, page->GetRect().GetHeight() / 2);
            page->HitTest(pick);
        }
    }
}

} // namespace

namespace {

// A bordered table of 30 rows on pages of 612 by 792 points (about eleven rows a page): a cell
// spanning two columns, cells spanning three rows and six rows (across the second page break), then
// a table without borders whose empty cells show only as guides.
std::wstring TablesAcrossPages()
{
    std::wstring html = L"<p>Before the tables</p><table border=1 cellspacing=2 cellpadding=3>"
                        L"<tr><td colspan=2>two columns</td><td rowspan=3>three rows</td></tr>";
    // Row 0 is already written above. Rows 1 and 2 get no third cell because its "three rows" cell
    // covers rows 0 to 2, and rows 20 to 24 get none because the cell of row 19 covers rows 19 to
    // 24. An extra cell there would open a fourth column.
    for (int32_t r = 1; r < 30; ++r) {
        html += L"<tr><td>row " + std::to_wstring(r) + L"</td><td>" + (r % 3 ? L"" : L"every third") + L"</td>";
        if (r == 19)
            html += L"<td rowspan=6>six rows across the break</td>";
        else if (r >= 3 && (r < 19 || r > 24))
            html += L"<td>end</td>";
        html += L"</tr>";
    }
    html += L"</table><table cellpadding=3>";
    for (int32_t r = 0; r < 4; ++r)
        html += r == 1 ? L"<tr><td>guides</td><td></td><td rowspan=2></td></tr>" : L"<tr><td></td><td></td><td></td></tr>";
    return html + L"</table><p>After the tables</p>";
}

TEST(TablePages, TablesAcrossPageBreaksWithSpansAndGuidesAreDrawnForAPersonToLookAt)
{
    CQZ_TestParsedLayout test(TablesAcrossPages().c_str(), CQZ_VEditor_S_Document::kPageLayout);
    test.Run();
    ASSERT_FALSE(test.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));
    ASSERT_GE(test.Layout().GetPageCount(), 2);
    CQZ_VFrame* first = test.Find(kFrameKindTable, 0);
    // The second table frame found should be the continuation of the bordered table. The page
    // comparison below tells it from another table on the same page.
    CQZ_VFrame* second = test.Find(kFrameKindTable, 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second) << "the table goes on on the next page";
    EXPECT_NE(first->GetPage(), second->GetPage());
    // Guides are switched on because the second table has no borders and would otherwise leave
    // nothing to see around its empty cells.
    QZ_ExpectPagesDrawn(test.Layout(), "tables-across-pages", &test.mDocumentContext,
                        CQZ_VFrameContext_S_Drawing::kShowTableGuides);
}

} // namespace
