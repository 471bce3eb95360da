// Tests of the HTML parser's entry points, tag table, references, options and cancelling.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "../Content/StyleTestSupport.h"
#include "QZ_Attribute.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_Content_S_Block_S_Body.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_Content_S_Element_S_Applet.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Element_S_Object.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_HTMLTagTable.h"
#include "QZ_Parser.h"
#include "QZ_RawContent.h"
#include "QZ_Stream.h"
#include "QZ_VEvent.h"
#include "TestExport.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

namespace {

// The first paragraph of a fragment parsed as a document, its character codes in order.
std::vector<uint16_t> CodesOfFirstParagraph(const wchar_t* html)
{
    // Parsed text hangs below a chapter, so content 0 is the chapter and its child 0 is the first
    // block. The parser's own document holds the tree, and the codes are copied out before both go
    // out of scope.
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(html, document);
    std::vector<uint16_t> codes;
    // A parse that built nothing answers an empty list, so a comparison with expected codes fails
    // in the ordinary way instead of reaching through a child that is not there.
    if (document.GetContentCount() == 0 || document.GetContentAt(0)->GetChildCount() == 0)
        return codes;
    // The cast is unchecked. Callers must pass text whose first block is a paragraph; a list or a
    // table at the front would be read as the wrong type.
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    for (int32_t i = 0; i < paragraph->GetCharacterCount(); ++i)
        codes.push_back(paragraph->GetCharAt(i));
    return codes;
}

// Gives expected text in the form CodesOfFirstParagraph answers, so the two lists compare unit by
// unit. It stops at the first NUL, so an expectation that holds a zero has to be written as a list
// of numbers.
std::vector<uint16_t> Codes(const wchar_t* text)
{
    std::vector<uint16_t> codes;
    for (; *text; ++text)
        codes.push_back(*text);
    return codes;
}

// Tags in lower case whatever the settings say.
CQZ_String Exported(CQZ_Content& content)
{
    CQZ_TestExportContext context;
    // The flag must be set before Export runs. The expected strings in these tests are spelt in
    // lower case and would not match tags written in capitals.
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    content.Export(context);
    return context.GetText();
}

// Every paragraph of the document, in order.
std::vector<CQZ_Content_S_Paragraph*> ParagraphsOf(CQZ_HTMLDocument& document)
{
    std::vector<CQZ_Content_S_Paragraph*> paragraphs;
    // A std::function rather than a plain lambda, because the walk calls itself by name through
    // the capture. It adds children in order, parents before what follows them, which gives
    // document order.
    std::function<void(CQZ_Content*)> walk = [&](CQZ_Content* content) {
        if (!content)
            return;
        // A paragraph ends the descent: it is collected and its own children are not searched.
        // Every other kind of content is only passed through.
        if (content->IsParagraph())
            paragraphs.push_back(static_cast<CQZ_Content_S_Paragraph*>(content));
        else
            for (int32_t i = 0; i < content->GetChildCount(); ++i)
                walk(content->GetChildAt(i));
    };
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        walk(document.GetContentAt(i));
    return paragraphs;
}

} // namespace

TEST(HTMLTagTable, HoldsEveryNameOnceWithTheRowsOfALetterTogether)
{
    // The number of rows is pinned, so adding or removing a tag fails here until the number is
    // changed with it. The assertion stops the test before it walks a table of another size.
    ASSERT_EQ(116, kQZ_HTMLTagRowCount);
    bool seen[26] = {};
    for (int32_t row = 0; row < kQZ_HTMLTagRowCount; ++row) {
        const wchar_t* name = kQZ_HTMLTagRows[row].name;
        SCOPED_TRACE(QZ_TestNarrow(name));
        ASSERT_TRUE(name[0] >= L'a' && name[0] <= L'z');
        // A row starts a group when it is the first or when the row before it begins with another
        // letter. For first letters a, b, a the third row starts a group while the mark for a is
        // already set, and the check fails. Rows within a group need not be sorted to pass.
        if (row == 0 || kQZ_HTMLTagRows[row - 1].name[0] != name[0]) {
            EXPECT_FALSE(seen[name[0] - L'a']) << "the letter's rows stand apart";
            seen[name[0] - L'a'] = true;
        }
        // The look-up is made with the name in capitals and must answer the address of this very
        // row. That covers matching in any case, and it also rules out duplicates: two rows of one
        // name would both ask the same question, and a single answer can satisfy only one of them.
        CQZ_String upper(name);
        upper.MakeUpper();
        EXPECT_EQ(&kQZ_HTMLTagRows[row], QZ_FindTagRow(upper, upper.GetLength()));
    }
}

TEST(HTMLTagTable, NamesOutsideTheTableFindNothing)
{
    for (const wchar_t* name : {L"1x", L"!x", L"zz", L"yy", L"", L"br/", L"bx", L"tab2", L"t"}) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        // The loop accepts either no row or a row of exactly this name, since the list mixes names
        // the table lacks with names it has. The last one, t, is a row of its own, as the final
        // check shows. A near miss such as bx or tab2 must not be answered with a neighbour.
        const SQZ_HTMLTagRow* row = QZ_FindTagRow(name, QZ_TextLength(name));
        EXPECT_TRUE(row == nullptr || CQZ_String(row->name) == name);
    }
    EXPECT_EQ(nullptr, QZ_FindTagRow(L"zz", 2));
    EXPECT_EQ(nullptr, QZ_FindTagRow(L"1x", 2));
    EXPECT_EQ(CQZ_String(L"td_null"), QZ_FindTagRow(L"Td_NuLL", 7)->name);
    EXPECT_EQ(CQZ_String(L"t"), QZ_FindTagRow(L"t", 1)->name);
}

// Names that agree with a row in all but one unit, or in the low byte of every unit.
TEST(HTMLTagTable, NamesNearARowFindNothing)
{
    struct Case
    {
        // The length travels beside the name because several cases contain a NUL, first, last or
        // as padding after a real name. Measuring such a literal would stop at the NUL and ask for
        // another name than the one meant.
        const wchar_t* name;
        int32_t length;
    };
    // The units above 255 are chosen by their low byte. 0x0161 ends in 0x61, the letter a, so the
    // single unit looks like the tag a to a comparison that drops the high byte; 0x0169 does the
    // same for the i of li, and 0x016F for the first o of blockquote. The plain cases are one
    // letter short, one letter long, or one NUL long.
    const Case cases[] = {
        {L"a\0", 2},              {L"\0a", 2},          {L"\x0161", 1},        {L"l\x0169", 2},
        {L"textare\x0161", 8},    {L"textarea\0", 9},   {L"textareas", 9},    {L"textare", 7},
        {L"blockquot", 9},       {L"blockquote\0", 11}, {L"blockquotes", 11}, {L"bl\x016F" L"ckquote", 10},
        {L"plaintexts", 10},     {L"\x0141", 1},        {L"\x0100" L"a", 2},
    };
    for (const Case& c : cases) {
        // The trace gives the index of the case, counted from its address in the array, because a
        // name with a NUL or a unit outside ASCII would not print usefully.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(nullptr, QZ_FindTagRow(c.name, c.length));
    }
    // The same two long names, spelt properly in mixed case, are still found, so the refusals
    // above come from the changed unit or length and not from the names being unknown.
    EXPECT_EQ(CQZ_String(L"textarea"), QZ_FindTagRow(L"TextArea", 8)->name);
    EXPECT_EQ(CQZ_String(L"blockquote"), QZ_FindTagRow(L"BlockQuote", 10)->name);
}

TEST(HTMLParserReferences, NumericReferencesGiveTheirCharacterOrStayText)
{
    // Each case pairs a reference with the units it must become, or with its own spelling when it
    // is to stay text. A code above 0xFFFF becomes two units: 128512 is 0x1F600, less 0x10000 that
    // leaves 0xF600, whose upper ten bits give 0xD83D and whose lower ten give 0xDE00.
    struct Case
    {
        const wchar_t* html;
        // The refused numbers mark the limits: 0x10FFFF is the last code accepted, 0x110000 and
        // 1234567 lie above it, 0xD800 is half of a surrogate pair, and 0 is no character. A
        // number with a stray letter, or with no digits at all, stays text too. 150 gives 8211,
        // the en dash, as windows-1252 reads that byte.
        std::vector<uint16_t> codes;
    } cases[] = {
        {L"&#150;", {8211}},
        {L"&#x3C;", {L'<'}},
        {L"&#X3c;", {L'<'}},
        {L"&#128512;", {0xD83D, 0xDE00}},
        {L"&#x10FFFF;", {0xDBFF, 0xDFFF}},
        {L"&#1234567;", Codes(L"&#1234567;")},
        {L"&#x110000;", Codes(L"&#x110000;")},
        {L"&#xD800;", Codes(L"&#xD800;")},
        {L"&#0;", Codes(L"&#0;")},
        {L"&#65x;", Codes(L"&#65x;")},
        {L"&#x;", Codes(L"&#x;")},
        {L"&#;", Codes(L"&#;")},
        {L"&foo;", Codes(L"&foo;")},
        {L"&foo", Codes(L"&foo")},
        {L"&amp;", {L'&'}},
        {L"&eacute;", {233}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.html));
        // A reference that is refused must come back complete, with its ampersand, its digits and
        // its semicolon where it had one. Losing a single unit shows up as a shorter list.
        EXPECT_EQ(c.codes, CodesOfFirstParagraph(c.html));
    }
}

