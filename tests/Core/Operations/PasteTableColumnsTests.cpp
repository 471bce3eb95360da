// Tests of paste-table-columns: removing columns and getting them back by undo, inserting a new column before and after the current one, and its two messages.
#include <gtest/gtest.h>

#include <string>

#include "ContentTestTree.h"
#include "QZ_ColumnSpec.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Operation_S_PasteTableColumns.h"
#include "TestPasteDocument.h"
#include "TestSupport.h"

namespace {

// Drives a paste-table-columns operation against a small page whose only block is a table of two
// rows and three columns. Each case builds its own page, takes the cell texts as a string before
// the edit, sets up the operation, and performs it through the page helper. The cases that edit
// then undo and redo the same operation object, comparing the table's text after each step. A
// removal also leaves an inverse on the operation, which is inspected between the perform and the
// undo.
constexpr const wchar_t* kThreeColumns =
    L"<table><col width=10><col width=20><col width=30>"
    L"<tr><td>a1</td><td>b1</td><td>c1</td></tr><tr><td>a2</td><td>b2</td><td>c2</td></tr></table>";

CQZ_Content_S_Block_S_Table& TableOf(CQZ_TestPasteDocument& page)
{
    // The cast is unchecked, so the page's first block must be a table. The table is looked up on
    // each call, so no reference is held across an edit.
    return static_cast<CQZ_Content_S_Block_S_Table&>(*page.mDocument.GetContentAt(0)->GetChildAt(0));
}

// The table's rows as texts, cells between bars: "a1|b1|c1 / a2|b2|c2".
std::string Cells(CQZ_TestPasteDocument& page)
{
    CQZ_Content_S_Block_S_Table& table = TableOf(page);
    std::string text;
    for (int32_t r = 0; r < table.GetRowCount(); ++r) {
        text += r ? " / " : "";
        for (int32_t c = 0; c < table.GetColumnCount(); ++c) {
            CQZ_Content* cell = table.GetCell(r, c);
            CQZ_String cellText;
            if (cell && cell->GetChildCount() > 0 && cell->GetChildAt(0)->IsParagraph())
                static_cast<CQZ_Content_S_Paragraph*>(cell->GetChildAt(0))->GetText(cellText, 0, -1);
            // A missing cell prints as "-", while a cell that does not start with a paragraph
            // prints as nothing, so the two can be told apart.
            text += (c ? "|" : "") + (cell ? QZ_TestNarrow(cellText.GetText()) : std::string("-"));
        }
    }
    return text;
}

int32_t SpecCount(CQZ_TestPasteDocument& page)
{
    return TableOf(page).GetColumnSpecCount();
}

} // namespace

// Removing columns, undoing with their specifications back, and redoing.
TEST(PasteTableColumns, RemovedColumnsComeBackWithTheirSpecifications)
{
    struct Case
    {
        const char* name;
        // An initializer_list does not own its elements. These live as long as the cases array
        // because it is brace-initialised in place; a list assigned to a Case later would dangle.
        std::initializer_list<int32_t> anchor;
        std::initializer_list<int32_t> focus;
        const char* removed;
        int32_t position;
    };
    const Case cases[] = {
        {"the first", {0, 0, 0, 0}, {0, 0, 1, 1}, "b1|c1 / b2|c2", CQZ_Operation_S_PasteTableColumns::kBefore},
        {"a middle one", {0, 0, 0, 1}, {0, 0, 1, 2}, "a1|c1 / a2|c2", CQZ_Operation_S_PasteTableColumns::kBefore},
        {"the last", {0, 0, 0, 2}, {0, 0, 1, 3}, "a1|b1 / a2|b2", CQZ_Operation_S_PasteTableColumns::kAfter},
        // A table keeps one column, emptied.
        {"every one", {0, 0, 0, 0}, {0, 0, 1, 3}, " / ", CQZ_Operation_S_PasteTableColumns::kInPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestPasteDocument page(kThreeColumns);
        const std::string before = Cells(page);
        const int32_t specs = SpecCount(page);
        CQZ_Operation_S_PasteTableColumns remove;
        remove.SetMode(CQZ_Operation_S_PasteTableColumns::kRemoveColumns);
        // The focus column is exclusive: anchor column 1 in row 0 with focus column 2 in row 1
        // covers just the b column, and 0 to 3 covers the whole table.
        remove.SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.anchor), QZ_TestPath(c.focus)));
        const SQZ_TestEditResult performed = page.Perform(remove);
        EXPECT_TRUE(performed.mDone);
        EXPECT_EQ(2, performed.mUpdateCode);
        EXPECT_EQ(c.removed, Cells(page));
        auto* inverse = static_cast<CQZ_Operation_S_PasteTableColumns*>(remove.GetInverse());
        ASSERT_NE(nullptr, inverse);
        // The side is relative to a column that survives: b goes back before c, but c has nothing
        // to its right and goes back after b. With all three removed, the one emptied column is
        // filled in place.
        EXPECT_EQ(c.position, inverse->GetPosition());
        // The inverse carries as many specifications as the whole table had, not just those of the
        // removed columns.
        EXPECT_EQ(specs, inverse->GetColumnSpecs().GetSize());
        const SQZ_TestEditResult undone = page.Undo(remove);
        EXPECT_EQ(before, Cells(page));
        EXPECT_EQ(specs, SpecCount(page)) << "the column specifications are back";
        EXPECT_EQ(QZ_TestRangeText(remove.GetSelection()), QZ_TestRangeText(undone.mSelection));
        page.Redo(remove);
        EXPECT_EQ(c.removed, Cells(page));
    }
}

