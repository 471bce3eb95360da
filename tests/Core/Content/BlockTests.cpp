// Tests of the block base: containment and unwrapping, child counts, normalizing, joining, deleting a selection and export.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "BlockTestSupport.h"
#include "QZ_ContentRange.h"
#include "QZ_HTMLTag.h"
#include "QZ_OperationContext.h"
#include "TestParagraph.h"

namespace {

// Lets the tables below expect "p" whether or not the paragraph carries a tag of its own.
CQZ_String TagOf(CQZ_Content* content)
{
    return content->HasTag() ? content->GetTag().GetName() : CQZ_String(content->GetDefaultTagName());
}

// Gives an empty string when the tag or its class attribute is missing, so that a null pointer
// never reaches the string's constructor.
CQZ_String ClassOf(CQZ_Content* content)
{
    const wchar_t* name = content->HasTag() ? content->GetTag().GetAttributeText(L"class") : nullptr;
    return CQZ_String(name ? name : L"");
}

// ApplyTag comes second because it works from the tag just set. The same pointer is returned, so
// the call can stand inside a list of children.
CQZ_Content* Tagged(CQZ_Content* content, const wchar_t* name)
{
    content->SetTag(new CQZ_HTMLTag(name));
    content->ApplyTag();
    return content;
}

// Inserting with checks can change what goes in: a child may be kept and renamed, replaced by its
// own children, or wrapped in the container it needs.
TEST(BlockContainmentTest, ChildrenAreAdaptedOrUnwrapped)
{
    // The content comes from a function rather than a pointer, so each row builds its own just
    // before the block takes it over.
    struct Case
    {
        const char* name;
        int32_t container;
        CQZ_Content* (*make)();
        int32_t firstType; // of the division's first child afterwards
        const wchar_t* firstTag;
        int32_t childCount;
    };
    // Unwrapping never leaves the place empty: an item with two paragraphs gives 2 children, and
    // an item with none still gives 1, a new paragraph.
    const Case cases[] = {
        {"a list item gives up its two paragraphs", 20,
         [] { return static_cast<CQZ_Content*>(QZ_TestBlock(16, {QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")})); }, 1,
         L"p", 2},
        {"an empty list item leaves a new paragraph", 20, [] { return static_cast<CQZ_Content*>(QZ_TestBlock(16)); }, 1,
         L"p", 1},
        {"a form inside a form is unwrapped", 19,
         [] { return static_cast<CQZ_Content*>(QZ_TestBlock(19, {QZ_TestParagraph(L"x")})); }, 1, L"p", 1},
        {"a term is renamed", 20, [] { return Tagged(QZ_TestParagraph(L"t"), L"dt"); }, 1, L"p", 1},
        {"a row is wrapped in a table", 20,
         [] { return static_cast<CQZ_Content*>(QZ_TestBlock(25, {QZ_TestBlock(26), QZ_TestBlock(26), QZ_TestBlock(26)})); },
         24, L"table", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(c.container));
        CQZ_Content* inserted = block->InsertChildChecked(c.make(), 0);
        ASSERT_EQ(block->GetChildCount(), c.childCount);
        CQZ_Content* first = block->GetChildAt(0);
        EXPECT_EQ(first->GetType(), c.firstType);
        EXPECT_EQ(TagOf(first), CQZ_String(c.firstTag));
        // The result is the last child that really went in, not the content passed: paragraph b
        // for the item with two paragraphs, and the table for the row.
        EXPECT_EQ(inserted, block->GetLastChild());
        // Children taken out of another container must point to their new parent and be counted
        // from its start, so b ends with index 1.
        for (int32_t i = 0; i < block->GetChildCount(); ++i) {
            EXPECT_EQ(block->GetChildAt(i)->GetParent(), block.get());
            EXPECT_EQ(block->GetChildAt(i)->GetIndex(), i);
        }
    }
}

// Looks closer at two of the adaptations: the renamed term also changes its class, and the table
// made around a row takes its size from that row.
TEST(BlockContainmentTest, RenamedTermTakesTheNormalClassAndAWrappedRowSetsTheColumns)
{
    std::unique_ptr<CQZ_Content_S_Block> division(QZ_TestBlock(20));
    division->InsertChildChecked(Tagged(QZ_TestParagraph(L"t"), L"dt"), 0);
    EXPECT_EQ(ClassOf(division->GetChildAt(0)), CQZ_String(L"Normal"));
    // Three cells in the row give three columns in the new table.
    division->InsertChildChecked(QZ_TestBlock(25, {QZ_TestBlock(26), QZ_TestBlock(26), QZ_TestBlock(26)}), 1);
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(division->GetChildAt(1));
    EXPECT_EQ(table->GetColumnCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 1);
    // The column count is held by the table and also written to its tag, and the two must agree.
    EXPECT_EQ(table->GetTag().GetAttributeInteger(L"COLS"), 3);
}

// Type 20 is a division, whose default child is a paragraph of class "Normal".
TEST(BlockChildCountTest, GrowsWithDefaultParagraphsAndShrinksFromTheEnd)
{
    std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(20, {QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")}));
    // Kept to show that asking for the present count leaves the same child object in place and
    // does not rebuild it.
    CQZ_Content* first = block->GetChildAt(0);
    block->SetChildCount(2);
    EXPECT_EQ(block->GetChildAt(0), first) << "the same count changes nothing";
    // Two paragraphs are added behind the two present, so the last one has index 3.
    block->SetChildCount(4);
    ASSERT_EQ(block->GetChildCount(), 4);
    EXPECT_EQ(ClassOf(block->GetChildAt(3)), CQZ_String(L"Normal"));
    EXPECT_EQ(block->GetChildAt(3)->GetIndex(), 3);
    block->SetChildCount(0);
    EXPECT_EQ(block->GetChildCount(), 0);
    EXPECT_EQ(block->GetLastChild(), nullptr);
    // An emptied block gets one default paragraph back, and the call answers 1.
    EXPECT_EQ(block->EnsureChildren(), 1);
    EXPECT_EQ(TagOf(block->GetChildAt(0)), CQZ_String(L"p"));
}

// AppendChild takes any child as it is, which lets the test put an item and a row straight into a
// division. Normalize then applies the containment rules to them.
TEST(BlockNormalizeTest, ReinsertsEveryChildThroughItsContainmentRules)
{
    std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(20));
    block->AppendChild(QZ_TestParagraph(L"a"));
    block->AppendChild(QZ_TestBlock(16, {QZ_TestParagraph(L"b"), QZ_TestParagraph(L"c")}));
    block->AppendChild(QZ_TestBlock(25, {QZ_TestBlock(26)}));
    // Three children become four: a stays, the item gives up b and c, and the row is wrapped in a
    // table that ends at index 3.
    block->Normalize();
    ASSERT_EQ(block->GetChildCount(), 4);
    EXPECT_EQ(QZ_TestCellText(block.get()), L"a");
    EXPECT_EQ(block->GetChildAt(1)->GetType(), 1);
    EXPECT_EQ(block->GetChildAt(2)->GetType(), 1);
    EXPECT_EQ(block->GetChildAt(3)->GetType(), 24);
    EXPECT_EQ(block->GetChildAt(3)->GetIndex(), 3);
}

// Joining leaves one child, the receiver, which is also the result. Which child receives depends
// on whether a block is among them.
TEST(BlockJoinTest, ParagraphsJoinWithBlanksAndBlocksTakeTheOthers)
{
    std::unique_ptr<CQZ_Content_S_Block> texts(QZ_TestBlock(20, {QZ_TestParagraph(L"one"), QZ_TestParagraph(L"two"),
                                                                 QZ_TestBlock(5, {QZ_TestParagraph(L"three")})}));
    CQZ_Content_S_Paragraph* bold = QZ_TestParagraph(L"two");
    // The run covers all of "two", from 0 to 3. In the joined text "one " takes four places, so
    // the run starts at 4, and with the blank after "two" it ends at 4 + 3 + 1 = 8.
    bold->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeBold, 0, 3));
    std::unique_ptr<CQZ_Content_S_Block> paragraphs(
        QZ_TestBlock(20, {QZ_TestParagraph(L"one"), bold, QZ_TestParagraph(L"three")}));
    CQZ_Content* receiver = paragraphs->JoinChildren();
    EXPECT_EQ(paragraphs->GetChildCount(), 1);
    EXPECT_EQ(QZ_TestCellText(paragraphs.get()), L"one two three") << "a blank follows every child but the last";
    EXPECT_EQ(receiver, paragraphs->GetChildAt(0));
    const auto* joined = static_cast<CQZ_Content_S_Paragraph*>(receiver);
    ASSERT_EQ(joined->GetAttributeCount(), 1) << "the formatting comes along";
    EXPECT_EQ(joined->GetAttributeAt(0)->GetStart(), 4);
    EXPECT_EQ(joined->GetAttributeAt(0)->GetEnd(), 8) << "the blank joins the run it follows, as typing does";

    // The blockquote is the third child but still receives the others, because a paragraph cannot
    // hold it. The two paragraphs have to go in before its own "three" to keep the order.
    CQZ_Content* quote = texts->JoinChildren();
    ASSERT_EQ(texts->GetChildCount(), 1);
    EXPECT_EQ(quote->GetType(), 5) << "the first block receives the others";
    ASSERT_EQ(quote->GetChildCount(), 3);
    EXPECT_EQ(QZ_TestCellText(quote->GetChildAt(0)), L"one") << "the former order stays";
    EXPECT_EQ(QZ_TestCellText(quote->GetChildAt(1)), L"two");
    EXPECT_EQ(QZ_TestCellText(quote->GetChildAt(2)), L"three");
}

// A body [0] holding p "abc", div [0,1] with one paragraph, p "xyz" with "yz" bold; the selection
// runs from the first paragraph to the third, which joins the first with what is left of it.
TEST(BlockDeleteTest, DeletionAcrossThreeChildrenJoinsTheParagraphs)
{
    // In the paths the last number is an offset in the paragraph's text: {0, 0, 1} is the body,
    // its first child, and the place after "a".
    struct Case
    {
        const char* name;
        std::initializer_list<int32_t> start;
        std::initializer_list<int32_t> end;
        const wchar_t* text;
        int32_t boldStart;
        const char* mergeEnd;
    };
    // In the first row "a" and "z" remain, and the bold "z" now starts at 1. In the second row
    // both texts remain whole and the bold "yz" starts at 3 + 1 = 4. No blank is put between them,
    // unlike in JoinChildren.
    const Case cases[] = {
        {"from the middle to the middle", {0, 0, 1}, {0, 2, 2}, L"az", 1, "[0,0,1]"},
        {"from the end to the start", {0, 0, 3}, {0, 2, 0}, L"abcxyz", 4, "[0,0,3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Content_S_Paragraph* last = QZ_TestParagraph(L"xyz");
        last->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeBold, 1, 3));
        std::unique_ptr<CQZ_Content_S_Block> body(
            QZ_TestBlock(4, {QZ_TestParagraph(L"abc"), QZ_TestBlock(20, {QZ_TestParagraph(L"mid")}), last}));
        CQZ_ContentSelection selection;
        CQZ_OperationContext operation(nullptr);
        // The operation works on this selection object, so the selection has to live as long as
        // the operation is used.
        operation.SetWalkSelection(&selection);
        operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.start), QZ_TestPath(c.end)));
        // The result tells the caller whether the content stays: true means keep it, false asks
        // the caller to remove it.
        EXPECT_TRUE(body->DeleteSelected(operation)) << "the body stays";
        ASSERT_EQ(body->GetChildCount(), 1) << "the middle child went and the third joined the first";
        EXPECT_EQ(QZ_TestCellText(body->GetChildAt(0)), c.text);
        const auto* joined = static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0));
        ASSERT_EQ(joined->GetAttributeCount(), 1) << "the third paragraph's formatting comes along";
        EXPECT_EQ(joined->GetAttributeAt(0)->GetStart(), c.boldStart);
        // The removed children began at place 1 of the body. The merge is recorded apart from
        // that, from the first paragraph up to the offset where the moved text begins.
        EXPECT_EQ(QZ_TestPathText(operation.GetDeletedRange().GetStart()), "[0,1]");
        EXPECT_EQ(QZ_TestPathText(operation.GetMergeRange().GetStart()), "[0,0]");
        EXPECT_EQ(QZ_TestPathText(operation.GetMergeRange().GetEnd()), c.mergeEnd) << "up to where the second began";
        EXPECT_EQ(QZ_TestPathText(operation.GetCaretPath()), c.mergeEnd) << "the caret stays where the text went";
    }
}