TEST(HTMLParserReferences, ALongNameIsReadInPiecesAndStaysText)
{
    // Forty letters make a name of no known reference. The whole of it must come back in order, 42
    // units counting the ampersand and the semicolon, so no letter may be lost or doubled where
    // one piece meets the next.
    const std::wstring name(40, L'x');
    const std::wstring html = L"&" + name + L";";
    EXPECT_EQ(Codes(html.c_str()), CodesOfFirstParagraph(html.c_str()));
}

TEST(HTMLParserEntryPoints, EmptyInputsBuildNothing)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    // Empty text is a result and not an error: the call answers 0 and leaves the document without
    // a chapter, which the last check of the test confirms after every entry point has run.
    EXPECT_EQ(0, parser.ParseText(L"", document));
    CQZ_Stream empty;
    empty.OpenMemory();
    EXPECT_EQ(0, parser.Parse(empty, document));
    // With nothing to read, ParseTag answers null. That differs from a stream that holds text but
    // no tag, for which the next test expects a tag object with an empty name, so a caller has to
    // handle both.
    EXPECT_EQ(nullptr, CQZ_Parser::ParseTag(empty, nullptr));
    TQZ_ObjectArray<CQZ_HTMLTag> list(true);
    CQZ_Parser::ParseTagList(list, empty, nullptr);
    EXPECT_EQ(0, list.GetSize());
    EXPECT_EQ(0, document.GetContentCount());
}

TEST(HTMLParserEntryPoints, ParseTagAnswersTheFirstTagAndATaglessTextAnEmptyName)
{
    // The first case hides a tag inside a comment, which must be passed over, and follows the
    // wanted tag with another, which must not be reached. The last holds only text and a reference
    // and expects the empty name with no attributes.
    struct Case
    {
        const wchar_t* text;
        const wchar_t* name;
        int32_t attributes;
    } cases[] = {
        {L"text <!-- <x> --> more <img src=\"a.gif\" alt='x'> <b>", L"img", 2},
        {L"<br>", L"br", 0},
        {L"only text &amp; more", L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_Stream stream;
        stream.OpenText(c.text);
        // The tag that ParseTag answers belongs to the caller, so it goes straight into a
        // unique_ptr, which also frees it when an assertion leaves the test early.
        std::unique_ptr<CQZ_HTMLTag> tag(CQZ_Parser::ParseTag(stream, nullptr));
        ASSERT_NE(nullptr, tag);
        EXPECT_EQ(CQZ_String(c.name), tag->GetName());
        EXPECT_EQ(c.attributes, tag->GetAttributeCount());
    }
}

TEST(HTMLParserEntryPoints, ParseTagListCollectsEveryTagAndNoText)
{
    CQZ_Stream stream;
    stream.OpenText(L"<meta name=a> text <link rel=b></x> <!-- <c> --> <p>");
    TQZ_ObjectArray<CQZ_HTMLTag> list(true);
    CQZ_Parser::ParseTagList(list, stream, nullptr);
    // Four tags are left of the input: meta, link, the end tag and p. An end tag counts as a tag
    // and keeps its slash in its name, here /x, while the tag inside the comment is not listed.
    ASSERT_EQ(4, list.GetSize());
    EXPECT_EQ(CQZ_String(L"meta"), list.GetAt(0)->GetName());
    EXPECT_EQ(CQZ_String(L"a"), CQZ_String(list.GetAt(0)->GetAttributeText(L"name")));
    EXPECT_EQ(CQZ_String(L"link"), list.GetAt(1)->GetName());
    EXPECT_EQ(CQZ_String(L"/x"), list.GetAt(2)->GetName());
    EXPECT_EQ(CQZ_String(L"p"), list.GetAt(3)->GetName());
}

// Tags spelt alike share the blocks of their names and texts, and a tag that changes a text changes
// only its own.
TEST(HTMLParserEntryPoints, TagsOfOneParseShareTheirNamesAndTextsTillOneChanges)
{
    CQZ_Stream stream;
    stream.OpenText(L"<a href=one class=note title=x><a class=note href=two><b class=note>");
    TQZ_ObjectArray<CQZ_HTMLTag> list(true);
    CQZ_Parser::ParseTagList(list, stream, nullptr);
    ASSERT_EQ(3, list.GetSize());
    CQZ_HTMLTag& first = *list.GetAt(0);
    CQZ_HTMLTag& second = *list.GetAt(1);
    // GetText answers a pointer, so EXPECT_EQ compares addresses and not letters. Equal addresses
    // are the proof that the two tags share one block; tags that merely held equal copies would
    // fail here.
    EXPECT_EQ(first.GetName().GetText(), second.GetName().GetText());
    EXPECT_EQ(first.GetAttributeText(L"class"), second.GetAttributeText(L"class"));
    EXPECT_EQ(first.GetAttributeText(L"class"), list.GetAt(2)->GetAttributeText(L"class"));
    CQZ_String name;
    // The class attribute stands second in the first tag and first in the second, hence the
    // different indexes. Sharing therefore depends on the spelling of a name and not on its place
    // in the tag.
    first.GetAttributeAt(1, name);
    CQZ_String secondName;
    second.GetAttributeAt(0, secondName);
    EXPECT_EQ(name.GetText(), secondName.GetText()) << "the attribute names too";

    // The first tag still shares its class text with the other two at this point. Setting it must
    // give that tag a text of its own; writing into the shared block would turn all three classes
    // into the new word.
    first.SetAttributeText(L"class", L"other");
    EXPECT_EQ(CQZ_String(L"other"), CQZ_String(first.GetAttributeText(L"class")));
    EXPECT_EQ(CQZ_String(L"note"), CQZ_String(second.GetAttributeText(L"class")));
    EXPECT_EQ(CQZ_String(L"note"), CQZ_String(list.GetAt(2)->GetAttributeText(L"class")));
    EXPECT_EQ(CQZ_String(L"two"), CQZ_String(second.GetAttributeText(L"href")));
}

TEST(HTMLParserEntryPoints, OnlyTheTextAttributeFamilyHasATextAttributeType)
{
    struct Case
    {
        const wchar_t* name;
        // 0 stands for a name that is no text attribute and is the case that gives a message. The
        // codes are the types the runs carry: b answers 5 and STRIKE 23, the same numbers as the b
        // and s runs of a parsed paragraph further down.
        int32_t code;
    } cases[] = {{L"b", 5}, {L"span", 35}, {L"STRIKE", 23}, {L"a", 0}, {L"font", 0}, {L"p", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        CQZ_TestMessageOwner owner;
        CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
        EXPECT_EQ(c.code, CQZ_Parser::GetTextAttributeType(c.name, &context));
        CQZ_String notAttribute;
        // The message repeats the name as the caller spelt it and ends with a line feed. The whole
        // list of messages is compared, so a text attribute must give none and the others exactly
        // one.
        notAttribute.Format(L"'%s' is not a text attribute.\n", c.name);
        const std::vector<CQZ_String> expected = c.code ? std::vector<CQZ_String>{} : std::vector<CQZ_String>{notAttribute};
        EXPECT_EQ(expected, owner.GetMessages());
    }
}

TEST(HTMLParserEntryPoints, TheLeadingDoctypeIsKeptAndALaterOneSkipped)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    // Two comments and white space before the doctype do not stop it from being the leading one.
    // It is kept as written, from its opening bracket to its closing one, with the quotes inside.
    parser.ParseText(L"<!-- first -->\r\n  <!--second-->\n<!DOCTYPE html PUBLIC \"x\">\n<p>a<!doctype other>b", document);
    EXPECT_EQ(CQZ_String(L"<!DOCTYPE html PUBLIC \"x\">"), parser.GetDoctype());
    // The later doctype is dropped from inside a running paragraph without closing it: the letters
    // on either side end up next to each other, with no space between them.
    EXPECT_EQ(Codes(L"ab"), CodesOfFirstParagraph(L"<p>a<!doctype other>b"));
}

TEST(HTMLParserEntryPoints, TheStreamStandsAfterWhatWasReadWithItsLinesCounted)
{
    CQZ_Stream stream;
    stream.OpenText(L"<p>one\ntwo\n<b>three");
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.Parse(stream, document);
    EXPECT_TRUE(stream.AtEnd());
    // GetLine counts the line ends passed, starting from 0, so two line feeds give 2. The numbers
    // in the parser's messages start at 1, and the two must not be compared directly.
    EXPECT_EQ(2, stream.GetLine());
}

// An implicit paragraph's tag gives way to the kept one of its spelling after the paragraph's selector
// took its name and class: the selectors of a page's implicit paragraphs hold one name and one class.
TEST(HTMLParserContent, ImplicitParagraphsOfAClassHoldOneNameAndClassText)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mHTML;
        const wchar_t* mClass;
    } cases[] = {
        {"elsewhere", L"one<hr>two", L"Normal"},
        {"in list items", L"<ul><li>one<li>two</ul>", L"Item"},
        {"in table cells", L"<table><tr><td>one<td>two</table>", L"Cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        // All three options are on in every case, so the place of the paragraph alone decides
        // which class it gets: a list item, a table cell, or anywhere else.
        for (CQZ_Parser::Option option :
             {CQZ_Parser::kItemClassInLists, CQZ_Parser::kCellClassInTables, CQZ_Parser::kNormalClassElsewhere})
            parser.SetOption(option, true);
        parser.ParseText(c.mHTML, document);
        const std::vector<CQZ_Content_S_Paragraph*> paragraphs = ParagraphsOf(document);
        ASSERT_EQ(2u, paragraphs.size());
        const CQZ_CSSSimpleSelector& first = paragraphs[0]->GetElementStyle().GetSimpleSelector();
        const CQZ_CSSSimpleSelector& second = paragraphs[1]->GetElementStyle().GetSimpleSelector();
        EXPECT_EQ(CQZ_String(L"p"), first.GetElement());
        EXPECT_EQ(CQZ_String(c.mClass), first.GetClass());
        // These are comparisons of pointers. The two selectors must point at the same text and not
        // just at equal ones, which is how the test sees that the second paragraph added no
        // copies.
        EXPECT_EQ(first.GetElement().GetText(), second.GetElement().GetText());
        EXPECT_EQ(first.GetClass().GetText(), second.GetClass().GetText());
        ASSERT_NE(nullptr, paragraphs[1]->GetTagObject());
        EXPECT_EQ(paragraphs[1]->GetTagObject()->GetName().GetText(), first.GetElement().GetText()) << "the kept tag's name";
    }
}

