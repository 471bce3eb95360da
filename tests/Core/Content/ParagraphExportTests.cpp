// Tests of paragraph export: HTML with nested runs, selected parts, plain text and intermediate-file records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "QZ_Attribute.h"
#include "QZ_ContentSelection.h"
#include "QZ_ICFWriter.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_TextWriter.h"
#include "TestExport.h"
#include "TestParagraph.h"
#include "TestSupport.h"

namespace {

// ApplyTag follows SetTag so that the paragraph works with the new tag before anything is
// exported. The caller owns the result.
CQZ_Content_S_Paragraph* Tagged(const wchar_t* tagName, const wchar_t* text)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(text);
    paragraph->SetTag(new CQZ_HTMLTag(tagName));
    paragraph->ApplyTag();
    return paragraph;
}

constexpr int32_t kUnderline = CQZ_Attribute::kTypeUnderline;

// GoogleTest builds a new fixture for each test, so flags and selections set in one do not reach
// the next.
class ParagraphExportTest : public ::testing::Test
{
protected:
    ParagraphExportTest()
    {
        // These flags decide the exact bytes. They are fixed here so that the expected strings can
        // use lower-case tags and bare LF line breaks.
        mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        mContext.SetFlag(CQZ_ExportContext::kCRLF, false);
        mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, false);
    }

    CQZ_String Export(CQZ_Content& content)
    {
        // The context collects text over calls, so without clearing it the second export in a test
        // would follow the first.
        mContext.ClearText();
        content.Export(mContext);
        return mContext.GetText();
    }

    CQZ_TestExportContext mContext;
};

} // namespace

TEST_F(ParagraphExportTest, RunsNestAroundTheText)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"p", L"abcd"));
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeBold, 1, 3));
    // Both runs end at 3. Underline started later, so it is the inner one and must close first for
    // the tags to nest.
    paragraph->AppendAttribute(QZ_TestRun(kUnderline, 2, 3));
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<p>a<b>b<u>c</u></b>d</p>"));
}

TEST_F(ParagraphExportTest, PresentationalAttributesBecomeDeclarationsOfTheText)
{
    struct Case
    {
        bool convert;
        const wchar_t* declarations;
        const wchar_t* html;
    } cases[] = {
        {true, L"text-align center; clear left; color red (not from HTML); ",
         L"<p style=\"text-align: center; clear: left; color: red;\">ab</p>"},
        {false, L"color red (not from HTML); ", L"<p style=\"color: red;\">ab</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convert);
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"p", L"ab"));
        paragraph->GetTag().SetAttributeText(L"align", L"center");
        paragraph->GetTag().SetAttributeText(L"clear", L"left");
        paragraph->GetTag().SetAttributeText(L"style", L"color: red");
        CQZ_ParserMessages parser;
        // The switch has to be set before ImportAttributes, which reads it. When it is on, align
        // and clear become declarations marked as coming from HTML. When it is off, they appear
        // neither among the declarations nor in the exported tag. The style attribute is taken in
        // both ways.
        parser.mConvertPresentationalAttributes = c.convert;
        paragraph->ImportAttributes(parser);
        EXPECT_EQ(DeclarationsOf(*paragraph), CQZ_String(c.declarations));
        EXPECT_EQ(Export(*paragraph), CQZ_String(c.html));
    }
}

TEST_F(ParagraphExportTest, EmptyParagraphWritesANonBreakingSpace)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L""));
    CQZ_HTMLTag* tag = new CQZ_HTMLTag(L"p");
    tag->SetAttributeText(L"class", L"Normal");
    paragraph->SetTag(tag);
    // An empty paragraph with a tag gets a non-breaking space as its content.
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<p class=Normal>&nbsp;</p>"));
    std::unique_ptr<CQZ_Content_S_Paragraph> bare(QZ_TestParagraph(L"a<b"));
    // Without a tag the text stands alone, still with its special characters escaped.
    EXPECT_EQ(Export(*bare), CQZ_String(L"a&lt;b"));
}

TEST_F(ParagraphExportTest, PositionsWriteTheirCodes)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* html;
    };
    // Of two spaces the first stays plain and the second becomes a code, since HTML would fold
    // them into one. A stored 13 gives a br and code 2 a wbr, each with a line break after it.
    // 00E9 has a named entity here; 20AC is written as decimal 8364.
    const Case cases[] = {
        {L"a  b", L"<p>a &#32;b</p>"},
        {L"a\tb", L"<p>a&#9;b</p>"},
        {L"a\rb", L"<p>a<br>\nb</p>"},
        {L"a\x0002" L"b", L"<p>a<wbr>\nb</p>"},
        {L"\x00E9\x20AC", L"<p>&eacute;&#8364;</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.html));
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"p", c.text));
        EXPECT_EQ(Export(*paragraph), CQZ_String(c.html));
    }
}