// The new-column sample goes before or after the caret's column, and its undo takes it away again.
TEST(PasteTableColumns, ANewColumnGoesBeforeOrAfterTheCurrentOne)
{
    struct Case
    {
        int32_t position;
        const char* inserted;
    };
    // The empty text between two adjacent bars is the new cell: "a1||b1" has it left of b1,
    // "b1||c1" right of it.
    const Case cases[] = {
        {CQZ_Operation_S_PasteTableColumns::kBefore, "a1||b1|c1 / a2||b2|c2"},
        {CQZ_Operation_S_PasteTableColumns::kAfter, "a1|b1||c1 / a2|b2||c2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CQZ_TestPasteDocument page(kThreeColumns);
        const std::string before = Cells(page);
        CQZ_Operation_S_PasteTableColumns insert;
        insert.SetMode(CQZ_Operation_S_PasteTableColumns::kInsertColumns);
        insert.SetPosition(c.position);
        insert.SetSourceText(CQZ_Operation_S_PasteTableColumns::kNewColumnSample);
        // The path reads body, table, row 0, column 1, first paragraph, offset 1, so the caret
        // stands inside b1 and b is the current column.
        insert.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0, 1, 0, 1})));
        EXPECT_TRUE(page.Perform(insert).mDone);
        EXPECT_EQ(c.inserted, Cells(page));
        page.Undo(insert);
        EXPECT_EQ(before, Cells(page));
        page.Redo(insert);
        EXPECT_EQ(c.inserted, Cells(page));
    }
}

// A source without HTML or without a table does nothing and says why.
TEST(PasteTableColumns, ASourceWithoutATableDoesNothingAndSaysWhy)
{
    struct Case
    {
        const wchar_t* source;
        const wchar_t* message;
    };
    // The sources stop at different checks: the second is HTML but holds only a paragraph, so it
    // gets the table message instead.
    const Case cases[] = {
        {L" ", L"message:No HTML in copy buffer.\n"},
        {L"<p>No table</p>", L"message:No table in copy buffer.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.message));
        CQZ_TestPasteDocument page(kThreeColumns);
        const std::string before = Cells(page);
        CQZ_Operation_S_PasteTableColumns insert;
        // Mode and position stay at the operation's defaults here.
        insert.SetSourceText(c.source);
        insert.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0, 1, 0, 1})));
        EXPECT_FALSE(page.Perform(insert).mDone);
        // Wrapping the expected text in a wstring compares characters; two bare pointers would
        // compare addresses.
        EXPECT_EQ(std::wstring(c.message), page.mDelegate.TakeLog().GetText());
        EXPECT_EQ(before, Cells(page));
    }
}