// A read block holds its children without the room the list grew into while the parse appended them;
// an edit grows the list again.
TEST(HTMLParserContent, ReadBlocksHoldTheirChildrenWithoutSpareRoom)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<div><p>a<p>b</div><ul><li>1<li>2<li>3<li>4<li>5<li>6</ul><blockquote><p>one</blockquote>",
                     document);
    std::vector<CQZ_Content_S_Block*> blocks;
    // Only blocks are collected and entered; a paragraph or an empty place ends the descent.
    // Chapters count as well, since the walk starts from the contents of the document.
    std::function<void(CQZ_Content*)> walk = [&](CQZ_Content* content) {
        if (!content || !content->IsBlock())
            return;
        blocks.push_back(static_cast<CQZ_Content_S_Block*>(content));
        for (int32_t i = 0; i < content->GetChildCount(); ++i)
            walk(content->GetChildAt(i));
    };
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        walk(document.GetContentAt(i));
    CQZ_Content_S_Block* list = nullptr;
    for (CQZ_Content_S_Block* block : blocks) {
        SCOPED_TRACE(testing::Message() << block->GetDefaultTagName() << " of " << block->GetChildCount());
        EXPECT_EQ(block->GetChildCount(), block->GetChildCapacity());
        // The list is recognised by its six items. No other block of this page has that many
        // children: the chapter has three, the div two, and the quotation one.
        if (block->GetChildCount() == 6)
            list = block;
    }
    ASSERT_NE(nullptr, list) << "the list of six items";
    // The item pointers are noted before the list grows, so the loop at the end can tell whether
    // growing kept every item in its place, besides adding the new one.
    std::vector<CQZ_Content*> items;
    for (int32_t i = 0; i < 6; ++i)
        items.push_back(list->GetChildAt(i));
    // The seventh item is a clone, so that the same object does not stand in the list twice. The
    // list had no spare room, as checked above, so this append has to make some.
    items.push_back(items.back()->Clone());
    list->AppendChild(items.back());
    ASSERT_EQ(7, list->GetChildCount());
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(items[static_cast<size_t>(i)], list->GetChildAt(i)) << "item " << i;
}

// A run the stack hands to a paragraph it opens (the code of a "pre code" block) holds the kept tag of its
// spelling, as a run opened inside a paragraph does; another spelling keeps its own.
TEST(HTMLParserContent, RunsOfPendingAttributesHoldTheKeptTagOfTheirSpelling)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kStackTextAttributes, true);
    parser.ParseText(L"<pre><code>one</code></pre><pre><code>two</code></pre><p>x<code>three</code>"
                     L"<pre><code class=k>four</code></pre>",
                     document);
    // Document order gives each tag its number: 0 and 1 come from the two plain pre blocks, 2 from
    // the run opened after the letter x, and 3 from the code tag with a class.
    std::vector<const CQZ_HTMLTag*> tags;
    for (CQZ_Content_S_Paragraph* paragraph : ParagraphsOf(document))
        for (int32_t i = 0; i < paragraph->GetAttributeCount(); ++i)
            tags.push_back(paragraph->GetAttributeAt(i)->GetTagObject());
    ASSERT_EQ(4u, tags.size());
    // Without this check the equalities below could pass on runs that have no tag at all, since
    // two null pointers are equal.
    ASSERT_NE(nullptr, tags[0]);
    EXPECT_EQ(tags[0], tags[1]);
    EXPECT_EQ(tags[0], tags[2]) << "the run opened inside a paragraph";
    EXPECT_NE(tags[0], tags[3]);
    ASSERT_NE(nullptr, tags[3]);
    EXPECT_STREQ(L"k", tags[3]->GetAttributeText(CQZ_HTMLTag::kClassAttribute));
}

// Links to one target hold one tag and are written as read; a change to one link's tag is its own.
TEST(HTMLParserContent, LinksSpeltAlikeHoldOneTagTillOneChanges)
{
    const wchar_t* const html = L"<p><a href=\"#t\" class=\"k\">one</a> <a href=\"#t\" class=\"k\">two</a> "
                                L"<a href=\"#u\" class=\"k\">three</a></p>";
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(html, document);
    const std::vector<CQZ_Content_S_Paragraph*> paragraphs = ParagraphsOf(document);
    ASSERT_EQ(1u, paragraphs.size());
    CQZ_Content_S_Paragraph& paragraph = *paragraphs[0];
    ASSERT_EQ(3, paragraph.GetAttributeCount());
    // The first two links have the same target and class and must answer one tag object. The third
    // differs only in its target, and that is enough to give it a tag of its own.
    EXPECT_EQ(paragraph.GetAttributeAt(0)->GetTagObject(), paragraph.GetAttributeAt(1)->GetTagObject());
    EXPECT_NE(paragraph.GetAttributeAt(0)->GetTagObject(), paragraph.GetAttributeAt(2)->GetTagObject());
    // The export leaves out quotes that a value does not need, so the expected text differs from
    // the source although nothing was changed. The spaces between the links belong to no run and
    // must stay outside the end tags.
    EXPECT_EQ(CQZ_String(L"<p><a href=#t class=k>one</a> <a href=#t class=k>two</a> <a href=#u class=k>three</a></p>"),
              Exported(paragraph));

    // A change goes through GetTag, which must part this link from the shared tag before it hands
    // out something to write to. GetTagObject, used in the checks, only looks at what the run
    // holds. Were the tag not copied first, the first link would point to the new target as well.
    paragraph.GetAttributeAt(1)->GetTag().SetAttributeText(L"href", L"#v");
    EXPECT_STREQ(L"#t", paragraph.GetAttributeAt(0)->GetTagObject()->GetAttributeText(L"href"));
    EXPECT_STREQ(L"#v", paragraph.GetAttributeAt(1)->GetTagObject()->GetAttributeText(L"href"));
}

TEST(HTMLParserContent, ANewParagraphTakesThePendingAttributesAndCenterDeclarations)
{
    TQZ_ObjectArray<CQZ_Attribute> texts(true);
    texts.Add(QZ_CreateAttribute(CQZ_Attribute::kTypeBold));
    TQZ_ObjectArray<CQZ_Attribute> centers(true);
    CQZ_Attribute* center = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    center->EditElementStyle().AddProperty(QZ_TestDeclaration(L"text-align", L"center"));
    centers.Add(center);
    // The messages record only points at the two arrays, so they must outlive the block calls that
    // use it. It stands in for a running parser: the block takes the pending runs from it when it
    // opens a paragraph.
    CQZ_ParserMessages messages;
    messages.moPendingTextAttributes = &texts;
    messages.moPendingCenterAttributes = &centers;
    std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(20));
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(block->AppendParagraph(CQZ_SharedTag(), messages));
    // The paragraph takes its runs when it is opened, while it is still empty, and they lengthen
    // with the text that follows. Two characters therefore give a run from 0 to 2.
    paragraph->AppendText(L"ab");
    block->CloseParagraph(messages);
    ASSERT_EQ(1, paragraph->GetAttributeCount());
    // One run and not two: bold becomes a run, while the declarations of the centring span move
    // into the style of the paragraph itself. The exported text shows both results.
    EXPECT_NE(texts.GetAt(0), paragraph->GetAttributeAt(0)) << "a clone";
    EXPECT_EQ(0, paragraph->GetAttributeAt(0)->GetStart());
    EXPECT_EQ(2, paragraph->GetAttributeAt(0)->GetEnd());
    EXPECT_EQ(CQZ_String(L"<p style=\"text-align: center;\"><b>ab</b></p>"), Exported(*paragraph));
}

