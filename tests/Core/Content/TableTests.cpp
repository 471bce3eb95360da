// Tests of the table block: the full grid with covered cells, navigation, rows and columns, the caption, borders and exports.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "BlockTestSupport.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_ColumnSpec.h"
#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_ParserMessages.h"

namespace {

using Table = std::unique_ptr<CQZ_Content_S_Block_S_Table>;

// The declared value of the property, its values joined by blanks; "(none)" without a declaration.
CQZ_String ValueOf(CQZ_Content& element, const wchar_t* property)
{
    // A property without a declaration gives a null pointer here, so the null check must come
    // before the value loop. The marker "(none)" keeps a missing declaration apart from one whose
    // values are empty.
    CQZ_CSSProperty* found = element.GetElementStyle().GetDeclarations().FindByName(property);
    if (!found)
        return CQZ_String(L"(none)");
    CQZ_String text;
    for (int32_t i = 0; i < found->GetValueCount(); ++i) {
        // The blank goes before each value but the first, so one value stays bare and two values a
        // and b read "a b".
        if (i > 0)
            text.AppendWide(L" ");
        text.AppendWide(found->GetValueAt(i)->GetText().GetText());
    }
    return text;
}

// With no rows and no COLS attribute the count is still 1. COLS decides once it is set, and a
// table built with rows takes the count from them, here 4. A row index equal to the row count, 2
// in a grid of two rows, gives null instead of a cell.
TEST(TableGridTest, ColumnCountFromColsOrTheFirstRow)
{
    Table empty(QZ_TestTable({}));
    EXPECT_EQ(empty->GetColumnCount(), 1);
    empty->GetTag().SetAttributeInteger(L"COLS", 3);
    EXPECT_EQ(empty->GetColumnCount(), 3);
    Table grid(QZ_TestGrid(2, 4));
    EXPECT_EQ(grid->GetColumnCount(), 4);
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(QZ_TestCellText(grid->GetCell(1, 3)), L"1.3");
    EXPECT_EQ(grid->GetCell(2, 0), nullptr);
}

TEST(TableGridTest, SpansCoverCellsThatNextCellSkips)
{
    Table table(QZ_TestGrid(3, 3));
    // After these two spans cell 0,0 covers 0,1 and cell 1,2 covers 2,2. The spans are set first
    // and the children renumbered after them, before any covered state is read.
    table->GetCell(0, 0)->SetColSpan(2);
    table->GetCell(1, 2)->SetRowSpan(2);
    table->RenumberChildren();
    EXPECT_TRUE(table->GetCell(0, 1)->IsCovered());
    EXPECT_TRUE(table->GetCell(2, 2)->IsCovered());
    EXPECT_FALSE(table->GetCell(1, 1)->IsCovered());
    // FindCoveringCell goes the other way from IsCovered: from a covered position back to the cell
    // whose span reaches it.
    EXPECT_EQ(table->FindCoveringCell(0, 1), table->GetCell(0, 0));
    struct Step
    {
        int32_t row, column;
        bool backward, byRows;
        int32_t nextRow, nextColumn;
    };
    // By rows, 0,0 skips the covered 0,1 and lands on 0,2. From 2,1 the last position 2,2 is
    // covered, so the walk wraps to 0,0, and going back from 0,0 it wraps past 2,2 to 2,1. By
    // columns, 1,2 skips 2,2 and wraps to 0,0, while 0,2 going back reaches the bottom of the
    // column before it, 2,1.
    const Step steps[] = {
        {0, 0, false, true, 0, 2},  {2, 1, false, true, 0, 0}, {0, 0, true, true, 2, 1},
        {0, 0, false, false, 1, 0}, {1, 2, false, false, 0, 0}, {0, 2, true, false, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "from " << s.row << "," << s.column << (s.backward ? " back" : "")
                                        << (s.byRows ? " by rows" : " by columns"));
        CQZ_Content_S_Block_S_TableCell* next = table->NextCell(table->GetCell(s.row, s.column), s.backward, s.byRows);
        // The result is dereferenced on the next lines, so a null has to end the test here and not
        // merely be noted.
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetRow(), s.nextRow);
        EXPECT_EQ(next->GetColumn(), s.nextColumn);
    }
}

