// Tests of table rows, cells and row groups: cell counts, replacing insertion, formats from neighbours and the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "BlockTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_URL.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"
#include "TestRecordingDelegate.h"

namespace {

using Table = std::unique_ptr<CQZ_Content_S_Block_S_Table>;

void Declare(CQZ_Content& element, const wchar_t* name, const wchar_t* value)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL());
    property->SetValueText(value);
    element.GetElementStyle().EditDeclarations().AddProperty(property);
}

TEST(TableRowTest, CellCountsKeepTheFirstCellsOrCopyTheLastEmptied)
{
    Table table(QZ_TestGrid(1, 3));
    CQZ_Content_S_Block_S_TableRow* row = table->FindRow(0);
    row->GetCellAt(2)->GetChildAt(0)->GetTag().SetAttributeText(L"class", L"Special");
    row->SetCellCount(5);
    ASSERT_EQ(row->GetCellCount(), 5);
    EXPECT_EQ(QZ_TestCellText(row->GetCellAt(4)), L"") << "copies are emptied";
    EXPECT_EQ(CQZ_String(row->GetCellAt(4)->GetChildAt(0)->GetTag().GetAttributeText(L"class")), CQZ_String(L"Special"))
        << "and keep their first paragraph's tag";
    row->SetCellCount(1);
    ASSERT_EQ(row->GetCellCount(), 1);
    EXPECT_EQ(QZ_TestCellText(row->GetCellAt(0)), L"0.0");
}

TEST(TableRowTest, InsertingIntoARowReplaces)
{
    Table table(QZ_TestGrid(1, 3));
    CQZ_Content_S_Block_S_TableRow* row = table->FindRow(0);
    row->InsertChildChecked(QZ_TestBlock(26, {QZ_TestParagraph(L"new")}), 1);
    ASSERT_EQ(row->GetCellCount(), 3);
    EXPECT_EQ(QZ_TestCellText(row->GetCellAt(1)), L"new");
    EXPECT_EQ(QZ_TestCellText(row->GetCellAt(2)), L"0.2");
    row->InsertChildChecked(QZ_TestParagraph(L"wrapped"), 0);
    EXPECT_TRUE(row->GetCellAt(0)->IsTableCell());
    EXPECT_EQ(QZ_TestCellText(row->GetCellAt(0)), L"wrapped");
    EXPECT_EQ(CQZ_String(row->GetCellAt(0)->GetChildAt(0)->GetTag().GetAttributeText(L"class")), CQZ_String(L"Cell"));
}

TEST(TableCellTest, NewCellsTakeTheirFormatFromTheCellBelowInRowZero)
{
    Table table(QZ_TestTable({{L"a"}, {L"b"}}));
    Declare(*table->GetCell(1, 0), L"color", L"red");
    table->GetCell(1, 0)->GetTag().SetAttributeText(L"align", L"right");
    table->GetCell(1, 0)->GetTag().SetAttributeText(L"colspan", L"1");
    CQZ_Content_S_Block_S_TableCell* first = table->GetCell(0, 0);
    first->CopyFormattingFromNeighbour();
    EXPECT_NE(first->GetElementStyle().GetDeclarations().FindByName(L"color"), nullptr);
    EXPECT_TRUE(first->GetTag().HasAttribute(L"align"));
    EXPECT_FALSE(first->GetTag().HasAttribute(L"colspan")) << "spans are never copied";
    Declare(*table->GetCell(0, 0), L"width", L"5px");
    table->GetCell(1, 0)->CopyFormattingFromNeighbour();
    EXPECT_EQ(table->GetCell(1, 0)->GetElementStyle().GetDeclarations().FindByName(L"width"), nullptr)
        << "a cell with declarations of its own keeps them";
}