TEST(HTMLParserContent, AParagraphAfterAParagraphContinuesItsOpenRunsWhenAsked)
{
    for (bool continues : {false, true}) {
        SCOPED_TRACE(continues);
        CQZ_ParserMessages messages;
        messages.mContinueAttributes = continues;
        std::unique_ptr<CQZ_Content_S_Block> block(QZ_TestBlock(20));
        block->AppendParagraph(CQZ_SharedTag(), messages);
        // The underline is opened in the first paragraph and is not closed by anything here except
        // the end of that paragraph. With the switch on, the second paragraph must open a run of
        // its own in its place.
        block->OpenAttribute(CQZ_Attribute::kTypeUnderline, CQZ_SharedTag(), messages);
        block->AppendCharacter(L'a');
        block->CloseParagraph(messages);
        auto* second = static_cast<CQZ_Content_S_Paragraph*>(block->AppendParagraph(CQZ_SharedTag(), messages));
        block->AppendCharacter(L'b');
        block->CloseParagraph(messages);
        ASSERT_EQ(continues ? 1 : 0, second->GetAttributeCount());
        if (continues) {
            // The continued run covers only the text of the second paragraph, one character from 0
            // to 1. The character of the first paragraph is not counted again.
            EXPECT_EQ(1, second->GetAttributeAt(0)->GetEnd());
        }
    }
}

// The runs the parser leaves open follow the paragraph's end; they must end where a walk over
// every run at every character would have put them.
TEST(HTMLParserContent, OpenRunsEndWhereTheParagraphEndedWhenTheyOpened)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p>a<b>b<i>c</b>d<u>e</i>f<s>g</u>h</p><p>", document);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    struct Run
    {
        int32_t type;
        int32_t start;
        int32_t end;
    } expected[] = {{5, 1, 3}, {16, 2, 5}, {32, 4, 7}, {23, 6, 8}};
    // The letters a to h stand at 0 to 7, and an end is the position after the last letter
    // covered. The b tag opens before the b at 1 and closes before the d at 3; i covers 2 to 5 and
    // u 4 to 7. The s tag is not closed and ends with the paragraph at 8.
    ASSERT_EQ(4, paragraph->GetAttributeCount());
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CQZ_Attribute* run = paragraph->GetAttributeAt(i);
        EXPECT_EQ(expected[i].type, run->GetType());
        EXPECT_EQ(expected[i].start, run->GetStart());
        EXPECT_EQ(expected[i].end, run->GetEnd());
    }
    // A character put in front moves the first run from 1 to 3 up to 2 to 4. If its end were still
    // tied to the paragraph's end, as during the parse, it would not give 4 here.
    paragraph->InsertChar(0, L'x', false);
    EXPECT_EQ(4, paragraph->GetAttributeAt(0)->GetEnd()) << "the parse is over: the run's end is its own";
}

// The text after a paragraph's first character is read a run at a time; each case puts one of the
// characters that end a run (or one that a run drops) inside it, or a run past the reader's piece.
TEST(HTMLParserContent, TextReadAsRunsKeepsTheRulesOfEachCharacter)
{
    // With the letter before it, the word is 128 characters long, enough to cross the piece the
    // text is read in. One case follows it with a double space, another with a second word of that
    // length.
    const std::wstring longWord(127, L'x');
    const struct
    {
        // A tab inside a paragraph is dropped, while a line end becomes a space; that is why the
        // fourth case joins a and b but parts c. Several spaces become one, even after a line end.
        // The codes 0x93 and 0x94 become the curly quotes 0x201C and 0x201D.
        std::wstring html;
        std::wstring text;
    } cases[] = {
        {L"<p>a  b   c</p>", L"a b c"},
        {L"<p>ab&amp;cd&lt;e</p>", L"ab&cd<e"},
        {L"<p>a < b <3</p>", L"a < b <3"},
        {L"<p>a\tb\nc</p>", L"ab c"},
        {L"<p>a\n  b c</p>", L"a b c"},
        {L"<p>a\x93q\x94" L"b</p>", L"a\x201Cq\x201D" L"b"},
        {L"<p>a" + longWord + L"  b</p>", L"a" + longWord + L" b"},
        {L"<p>a" + longWord + L" " + longWord + L"</p>", L"a" + longWord + L" " + longWord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.html.c_str()));
        EXPECT_EQ(Codes(c.text.c_str()), CodesOfFirstParagraph(c.html.c_str()));
    }
}

// Characters read as a run fall inside the runs open where they are read, and end those closed before them.
TEST(HTMLParserContent, OpenRunsTakeInTheTextReadAsOneRun)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p>ab <b>cd efg</b>hij <i>k</i>lm</p>", document);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(2, paragraph->GetAttributeCount());
    // Counted in characters, the opening text takes 0 to 2, the bold run 3 to 9 with its inner
    // space, and the plain text after it 9 to 13. The italic letter is 13 to 14, and two more
    // letters bring the total to 16.
    EXPECT_EQ(3, paragraph->GetAttributeAt(0)->GetStart());
    EXPECT_EQ(9, paragraph->GetAttributeAt(0)->GetEnd());
    EXPECT_EQ(13, paragraph->GetAttributeAt(1)->GetStart());
    EXPECT_EQ(14, paragraph->GetAttributeAt(1)->GetEnd());
    EXPECT_EQ(16, paragraph->GetCharacterCount());
}

// Past a few runs the export sorts them once; it writes what the position-by-position walk writes.
TEST(HTMLParserContent, AParagraphOfManyRunsExportsAsThePositionWalkDoes)
{
    std::wstring html = L"<p>";
    // Every third piece opens an i run and the others a b run, while every fourth piece ends with
    // an end tag for i, whichever tag it opened. Piece 4 opens b and then closes an i begun
    // earlier, so the runs overlap instead of nesting neatly.
    for (int32_t i = 0; i < 30; ++i)
        html += (i % 3 ? L"<b>" : L"<i>") + std::to_wstring(i) + (i % 4 ? L"" : L"</i>");
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(html.c_str(), document);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    // The comparison is only worth something if the paragraph has many runs. This assertion keeps
    // a change to the input from turning the test into one of the short case.
    ASSERT_GT(paragraph->GetAttributeCount(), 16);
    CQZ_TestExportContext walked;
    walked.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    // The walk calls ExportPosition directly and so skips what Export would set up. The current
    // element and the paragraph's own start and end tags are therefore written by hand around it.
    walked.SetCurrentElement(paragraph);
    uint16_t previous = 0;
    walked.Write(L"<p>");
    // The loop runs one position past the last character, because runs that reach the paragraph's
    // end have their end tags there. Stopping at the count would lose them.
    for (int32_t i = 0; i <= paragraph->GetCharacterCount(); ++i)
        paragraph->ExportPosition(i, walked, previous);
    walked.Write(L"</p>");
    EXPECT_EQ(walked.GetText(), Exported(*paragraph));
}

TEST(HTMLParserContent, ABlockMarkedToLoadAsPrefixOrSuffixLeavesTheChapterChildren)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kHonourDruneLoad, true);
    parser.ParseText(L"<div drune-load=PREFIX>pre</div><p>body</p><div drune-load=\"suffix\">post</div><div drune-load=x>d</div>",
                     document);
    CQZ_Content* chapter = document.GetContentAt(0);
    // Three div blocks were read, but only the one with the unknown value stays among the
    // children, after the paragraph. The two that were taken out are known by their value in
    // either case, as the capitals of the first show.
    ASSERT_EQ(2, chapter->GetChildCount());
    EXPECT_TRUE(chapter->GetChildAt(0)->IsParagraph());
    EXPECT_EQ(kTypeDiv, chapter->GetChildAt(1)->GetType());
    const CQZ_String written = Exported(*chapter);
    const std::string text = QZ_TestNarrow(written);
    // Leaving the children does not mean leaving the page: the export still writes the prefix
    // before the body and the suffix after it, so saving loses neither.
    EXPECT_LT(text.find("pre"), text.find("body"));
    EXPECT_LT(text.find("body"), text.find("post"));
}

// The object's mark-up is stored as read, up to its end tag in any case or to the end of the input.
TEST(HTMLParserObjects, AnObjectKeepsItsBodyVerbatim)
{
    // The end tag that counts is the name and the closing bracket with nothing between, in any
    // case. The first case therefore runs past an end tag that carries an attribute and stops at
    // the next one. White space directly after the start tag is not part of the body, be it a
    // space or a line end.
    const struct
    {
        const wchar_t* html;
        const wchar_t* body;
    } cases[] = {
        {L"<p>x<object data=z> <param name=a><b>kept</b></OBJECT x>c</oBjEcT>after", L"<param name=a><b>kept</b></OBJECT x>c"},
        {L"<p>x<object data=z>\r\n<p>no end", L"<p>no end"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.html));
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(test.html, document);
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
        ASSERT_EQ(1, paragraph->GetElementCount());
        ASSERT_EQ(kTypeObject, paragraph->GetNthElement(0)->GetType());
        EXPECT_EQ(CQZ_String(test.body), static_cast<CQZ_Content_S_Element_S_Object*>(paragraph->GetNthElement(0))->GetContents());
    }
}

