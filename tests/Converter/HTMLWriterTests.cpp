// The converter's HTML writer: call sequences and their exact texts, classes, copies and the stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "ICF_ConverterException.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterMemoryStream.h"
#include "TestSupport.h"

namespace {

std::wstring TextOf(const CQZ_ConverterMemoryStream& stream);

// A writer over its own stream whose text the tests read back.
struct SWriterFixture
{
    // The stream is declared before the writer because members are built in that order and the
    // writer takes the stream's address. Destruction runs the other way, so the writer goes first.
    CQZ_ConverterMemoryStream mStream{kQZ_Text16Bit};
    CQZ_ConverterHTMLWriter mWriter{&mStream};
};

// The stream's UTF-16 text, through the byte copy the stream makes into an output file.
std::wstring TextOf(const CQZ_ConverterMemoryStream& stream)
{
    CQZ_TestTempFolder folder;
    const std::wstring path = folder.PathOf(L"stream.txt");
    {
        // The inner block destroys the output file before the path is opened again, so the reading
        // below sees a finished file.
        CQZ_ConverterOutputFile file(path.c_str(), kQZ_Text16Bit);
        stream.CopyTo(file);
    }
    // Binary mode keeps the run-time library from translating line ends, which would upset the
    // pairing of bytes.
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    std::wstring text;
    int low = 0;
    while ((low = std::fgetc(file)) != EOF) {
        const int high = std::fgetc(file);
        // The low byte comes first: the bytes 2D 4E become the unit 0x4E2D.
        text += static_cast<wchar_t>(low | (high << 8));
    }
    std::fclose(file);
    // The file stores line ends as CR LF; the stream holds LF alone.
    std::wstring lines;
    // Every CR is dropped, not just those before an LF, so these tests cannot notice a CR that the
    // writer itself put into the stream.
    for (wchar_t c : text) {
        if (c != L'\r')
            lines += c;
    }
    return lines;
}

// Runs the calls inside an open body and returns all that was written. Elements still open at that
// point stay open, so the expected texts may stop in the middle of a tag or an element.
std::wstring RunCalls(const std::function<void(CQZ_ConverterHTMLWriter&)>& calls)
{
    SWriterFixture fixture;
    fixture.mWriter.OpenBlock(L"body");
    calls(fixture.mWriter);
    return TextOf(fixture.mStream);
}

// There is no closing bracket here because the writer leaves a start tag open for further
// attributes until something else is written. That is why kParagraph begins with the bracket that
// ends the body tag.
const std::wstring kBodyStart = L"\n<!--  Here comes the HTML Body  -->\n<body";
const std::wstring kParagraph = L">\n    \n    <!--  New Paragraph  -->\n    <p";

CQZ_ConverterStyleSet SetOf(const wchar_t* name, const wchar_t* value)
{
    CQZ_ConverterStyleSet set;
    set.Add(name, value);
    return set;
}

} // namespace