// What counts is where the selection begins and ends, not how much text it covers: both paragraphs
// lose all their text, but only the first is to be removed.
TEST(BlockDeleteTest, AParagraphSelectedFromOutsideGoesAndOneSelectedFromInsideIsEmptied)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {QZ_TestParagraph(L"ab"), QZ_TestParagraph(L"cd")}));
    CQZ_ContentSelection selection;
    CQZ_OperationContext operation(nullptr);
    operation.SetWalkSelection(&selection);
    // Both ends are places between children of the body, before the first paragraph and before the
    // second, so the first is selected as a whole.
    operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0}), QZ_TestPath({0, 1})));
    EXPECT_FALSE(body->GetChildAt(0)->DeleteSelected(operation)) << "a whole paragraph asks to be removed";
    // This selection starts at offset 0 inside the second paragraph, so the paragraph itself
    // stays. The first is still in the body, as the call above only asked for its removal, and the
    // paths keep their meaning.
    operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 1, 0}), QZ_TestPath({0, 2})));
    EXPECT_TRUE(body->GetChildAt(1)->DeleteSelected(operation));
    EXPECT_EQ(QZ_TestCellText(body->GetChildAt(1)), L"");
}

// A cell is an exception to the rule for blocks: removing it would leave its row one cell short,
// so it stays and is only emptied.
TEST(BlockDeleteTest, AWholeBlockSelectedFromOutsideGoesAndAWholeCellIsEmptied)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {QZ_TestBlock(20, {QZ_TestParagraph(L"a")})}));
    CQZ_ContentSelection selection;
    CQZ_OperationContext operation(nullptr);
    operation.SetWalkSelection(&selection);
    operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0}), QZ_TestPath({0, 1})));
    EXPECT_FALSE(body->GetChildAt(0)->DeleteSelected(operation));
    // The division has already dropped its children when it asks to be removed; taking it out of
    // the body is left to the caller.
    EXPECT_EQ(body->GetChildAt(0)->GetChildCount(), 0);

    std::unique_ptr<CQZ_Content_S_Block_S_Table> table(QZ_TestTable({{L"x", L"y"}}));
    CQZ_Content* cell = table->GetCell(0, 1);
    // The table is the root here, so {0, 0} to {0, 1} spans its only row with both cells.
    operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0}), QZ_TestPath({0, 1})));
    EXPECT_TRUE(cell->DeleteSelected(operation));
    ASSERT_EQ(cell->GetChildCount(), 1);
    EXPECT_EQ(QZ_TestCellText(cell), L"") << "the cell keeps one empty paragraph";
}