TEST(HTMLParserObjects, AnAppletKeepsItsParametersAndDropsItsText)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p>x<applet code=A.class>dropped<b>y</b><param name=p value=v><param name=q value=w></applet>z", document);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(1, paragraph->GetElementCount());
    ASSERT_EQ(kTypeApplet, paragraph->GetNthElement(0)->GetType());
    auto* applet = static_cast<CQZ_Content_S_Element_S_Applet*>(paragraph->GetNthElement(0));
    EXPECT_EQ(2, applet->GetParamCount());
    EXPECT_EQ(CQZ_String(L"w"), applet->GetParamValue(L"q"));
    // The applet takes one place among the characters. The word and the bold letter inside it add
    // none, so what stands outside the applet is all that is counted with it.
    EXPECT_EQ(3, paragraph->GetCharacterCount()) << "x, the applet and z";
}

TEST(HTMLParserTags, AttributesKeepTheLastValueOfANameAtItsFirstPlace)
{
    std::wstring html = L"<p";
    for (int32_t i = 0; i < 40; ++i)
        html += L" a" + std::to_wstring(i) + L"=" + std::to_wstring(i);
    // The name of attribute 3 comes again in capitals with a new value, attribute 0 comes again
    // without a value, and the title is new. Forty attributes and one new one make 41.
    html += L" A3=last a0 title='t'>x";
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(html.c_str(), document);
    CQZ_HTMLTag& tag = document.GetContentAt(0)->GetChildAt(0)->GetTag();
    EXPECT_EQ(41, tag.GetAttributeCount());
    CQZ_String name;
    EXPECT_EQ(CQZ_String(L"last"), *tag.GetAttributeAt(3, name));
    // The repeated name gives its value but not its spelling: place 3 still holds the small a3 of
    // its first reading.
    EXPECT_EQ(CQZ_String(L"a3"), name);
    // An attribute without a value answers an empty text, whereas one that is not there answers
    // null, as the removed a5 does below. Code that asks whether an attribute exists has to tell
    // the two apart.
    EXPECT_EQ(CQZ_String(L""), CQZ_String(tag.GetAttributeText(L"A0")));
    tag.RemoveAttribute(L"a5");
    EXPECT_EQ(nullptr, tag.GetAttributeText(L"a5"));
    // Removing a5 moves all later attributes one place down. Looking up one of the last, again in
    // the other case, shows that the search by name still finds the right value after the move.
    EXPECT_EQ(CQZ_String(L"39"), CQZ_String(tag.GetAttributeText(L"A39")));
    EXPECT_EQ(CQZ_String(L"t"), CQZ_String(tag.GetAttributeText(L"TITLE")));
}

namespace {

// Runs its body as an event on a worker thread of the owner and waits for it.
class CQZ_WorkerEvent : public CQZ_VEvent
{
public:
    // The delegate below names this type when it marks the cancel, so the event must report the
    // same number from GetTypeCode; otherwise the mark would not concern this event.
    static constexpr int32_t kType = 1000;

    explicit CQZ_WorkerEvent(std::function<void(CQZ_DocumentContext&)> body) : mBody(std::move(body))
    {
        SetFlag(kRunInOwnThread, true);
        // The event must not be detached. The bodies run here capture locals of the test by
        // reference, and these are valid only as long as the test is waiting for the event to end.
        SetFlag(kDetached, false);
    }
    int32_t GetTypeCode() const override { return kType; }
    void ProcessEvent(CQZ_DocumentContext& context) override { mBody(context); }

private:
    std::function<void(CQZ_DocumentContext&)> mBody;
};

// Cancels the running parse when the parser reports the tag named "stop".
class CQZ_CancellingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override
    {
        // The message must match to the letter, bracket and line feed included. If the parser
        // worded it differently, no cancel would be marked and the parse would run to its end.
        if (moThread && CQZ_String(text) == L"Found an unknown HTML tag: <stop>\n")
            moThread->MarkCancelled(CQZ_WorkerEvent::kType);
    }

    // Must be set before the parse starts, since messages that arrive while it is null cancel
    // nothing. The delegate only refers to the thread and does not own it.
    CQZ_VThread* moThread = nullptr;
};

class CQZ_WorkerOwner : public CQZ_VThreadOwner
{
public:
    CQZ_WorkerOwner()
    {
        mThread.SetOwner(this);
        mThread.RunHere();
    }
    // The thread is shut down in the body of the destructor, while the owner and its delegate
    // still exist for it to call back.
    ~CQZ_WorkerOwner() override { mThread.Shutdown(); }

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }

    // The delegate is declared before the thread, and members are destroyed in reverse order, so
    // the thread goes first and does not outlive the delegate its owner hands out.
    CQZ_UIDelegate mDelegate;
    CQZ_VThread mThread;
};

} // namespace

TEST(HTMLParserCancel, ACancelKeepsWhatWasParsedAndIsNoticed)
{
    CQZ_WorkerOwner owner;
    CQZ_HTMLDocument document;
    bool noticed = false;
    // The test reads its locals right after this call, which relies on the event having finished
    // by then. The body writes to the document and the flag from the worker thread, and no lock
    // guards them.
    owner.GetThread().QueueEvent(new CQZ_WorkerEvent([&](CQZ_DocumentContext& worker) {
                                     CQZ_CancellingDelegate delegate;
                                     delegate.moThread = worker.GetThread();
                                     // The parser gets a context of its own on the worker's
                                     // thread, so that its messages reach the cancelling delegate
                                     // while the cancel is looked for on the thread that runs the
                                     // event.
                                     CQZ_DocumentContext context(worker.GetThread(), &delegate);
                                     CQZ_Parser parser;
                                     parser.SetDocumentContext(&context);
                                     parser.ParseText(L"<p>kept</p><stop><p>never</p>", document);
                                     noticed = context.GetThread()->HasSeenCancel();
                                 }),
                                 false);
    EXPECT_TRUE(noticed);
    ASSERT_EQ(1, document.GetContentCount());
    CQZ_Content* chapter = document.GetContentAt(0);
    // The cancel is marked while the unknown tag is being reported, and that tag is still built,
    // in a paragraph of its own. The paragraph after it must not appear, which would make three
    // children.
    ASSERT_EQ(2, chapter->GetChildCount()) << "the paragraph and the stop tag's";
    EXPECT_EQ(CQZ_String(L"<p>kept</p>"), Exported(*chapter->GetChildAt(0)));
}

// The cells a parse adds stand where the table's own IsCovered says: a filler (no content) at a
// covered position, an empty cell elsewhere, and every row reaches the table's columns.
TEST(HTMLParserTables, AddedCellsAreFillersExactlyWhereIsCoveredSaysSo)
{
    // The seed is fixed, so a round that fails can be run again with the same table. Changing the
    // order or number of the random calls changes every table that follows.
    std::mt19937 random(20261214);
    for (int32_t round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::wstring html = round % 2 ? L"<table cols=5>" : L"<table>";
        // From 2 to 13 rows, each with 0 to 3 cells whose spans are 1 to 3 in both directions.
        // Rows without cells and spans that reach below the last row are thus among the cases.
        const int32_t rows = 2 + static_cast<int32_t>(random() % 12);
        for (int32_t r = 0; r < rows; ++r) {
            html += L"<tr>";
            for (int32_t c = static_cast<int32_t>(random() % 4); c > 0; --c)
                html += L"<td rowspan=" + std::to_wstring(1 + random() % 3) + L" colspan=" + std::to_wstring(1 + random() % 3)
                    + L">x</td>";
        }
        html += L"</table>";
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(html.c_str(), document);
        ASSERT_EQ(1, document.GetContentCount());
        auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(document.GetContentAt(0)->GetChildAt(0));
        ASSERT_EQ(kTypeTable, table->GetType());
        CQZ_Content_S_Block_S_Table::RowList grid(false);
        table->CollectRows(grid);
        for (int32_t r = 0; r < grid.GetSize(); ++r) {
            CQZ_Content_S_Block_S_TableRow* row = grid.GetAt(r);
            // The first row must reach the column count only in the odd rounds, where the table
            // states its columns. In the others just the rows after it are held to this.
            if (r > 0 || round % 2) {
                EXPECT_GE(row->GetCellCount(), table->GetColumnCount()) << "row " << r;
            }
            for (int32_t c = 0; c < row->GetCellCount(); ++c) {
                CQZ_Content_S_Block_S_TableCell* cell = row->GetCellAt(c);
                // Each cell in the source is written with a colspan, even when it is 1. A cell
                // without that attribute must have been added by the parse, and only those are
                // examined.
                if (cell->GetTag().HasAttribute(L"colspan"))
                    continue;
                // The number of children tells the two kinds of added cell apart: none in a filler
                // at a position some span covers, at least one in an empty cell that stands on its
                // own.
                EXPECT_EQ(table->IsCovered(r, c), cell->GetChildCount() == 0) << "row " << r << ", column " << c;
            }
        }
    }
}

