// Tests of the content factory: the type table, the objects it makes and their predicates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

namespace {

TEST(ContentFactoryTest, TableHoldsTheFortyEightCodesInOrder)
{
    ASSERT_EQ(QZ_GetContentTypeCount(), 48);
    // Row i holds code i + 1, so the row of code 20 is at position 19; a missing, doubled or
    // misplaced row shows up here as a wrong number.
    for (int32_t i = 0; i < QZ_GetContentTypeCount(); ++i)
        EXPECT_EQ(QZ_GetContentTypeRowAt(i).type, i + 1);
}

// 0 and 49 are the nearest codes on either side of the valid range, and -1 is a negative one; the
// factory answers them with null rather than with some default object.
TEST(ContentFactoryTest, CodesOutsideOneToFortyEightMakeNothing)
{
    EXPECT_EQ(QZ_CreateContent(0), nullptr);
    EXPECT_EQ(QZ_CreateContent(49), nullptr);
    EXPECT_EQ(QZ_CreateContent(-1), nullptr);
}

TEST(ContentFactoryTest, EveryCodeAnswersItsRow)
{
    for (int32_t type = 1; type <= 48; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const SQZ_ContentTypeRow* row = QZ_FindContentTypeRow(type);
        std::unique_ptr<CQZ_Content> content(QZ_CreateContent(type));
        // An ASSERT, because the checks below go through the pointer; a null ends the test here
        // instead of crashing it.
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->GetType(), type);
        EXPECT_EQ(CQZ_String(content->GetDisplayName()), CQZ_String(row->displayName));
        EXPECT_EQ(content->GetFrameKind(), row->frameKind);
        EXPECT_FALSE(content->HasTag());
        EXPECT_FALSE(content->IsOpen());
        // Three of the row's base kinds count as elements. A code with another base is expected to
        // be a block, except code 1, the paragraph, so the expected answers of all three
        // predicates come from the row and the code.
        const bool element = row->base == EQZ_ContentBase::kElement || row->base == EQZ_ContentBase::kFormField
            || row->base == EQZ_ContentBase::kUnknown;
        EXPECT_EQ(content->IsElement(), element);
        EXPECT_EQ(content->IsParagraph(), type == 1);
        EXPECT_EQ(content->IsBlock(), !element && type != 1);
    }
}