// The separator depends on how a child ends: after an end tag comes an empty line. A bare
// paragraph followed by another therefore gets an end tag, while the last one needs none.
TEST(BlockExportTest, ChildrenEndingWithATagAreSeparatedByAnEmptyLine)
{
    CQZ_TestBlockExport exporter;
    std::unique_ptr<CQZ_Content_S_Block> tagged(
        QZ_TestBlock(20, {Tagged(QZ_TestParagraph(L"a"), L"p"), Tagged(QZ_TestParagraph(L"b"), L"p")}));
    EXPECT_EQ(exporter.Export(*tagged), CQZ_String(L"<div>\n<p>a</p>\n\n<p>b</p>\n</div>"));
    std::unique_ptr<CQZ_Content_S_Block> bare(QZ_TestBlock(20, {QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")}));
    EXPECT_EQ(exporter.Export(*bare), CQZ_String(L"<div>\na</p>\n\nb</div>"))
        << "text alone ends with no tag, but before more text alone its end tag keeps the two apart";
}

// The hooks pass their input on to a child and do not create one, so a character that comes before
// the first child is dropped.
TEST(BlockParserHooksTest, WithoutChildrenTheHooksDoNothing)
{
    std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(20));
    block->AppendCharacter(L'x');
    block->AppendElement(QZ_CreateContent(kTypeBreak));
    EXPECT_FALSE(block->IsAttributeOpen(3));
    EXPECT_EQ(block->GetChildCount(), 0);
    // With a paragraph in place, the same call now reaches its text.
    block->AppendChild(QZ_TestParagraph(L""));
    block->AppendCharacter(L'x');
    EXPECT_EQ(QZ_TestCellText(block.get()), L"x");
}

} // namespace