TEST_F(ParagraphExportTest, TabInAPreBlockIsATab)
{
    std::unique_ptr<CQZ_Content_S_Block> pre(QZ_TestBlock(10, {Tagged(L"p", L"a\tb")}));
    CQZ_Content* paragraph = pre->GetChildAt(0);
    // Just the paragraph is exported, so it has to find the enclosing block through its parent to
    // know that the tab may stay as it is.
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<p>a\tb</p>"));
}

TEST_F(ParagraphExportTest, ACodeOneArrivingAsTextIsNoElement)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"p", L"a"));
    // Both ways in are covered, appending and inserting. The insert at 0 moves "a" to 1 and the
    // appended code to 2; each is stored as 0xFFFD, which exports as decimal 65533.
    paragraph->AppendCharacter(1);
    paragraph->InsertChar(0, 1, false);
    EXPECT_EQ(paragraph->GetCharAt(0), 0xFFFD);
    EXPECT_EQ(paragraph->GetCharAt(2), 0xFFFD);
    EXPECT_EQ(paragraph->GetElementCount(), 0);
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<p>&#65533;a&#65533;</p>"));
}

TEST_F(ParagraphExportTest, HeadingConversionWritesTheLevelName)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"h2", L"T"));
    paragraph->GetTag().SetAttributeText(L"id", L"x");
    // The converted heading has an upper-case name although upper-case tags are off; the attribute
    // is written the same either way.
    mContext.SetFlag(CQZ_ExportContext::kHeadingConversion, true);
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<H2 id=x>T</H2>"));
    mContext.SetFlag(CQZ_ExportContext::kHeadingConversion, false);
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<h2 id=x>T</h2>"));
}

TEST_F(ParagraphExportTest, PlaceholdersWriteOneXPerCharacter)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(Tagged(L"p", L"a b"));
    // The space counts as a character too, so "a b" gives three. The letter follows the case
    // chosen for tags.
    mContext.SetFlag(CQZ_ExportContext::kPlaceholders, true);
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<p>xxx</p>"));
    mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
    EXPECT_EQ(Export(*paragraph), CQZ_String(L"<P>XXX</P>"));
}

TEST_F(ParagraphExportTest, SelectionWritesItsPartWithRunsOpenAndClosed)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {Tagged(L"p", L"abcdef")}));
    CQZ_Content_S_Paragraph* paragraph = static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0));
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeBold, 0, 4));
    CQZ_ContentRange range;
    // The end is exclusive, so 2 to 5 takes "cde". Bold 0-4 began before the selection and must be
    // opened again in front of "c", then closed after "d".
    range.Set(QZ_TestPath({0, 0, 2}), QZ_TestPath({0, 0, 5}));
    CQZ_ContentSelection selection(range);
    mContext.SetSelection(&selection);
    mContext.SetFlag(CQZ_ExportContext::kSelectionExport, true);
    mContext.ClearText();
    paragraph->ExportSelected(mContext);
    EXPECT_EQ(mContext.GetText(), CQZ_String(L"<p><b>cd</b>e</p>"));
}

TEST_F(ParagraphExportTest, WholeParagraphCopyEndsWithAnEmptyParagraphOfItsClass)
{
    CQZ_Content_S_Paragraph* paragraph = Tagged(L"p", L"a");
    paragraph->GetTag().SetAttributeText(L"class", L"x\"y");
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {paragraph}));
    CQZ_ContentRange range;
    // Two-step paths name children of the body and not positions in the text: from paragraph 0 up
    // to 1, which is the whole paragraph.
    range.Set(QZ_TestPath({0, 0}), QZ_TestPath({0, 1}));
    CQZ_ContentSelection selection(range);
    mContext.SetSelection(&selection);
    mContext.SetFlag(CQZ_ExportContext::kSelectionExport, true);
    mContext.SetFlag(CQZ_ExportContext::kWholeParagraphCopy, true);
    mContext.ClearText();
    paragraph->ExportSelected(mContext);
    // The quote in the class is escaped and the value put in quotes, where a simple value such as
    // Normal goes without. The closing empty paragraph needs the same treatment, as it repeats the
    // class.
    EXPECT_EQ(mContext.GetText(), CQZ_String(L"<p class=\"x&quot;y\">a</p>\n<p class=\"x&quot;y\"></p>"));
}