// A column span past every other row's cells (colspan=1000 for "the whole width") widens no other
// row: the table keeps the columns its own cells need, and reads back as written.
TEST(HTMLParserTables, AColumnSpanPastEveryOtherRowLeavesTheOtherRowsTheirColumns)
{
    CQZ_String html(L"<table><tr><td>a<td>b<tr><td colspan=1000>c<tr><td>d<td>e</table>");
    CQZ_String first;
    // The first trip reads the source and the second reads what the first exported. The column
    // counts must hold both times, and the second export must equal the first.
    for (int32_t trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(html, document);
        ASSERT_EQ(1, document.GetContentCount());
        auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(document.GetContentAt(0)->GetChildAt(0));
        ASSERT_EQ(kTypeTable, table->GetType());
        CQZ_Content_S_Block_S_Table::RowList rows(false);
        table->CollectRows(rows);
        ASSERT_EQ(3, rows.GetSize());
        // The two columns come from the rows of two cells. Were the span of 1000 taken as the
        // width, the first and last rows would be filled up with cells to match it.
        EXPECT_EQ(2, table->GetColumnCount());
        EXPECT_EQ(2, rows.GetAt(0)->GetCellCount());
        EXPECT_EQ(2, rows.GetAt(2)->GetCellCount());
        html = Exported(*table);
        if (trip == 0)
            first = html;
        else
            EXPECT_EQ(first, html);
    }
}

// A frame set met inside the content of a frame set that is still being read is skipped: taking it
// as the document's frame set deleted the one its enclosing parsers were still filling.
TEST(HTMLParserFrameSets, AFrameSetMetWhileTheOuterOneIsReadKeepsTheDocumentsFrameSet)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<frameset rows=\"10,*\"><frameset><frameset><fn a><frameset>x<frameset>x", document);
    CQZ_FrameItem_S_FrameSet* frameSet = document.GetFrameSet();
    ASSERT_NE(nullptr, frameSet);
    // Only the outermost frame set has a rows attribute, so finding its value proves which one the
    // document kept. A set taken from further in would have no such text.
    EXPECT_EQ(CQZ_String(L"10,*"), CQZ_String(frameSet->GetTag()->GetAttributeText(L"rows")));
    EXPECT_EQ(1, frameSet->GetChildCount());
}

// CR LF and a lone CR are one line end each, so the default text survives export and parse
// unchanged however often it goes round.
TEST(HTMLParserForms, ATextAreaKeepsItsLinesThroughExportAndParse)
{
    CQZ_String html(L"<p><textarea name=t>one\r\ntwo\rthree\n\nfour &lt;five&gt;</textarea>");
    // Four line ends are in the expected text, the last two next to each other: a CR LF pair is
    // one, a lone CR is one, and two line feeds stay two. References are decoded, so the export
    // must write the brackets as references again for the next trip to agree.
    const CQZ_String expected(L"one\ntwo\nthree\n\nfour <five>");
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(html, document);
        ASSERT_EQ(1, document.GetContentCount());
        CQZ_Content* paragraph = document.GetContentAt(0)->GetChildAt(0);
        ASSERT_TRUE(paragraph && paragraph->IsParagraph());
        auto* textArea = static_cast<CQZ_Content_S_Paragraph*>(paragraph)->GetNthElement(0);
        ASSERT_TRUE(textArea && textArea->GetType() == kTypeTextArea);
        EXPECT_EQ(expected, static_cast<CQZ_Content_S_Element_S_FormField_S_TextArea*>(textArea)->GetDefaultText());
        // Only the paragraph is exported and read again. A line end added or lost by the export
        // would therefore show in the second trip or the third.
        html = Exported(*paragraph);
    }
}

// A BASE href that names a page stands for that page's folder; one without href leaves the base.
TEST(HTMLParserHead, BaseHrefGivesTheFolderThatLaterURLsResolveBelow)
{
    struct SCase
    {
        const wchar_t* html;
        const wchar_t* base;
    };
    // A page name after the last slash is cut off, and an address that already ends in a slash is
    // kept whole. The third case has no href, so the answer must still be the base set before the
    // parse.
    const SCase cases[] = {
        {L"<base href=\"http://h/a/p.html\">", L"http://h/a/"},
        {L"<base href=\"http://h/a/\">", L"http://h/a/"},
        {L"<base target=main>", L"file://C:/"},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.html));
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        CQZ_URL start;
        start.SetText(L"file://C:/");
        parser.SetBaseURL(start);
        parser.ParseText(test.html, document);
        EXPECT_EQ(CQZ_String(test.base), parser.GetBaseURL().GetText());
        // The head keeps the base tag in all three cases, also when it carries only a target and
        // changes nothing for the addresses.
        ASSERT_NE(nullptr, document.GetHead()->FindBaseTag());
    }
}

namespace {

// Copies the pieces into one string at run time, which lets a literal stand beside the text of a
// string object. The pointers are used only during the call.
CQZ_String Joined(std::initializer_list<const wchar_t*> pieces)
{
    CQZ_String text;
    for (const wchar_t* piece : pieces)
        text += piece;
    return text;
}

} // namespace

// The head writes a script on lines of its own; reading drops those line ends again, so the text
// keeps its length however often the page is saved and loaded.
TEST(HTMLParserHead, AHeadScriptKeepsItsTextThroughExportAndParse)
{
    struct SScriptCase
    {
        const wchar_t* input;
        const wchar_t* expected;
    };
    // One line end is dropped at each end of the script, and no more: of the two line feeds around
    // the third text one stays on each side, and the tab of the second is kept. Tags and
    // references inside a script are not interpreted, as the first shows.
    const SScriptCase cases[] = {
        {L"var a = '<b>&amp;';", L"var a = '<b>&amp;';"},
        {L"\r\n\tvar a;\r\n", L"\tvar a;"},
        {L"\n\nvar a;\n\n", L"\nvar a;\n"},
        {L"", L""},
    };
    for (const SScriptCase& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.input));
        CQZ_String script = Joined({L"<script language=JavaScript>", test.input, L"</SCRIPT>"});
        for (int32_t trip = 0; trip < 3; ++trip) {
            SCOPED_TRACE(trip);
            CQZ_HTMLDocument document;
            CQZ_Parser parser;
            parser.ParseText(Joined({L"<head>", script, L"</head><p>x"}), document);
            const TQZ_ObjectArray<CQZ_RawContent>& scripts = document.GetHead()->GetScripts();
            ASSERT_EQ(1, scripts.GetSize());
            EXPECT_EQ(CQZ_String(test.expected), scripts.GetAt(0)->GetText());
            CQZ_TestExportContext context;
            scripts.GetAt(0)->Export(context);
            // The next trip reads what was written here, with the line ends the export puts around
            // the text. If reading dropped fewer than were added, the text would grow from trip to
            // trip and fail the comparison above.
            script = context.GetText();
        }
    }
}

// Outside the head a script stands where it was read, in a paragraph or as a block, its text
// verbatim up to the end tag.
TEST(HTMLParserHead, ABodyScriptIsAnElementWhereItStands)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p>one<script>x(\"</p>&amp;\")</script>two</p><script>y()</SCRIPT>", document);
    ASSERT_EQ(1, document.GetContentCount());
    CQZ_Content* chapter = document.GetContentAt(0);
    // Two children: the paragraph, which still runs on after its script, and the second script,
    // which stands outside any paragraph and so becomes a block directly below the chapter.
    ASSERT_EQ(2, chapter->GetChildCount());
    // The end tag for a paragraph inside the quotes belongs to the script and must not close the
    // paragraph. The reference there is left as written too, both in reading and in export.
    EXPECT_EQ(CQZ_String(L"<p>one<script>x(\"</p>&amp;\")</script>two</p>"), Exported(*chapter->GetChildAt(0)));
    EXPECT_EQ(kTypeScript, chapter->GetChildAt(1)->GetType());
    EXPECT_EQ(CQZ_String(L"<script>y()</script>"), Exported(*chapter->GetChildAt(1)));
    EXPECT_EQ(0, document.GetHead()->GetScripts().GetSize());
}

// A format has no head: each of these tags is reported and dropped, and nothing is built for it
// (the body's end still closes the paragraph).
TEST(HTMLParserHead, FormatsRefuseTheDocumentAndHeadTags)
{
    struct SRefusal
    {
        const wchar_t* name;
        // What the prefix must hold afterwards. Refusing a tag leaves the paragraph open, so both
        // letters stay together; only the end tag of the body closes it, and the b then follows
        // outside any paragraph.
        const wchar_t* prefix;
    };
    const SRefusal cases[] = {
        {L"title", L"<p>ab</p>"}, {L"/title", L"<p>ab</p>"}, {L"head", L"<p>ab</p>"},
        {L"/head", L"<p>ab</p>"}, {L"body", L"<p>ab</p>"},  {L"/body", L"<p>a</p>b"}, {L"style", L"<p>ab</p>"},
        {L"base", L"<p>ab</p>"},  {L"link", L"<p>ab</p>"},        {L"meta", L"<p>ab</p>"},
    };
    for (const SRefusal& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.name));
        CQZ_TestMessageOwner owner;
        CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
        // Made without a document around it. The parse fills this block, and the unique_ptr keeps
        // it alive until its children have been exported at the end.
        std::unique_ptr<CQZ_Content_S_Block> prefix(static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypePrefix)));
        CQZ_Parser parser;
        parser.SetDocumentContext(&context);
        parser.ParseFormat(Joined({L"<p>a<", test.name, L" href=x>b"}), SQZ_FormatRecord{prefix.get(), nullptr});
        // A message arrives in pieces, and each piece is an entry of its own, so the order and the
        // division are compared as well as the words. The tag is named without the attribute it
        // was given.
        const std::vector<CQZ_String> expected = {L"\n*** HTML ERROR: At or near line 1:\n",
                                                  L"Tags of type ",
                                                  L"<",
                                                  test.name,
                                                  L">",
                                                  L" are not allowed in (prefix) formats.\n",
                                                  L"\tSkipping tag.\n"};
        EXPECT_EQ(expected, owner.GetMessages());
        CQZ_String built;
        for (int32_t i = 0; i < prefix->GetChildCount(); ++i)
            built += Exported(*prefix->GetChildAt(i));
        EXPECT_EQ(CQZ_String(test.prefix), built);
    }
}

