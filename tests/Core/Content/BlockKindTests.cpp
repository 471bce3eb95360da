// Tests of the block kinds: their classes, lists and definition lists, list types, compact items, forms and document blocks.
#include <gtest/gtest.h>

#include <memory>

#include "BlockTestSupport.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Block_S_Form.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_PointerArray.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent_S_VisitLink.h"

namespace {

using Block = std::unique_ptr<CQZ_Content_S_Block>;

// Falls back on the default name of the kind, so that a content without a tag can be compared in
// the same way as one that has its own.
CQZ_String TagOf(CQZ_Content* content)
{
    return content->HasTag() ? content->GetTag().GetName() : CQZ_String(content->GetDefaultTagName());
}

// Each kind is its own class: a copy answers the same code, and the containment differs by kind.
TEST(BlockKindTest, TheFactoryMakesEachKindWithItsOwnRules)
{
    // One row for each type code. The holdsBlocks field is the answer expected from
    // CanContain(20), where 20 is the code of a division.
    struct Case
    {
        int32_t type;
        const wchar_t* tag;
        const wchar_t* display;
        int32_t frameKind;
        bool holdsBlocks;
    };
    // Several kinds share the display name "Block", so that name does not tell kinds apart; the
    // type code and the default tag name do. Codes 24 to 26, used elsewhere for tables, rows and
    // cells, are not among the rows.
    const Case cases[] = {
        {2, L"address", L"Address", 4, false},   {3, L"banner", L"Banner", 4, true},
        {4, L"body", L"Page", 2, true},          {5, L"bq", L"Blockquote", 4, true},
        {6, L"caption", L"Caption", 4, true},    {7, L"credit", L"Credit", 4, true},
        {8, L"fn", L"Block", 4, true},           {9, L"marquee", L"Block", 4, true},
        {10, L"pre", L"Preformatted", 4, false}, {11, L"ol", L"Numbered List", 4, false},
        {12, L"ul", L"Bullet List", 4, false},   {13, L"dir", L"Directory List", 4, false},
        {14, L"menu", L"Menu", 4, false},        {15, L"dl", L"Definition List", 4, false},
        {16, L"li", L"List Item", 4, true},      {17, L"dd", L"Definition", 4, true},
        {18, L"note", L"Block", 4, true},        {19, L"form", L"Form", 4, true},
        {20, L"div", L"Block", 4, true},         {21, L"fig", L"Figure", 5, true},
        {22, L"plain", L"Block", 4, true},       {23, L"listing", L"Listing", 4, true},
        {30, L"xmp", L"Block", 4, true},         {33, L"center", L"Center", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The downcast holds because every code in the table makes a block; a code of another
        // content must not be added here.
        Block block(static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(c.type)));
        // All checks below read the copy, so a row passes only if both the factory and Clone give
        // the right class. A class that took over its base's Clone would show up here with the
        // wrong type.
        Block copy(block->Clone());
        EXPECT_EQ(copy->GetType(), c.type);
        EXPECT_EQ(CQZ_String(copy->GetDefaultTagName()), CQZ_String(c.tag));
        EXPECT_EQ(CQZ_String(copy->GetDisplayName()), CQZ_String(c.display));
        EXPECT_EQ(copy->GetFrameKind(), c.frameKind);
        EXPECT_EQ(copy->CanContain(20), c.holdsBlocks);
    }
}

// Type 12 is a bullet list. It takes a bare paragraph by putting it into a new item of type 16,
// and the paragraph then carries the class "Item".
TEST(ListTest, ParagraphsAreWrappedInItemsAndCountsAddItems)
{
    Block list(QZ_TestBlock(12));
    list->InsertChildChecked(QZ_TestParagraph(L"a"), 0);
    ASSERT_EQ(list->GetChildCount(), 1);
    CQZ_Content* item = list->GetChildAt(0);
    EXPECT_EQ(item->GetType(), 16);
    EXPECT_EQ(CQZ_String(item->GetChildAt(0)->GetTag().GetAttributeText(L"class")), CQZ_String(L"Item"));
    // The list grows from one item to three, so two items are added at the end.
    list->SetChildCount(3);
    ASSERT_EQ(list->GetChildCount(), 3);
    EXPECT_EQ(list->GetChildAt(2)->GetType(), 16);
    EXPECT_EQ(list->GetChildAt(2)->GetChildCount(), 1) << "a new item holds its default paragraph";
}

// The place asked for decides what a bare paragraph becomes: at 0 it stays a paragraph renamed to
// dt, at 1 it is wrapped in a definition of type 17.
TEST(DefinitionListTest, ParagraphsBecomeTermsAtEvenPlacesAndDefinitionsAtOdd)
{
    Block list(QZ_TestBlock(15));
    list->InsertChildChecked(QZ_TestParagraph(L"term"), 0);
    EXPECT_EQ(TagOf(list->GetChildAt(0)), CQZ_String(L"dt"));
    list->InsertChildChecked(QZ_TestParagraph(L"meaning"), 1);
    ASSERT_EQ(list->GetChildCount(), 2);
    EXPECT_EQ(list->GetChildAt(1)->GetType(), 17);
    EXPECT_EQ(QZ_TestCellText(list->GetChildAt(1)), L"meaning");
    // The list has two children, so asking for place 3 puts the new child at the end, at 2.
    list->InsertChildChecked(QZ_TestBlock(16, {QZ_TestParagraph(L"from an item")}), 3);
    EXPECT_EQ(list->GetChildAt(2)->GetType(), 17) << "an item gives its children to a definition";

    // For a definition list SetChildCount counts pairs of term and definition, not children: 3
    // gives 6 children and 1 leaves 2.
    Block pairs(QZ_TestBlock(15));
    pairs->SetChildCount(3);
    EXPECT_EQ(pairs->GetChildCount(), 6);
    // Repeating the call must change nothing. Comparing the 3 with the 6 children instead of with
    // the 3 pairs would shrink the list here.
    pairs->SetChildCount(3);
    EXPECT_EQ(pairs->GetChildCount(), 6);
    pairs->SetChildCount(1);
    ASSERT_EQ(pairs->GetChildCount(), 2);
    EXPECT_EQ(TagOf(pairs->GetChildAt(0)), CQZ_String(L"dt"));
    EXPECT_EQ(TagOf(pairs->GetChildAt(1)), CQZ_String(L"dd"));
}

TEST(ListTest, TypeAttributesBecomeListStyles)
{
    // The type decides which values are accepted, and the value is case-sensitive in meaning: "A"
    // gives upper-alpha while "i" gives lower-roman.
    struct Case
    {
        int32_t type;
        const wchar_t* value;
        const wchar_t* style; // null: no declaration
    };
    // A numbered list refuses the bullet shape "square", which a bullet list takes. A single item
    // takes both sorts, here "1" and "circle".
    const Case cases[] = {
        {11, L"A", L"upper-alpha"}, {11, L"i", L"lower-roman"}, {11, L"square", nullptr},
        {12, L"square", L"square"}, {16, L"1", L"decimal"},     {16, L"circle", L"circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << CQZ_String(c.value).GetText());
        Block list(QZ_TestBlock(c.type));
        // A tag is needed to hold the attribute. Its name plays no part, as the kind comes from
        // the type code.
        list->SetTag(new CQZ_HTMLTag(L"x"));
        list->GetTag().SetAttributeText(L"type", c.value);
        CQZ_ParserMessages parser;
        list->ImportAttributes(parser);
        // The attribute goes even when its value is refused, as for "square" on a numbered list.
        EXPECT_FALSE(list->GetTag().HasAttribute(L"type"));
        CQZ_CSSProperty* style = list->GetElementStyle().GetDeclarations().FindByName(L"list-style");
        // The refused row must stop here, since the checks below read through the pointer.
        if (!c.style) {
            EXPECT_EQ(style, nullptr);
            continue;
        }
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetValueAt(0)->GetText(), CQZ_String(c.style));
    }
}

// With one paragraph the item is written on a single line; with two, each paragraph gets its own
// line and so does the end tag. The paragraphs have no tag and add none of their own here.
TEST(ListExportTest, ASingleParagraphFollowsTheItemTagOnItsLine)
{
    CQZ_TestBlockExport exporter;
    Block one(QZ_TestBlock(16, {QZ_TestParagraph(L"a")}));
    EXPECT_EQ(exporter.Export(*one), CQZ_String(L"<li>a</li>"));
    Block two(QZ_TestBlock(16, {QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")}));
    EXPECT_EQ(exporter.Export(*two), CQZ_String(L"<li>\na\nb\n</li>"));
    // Position 1 is the first letter after the opening bracket, enough to tell menu from ul.
    Block menu(QZ_TestBlock(14));
    EXPECT_EQ(exporter.Export(*menu).GetText()[1], L'm') << "a menu made without a tag writes menu";
}

// Gives each form test a delegate that remembers the last message, and a context with a base
// address. The base ends in a slash, so a relative action is resolved below dir/.
class FormTest : public ::testing::Test
{
protected:
    FormTest() : mContext(nullptr, &mDelegate) { mContext.SetBaseURL(CQZ_URL(L"http://example.com/dir/", false)); }

    // The caller owns the form. A null action leaves the attribute out altogether, which is the
    // case of a form that cannot be submitted.
    CQZ_Content_S_Block_S_Form* NewForm(const wchar_t* action)
    {
        auto* form = static_cast<CQZ_Content_S_Block_S_Form*>(QZ_CreateContent(kTypeForm));
        form->SetTag(new CQZ_HTMLTag(L"form"));
        if (action)
            form->GetTag().SetAttributeText(L"action", action);
        return form;
    }

    // Must stay declared before mContext: members are constructed in this order, and the context
    // is given the address of the delegate.
    CQZ_UIDelegate mDelegate;
    CQZ_DocumentContext mContext;
};

// Submit reports a failure in two ways, a null result for the caller and a message through the
// delegate. Both are checked for a missing action and for an address that is not http.
TEST_F(FormTest, FailuresAreShownAndSendNothing)
{
    std::unique_ptr<CQZ_Content_S_Block_S_Form> without(NewForm(nullptr));
    EXPECT_EQ(without->Submit(mContext), nullptr);
    EXPECT_EQ(mDelegate.GetLastMessage(), CQZ_String(L"Form has no 'action' - can't submit.\n"));
    // The address is already absolute, so the base does not replace its scheme and the form is
    // refused.
    std::unique_ptr<CQZ_Content_S_Block_S_Form> ftp(NewForm(L"ftp://example.com/upload"));
    EXPECT_EQ(ftp->Submit(mContext), nullptr);
    EXPECT_EQ(mDelegate.GetLastMessage(),
              CQZ_String(L"Could not compute a http address for the cgi script.\nTry setting the BASE tag or use an abslute action."));
}

TEST_F(FormTest, TheRequestHasTheResolvedAddressMethodAndTarget)
{
    std::unique_ptr<CQZ_Content_S_Block_S_Form> form(NewForm(L"cgi/send"));
    form->GetTag().SetAttributeText(L"method", L"POST");
    form->GetTag().SetAttributeText(L"target", L"results");
    std::unique_ptr<CQZ_VEvent_S_VisitLink> request(form->Submit(mContext));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->GetURL().GetText(), CQZ_String(L"http://example.com/dir/cgi/send"));
    EXPECT_EQ(request->GetMethod(), CQZ_VEvent_S_VisitLink::kPost);
    EXPECT_EQ(request->GetTarget(), CQZ_String(L"results"));
    EXPECT_TRUE(request->GetData().IsEmpty()) << "no fields";
    EXPECT_FALSE(request->HasFlag(CQZ_VEvent::kRunInOwnThread));
    EXPECT_EQ(request->GetTypeCode(), 47);
    // Without a method attribute the form falls back on GET. The same form can be submitted again,
    // and each result is a separate request that the caller owns.
    form->GetTag().RemoveAttribute(L"method");
    std::unique_ptr<CQZ_VEvent_S_VisitLink> get(form->Submit(mContext));
    EXPECT_EQ(get->GetMethod(), CQZ_VEvent_S_VisitLink::kGet);
    TQZ_ObjectArray<CQZ_Content_S_Element_S_FormField> fields(false);
    form->CollectFields(fields, &mContext);
    EXPECT_EQ(fields.GetSize(), 0);
}

// A body made by the factory has no tag and writes only its children. Adding prefix content makes
// the export start with a prefix marker and mark where the real body begins.
TEST(DocumentBlockTest, BodyWritesItsChildrenAndPrefixAndSuffixBetweenBanners)
{
    CQZ_TestBlockExport exporter;
    std::unique_ptr<CQZ_Content_S_Block_S_Body> body(
        static_cast<CQZ_Content_S_Block_S_Body*>(QZ_CreateContent(kTypeBody)));
    body->AppendChild(QZ_TestParagraph(L"a"));
    body->RenumberChildren();
    EXPECT_EQ(exporter.Export(*body), CQZ_String(L"a")) << "no tag and no banner of its own";
    body->AppendPrefixContent(QZ_TestParagraph(L"p"));
    const std::wstring text = exporter.Export(*body).GetText();
    EXPECT_EQ(text.find(L"\n<!--Prefix="), 0u);
    EXPECT_NE(text.find(L"<!--Real Body="), std::wstring::npos);
    // InitBody is what gives the body its tag; the exports above ran without one.
    body->InitBody(nullptr, nullptr);
    EXPECT_EQ(body->GetTag().GetName(), CQZ_String(L"body"));

    std::unique_ptr<CQZ_Content_S_Block_S_Banner> banner(
        static_cast<CQZ_Content_S_Block_S_Banner*>(QZ_CreateContent(kTypeBanner)));
    // After InitBanner the export holds the tag pair between two marker comments, with an empty
    // line after the end tag.
    banner->InitBanner(nullptr, nullptr);
    const std::wstring written = exporter.Export(*banner).GetText();
    EXPECT_EQ(written.find(L"\n<!--Banner="), 0u);
    EXPECT_NE(written.find(L"<banner>\n"), std::wstring::npos);
    EXPECT_NE(written.find(L"</banner>\n\n<!--===="), std::wstring::npos);
}

} // namespace

namespace {

// A division takes its display name from its attributes, and one generated as an index or a table
// of contents can be found by sending it a notification of the matching kind.
TEST(DivisionTest, NamedAfterWhatGeneratedItAndFoundByItsRequest)
{
    struct Case
    {
        const wchar_t* attribute;
        const wchar_t* value;
        const wchar_t* name;
        int32_t findKind; // 0: none
    };
    // The values "INDEX" and "toc" are recognised although their case differs from the names
    // shown. An attribute without special meaning, such as class, leaves the name "Block".
    const Case cases[] = {
        {L"drune-generated", L"INDEX", L"Index", 40},
        {L"drune-generated", L"toc", L"TOC", 41},
        {L"top-level", L"yes", L"Top Block", 0},
        {L"class", L"x", L"Block", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CQZ_String(c.name).GetText());
        Block division(QZ_TestBlock(20, {QZ_TestParagraph(L"a")}));
        division->SetTag(new CQZ_HTMLTag(L"div"));
        division->GetTag().SetAttributeText(c.attribute, c.value);
        EXPECT_EQ(CQZ_String(division->GetDisplayName()), CQZ_String(c.name));
        if (!c.findKind)
            continue;
        // The division answers by marking the request done and storing itself as the result. The
        // pointer is only borrowed, as the test still owns the division.
        CQZ_ContentNotification request(c.findKind);
        division->Notify(request);
        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(request.GetResultElement(), division.get());
    }
}

} // namespace