TEST(HTMLWriterTests, CallSequencesWriteTheirExactTexts)
{
    struct SCase
    {
        const char* mName;
        std::function<void(CQZ_ConverterHTMLWriter&)> mCalls;
        std::wstring mText;
    };
    // Each row is a full transcript, spaces and line feeds included. A change to the writer's
    // indentation or to its block comments therefore shows up in nearly every row.
    const SCase cases[] = {
        {"text opens a paragraph and a span, escaped",
         [](CQZ_ConverterHTMLWriter& w) { w.WriteText(L"a<b&c>"); },
         kBodyStart + kParagraph + L"><span>a&lt;b&amp;c&gt;"},
        {"two runs with unchanged properties share one span",
         [](CQZ_ConverterHTMLWriter& w) { w.WriteText(L"a"); w.WriteText(L"b"); },
         kBodyStart + kParagraph + L"><span>ab"},
        {"a run property change opens a new span",
         [](CQZ_ConverterHTMLWriter& w) {
             w.WriteText(L"a");
             // Setting the property writes nothing by itself. The next WriteText finds that the
             // open span no longer matches, closes it and opens one with the new style.
             w.SetProperty(kQZ_RunProperty, L"font-weight", L"bold");
             w.WriteText(L"b");
         },
         kBodyStart + kParagraph + L"><span>a</span><span style=\"font-weight: bold ; \">b"},
        {"removing the only run property leaves one plain span for what follows",
         [](CQZ_ConverterHTMLWriter& w) {
             w.SetProperty(kQZ_RunProperty, L"font-weight", L"bold");
             w.WriteText(L"a");
             // With no run property left, the next text still gets a span, only without a style.
             // The third WriteText finds nothing changed and goes on in that same span.
             w.RemoveProperty(L"font-weight");
             w.WriteText(L"b");
             w.WriteText(L"c");
         },
         kBodyStart + kParagraph + L"><span style=\"font-weight: bold ; \">a</span><span>bc"},
        {"closing a paragraph with its span ends with two line feeds",
         [](CQZ_ConverterHTMLWriter& w) { w.WriteText(L"a"); w.CloseElement(L"p"); },
         kBodyStart + kParagraph + L"><span>a</span></p>\n    \n    "},
        {"a line feed inside a start tag is dropped",
         [](CQZ_ConverterHTMLWriter& w) { w.OpenBlock(L"div"); w.WriteAttribute(L"a\nb"); },
         kBodyStart + L">\n    \n    <!--  Division  -->\n    <div ab"},
        {"no line feed inside a paragraph: the next comment follows its end",
         [](CQZ_ConverterHTMLWriter& w) {
             w.WriteText(L"a");
             // The call adds nothing to the output: the row with the paragraph properties has the
             // same three line feeds between its paragraphs without calling NewLine.
             w.NewLine();
             w.OpenParagraph();
         },
         kBodyStart + kParagraph + L"><span>a</span></p>\n    \n    \n    <!--  New Paragraph  -->\n    <p"},
        {"paragraph and next-paragraph properties; the next set lasts one paragraph",
         [](CQZ_ConverterHTMLWriter& w) {
             w.SetProperty(kQZ_ParagraphProperty, L"text-align", L"center");
             // The first OpenParagraph uses up this set, so the first paragraph has both
             // properties and the second only text-align. The first paragraph is closed by opening
             // the second, with no explicit CloseElement.
             w.SetProperty(kQZ_NextParagraphProperty, L"begin", L"page");
             w.OpenParagraph();
             w.OpenParagraph();
         },
         kBodyStart + kParagraph + L" style=\"text-align: center ; begin: page ; \"></p>\n    \n    \n    <!--  New Paragraph  -->"
                               L"\n    <p style=\"text-align: center ; \""},
        {"an element that is not open is not closed",
         [](CQZ_ConverterHTMLWriter& w) { w.CloseElement(L"table"); },
         kBodyStart},
        {"a skipped character writes nothing, the next its reference",
         [](CQZ_ConverterHTMLWriter& w) {
             w.SkipNextCharacter();
             w.WriteCharacter(0x2014);
             // The skip flag was spent on 0x2014, so this character is written. Only its low 16
             // bits count: 0x12345 becomes 0x2345, which is 9029 in decimal.
             w.WriteCharacter(0x12345);
         },
         kBodyStart + kParagraph + L"><span>&#9029;"},
        {"the skip flag drops the first character of escaped text",
         [](CQZ_ConverterHTMLWriter& w) { w.SkipNextCharacter(); w.WriteText(L"xyz"); },
         kBodyStart + kParagraph + L"><span>yz"},
        {"units beyond a byte are written as references",
         [](CQZ_ConverterHTMLWriter& w) { w.WriteText(L"\u00e9\u4e2d"); },
         kBodyStart + kParagraph + L"><span>\u00e9&#20013;"},
        {"an empty element leaves the stack when its start tag ends",
         [](CQZ_ConverterHTMLWriter& w) {
             w.OpenEmpty(L"br");
             // Writing ends the start tag of br, and with that br is off the stack. The x
             // therefore lands in the body, and no end tag follows.
             w.WriteRaw(L"x");
         },
         kBodyStart + L">\n    \n    <br>\n    x"},
        {"a footnote anchor starts the next paragraph",
         [](CQZ_ConverterHTMLWriter& w) {
             // The anchor is held back until a paragraph opens. Here WriteText opens it, so the
             // anchor comes inside the paragraph but ahead of the text's span.
             w.SetFootnoteAnchor(L"1");
             w.WriteText(L"note");
         },
         kBodyStart + kParagraph + L"><a name=_foot1>1</a><span>note"},
        {"an anchor name with other characters is quoted",
         [](CQZ_ConverterHTMLWriter& w) {
             // Inside the attribute the quotes become references, while in the visible anchor text
             // they stay as they are.
             w.SetFootnoteAnchor(L"a \"b\"");
             w.OpenParagraph();
         },
         kBodyStart + kParagraph + L"><a name=\"_foota &quot;b&quot;\">a \"b\"</a>"},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.mName);
        EXPECT_EQ(RunCalls(row.mCalls), row.mText);
    }
}