// The covered marks made in one pass over the grid answer as IsCovered does, cell by cell.
TEST(TableGridTest, OnePassCoveredMarksEqualIsCoveredOnRandomSpans)
{
    // The fixed seed makes the same grids in each run, so a failing round can be repeated. The
    // remainders are taken from the raw generator output, which the standard fixes for this
    // engine, whereas its distributions may differ between libraries.
    std::mt19937 random(15);
    for (int32_t round = 0; round < 40; ++round) {
        const int32_t rows = 1 + static_cast<int32_t>(random() % 7);
        const int32_t columns = 1 + static_cast<int32_t>(random() % 7);
        Table table(QZ_TestGrid(rows, columns));
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                // About a third of the cells get a column span of 1 to 4, and a separate draw does
                // the same for rows. Spans may overlap or reach past the edge, as a span of 4 does
                // in a grid of one column, and both answers must still agree.
                if (random() % 3 == 0)
                    table->GetCell(r, c)->SetColSpan(1 + static_cast<int32_t>(random() % 4));
                if (random() % 3 == 0)
                    table->GetCell(r, c)->SetRowSpan(1 + static_cast<int32_t>(random() % 4));
            }
        // The marks depend on the spans of the whole grid, so positions are assigned once, after
        // the last span is set and before the comparison.
        table->AssignCellPositions();
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                SCOPED_TRACE(testing::Message() << "round " << round << " at " << r << "," << c);
                // The left side asks the cell for its own mark, the right side asks the table
                // about the position. A difference means the single pass and the lookup treat some
                // span differently.
                EXPECT_EQ(table->GetCell(r, c)->IsCovered(), table->IsCovered(r, c));
            }
    }
}

// Attribute texts of a thousand million must not size the grid. Column counts and column spans
// stop at 1000 and row spans at 65534, so the table stays small enough to build, renumber and
// export.
TEST(TableGridTest, HostileSizesBuildOnlyTheBoundedGrid)
{
    Table table(QZ_TestGrid(2, 2));
    table->GetTag().SetAttributeText(L"COLS", L"1000000000");
    EXPECT_EQ(table->GetColumnCount(), 1000);
    table->GetCell(0, 0)->GetTag().SetAttributeText(L"colspan", L"1000000000");
    table->GetCell(0, 1)->GetTag().SetAttributeText(L"rowspan", L"1000000000");
    EXPECT_EQ(table->GetCell(0, 0)->GetColSpan(), 1000);
    EXPECT_EQ(table->GetCell(0, 1)->GetRowSpan(), 65534);
    // The count of 1000 comes from the attribute while the rows were built with two cells. Setting
    // the count to its own value brings the rows up to it, which the row cell count of 1000 below
    // confirms.
    table->SetColumnCount(table->GetColumnCount());
    table->RenumberChildren();
    EXPECT_EQ(table->GetRowCellCount(0), 1000);
    EXPECT_TRUE(table->GetCell(1, 999)->IsCovered());
    std::string records = QZ_TestICF(*table, 0, 1000);
    // The compared prefix is exactly 14 characters long and ends after the second field, so the
    // test depends on the column count of 1000 and not on the many records behind it.
    EXPECT_EQ(records.substr(0, 14), "<CDS08|1000|0|");

    Table grouped(QZ_TestGrid(1, 1));
    auto* group = new CQZ_ColumnSpec_S_ColGroup;
    // The span is an attribute of the group's tag, so the tag has to be in place before the
    // attribute can be set.
    group->SetTag(new CQZ_HTMLTag(L"colgroup"));
    group->GetTag().SetAttributeText(L"span", L"1000000000");
    grouped->AppendColumnSpec(group);
    // Columns are assigned after the group is appended and before it is asked for its count. The
    // bounded group then holds columns 0 to 999, so looking up the last index, 999, finds this
    // same group.
    grouped->AssignColumns();
    EXPECT_EQ(group->GetColumnCount(), 1000);
    EXPECT_EQ(grouped->FindColumnSpec(999), group);
}