TEST(TableCellTest, HTMLBordersAddedAndRemoved)
{
    Table table(QZ_TestGrid(1, 1));
    CQZ_Content_S_Block_S_TableCell* cell = table->GetCell(0, 0);
    Declare(*cell, L"border", L"thin solid red");
    cell->SetHTMLBorders(true);
    EXPECT_NE(cell->GetElementStyle().GetDeclarations().FindByName(L"border-top-style"), nullptr);
    cell->SetHTMLBorders(false);
    EXPECT_EQ(cell->GetElementStyle().GetDeclarations().GetSize(), 0);
}

TEST(TableCellTest, ANullCellStaysEmptyAndExportsPlainlyWithoutTheOption)
{
    Table table(QZ_TestTable({{L"a", nullptr}}));
    table->GetCell(0, 0)->SetColSpan(2);
    table->RenumberChildren();
    CQZ_Content_S_Block_S_TableCell* covered = table->GetCell(0, 1);
    EXPECT_TRUE(covered->IsCovered());
    covered->SetChildCount(0);
    EXPECT_EQ(covered->EnsureChildren(), 0);
    table->RenumberChildren();
    EXPECT_EQ(covered->GetChildCount(), 0) << "positioning gives no default paragraph to a null cell";
    CQZ_TestBlockExport exporter;
    EXPECT_EQ(exporter.Export(*covered),
              CQZ_String(L"<!--Cell [row 1, column 2]==========================================-->\n<td></td>"));
    exporter.mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
    exporter.mContext.SetFlag(CQZ_ExportContext::kNullCells, true);
    EXPECT_EQ(exporter.Export(*covered), CQZ_String(L"<TD_NULL>"));
}

TEST(TableRowTest, RecordsOfAMissingThirdCell)
{
    Table table(QZ_TestTable({{L"a", L"b", L"c"}, {L"d", L"e", L"f"}}));
    table->FindRow(1)->DeleteCells(2, 2);
    table->GetCell(0, 0)->SetColSpan(2);
    table->GetCell(0, 0)->SetRowSpan(2);
    table->AssignCellPositions();
    const std::string records = QZ_TestICF(*table, 0, 300);
    EXPECT_NE(records.find("<BRO3|0|0|0000|0000|0000|0|>"), std::string::npos);
    EXPECT_NE(records.find("<BCO1|2|2|0|0|0|2|><RSM0|30|0|30|0|6000|><ERJ>a<HCB><BCO2|1|1|1|0|0|2|><HNL>"), std::string::npos) << records;
    EXPECT_NE(records.find("<BCO3|1|1|0|0|2|2|><HCB><ECM>"), std::string::npos) << "the standard empty cell";
}

TEST(TableRowGroupTest, RowsOfGroupsAreNumberedWithTheTablesAndSetRowCountLeavesThem)
{
    Table table(QZ_TestTable({}));
    CQZ_Content_S_Block* body = QZ_TestBlock(27, {QZ_TestBlock(25, {QZ_TestBlock(26), QZ_TestBlock(26)}),
                                                  QZ_TestBlock(25, {QZ_TestBlock(26), QZ_TestBlock(26)})});
    table->InsertChildChecked(body, 0);
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(static_cast<CQZ_Content_S_Block_S_TablePart*>(body)->GetRowCount(), 2);
    EXPECT_EQ(table->FindRow(1)->GetRowNumber(), 1);
    table->SetRowCount(1);
    EXPECT_EQ(table->GetRowCount(), 2) << "rows of a group are not removed";
    table->SetRowCount(3);
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_TRUE(table->GetLastChild()->IsTableRow()) << "new rows are direct children";
    body->InsertChildChecked(QZ_TestParagraph(L"x"), 2);
    EXPECT_EQ(table->GetRowCount(), 4);
    EXPECT_EQ(table->GetRowCellCount(2), 2);
}

} // namespace

namespace {

using Table = std::unique_ptr<CQZ_Content_S_Block_S_Table>;

// Content widths measured on the screen device, compared with the widths of the words themselves;
// not in pages unless a test says so.
class TableCellWidthTest : public ::testing::Test
{
protected:
    TableCellWidthTest() : mContext(nullptr, false)
    {
        mContext.CreateDisplayDC();
        mContext.SetFlag(CQZ_VFrameContext::kPaged, false);
    }
    ~TableCellWidthTest() override { mContext.DeleteDisplayDC(); }