TEST(HTMLWriterTests, ClassesOpenTheirElementsAndRules)
{
    // Two writers stand for the two places a class shows up: the rule goes to the head's stream
    // and the elements to the body's.
    SWriterFixture head;
    head.mWriter.OpenBlock(L"style");
    SWriterFixture body;
    CQZ_ConverterHTMLWriter& w = body.mWriter;
    w.OpenBlock(L"body");
    w.DefineStyleClass(3, L"Body Text", kQZ_ParagraphStyle, SetOf(L"color", L"red"));
    // A paragraph class with this name opens an h2 element without a class attribute, and the name
    // becomes the comment in front of it. Body Text, by contrast, opens a plain paragraph with a
    // class, its space written as the escape \0020.
    w.DefineStyleClass(4, L"Heading 2", kQZ_ParagraphStyle, SetOf(L"font-size", L"18pt"));
    w.DefineStyleClass(5, L"Emphasis", kQZ_CharacterStyle, SetOf(L"font-style", L"italic"));
    // The class is looked up in the body's writer, but its rule is written through the writer
    // passed in. Only class 3 gets a rule here, so the head's text must not mention the other two.
    w.WriteStyleClassRule(3, head.mWriter);
    w.ApplyStyleClass(3);
    w.ApplyStyleClass(5);
    w.WriteText(L"a");
    // Applying a paragraph class does not touch the paragraph already open. It takes effect at the
    // next OpenParagraph, which is why "a" stays in Body Text and "b" goes to the heading.
    w.ApplyStyleClass(4);
    // Without this call the span for "b" would still be due the Emphasis class.
    w.EndStyleClass(5);
    w.OpenParagraph();
    w.WriteText(L"b");

    EXPECT_EQ(TextOf(head.mStream),
              L"\n<!--  Style Definitions Are Here  -->\n<style>\n    p.Body\\0020Text {\n        color: red ; \n        \n    }\n    ");
    EXPECT_EQ(TextOf(body.mStream),
              kBodyStart + L">\n    \n    <!--  New Paragraph  -->\n    <p class=Body\\0020Text><span class=Emphasis>a</span></p>\n    \n    "
                           L"\n    <!--  Heading 2  -->\n    <h2>\n        <span>b");
}

TEST(HTMLWriterTests, PropertiesThatAClassGivesAreLeftToTheClass)
{
    SWriterFixture fixture;
    CQZ_ConverterHTMLWriter& w = fixture.mWriter;
    CQZ_ConverterStyleSet bold = SetOf(L"font-weight", L"bold");
    bold.Add(L"text-decoration", L"underline");
    w.DefineStyleClass(7, L"Strong", kQZ_CharacterStyle, bold);
    w.DefineStyleClass(8, L"Loud", kQZ_ParagraphStyle, SetOf(L"color", L"red"));
    w.DefineStyleClass(9, L"Calm", kQZ_CharacterStyle, SetOf(L"color", L"blue"));

    // Applying strips what the class defines from all three sets.
    w.SetProperty(kQZ_ParagraphProperty, L"font-weight", L"bold");
    w.SetProperty(kQZ_NextParagraphProperty, L"text-decoration", L"underline");
    // The class defines underline only, so line-through must survive the stripping: what is
    // removed is matched by name and value, not by name alone.
    w.SetProperty(kQZ_NextParagraphProperty, L"text-decoration", L"line-through");
    w.SetProperty(kQZ_RunProperty, L"font-weight", L"bold");
    w.ApplyStyleClass(7);
    CQZ_ConverterStyleSet merged;
    w.MergeProperties(merged);
    EXPECT_FALSE(merged.Has(L"font-weight"));
    EXPECT_FALSE(merged.HasValue(L"text-decoration", L"underline"));
    EXPECT_TRUE(merged.HasValue(L"text-decoration", L"line-through"));

    // Rule one: the character class gives the value.
    w.SetProperty(kQZ_RunProperty, L"font-weight", L"bold");
    // Rule two: the paragraph class gives it and the character class does not give the property.
    w.ApplyStyleClass(8);
    // Class 8 gives this red to the whole paragraph and class 7 says nothing about color, so the
    // run does not need to repeat it.
    w.SetProperty(kQZ_RunProperty, L"color", L"red");
    w.MergeProperties(merged);
    EXPECT_FALSE(merged.Has(L"font-weight"));
    EXPECT_FALSE(merged.Has(L"color"));

    // ... but when the character class gives the property another value, the run needs its own.
    w.ApplyStyleClass(9);
    // Class 9 would turn the run blue inside the red paragraph. The paragraph's red no longer
    // reaches the text, so the run's own red has to be kept.
    w.SetProperty(kQZ_RunProperty, L"color", L"red");
    w.MergeProperties(merged);
    EXPECT_TRUE(merged.HasValue(L"color", L"red"));
}