// Growing from 2 to 4 rows gives the new rows two cells like the last row, but without its texts.
// Shrinking to 1 drops rows from the end, so the text 0.1 of the first row is still there.
TEST(TableStructureTest, RowsAreAddedFromTheLastRowAndRemovedFromTheEnd)
{
    Table table(QZ_TestGrid(2, 2));
    table->SetRowCount(4);
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetRowCellCount(3), 2);
    EXPECT_EQ(QZ_TestCellText(table->GetCell(3, 0)), L"") << "new rows are emptied copies";
    table->SetRowCount(1);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(QZ_TestCellText(table->GetCell(0, 1)), L"0.1");
}

TEST(TableStructureTest, ColumnsInsertedInEachModeAndDeleted)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        const wchar_t* row0[4];
    };
    // All three modes work at column 1 of a row 0.0, 0.1, 0.2. Before and after put A on either
    // side of 0.1 and give four columns. In place puts A where 0.1 was, so the count stays three
    // and the fourth entry is null.
    const Case cases[] = {
        {"before", CQZ_Content_S_Block_S_Table::kInsertBefore, {L"0.0", L"A", L"0.1", L"0.2"}},
        {"after", CQZ_Content_S_Block_S_Table::kInsertAfter, {L"0.0", L"0.1", L"A", L"0.2"}},
        {"in place", CQZ_Content_S_Block_S_Table::kInsertInPlace, {L"0.0", L"A", L"0.2", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are built anew for each mode, because the insertion changes the first and
        // takes the cells out of the second.
        Table table(QZ_TestGrid(2, 3));
        Table other(QZ_TestTable({{L"A"}}));
        table->InsertColumnsFrom(1, *other, c.mode);
        const int32_t columns = c.row0[3] ? 4 : 3;
        EXPECT_EQ(table->GetColumnCount(), columns);
        for (int32_t i = 0; i < columns; ++i)
            EXPECT_EQ(QZ_TestCellText(table->GetCell(0, i)), c.row0[i]);
        EXPECT_EQ(table->GetRowCellCount(1), columns) << "a row the other table lacks gets new cells";
        EXPECT_EQ(other->GetRowCellCount(0), 0) << "the cells moved";
    }
    Table table(QZ_TestGrid(2, 3));
    // The request reaches beyond the three columns. It is cut down instead of refused, and one
    // column is left so that the table does not become empty.
    table->DeleteColumns(0, 5);
    EXPECT_EQ(table->GetColumnCount(), 1) << "at least one column stays";
    Table middle(QZ_TestGrid(1, 3));
    // Removing the middle column moves 0.2 from index 2 to index 1.
    middle->DeleteColumns(1, 1);
    EXPECT_EQ(middle->GetColumnCount(), 2);
    EXPECT_EQ(QZ_TestCellText(middle->GetCell(0, 1)), L"0.2");
}

TEST(TableStructureTest, ChildrenAdaptedToTheGrid)
{
    Table table(QZ_TestGrid(1, 3));
    // The caption takes child index 0 and pushes the only row to index 1, so the next insertion at
    // 2 is at the end. Row indexes do not count the caption, which is why child 2 is row 1 below.
    table->InsertChildChecked(QZ_TestParagraph(L"title"), 0);
    ASSERT_NE(table->FindCaption(), nullptr) << "a paragraph at 0 becomes the caption";
    EXPECT_EQ(table->GetChildAt(0)->GetTag().GetName(), CQZ_String(L"caption"));
    table->InsertChildChecked(QZ_TestParagraph(L"loose"), 2);
    EXPECT_TRUE(table->GetChildAt(2)->IsTableRow()) << "elsewhere it is wrapped in a row";
    EXPECT_EQ(table->GetRowCellCount(1), 3);
    // This block brings five children into a table of three columns. After the insertion it counts
    // as row 2 and has three cells, so the checked insertion fits a row that is too wide as well
    // as one that is too narrow.
    CQZ_Content_S_Block* wide = QZ_TestBlock(25);
    for (int32_t i = 0; i < 5; ++i)
        wide->AppendChild(QZ_TestBlock(26));
    table->InsertChildChecked(wide, 3);
    EXPECT_EQ(table->GetRowCellCount(2), 3);
}

TEST(TableCaptionTest, ADetachedCaptionComesBackBelow)
{
    Table table(QZ_TestGrid(1, 1));
    table->SetCaptionPosition(CQZ_Content_S_Block_S_Table::kCaptionAbove);
    CQZ_Content* caption = table->FindCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(table->GetCaptionPosition(), CQZ_Content_S_Block_S_Table::kCaptionAbove);
    // Taking the caption away removes it from the children but does not destroy it. The table can
    // hand back the same object later, with its content, and the row count is not affected in
    // between.
    table->SetCaptionPosition(CQZ_Content_S_Block_S_Table::kNoCaption);
    EXPECT_EQ(table->FindCaption(), nullptr);
    EXPECT_EQ(table->GetRowCount(), 1);
    table->SetCaptionPosition(CQZ_Content_S_Block_S_Table::kCaptionBelow);
    EXPECT_EQ(table->FindCaption(), caption) << "the same paragraph";
    // Below means being the last child, and the caption's own tag also carries the position as the
    // attribute caption with the value below.
    EXPECT_EQ(table->GetLastChild(), caption);
    EXPECT_EQ(CQZ_String(caption->GetTag().GetAttributeText(L"caption")), CQZ_String(L"below"));
    EXPECT_EQ(table->GetCaptionPosition(), CQZ_Content_S_Block_S_Table::kCaptionBelow);
}

// The import turns border 2 into style declarations on the table, removes the attribute and leaves
// the flag set-html-borders behind. The end of parsing uses that flag to give the cells their
// borders and then removes it, so the two calls must come in this order.
TEST(TableAttributesTest, BorderImportGivesOutsetBordersAndCellBordersAtTheEnd)
{
    Table table(QZ_TestGrid(1, 2));
    table->GetTag().SetAttributeText(L"border", L"2");
    table->GetTag().SetAttributeText(L"bordercolor", L"ff0000");
    CQZ_ParserMessages parser;
    table->ImportAttributes(parser);
    EXPECT_FALSE(table->GetTag().HasAttribute(L"border"));
    EXPECT_TRUE(table->GetTag().GetAttributeFlag(L"set-html-borders"));
    EXPECT_EQ(ValueOf(*table, L"border-top-style"), CQZ_String(L"outset"));
    // The attribute was written without a number sign, and the import adds it to the six digits.
    EXPECT_EQ(ValueOf(*table, L"border-left-color"), CQZ_String(L"#ff0000"));
    EXPECT_EQ(ValueOf(*table, L"border-bottom-width"), CQZ_String(L"2px"));
    EXPECT_EQ(ValueOf(*table, L"border-collapse"), CQZ_String(L"separate"));
    table->EndParse();
    EXPECT_FALSE(table->GetTag().HasAttribute(L"set-html-borders"));
    EXPECT_TRUE(table->IsNullCells());
    EXPECT_EQ(ValueOf(*table->GetCell(0, 1), L"border-right-style"), CQZ_String(L"inset"));
    // The cells get 1px although the table has 2px, so the width of the attribute shapes the outer
    // border and not the inner ones.
    EXPECT_EQ(ValueOf(*table->GetCell(0, 1), L"border-right-width"), CQZ_String(L"1px"));

    Table plain(QZ_TestGrid(1, 1));
    plain->GetTag().SetAttributeText(L"border", L"0");
    plain->GetTag().SetAttributeText(L"bordercolor", L"red");
    plain->ImportAttributes(parser);
    EXPECT_EQ(plain->GetElementStyle().GetDeclarations().GetSize(), 0) << "border 0 drops the colour too";
}

TEST(TableExportTest, ExactHTMLWithBannersAndBlackBorderColor)
{
    Table table(QZ_TestTable({{L"a", nullptr}}));
    // The span of 2 covers the second cell of the row, which the export then writes as td_null.
    table->GetCell(0, 0)->SetColSpan(2);
    table->RenumberChildren();
    CQZ_TestBlockExport exporter;
    exporter.mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, true);
    exporter.mContext.SetFlag(CQZ_ExportContext::kNullCells, true);
    const std::wstring html = exporter.Export(*table).GetText();
    // The whole text is compared, blank padding and line ends included. Banners count from 1, so
    // cell 0,0 appears as row 1, column 1.
    EXPECT_EQ(html, L"<!--Table===========================================================-->\n"
                    L"<table bordercolor=black>\n"
                    L"<!--Row [1]=========================================================-->\n"
                    L"<tr>\n"
                    L"<!--Cell [row 1, column 1]==========================================-->\n"
                    L"<td colspan=2>a</td>\n"
                    L"<td_null></tr>\n"
                    L"</table>")
        << "a null cell has no banner and no end tag";
}

