// Tests of table rows, cells and row groups: cell counts, replacing insertion, formats from neighbours and the records.
#include <gtest/gtest.h>

#include <memory>

#include "BlockTestSupport.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_HTMLTag.h"
#include "QZ_URL.h"

namespace {

using Table = std::unique_ptr<CQZ_Content_S_Block_S_Table>;

void Declare(CQZ_Content& element, const wchar_t* name, const wchar_t* value)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL());
    property->SetValueText(value);
    element.GetElementStyle().GetDeclarations().AddProperty(property);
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
    EXPECT_NE(records.find("<BCO1|2|2|0|0|0|2|><HCB><BCO2|1|1|1|0|0|2|><HCB>"), std::string::npos) << records;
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