TEST(ContentFactoryTest, NamesAndFrameKindsOfNotableCodes)
{
    // A display name does not identify a code: 40 and 45 both show Element but have frame kinds 0
    // and 13, while 31 and 32 agree in all three columns.
    struct Case
    {
        int32_t type;
        const wchar_t* tagName;
        const wchar_t* displayName;
        int32_t frameKind;
    } cases[] = {
        {1, L"p", L"Paragraph", 1},
        {4, L"body", L"Page", 2},
        {11, L"ol", L"Numbered List", 4},
        {14, L"menu", L"Menu", 4},
        {21, L"fig", L"Figure", 5},
        {24, L"table", L"Table", 6},
        {25, L"tr", L"Row", 7},
        {26, L"td", L"Cell", 8},
        {28, L"tfoot", L"Footer", 9},
        {31, L"<should never be seen>", L"Block", 4},
        {32, L"<should never be seen>", L"Block", 4},
        {34, L"hr", L"Ruler", 14},
        {37, L"input", L"Text Field", 18},
        {38, L"select", L"List / Menu", 17},
        {40, L"htab", L"Element", 0},
        {43, L"<should never be seen>", L"Unknown Char", 19},
        {45, L"br", L"Element", 13},
        {47, L"object", L"Object", 23},
        {48, L"script", L"Script", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::unique_ptr<CQZ_Content> content(QZ_CreateContent(c.type));
        // Both sides are wrapped in CQZ_String so that characters are compared; the table's field
        // is a plain wchar_t pointer, and comparing pointers would compare addresses.
        EXPECT_EQ(CQZ_String(content->GetDefaultTagName()), CQZ_String(c.tagName));
        EXPECT_EQ(CQZ_String(content->GetDisplayName()), CQZ_String(c.displayName));
        EXPECT_EQ(content->GetFrameKind(), c.frameKind);
    }
}

TEST(ContentFactoryTest, PredicatesFollowTheTypeCode)
{
    // The rows lie on both sides of the borders: 14 and 15 are both lists, but of the two just 14
    // is ordered or bullet, and 29 is a table part where 30 is not.
    struct Case
    {
        int32_t type;
        bool list, orderedOrBullet, tablePart, form;
    } cases[] = {
        {11, true, true, false, false},
        {14, true, true, false, false},
        {15, true, false, false, false},
        {19, false, false, false, true},
        {27, false, false, true, false},
        {29, false, false, true, false},
        {30, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::unique_ptr<CQZ_Content> content(QZ_CreateContent(c.type));
        EXPECT_EQ(content->IsList(), c.list);
        EXPECT_EQ(content->IsOrderedOrBulletList(), c.orderedOrBullet);
        EXPECT_EQ(content->IsTablePart(), c.tablePart);
        EXPECT_EQ(content->IsForm(), c.form);
    }
}

TEST(ContentFactoryTest, TagNameComesFromTheTagObject)
{
    // Without a tag the name falls back to the type's default, p. Once a tag is set, its own
    // spelling is answered, capital H included, and the default stays p.
    std::unique_ptr<CQZ_Content> paragraph(QZ_CreateContent(kTypeParagraph));
    EXPECT_EQ(paragraph->GetTagName(), CQZ_String(L"p"));
    paragraph->SetTag(new CQZ_HTMLTag(L"H2"));
    EXPECT_EQ(paragraph->GetTagName(), CQZ_String(L"H2"));
    EXPECT_EQ(CQZ_String(paragraph->GetDefaultTagName()), CQZ_String(L"p"));
}

TEST(ContentFactoryTest, CloneKeepsFlagsAndTagButNotPositionOrParent)
{
    std::unique_ptr<CQZ_Content> div(QZ_CreateContent(kTypeDiv));
    div->SetTag(new CQZ_HTMLTag(L"div"));
    div->GetTag().SetAttributeText(L"class", L"note");
    // Differs from the 0 expected of the copy, so a clone that carried the position over would
    // answer 7.
    div->SetIndex(7);
    div->SetOpen(true);
    std::unique_ptr<CQZ_Content> copy(div->Clone());
    EXPECT_EQ(copy->GetType(), 20);
    EXPECT_EQ(copy->GetIndex(), 0);
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_EQ(CQZ_String(copy->GetTag().GetAttributeText(L"class")), CQZ_String(L"note"));
    // Addresses are compared because the attribute check above would also pass if both contents
    // pointed at one tag.
    EXPECT_NE(&copy->GetTag(), &div->GetTag());
}

// The index shares its word with the open and mark bits; setting either leaves the other, and the
// prefix's stale mark beside them, as they were.
TEST(ContentFactoryTest, IndexAndFlagsShareAWordWithoutDisturbingEachOther)
{
    for (const bool on : {true, false}) {
        std::unique_ptr<CQZ_Content> div(QZ_CreateContent(kTypeDiv));
        // Both flags start at the opposite of the value under test, so the first SetOpen and
        // SetMark in the loop have to change a bit in either pass.
        div->SetOpen(!on);
        div->SetMark(!on);
        // (1 << 28) - 1 is 268435455, 28 bits all set, so an index stored or read through a wrong
        // mask would show in the flags or in the value.
        for (const int32_t index : {0, 1, 7, 100000, (1 << 28) - 1}) {
            SCOPED_TRACE(testing::Message() << (on ? "on" : "off") << ", index " << index);
            div->SetOpen(on);
            div->SetMark(on);
            // In the off pass nothing sets the stale mark by hand; it has to be there still from
            // construction.
            if (on)
                div->MarkPrefixChanged();
            // Written after the flags, so the checks below see whether storing the index changed
            // them.
            div->SetIndex(index);
            EXPECT_EQ(div->GetIndex(), index);
            EXPECT_EQ(div->IsOpen(), on);
            EXPECT_EQ(div->HasMark(), on);
            EXPECT_TRUE(div->HasPrefixChanged()) << "a new content's prefix is stale till built";
        }
    }
}

} // namespace