    float WidthOf(CQZ_Content_S_Paragraph& paragraph, const wchar_t* text)
    {
        const CQZ_CSSComputedText& style = paragraph.GetComputedStyleFor(mContext).GetText();
        CQZ_VCharMetrics record;
        record.mFlags = CQZ_VCharMetrics::kWantTransform | CQZ_VCharMetrics::kWantSmallCaps;
        float width = 0;
        style.SelectFont(mContext);
        for (const wchar_t* p = text; *p; ++p) {
            style.MeasureCharacter(*p, record, mContext);
            width += record.mAdvance;
        }
        style.DeselectFont(mContext);
        return width;
    }

    CQZ_VFrameContext mContext;
};

TEST_F(TableCellWidthTest, TwoWordsGiveTheWiderWordAndTheWholeLine)
{
    Table table(QZ_TestTable({{L"two words", L"x"}, {L"two words", nullptr}}));
    table->GetCell(1, 0)->SetColSpan(2);
    table->RenumberChildren();
    auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*table->GetCell(0, 0)->GetChildAt(0));
    const float two = WidthOf(paragraph, L"two");
    const float words = WidthOf(paragraph, L"words");
    const float line = WidthOf(paragraph, L"two words");
    ASSERT_GT(words, two);
    ASSERT_GT(line, two + words);

    SQZ_CellWidthRequest request;
    request.frameContext = &mContext;
    table->GetCell(0, 0)->ComputeContentWidths(request);
    EXPECT_FLOAT_EQ(request.minimum, std::max(words + 1.0f, 8.0f));
    EXPECT_FLOAT_EQ(request.maximum, line + 1.0f);
    EXPECT_FLOAT_EQ(table->GetCell(0, 0)->GetMinimumWidth(), request.minimum) << "cached in the cell";
    EXPECT_EQ(request.widestColumn, 0);

    SQZ_CellWidthRequest spanned;
    spanned.frameContext = &mContext;
    table->GetCell(1, 0)->ComputeContentWidths(spanned);
    EXPECT_FLOAT_EQ(spanned.minimum, std::max(std::ceil((words + 1.0f) / 2.0f), 8.0f)) << "halved, rounded up";
    EXPECT_FLOAT_EQ(spanned.maximum, std::ceil((line + 1.0f) / 2.0f));

    Table outer(QZ_TestTable({{nullptr}}));
    CQZ_Content_S_Block_S_TableCell* holder = outer->GetCell(0, 0);
    holder->InsertChildChecked(QZ_TestTable({{L"two words", L"two words"}}), 0);
    SQZ_CellWidthRequest nested;
    nested.frameContext = &mContext;
    holder->ComputeContentWidths(nested);
    EXPECT_FLOAT_EQ(nested.minimum, 2 * std::max(words + 1.0f, 8.0f)) << "a nested table sums its columns";
    EXPECT_FLOAT_EQ(nested.maximum, 2 * (line + 1.0f));

    SQZ_CellWidthRequest covered;
    covered.frameContext = &mContext;
    table->GetCell(1, 1)->ComputeContentWidths(covered);
    EXPECT_EQ(covered.maximum, 0.0f) << "a covered cell contributes nothing";
}

// Lines laid out in pages break short of their width: a column at its minimum or maximum must
// still hold the longest word or the whole line inside that limit, or its words are cut.
TEST_F(TableCellWidthTest, InPagesTheWordAndTheLineFitInsideTheBreakLimit)
{
    Table table(QZ_TestTable({{L"two words"}}));
    auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*table->GetCell(0, 0)->GetChildAt(0));
    const float words = WidthOf(paragraph, L"words");
    const float line = WidthOf(paragraph, L"two words");
    mContext.SetFlag(CQZ_VFrameContext::kPaged, true);
    SQZ_CellWidthRequest request;
    request.frameContext = &mContext;
    table->GetCell(0, 0)->ComputeContentWidths(request);
    const float limit = 1.0f - CQZ_VFrameContext::kPagedBreakMargin;
    EXPECT_GT(request.minimum * limit, words);
    EXPECT_GT(request.maximum * limit, line);
}