// The META filetype "drune" marks the program's own documents: from the end of HEAD on, their
// presentational attributes are no longer converted. Without HEAD the caller's options stand.
TEST(HTMLParserHead, TheEndOfHeadDecidesWhetherTheDocumentIsForeign)
{
    struct SForeignCase
    {
        const wchar_t* html;
        bool foreignBefore;
        bool foreignAfter;
    };
    // The value is matched in any case but as a whole word, and only under the name filetype.
    // Without an end of head even the right value changes nothing. The last case shows that an
    // option already off is not switched on by a head that says nothing.
    const SForeignCase cases[] = {
        {L"<head><meta name=filetype content=DRUNE></head>", true, false},
        {L"<head><meta name=filetype content=drune2></head>", true, true},
        {L"<head><meta name=generator content=drune></head>", true, true},
        {L"<meta name=filetype content=drune><p>no end of head", true, true},
        {L"<head></head>", false, false},
    };
    for (const SForeignCase& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.html));
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.SetOption(CQZ_Parser::kForeignDocument, test.foreignBefore);
        // Both options are set alike beforehand and must change together, so a document cannot be
        // left half converted.
        parser.SetOption(CQZ_Parser::kForeignDocument2, test.foreignBefore);
        parser.ParseText(test.html, document);
        EXPECT_EQ(test.foreignAfter, parser.HasOption(CQZ_Parser::kForeignDocument));
        EXPECT_EQ(test.foreignAfter, parser.HasOption(CQZ_Parser::kForeignDocument2));
    }
}

// A line end stands for a space only between content of its paragraph: the line ends that an
// export writes between blocks once grew the paragraph before them on every load and save.
TEST(HTMLParserContent, ALineEndBeforeTheParagraphEndsAddsNoSpace)
{
    struct SLineEndCase
    {
        const wchar_t* html;
        const wchar_t* text; // the first paragraph's characters
    };
    // The third text shows each rule in turn: a line end before the bold word is a space, another
    // stands before the field, which appears as the unit 1, and the one right after the field adds
    // nothing. The space typed after the last word stays, but the line end behind it is dropped.
    const SLineEndCase cases[] = {
        {L"<ul><li><a href=#x>x</a>\r\n\t<ul><li>y</ul></ul>", L"x"},
        {L"<p>one\r\ntwo\n</p>", L"one two"},
        {L"<p>one\n<b>two</b>\n<input name=a>\nthree \n</p>", L"one two \x1three "},
    };
    for (const SLineEndCase& test : cases) {
        SCOPED_TRACE(QZ_TestNarrow(test.html));
        CQZ_String html(test.html);
        CQZ_String previous;
        for (int32_t trip = 0; trip < 3; ++trip) {
            SCOPED_TRACE(trip);
            CQZ_HTMLDocument document;
            CQZ_Parser parser;
            parser.ParseText(html, document);
            ASSERT_EQ(1, document.GetContentCount());
            CQZ_Content* first = document.GetContentAt(0);
            // The first paragraph may lie deep, as in the list, where it is inside an item. The
            // walk follows first children until it meets a paragraph or a block without children,
            // which the assertion then refuses.
            while (!first->IsParagraph() && first->GetChildCount() > 0)
                first = first->GetChildAt(0);
            ASSERT_TRUE(first->IsParagraph());
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(first);
            CQZ_String text;
            for (int32_t i = 0; i < paragraph->GetCharacterCount(); ++i)
                text.AppendChar(paragraph->GetCharAt(i));
            EXPECT_EQ(CQZ_String(test.text), text);
            html = Exported(*document.GetContentAt(0));
            // The first export has nothing to be compared with. From the second trip on the export
            // must repeat itself exactly, so the mark-up between blocks may not grow either.
            if (trip > 0) {
                EXPECT_EQ(previous, html);
            }
            previous = html;
        }
    }
}

// The lines of a preformatted block are its text: its export neither indents them (inside a list)
// nor breaks a long one, either of which a reader would keep as text.
// Paragraphs, runs and elements of unknown tags tagged alike hold one tag, and the lines of a
// preformatted block the tag of the run they carry on; a change to one of them copies the tag and
// leaves the others as they were.
TEST(HTMLParserContent, ElementsTaggedAlikeHoldOneTagTillOneOfThemChanges)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kStackTextAttributes, true);
    parser.ParseText(L"<p>one <code>a</code><p>two <code>b</code><pre><code class=\"js\">l1\nl2\nl3</code></pre>", document);
    ASSERT_EQ(1, document.GetContentCount());
    CQZ_Content* chapter = document.GetContentAt(0);
    ASSERT_EQ(3, chapter->GetChildCount());
    auto* first = static_cast<CQZ_Content_S_Paragraph*>(chapter->GetChildAt(0));
    auto* second = static_cast<CQZ_Content_S_Paragraph*>(chapter->GetChildAt(1));
    CQZ_Content* pre = chapter->GetChildAt(2);
    // Each line of the preformatted text is a paragraph of its own, so the single code run of the
    // source becomes three runs, one per line.
    ASSERT_EQ(3, pre->GetChildCount());
    std::vector<CQZ_Content_S_Paragraph*> lines;
    for (int32_t i = 0; i < 3; ++i)
        lines.push_back(static_cast<CQZ_Content_S_Paragraph*>(pre->GetChildAt(i)));
    // Every paragraph must have exactly one run before the lines below ask for run 0 of each.
    for (CQZ_Content_S_Paragraph* paragraph : {first, second, lines[0], lines[1], lines[2]})
        ASSERT_EQ(1, paragraph->GetAttributeCount());
    EXPECT_EQ(first->GetTagObject(), second->GetTagObject());
    EXPECT_EQ(first->GetAttributeAt(0)->GetTagObject(), second->GetAttributeAt(0)->GetTagObject());
    EXPECT_EQ(lines[0]->GetAttributeAt(0)->GetTagObject(), lines[1]->GetAttributeAt(0)->GetTagObject());
    EXPECT_EQ(lines[0]->GetAttributeAt(0)->GetTagObject(), lines[2]->GetAttributeAt(0)->GetTagObject());

    // Both exports are taken while the tags are still shared. After the changes they show what
    // must have stayed the same and what must not.
    const CQZ_String secondBefore = Exported(*second);
    const CQZ_String preBefore = Exported(*pre);
    // Three holders of shared tags are changed: a paragraph, its run, and the middle line of the
    // preformatted block. Each must copy its tag first; otherwise the second paragraph or the
    // other lines would show the new attributes.
    first->GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"Changed");
    first->GetAttributeAt(0)->GetTag().SetAttributeText(L"title", L"t");
    lines[1]->GetAttributeAt(0)->GetTag().SetAttributeText(L"title", L"t");
    EXPECT_NE(first->GetTagObject(), second->GetTagObject());
    EXPECT_EQ(secondBefore, Exported(*second));
    EXPECT_EQ(CQZ_String(L"<p class=Changed>one <code title=t>a</code></p>"), Exported(*first));
    EXPECT_EQ(nullptr, lines[2]->GetAttributeAt(0)->GetTagObject()->GetAttributeText(L"title"));
    // The preformatted block as a whole must read differently now, since its middle line has a
    // title. The line after it has none, as checked just above.
    EXPECT_NE(preBefore, Exported(*pre));

    CQZ_HTMLDocument list;
    CQZ_Parser listParser;
    listParser.ParseText(L"<ul><li>x<li>y</ul>", list);
    ASSERT_EQ(1, list.GetContentCount());
    ASSERT_EQ(1, list.GetContentAt(0)->GetChildCount());
    CQZ_Content* items = list.GetContentAt(0)->GetChildAt(0);
    ASSERT_EQ(2, items->GetChildCount());
    EXPECT_EQ(items->GetChildAt(0)->GetTagObject(), items->GetChildAt(1)->GetTagObject()) << "blocks too";

    // Elements of tags the program does not know, start and end tags alike.
    CQZ_HTMLDocument unknown;
    CQZ_Parser unknownParser;
    unknownParser.ParseText(L"<p>a<section>b</section><section>c</section><section class=x>d</section></p>", unknown);
    ASSERT_EQ(1, unknown.GetContentCount());
    ASSERT_EQ(1, unknown.GetContentAt(0)->GetChildCount());
    const auto* holder = static_cast<const CQZ_Content_S_Paragraph*>(unknown.GetContentAt(0)->GetChildAt(0));
    std::vector<CQZ_Content*> tagged;
    for (int32_t n = 0; n < holder->GetElementCount(); ++n)
        if (holder->GetNthElement(n)->GetType() == kTypeUnknownTag)
            tagged.push_back(holder->GetNthElement(n));
    // Three sections give six elements, because the start tag and the end tag of an unknown name
    // are separate ones. Even indexes are start tags and odd ones end tags.
    ASSERT_EQ(6u, tagged.size());
    EXPECT_EQ(tagged[0]->GetTagObject(), tagged[2]->GetTagObject()) << "<section>";
    EXPECT_EQ(tagged[1]->GetTagObject(), tagged[3]->GetTagObject()) << "</section>";
    EXPECT_EQ(tagged[1]->GetTagObject(), tagged[5]->GetTagObject()) << "</section>";
    EXPECT_NE(tagged[0]->GetTagObject(), tagged[4]->GetTagObject()) << "<section class=x>";
    const CQZ_String before = Exported(*tagged[2]);
    // The first and second start tags share a tag until this call. The change must show in the
    // first only, so the export of the second is compared with the one taken before.
    tagged[0]->GetTag().SetAttributeText(L"title", L"t");
    EXPECT_EQ(CQZ_String(L"<section title=t>"), Exported(*tagged[0]));
    EXPECT_EQ(before, Exported(*tagged[2]));
    EXPECT_EQ(CQZ_String(L"<section class=x>"), Exported(*tagged[4]));
}