TEST(TableExportTest, TableRecordsOfTwoColumns)
{
    Table table(QZ_TestTable({{L"a", L"b"}}));
    // The literals join into one string without separators, so the records must follow each other
    // exactly like this. The texts a and b stand in the order of the columns, and the second cell
    // has one record, HNL, that the first lacks.
    EXPECT_EQ(QZ_TestICF(*table, 0, 1000),
              "<CDS08|2|0|50|0|50|100|0|0|10000|0|10000|20000|0|>"
              "<BCM>"
              "<BRO2|0|0|0000|0000|0|>"
              "<BCO1|1|1|0|0|0|2|><RSM0|100|0|100|0|20000|><ERJ>a<HCB>"
              "<BCO2|1|1|0|0|0|2|><HNL><RSM0|100|0|100|0|20000|><ERJ>b<HCB>"
              "<ECM>");
}

} // namespace

namespace {

// Records, per visited cell, the outline sides and the inner sides it does not have on the outline.
class CQZ_SideRecorder : public CQZ_Operation
{
public:
    void VisitElement(CQZ_Content& content, CQZ_OperationContext& context) override
    {
        // The cast is unchecked, so this operation may be applied to table cells and nothing else.
        // The row and column index arrays of two by two, so a larger grid would write outside
        // them.
        auto& cell = static_cast<CQZ_Content_S_Block_S_TableCell&>(content);
        mOutline[cell.GetRow()][cell.GetColumn()] = context.GetOutlineSides().GetFlags();
        mInner[cell.GetRow()][cell.GetColumn()] = context.GetInnerSides().GetFlags();
    }