TEST(HTMLWriterTests, CopiesShareTheClassesAndNeverDeleteThem)
{
    SWriterFixture fixture;
    fixture.mWriter.DefineStyleClass(2, L"Quote", kQZ_ParagraphStyle, SetOf(L"color", L"red"));
    // The address is kept to show later that the copy finds the same object and not an equal one.
    const CQZ_ConverterStyleClass* quote = fixture.mWriter.FindStyleClass(2);
    {
        CQZ_ConverterHTMLWriter copy(fixture.mWriter);
        EXPECT_EQ(copy.FindStyleClass(2), quote);
        // Defined through the copy, yet expected in the original after the copy is gone: the
        // writers share one set of classes, so a definition in either is seen by both.
        copy.DefineStyleClass(6, L"Note", kQZ_CharacterStyle, SetOf(L"color", L"blue"));
    }
    // Stops the test if the class has been replaced or removed, because the next line reads
    // through the saved pointer.
    ASSERT_EQ(fixture.mWriter.FindStyleClass(2), quote);
    EXPECT_EQ(quote->GetClassName(), CQZ_String(L"Quote"));
    ASSERT_NE(fixture.mWriter.FindStyleClass(6), nullptr);
    // A class in force outlives a later definition under its number.
    fixture.mWriter.ApplyStyleClass(2);
    // The number now belongs to another class, but the paragraph opened below must still carry
    // Quote, the class that was applied before the redefinition.
    fixture.mWriter.DefineStyleClass(2, L"Other", kQZ_ParagraphStyle, CQZ_ConverterStyleSet());
    fixture.mWriter.OpenBlock(L"body");
    fixture.mWriter.OpenParagraph();
    EXPECT_NE(TextOf(fixture.mStream).find(L"class=Quote"), std::wstring::npos);
}

TEST(HTMLWriterTests, AnEmptyStackRaisesItsMessages)
{
    SWriterFixture fixture;
    try {
        // No element has been opened, so there is no top element to examine. Other tests open the
        // body first for this reason.
        fixture.mWriter.WriteRaw(L"x");
        FAIL() << "no exception";
    } catch (const CICF_ConverterException& failure) {
        EXPECT_EQ(failure.GetMessage(), CQZ_String(L"Internal error: Stack underflow when examining top"));
    }
    CQZ_ConverterElementStack stack;
    CQZ_String name(L"span");
    int32_t level = 0;
    try {
        // The message takes in the name passed by the caller, here span, so name must be set
        // before the call.
        stack.Pop(level, name);
        FAIL() << "no exception";
    } catch (const CICF_ConverterException& failure) {
        EXPECT_EQ(failure.GetMessage(), CQZ_String(L"Internal error: Stack underflow when popping span"));
    }
}

TEST(HTMLWriterTests, TwelveBlockElementsHaveComments)
{
    // Adding or removing a block comment changes this count and needs a matching change here.
    EXPECT_EQ(QZ_ConverterBlockCommentCount(), 12);
}