// Each character is measured in its own run's font, as its line draws it: a word in large type
// asks for its own width.
TEST_F(TableCellWidthTest, AWordInAStyleRunOfItsOwnIsMeasuredInThatRunsFont)
{
    CQZ_RecordingDelegate delegate;
    CQZ_HTMLDocument document;
    CQZ_DocumentContext context(nullptr, &delegate);
    context.SetDocument(&document);
    CQZ_VFrameContext frameContext(&context, false);
    frameContext.CreateDisplayDC();
    frameContext.SetFlag(CQZ_VFrameContext::kPaged, false);
    CQZ_Parser parser;
    parser.ParseText(L"<table><tr><td>a <span style=\"font-size: 48pt\">bbb</span> b</td></tr></table>", document);
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(document.GetContentAt(0)->GetChildAt(0));
    auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*table->GetCell(0, 0)->GetChildAt(0));
    const CQZ_CSSComputedText& plain = paragraph.GetComputedStyleFor(frameContext).GetText();
    CQZ_VCharMetrics record;
    record.mFlags = CQZ_VCharMetrics::kWantTransform | CQZ_VCharMetrics::kWantSmallCaps;
    plain.SelectFont(frameContext);
    plain.MeasureCharacter(L'b', record, frameContext);
    plain.DeselectFont(frameContext);
    const float plainB = record.mAdvance;
    SQZ_CellWidthRequest request;
    request.frameContext = &frameContext;
    table->GetCell(0, 0)->ComputeContentWidths(request);
    frameContext.DeleteDisplayDC();
    EXPECT_GT(request.minimum, 3 * plainB * 3.0f) << "three letters at four times the size";
}

// A block inside a cell (a div, a pre) asks for its widest word and line, within its own margins.
TEST_F(TableCellWidthTest, ABlockInACellAsksForWhatItHolds)
{
    CQZ_RecordingDelegate delegate;
    CQZ_HTMLDocument document;
    CQZ_DocumentContext context(nullptr, &delegate);
    context.SetDocument(&document);
    CQZ_Parser parser;
    parser.ParseText(L"<table><tr><td><div><div>two words</div></div></td>"
                     L"<td><div style=\"margin-left: 10pt\"><div>two words</div></div></td></tr></table>",
                     document);
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(document.GetContentAt(0)->GetChildAt(0));
    CQZ_Content* outer = table->GetCell(0, 0)->GetChildAt(0);
    ASSERT_TRUE(outer->IsBlock() && !outer->IsParagraph());
    ASSERT_TRUE(outer->GetChildAt(0)->IsBlock() && !outer->GetChildAt(0)->IsParagraph());
    auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*outer->GetChildAt(0)->GetChildAt(0));
    const float words = WidthOf(paragraph, L"words");
    const float line = WidthOf(paragraph, L"two words");
    SQZ_CellWidthRequest plain;
    plain.frameContext = &mContext;
    table->GetCell(0, 0)->ComputeContentWidths(plain);
    EXPECT_GT(plain.minimum, words);
    EXPECT_LT(plain.minimum, line) << "the words may go on two lines";
    EXPECT_GT(plain.maximum, line);
    SQZ_CellWidthRequest indented;
    indented.frameContext = &mContext;
    table->GetCell(0, 1)->ComputeContentWidths(indented);
    EXPECT_FLOAT_EQ(indented.minimum, plain.minimum + 10.0f) << "the outer block's margin";
    EXPECT_FLOAT_EQ(indented.maximum, plain.maximum + 10.0f);
}

} // namespace