TEST(ParagraphTextExportTest, PlainTextReplacesElementsAndBreaks)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"a\rb"));
    paragraph->AppendElement(QZ_CreateContent(kTypeHTab));
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_TextWriter writer;
    writer.SetStream(&stream);
    paragraph->ExportText(writer);
    // Writing leaves the stream at its end, so it has to go back to the start before it is read.
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    EXPECT_EQ(text, CQZ_String(L"a\r\nb \r\n\r\n")) << "double spacing leaves an empty line after the paragraph";
}

TEST(ParagraphTextExportTest, SelectedTextEndsItsLineOnlyPastTheParagraph)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {QZ_TestParagraph(L"abcd"), QZ_TestParagraph(L"ef")}));
    struct Case
    {
        std::initializer_list<int32_t> start;
        std::initializer_list<int32_t> end;
        const wchar_t* text;
    };
    // The first range ends inside the paragraph and gets no line end. The second runs into the
    // next paragraph, so "cd" ends its line, but "e" is not written, as one paragraph is exported.
    // The third is empty at the paragraph end and gives nothing.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 3}, L"bc"},
        {{0, 0, 2}, {0, 1, 1}, L"cd\r\n"},
        {{0, 0, 4}, {0, 0, 4}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_ContentRange range;
        range.Set(QZ_TestPath(c.start), QZ_TestPath(c.end));
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_TextWriter writer;
        writer.SetStream(&stream);
        // With double spacing on, the second case would get an empty line as well.
        writer.SetDoubleSpacing(false);
        writer.SetRange(&range);
        body->GetChildAt(0)->ExportSelectedText(writer);
        stream.Rewind();
        CQZ_String text;
        stream.ReadAll(text);
        EXPECT_EQ(text, CQZ_String(c.text));
    }
}

namespace {

// The function deletes the paragraphs it is given, so callers must not use them afterwards. All of
// them go through one context, which is how margins and the paragraph separator carry over from
// one to the next.
std::string ICFBytes(CQZ_ICFExportContext& context, std::initializer_list<CQZ_Content_S_Paragraph*> paragraphs)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    context.OpenWriter(stream);
    for (CQZ_Content_S_Paragraph* paragraph : paragraphs) {
        paragraph->ExportICF(*context.GetWriter());
        delete paragraph;
    }
    return QZ_TestICFText(stream);
}

} // namespace

TEST(ParagraphICFExportTest, ParagraphsWriteMarginsTextAndRuns)
{
    CQZ_ICFExportContext context(nullptr);
    CQZ_Content_S_Paragraph* first = QZ_TestParagraph(L"a\tb");
    first->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeBold, 0, 1));
    // {HNL} stands between paragraphs and not after the last one. Margins are written for each
    // paragraph even when they repeat. The bold run becomes {BBT} and {EBT} around "a", and 20AC
    // is followed by a plain "?".
    EXPECT_EQ(ICFBytes(context, {first, QZ_TestParagraph(L"\x00E9\x20AC")}),
              "{RSM7|53|7|53|1400|10600|}{ERJ}{BBT}a{EBT}{TAB}b"
              "{HNL}{RSM7|53|7|53|1400|10600|}{ERJ}{XCS819|e9|}{UCSe9|}{XCS9998|20ac|}?");
}

TEST(ParagraphICFExportTest, MarginsSetForTheNextParagraphBecomeCurrent)
{
    CQZ_ICFExportContext context(nullptr);
    context.SetNextLeftMargin(36);
    context.SetNextRightMargin(20);
    const std::string bytes = ICFBytes(context, {QZ_TestParagraph(L"x"), QZ_TestParagraph(L"y")});
    // The first paragraph uses the margins set above: 36 moves 1400 up by 720 and 20 moves 10600
    // down by 400, twenty units to the point. The second record starts from 10 and 51, where the
    // first ended, and returns to 7 and 53.
    EXPECT_EQ(bytes, "{RSM7|53|10|51|2120|10200|}{ERJ}x{HNL}{RSM10|51|7|53|1400|10600|}{ERJ}y");
    // The margins set for the next paragraph serve once, so after the second one the left margin
    // is 0 again.
    EXPECT_EQ(context.GetLeftMargin(), 0);
    EXPECT_TRUE(context.IsParagraphWritten());
}

TEST(ParagraphICFExportTest, LongTextBreaksAtTheAvailableWidth)
{
    CQZ_ICFExportContext context(nullptr);
    context.SetRightEdge(100); // 30 points; the paragraph end counts as a position too
    const std::string bytes = ICFBytes(context, {QZ_TestParagraph(L"abcdefg")});
    // Comparing starts behind "{ERJ}", whose length is 5, to leave the margins out. The first line
    // holds four letters. "efg" and the paragraph end do not fit together on the second, so
    // another break follows the "g".
    EXPECT_EQ(bytes.substr(bytes.find("{ERJ}") + 5), "abcd{SNL1|}efg{SNL1|}");
}