// A run spelt as a kept tag is handed that tag; one spelt otherwise in any way keeps its own,
// written as it was read.
TEST(HTMLParserContent, RunsHoldTheKeptTagOnlyOfTheirOwnSpelling)
{
    // The numbers in the text are the indexes used below. Runs 0 and 2, 1 and 9, and 3 and 8 are
    // spelt alike. The others differ from run 0 in one respect each: value, missing or added
    // attribute, capitals, tag name or attribute name.
    const wchar_t* runs[] = {
        L"<span class=a>0</span>", L"<span class=b>1</span>", L"<span class=a>2</span>", L"<span>3</span>",
        L"<span class=a id=i>4</span>", L"<span CLASS=a>5</span>", L"<em class=a>6</em>", L"<span title=a>7</span>",
        L"<span>8</span>", L"<span class=b>9</span>",
    };
    CQZ_String html(L"<p>");
    for (const wchar_t* run : runs)
        html += run;
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(html, document);
    ASSERT_EQ(1, document.GetContentCount());
    ASSERT_EQ(1, document.GetContentAt(0)->GetChildCount());
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(10, paragraph->GetAttributeCount());
    // The source was parsed without an end tag for the paragraph, and the export writes one. With
    // it added, the output must equal the input, so even the capitals of run 5 survive.
    html += L"</p>";
    EXPECT_EQ(html, Exported(*paragraph));
    auto tagOf = [&](int32_t run) { return paragraph->GetAttributeAt(run)->GetTagObject(); };
    EXPECT_EQ(tagOf(0), tagOf(2));
    EXPECT_EQ(tagOf(3), tagOf(8));
    EXPECT_EQ(tagOf(1), tagOf(9));
    for (const int32_t other : {1, 3, 4, 5, 6, 7})
        EXPECT_NE(tagOf(0), tagOf(other)) << other;
}

// A tag whose first attribute is its class is built only when asked for: the handlers that read the
// class or ask whether there are attributes see it, and it carries the line it was read on.
TEST(HTMLParserContent, ATagReadWithItsClassFirstIsTheTagAsWritten)
{
    // A div opens a new chapter only if its class is chapter, in any case and with other
    // attributes after it. A repeated class keeps its last value at its first place. A line break
    // is written with a line end behind it, which the expected texts include.
    const struct
    {
        const wchar_t* html;
        int32_t chapters;
        const wchar_t* first; // the first chapter as written
    } cases[] = {
        {L"<p>a<div class=chapter><p>b</div>", 2, L"<p>a</p>"},
        {L"<p>a<div CLASS=Chapter id=c><p>b</div>", 2, L"<p>a</p>"},
        {L"<p>a<br class=x>b", 1, L"<p>a<br class=x>\r\nb</p>"},
        {L"<p>a<br>b", 1, L"<p>a<br>\r\nb</p>"},
        {L"<p class=x class=y id=z>a", 1, L"<p class=y id=z>a</p>"},
        {L"<p id=z class=x>a<format-variable class=v>", 1, L"<p id=z class=x>a<span class=v></span></p>"},
        // A first attribute as long as "class" is no class.
        {L"<p>a<div title=chapter><p>b</div>", 1, L"<p>a</p><div title=chapter>\r\n<p>b</p>\r\n</div>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.html));
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(c.html, document);
        // The number of chapters is the visible effect of the class being read: a handler that
        // missed it would leave the div in the first chapter and give one instead of two.
        ASSERT_EQ(c.chapters, document.GetContentCount());
        CQZ_String first;
        for (int32_t i = 0; i < document.GetContentAt(0)->GetChildCount(); ++i)
            first += Exported(*document.GetContentAt(0)->GetChildAt(i));
        EXPECT_EQ(CQZ_String(c.first), first);
    }

    // Long classes, each followed by long values (among them some that take the class's place among the
    // recent values): every span keeps its own class.
    {
        CQZ_String spans(L"<p>");
        for (int32_t i = 0; i < 5000; ++i) {
            CQZ_String span;
            // The three values are long and differ from span to span. The titles do not repeat
            // either, since 7919 and 100003 have no common factor: i of 1 gives 7919 and i of 13
            // gives 102947 less 100003, that is 2944. The largest square, of 4999, still fits 32
            // bits.
            span.Format(L"<span class=\"a-class-long-enough-to-be-recent-%d\" "
                        L"title=\"%d-a-title-long-enough-to-be-recent\" "
                        L"alt=\"an-alt-long-enough-to-be-recent-%d\">x</span>",
                        i, (i * 7919) % 100003, i * i);
            spans += span;
        }
        CQZ_HTMLDocument longClasses;
        CQZ_Parser parser;
        parser.ParseText(spans, longClasses);
        ASSERT_EQ(1, longClasses.GetContentCount());
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(longClasses.GetContentAt(0)->GetChildAt(0));
        ASSERT_EQ(5000, paragraph->GetAttributeCount());
        // The wrong classes are counted and checked once after the loop, so a fault in the sharing
        // gives one message with a number instead of thousands.
        int32_t wrong = 0;
        for (int32_t i = 0; i < 5000; ++i) {
            CQZ_String expected;
            expected.Format(L"a-class-long-enough-to-be-recent-%d", i);
            const CQZ_HTMLTag* tag = paragraph->GetAttributeAt(i)->GetTagObject();
            wrong += expected != tag->GetAttributeText(CQZ_HTMLTag::kClassAttribute);
        }
        EXPECT_EQ(0, wrong);
    }

    // A tag is on the line where its first attribute ended, a class held back as any other.
    int32_t lines[2] = {};
    // The two texts differ only in the name of the first attribute, class or title. Both have line
    // ends after the attributes too, so a tag that took its line when it was finally built would
    // give another number.
    const wchar_t* spans[2] = {L"<p>\n<span class=a id=b\n\n>x</span>", L"<p>\n<span title=a id=b\n\n>x</span>"};
    for (int32_t i = 0; i < 2; ++i) {
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(spans[i], document);
        ASSERT_EQ(1, document.GetContentCount());
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
        ASSERT_EQ(1, paragraph->GetAttributeCount());
        lines[i] = paragraph->GetAttributeAt(0)->GetTagObject()->GetSourceLine();
    }
    EXPECT_EQ(lines[1], lines[0]);
    // The span stands after a line end, so its line cannot be 0. Without this check the two could
    // agree merely because neither had been set.
    EXPECT_GT(lines[0], 0);
}

TEST(HTMLParserContent, APreformattedBlockKeepsItsLinesThroughExportAndParse)
{
    // The line is 204 characters long: the tab, three more, and forty words of five with their
    // space. It begins with a tab because a preformatted block keeps one, unlike the ordinary
    // paragraphs tested above.
    CQZ_String longLine(L"\tx =");
    for (int32_t i = 0; i < 40; ++i)
        longLine += L" word";
    CQZ_String html = Joined({L"<ul><li><pre>short\n", longLine, L"</pre></ul>"});
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(html, document);
        ASSERT_EQ(1, document.GetContentCount());
        CQZ_Content* pre = document.GetContentAt(0);
        // The block lies inside a list item, so the walk goes down through last children until it
        // meets it. If it is not there, the walk ends at content without children and the
        // assertion on the type fails.
        while (pre->GetType() != kTypePreformatted && pre->GetChildCount() > 0)
            pre = pre->GetChildAt(pre->GetChildCount() - 1);
        ASSERT_EQ(kTypePreformatted, pre->GetType());
        ASSERT_EQ(2, pre->GetChildCount());
        auto* second = static_cast<CQZ_Content_S_Paragraph*>(pre->GetChildAt(1));
        CQZ_String text;
        for (int32_t i = 0; i < second->GetCharacterCount(); ++i)
            text.AppendChar(second->GetCharAt(i));
        // The comparison is exact. A break put into the long line would give the block more than
        // two children, and an indent would stand in front of the tab.
        EXPECT_EQ(longLine, text);
        // The whole chapter goes into the next trip and not just the block, so that the list
        // around it is exported too and has its chance to indent what it contains.
        html = Exported(*document.GetContentAt(0));
    }
}
