// Tests of column specifications: covered columns, flattening, cutting, widths and the export with cut spans.
#include <gtest/gtest.h>

#include <memory>

#include "BlockTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_ColumnSpec.h"
#include "QZ_ContentSelection.h"
#include "QZ_HTMLTag.h"
#include "QZ_URL.h"
#include "QZ_VFrameContext.h"

namespace {

using Table = std::unique_ptr<CQZ_Content_S_Block_S_Table>;

// A specification with its tag and, for a span above 0, a span attribute.
template <class TSpec>
TSpec* NewSpec(const wchar_t* tag, int32_t span)
{
    auto* spec = new TSpec;
    spec->SetTag(new CQZ_HTMLTag(tag));
    if (span > 0)
        spec->SetSpan(span);
    return spec;
}

CQZ_ColumnSpec_S_ColGroup* Group(int32_t span)
{
    return NewSpec<CQZ_ColumnSpec_S_ColGroup>(L"colgroup", span);
}

CQZ_ColumnSpec_S_Col* Col(int32_t span)
{
    return NewSpec<CQZ_ColumnSpec_S_Col>(L"col", span);
}

CQZ_String WidthOf(CQZ_Content& element)
{
    CQZ_CSSProperty* width = element.GetElementStyle().GetDeclarations().FindByName(L"width");
    return width && width->GetValueCount() ? width->GetValueAt(0)->GetText() : CQZ_String(L"(none)");
}

TEST(ColumnSpecTest, GroupsCoverTheirSpanOnlyWithoutCols)
{
    Table table(QZ_TestGrid(1, 6));
    table->AppendColumnSpec(Group(3));
    CQZ_ColumnSpec_S_ColGroup* withCols = Group(9);
    withCols->AppendCol(Col(4));
    withCols->AppendCol(Col(0));
    table->AppendColumnSpec(withCols);
    table->AssignColumns();
    EXPECT_EQ(table->GetColumnSpecAt(0)->GetColumnCount(), 3);
    EXPECT_EQ(withCols->GetColumnCount(), 2) << "two cols, whatever the span says; a col's span counts one";
    EXPECT_EQ(withCols->GetFirstColumn(), 3);
    EXPECT_EQ(table->FindColumnSpec(4), withCols->GetChildAt(1));
    EXPECT_EQ(table->FindColumnSpec(2), table->GetColumnSpecAt(0));
    EXPECT_EQ(table->FindColumnSpec(5), nullptr);
}

TEST(ColumnSpecTest, GetColumnSpecFlattensAStyledGroup)
{
    Table table(QZ_TestGrid(1, 3));
    CQZ_ColumnSpec_S_ColGroup* group = Group(3);
    CQZ_CSSProperty* color = QZ_CreateCSSProperty(L"color", CQZ_URL());
    color->SetValueText(L"red");
    group->GetElementStyle().EditDeclarations().AddProperty(color);
    table->AppendColumnSpec(group);
    CQZ_ColumnSpec* second = table->GetColumnSpec(1);
    ASSERT_EQ(table->GetColumnSpecCount(), 3);
    EXPECT_EQ(second, table->GetColumnSpecAt(1));
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CQZ_ColumnSpec* col = table->GetColumnSpecAt(i);
        EXPECT_TRUE(col->IsCol());
        EXPECT_FALSE(col->GetTag().HasAttribute(L"span"));
        EXPECT_NE(col->GetElementStyle().GetDeclarations().FindByName(L"color"), nullptr);
        EXPECT_EQ(col->GetFirstColumn(), i);
    }
    Table bare(QZ_TestGrid(1, 2));
    CQZ_ColumnSpec* made = bare->GetColumnSpec(1);
    ASSERT_EQ(bare->GetColumnSpecCount(), 2) << "one plain specification per column";
    EXPECT_EQ(made, bare->GetColumnSpecAt(1));
    EXPECT_FALSE(bare->GetColumnSpecAt(0)->IsCol());
}