    uint32_t mOutline[2][2] = {};
    uint32_t mInner[2][2] = {};
};

TEST(TableOperationTest, EachCellLearnsItsSidesOnTheOutline)
{
    Table table(QZ_TestGrid(2, 2));
    CQZ_SideRecorder recorder;
    CQZ_OperationContext context(nullptr);
    context.SetOperation(&recorder);
    // The end value -1 stands for the last row and the last column, so the pass reaches cell 1,1
    // as well as 0,0.
    table->ApplyOperationToCells(nullptr, 0, -1, 0, -1, context);
    using Sides = CQZ_BorderSides;
    // The first cell touches the outline at the left and top and has neighbours to the right and
    // below, hence both inner flags. The last cell has no such neighbours, so its inner flags show
    // up in the other set.
    EXPECT_EQ(recorder.mOutline[0][0], uint32_t(Sides::kLeft | Sides::kTop | Sides::kInnerHorizontal | Sides::kInnerVertical));
    EXPECT_EQ(recorder.mOutline[1][1], uint32_t(Sides::kRight | Sides::kBottom)) << "no inner sides at the last row and column";
    EXPECT_EQ(recorder.mInner[0][0], 0u);
    EXPECT_EQ(recorder.mInner[1][1], uint32_t(Sides::kInnerHorizontal | Sides::kInnerVertical));
}

} // namespace