TEST(ColumnSpecTest, DeletingColumnsCutsSpansAndDropsCols)
{
    Table table(QZ_TestGrid(1, 5));
    table->AppendColumnSpec(Col(0));
    table->AppendColumnSpec(Group(4));
    table->DeleteColumns(0, 1);
    ASSERT_EQ(table->GetColumnSpecCount(), 1) << "the col over column 0 is dropped";
    EXPECT_EQ(table->GetColumnSpecAt(0)->GetSpan(), 2);
    table->DeleteColumns(0, 2);
    EXPECT_EQ(table->GetColumnSpecCount(), 0) << "a span that would not stay above 0 drops the group";
}

TEST(ColumnSpecTest, InsertedColumnsWidenTheGroupOrBringTheirSpecifications)
{
    Table table(QZ_TestGrid(1, 2));
    table->AppendColumnSpec(Group(2));
    Table other(QZ_TestTable({{L"A"}}));
    table->InsertColumnsFrom(1, *other, CQZ_Content_S_Block_S_Table::kInsertBefore);
    EXPECT_EQ(table->GetColumnSpecAt(0)->GetSpan(), 3);
    Table withSpecs(QZ_TestTable({{L"B"}}));
    withSpecs->AppendColumnSpec(Col(0));
    table->InsertColumnsFrom(0, *withSpecs, CQZ_Content_S_Block_S_Table::kInsertBefore);
    ASSERT_EQ(table->GetColumnSpecCount(), 2);
    EXPECT_TRUE(table->GetColumnSpecAt(0)->IsCol());
    EXPECT_EQ(withSpecs->GetColumnSpecCount(), 0);
}

TEST(ColumnSpecTest, SelectionExportCutsTheSpanToTheSelectedColumns)
{
    Table table(QZ_TestGrid(1, 5));
    table->AppendColumnSpec(Group(5));
    CQZ_TestBlockExport exporter;
    exporter.mContext.SetFlag(CQZ_ExportContext::kSelectionExport, true);
    exporter.mContext.SetFlag(CQZ_ExportContext::kColumnSpecifications, true);
    CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0, 2}), QZ_TestPath({0, 0, 4})));
    exporter.mContext.SetSelection(&selection);
    selection.ComputeFor(*table);
    exporter.mContext.ClearText();
    table->AfterStartTag(exporter.mContext);
    EXPECT_EQ(exporter.mContext.GetText(), CQZ_String(L"\n<colgroup span=2>\n</colgroup>\n"));
    exporter.mContext.SetSelection(nullptr);
}

TEST(ColumnSpecTest, WidthsInPointsGoToTheColumnAndItsCellsInPixels)
{
    Table table(QZ_TestGrid(2, 2));
    const float widths[] = {72.0f};
    table->SetColumnWidths(widths, 1);
    EXPECT_EQ(WidthOf(*table->GetCell(0, 0)), CQZ_String(L"96px"));
    EXPECT_EQ(WidthOf(*table->GetCell(1, 0)), CQZ_String(L"96px"));
    EXPECT_EQ(WidthOf(*table->GetCell(0, 1)), CQZ_String(L"(none)"));
    CQZ_CSSProperty* width = table->GetColumnSpecAt(0)->GetElementStyle().GetDeclarations().FindByName(L"width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetValueAt(0)->GetText(), CQZ_String(L"96px"));
}

TEST(ColumnSpecTest, CellsTakeTheirColumnsProperties)
{
    Table table(QZ_TestGrid(1, 2));
    table->AppendColumnSpec(Col(0));
    CQZ_ColumnSpec_S_Col* second = Col(0);
    CQZ_CSSProperty* color = QZ_CreateCSSProperty(L"color", CQZ_URL());
    color->SetValueText(L"red");
    second->GetElementStyle().EditDeclarations().AddProperty(color);
    table->AppendColumnSpec(second);
    CQZ_VFrameContext context(nullptr, false);
    EXPECT_NE(table->GetCell(0, 1)->GetComputedStyleFor(context).GetProperties().FindByName(L"color"), nullptr);
    EXPECT_EQ(table->GetCell(0, 0)->GetComputedStyleFor(context).GetProperties().FindByName(L"color"), nullptr);
    EXPECT_FALSE(table->IsColumnLayoutStale());
}

} // namespace
