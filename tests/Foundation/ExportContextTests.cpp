// Tests of the export context: line ends, indentation, wrapping, escapes, quoting, banners, markers
// and the C-source form.
#include <gtest/gtest.h>

#include <string>

#include "QZ_ExportContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

std::wstring Repeated(wchar_t c, int count)
{
    return std::wstring(static_cast<size_t>(count), c);
}

// Turns the collected text into a std::wstring, so that it can be compared with sums of literals
// and repeated characters.
std::wstring TextOf(const CQZ_TestExportContext& context)
{
    return context.GetText().GetText();
}

} // namespace

// The other tests build on these starting values: width 70 decides where lines break, and the CRLF
// flag gives the \r\n in their expected texts.
TEST(ExportContext, StartsWithWidth70CRLFAndColumnSpecificationsAndNoHooks)
{
    CQZ_TestExportContext context;
    EXPECT_EQ(70, context.GetLineWidth());
    EXPECT_EQ(0, context.GetColumn());
    EXPECT_EQ(0, context.GetIndentLevel());
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kCRLF));
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kColumnSpecifications));
    EXPECT_FALSE(context.HasFlag(CQZ_ExportContext::kSaving));
    EXPECT_FALSE(context.IsPlainMarkup());
    EXPECT_EQ(nullptr, context.GetStream());
    EXPECT_EQ(nullptr, context.GetAttributeFilter());
    EXPECT_EQ(nullptr, context.GetElementHook());
    EXPECT_EQ(CQZ_ExportContext::kOutputText, context.GetOutputMode());
    EXPECT_TRUE(context.GetBaseURL().GetText().IsEmpty());
}

TEST(ExportContext, DoctypeLine)
{
    CQZ_TestExportContext context;
    context.WriteDoctype();
    EXPECT_EQ(TextOf(context), L"<!doctype HTML public \"-//W3O//DTD W3 HTML 3.0//EN\">\r\n");
    // The line end is counted, and it sets the column back to 0.
    EXPECT_EQ(1, context.GetLineCount());
    EXPECT_EQ(0, context.GetColumn());
}

TEST(ExportContext, NewLineEndsTheLineAndIndentsWithOneTabPerLevel)
{
    CQZ_TestExportContext context;
    // Set by hand so that the check below can see NewLine clear it.
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    context.Write(L"<ul>");
    context.SetIndentLevel(2);
    // Writes the line end first and then the tabs for the new line, so a changed level shows only
    // from the next line on. A tab counts as one column: two tabs and the four characters of <li>
    // give column 6.
    context.NewLine();
    context.Write(L"<li>");
    EXPECT_EQ(TextOf(context), L"<ul>\r\n\t\t<li>");
    EXPECT_FALSE(context.HasFlag(CQZ_ExportContext::kLineStarted));
    EXPECT_EQ(6, context.GetColumn());

    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetIndentLevel(0);
    context.NewLine();
    EXPECT_EQ(TextOf(context), L"<ul>\r\n\t\t<li>\n");
    EXPECT_EQ(2, context.GetLineCount());

    // Gives level and column values other than 0, so that the reset has something to clear; the
    // line count is already 2.
    context.SetIndentLevel(3);
    context.Write(L"x");
    context.ResetCounters();
    EXPECT_EQ(0, context.GetIndentLevel());
    EXPECT_EQ(0, context.GetColumn());
    EXPECT_EQ(0, context.GetLineCount());
}

TEST(ExportContext, SpaceOrBreakStartsANewIndentedLineOnceTheColumnReachesTheWidth)
{
    CQZ_TestExportContext context;
    context.SetIndentLevel(1);
    // At column 69 the width of 70 is not reached yet, so the first call writes a space and moves
    // to 70. The second call finds the width reached and breaks the line instead, and the space
    // already written stays at the end of the old line. The new line starts with one tab, so "b"
    // ends at column 2.
    context.Write(Repeated(L'a', 69).c_str());
    context.WriteSpaceOrBreak();
    EXPECT_EQ(TextOf(context), Repeated(L'a', 69) + L" ");
    EXPECT_EQ(70, context.GetColumn());
    context.WriteSpaceOrBreak();
    context.Write(L"b");
    EXPECT_EQ(TextOf(context), Repeated(L'a', 69) + L" \r\n\tb");
    EXPECT_EQ(2, context.GetColumn());

    CQZ_TestExportContext unwrapped;
    // Width 0 turns wrapping off: even at column 200 a space is written.
    unwrapped.SetLineWidth(0);
    unwrapped.Write(Repeated(L'a', 200).c_str());
    unwrapped.WriteSpaceOrBreak();
    EXPECT_EQ(TextOf(unwrapped), Repeated(L'a', 200) + L" ");
}

TEST(ExportContext, BannersFillWithEqualSignsToColumn68)
{
    CQZ_TestExportContext context;
    context.WriteBannerLine();
    // The opening mark takes 4 columns and the fill 64, which makes 68; the closing mark comes
    // after that, for 71 in all.
    const std::wstring line = L"<!--" + Repeated(L'=', 64) + L"-->";
    EXPECT_EQ(71u, line.size());
    EXPECT_EQ(TextOf(context), line + L"\r\n");

    // Clearing the text is enough between the banners, because each of them ends its line and so
    // leaves the column at 0.
    context.ClearText();
    context.WriteSectionBanner(L"Footnotes");
    // A title shortens the fill: 4 + 9 + 55 = 68.
    EXPECT_EQ(TextOf(context), L"<!--Footnotes" + Repeated(L'=', 55) + L"-->\r\n");

    context.ClearText();
    context.WriteBodyBanner();
    // The body and frame set banners add an empty line after themselves, which the section banner
    // does not.
    EXPECT_EQ(TextOf(context), L"<!--Body" + Repeated(L'=', 60) + L"-->\r\n\r\n");

    context.ClearText();
    context.WriteFrameSetsBanner();
    EXPECT_EQ(TextOf(context), L"<!--Frame Sets" + Repeated(L'=', 54) + L"-->\r\n\r\n");
}

TEST(ExportContext, IndentedBannersStartFromTheirColumnAndKeepTheIndentation)
{
    CQZ_TestExportContext context;
    context.SetIndentLevel(2);
    context.NewLine();
    // The two tabs count too: 2 + 4 + 7 + 55 = 68. Both line ends after the banner are followed by
    // the tabs, so the empty line is indented and the next text starts at the right level.
    context.WriteChapterBanner();
    EXPECT_EQ(TextOf(context), L"\r\n\t\t<!--Chapter" + Repeated(L'=', 55) + L"-->\r\n\t\t\r\n\t\t");

    CQZ_TestExportContext late;
    // Column 80 is already past 68, so the fill is left out and not counted as a negative number.
    late.Write(Repeated(L'x', 80).c_str());
    late.WriteSectionBanner(L"Banner");
    EXPECT_EQ(TextOf(late), Repeated(L'x', 80) + L"<!--Banner-->\r\n");
}

TEST(ExportContext, CSSBannersAndMarkers)
{
    CQZ_TestExportContext context;
    context.WriteCSSRule();
    context.WriteCSSBanner(L"Normal");
    // The same rule with the shorter CSS marks: 2 + 66 = 68, and 2 + 6 + 60 = 68.
    EXPECT_EQ(TextOf(context), L"/*" + Repeated(L'=', 66) + L"*/\r\n/*Normal" + Repeated(L'=', 60) + L"*/\r\n");

    context.ClearText();
    context.WriteBeginMarker();
    context.WriteEndMarker();
    context.WriteCSSBeginMarker();
    context.Write(L"h1 {}");
    context.WriteCSSEndMarker();
    context.WriteCSSCommentOpen();
    context.Write(L"save-file");
    context.WriteCSSCommentClose();
    // The spaces around "h1 {}" and "save-file" come from the CSS markers and comment marks
    // themselves; callers must not add their own.
    EXPECT_EQ(TextOf(context), L"<!--begin!drune--><!--end!drune-->/*begin!drune*/ h1 {} /*end!drune*//*drune save-file */");
}

TEST(ExportContext, CSSEscapesOfTextAndIdentifiers)
{
    struct Case
    {
        const wchar_t* mText;
        bool mInsideQuotes;
        const wchar_t* mExpected;
    };
    const Case texts[] = {
        {L"Times New Roman", false, L"Times\\0020New\\0020Roman"},
        {L"Times New Roman", true, L"Times New Roman"},
        {L"a,b", true, L"a\\002c\\0062"},
        {L"(1) 2", true, L"\\0028\\0031\\0029\\0020\\0032"},
        {L"url:x", false, L"url\\003ax"},
        {L"url:x", true, L"url:x"},
        {L"#1+2-3.4/5%", false, L"#1+2-3.4/5%"},
        {L"caf\u00e9 \u00a0", false, L"caf\u00e9\\0020\\00a0"},
        {L"\u2013\"'", true, L"\\2013\\0022\\0027"},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_TestExportContext context;
        context.WriteCSSEscaped(c.mText, c.mInsideQuotes);
        EXPECT_EQ(TextOf(context), c.mExpected);
    }

    struct IdentifierCase
    {
        const wchar_t* mText;
        const wchar_t* mExpected;
    };
    // A digit or hyphen is escaped only at the start: the hyphen inside "1st-x" stays. The
    // underscore is escaped anywhere. Escapes then run on as in text: in "1ax" the a follows an
    // escape and is a hex digit, so it is escaped as well, and the x ends the run.
    const IdentifierCase identifiers[] = {
        {L"1st-x", L"\\0031st-x"},
        {L"-x", L"\\002dx"},
        {L"Heading2", L"Heading2"},
        {L"a_b c", L"a\\005f\\0062\\0020\\0063"},
        {L"1ax", L"\\0031\\0061x"},
        {L"\u00e9t\u00e9", L"\u00e9t\u00e9"},
    };
    for (const IdentifierCase& c : identifiers) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_TestExportContext context;
        context.WriteCSSIdentifier(c.mText);
        EXPECT_EQ(TextOf(context), c.mExpected);
    }
}

TEST(ExportContext, AttributeValuesAreQuotedOnlyWhenTheyMustBe)
{
    struct Case
    {
        const wchar_t* mValue;
        bool mSingleQuotes;
        bool mCSS;
        const wchar_t* mExpected;
    };
    // A value needs quotes for a space, a tab or markup, and also when it is empty, since nothing
    // would stand after the equals sign otherwise. Only the kind of quote that encloses the value
    // is at risk inside it: the apostrophe becomes &#39; within single quotes but stays within
    // double ones. In CSS values the comma is written as a CSS escape and not as an entity.
    const Case cases[] = {
        {L"100", false, false, L"100"},
        {L"50%", false, false, L"50%"},
        {L"a b", false, false, L"\"a b\""},
        {L"a b", true, false, L"'a b'"},
        {L"x>y", false, false, L"\"x&gt;y\""},
        {L"say \"hi\"", false, false, L"\"say &quot;hi&quot;\""},
        {L"it's", true, false, L"'it&#39;s'"},
        {L"it's", false, false, L"\"it's\""},
        {L"", false, false, L"\"\""},
        {L"a\tb", false, false, L"\"a\tb\""},
        {L"Times New Roman", false, true, L"\"Times New Roman\""},
        {L"Arial", false, true, L"Arial"},
        {L"a,b", true, true, L"'a\\002c\\0062'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mValue));
        CQZ_TestExportContext context;
        context.WriteAttributeValue(c.mValue, c.mSingleQuotes, c.mCSS);
        EXPECT_EQ(TextOf(context), c.mExpected);
    }
    // Each of these must force quotes by itself, so one character is tested at a time; a line end
    // within the value does the same.
    for (const wchar_t* special : {L"!", L"$", L"(", L")", L"/", L":", L";", L"=", L"?", L"@", L"[", L"\\",
                                   L"]", L"^", L"{", L"|", L"}", L"a\r\nb"})
        EXPECT_TRUE(CQZ_ExportContext::NeedsQuotes(special)) << QZ_TestNarrow(special);
    for (const wchar_t* plain : {L"100", L"#FF0000", L"a-b_c.d", L"\u00e9", L"*"})
        EXPECT_FALSE(CQZ_ExportContext::NeedsQuotes(plain)) << QZ_TestNarrow(plain);
}

TEST(ExportContext, EscapedAndQuotedTextGoThroughTheEntityTable)
{
    CQZ_TestExportContext context;
    context.WriteEscaped(L"a<b & \u00e9");
    context.Write(L" ");
    context.WriteQuoted(L"\"x\"");
    context.Write(L" ");
    context.WriteEscapedText("caf\xe9");
    EXPECT_EQ(TextOf(context), L"a&lt;b &amp; &eacute; \"&quot;x&quot;\" caf&eacute;");
    // No line end was written, so the column equals the length of the text. An entity therefore
    // counts with all its characters, &eacute; as 8 and not as 1.
    EXPECT_EQ(context.GetText().GetLength(), context.GetColumn());

    CQZ_TestExportContext plain;
    plain.SetPlainMarkup(true);
    plain.WriteEscaped(L"a/b*c");
    EXPECT_EQ(TextOf(plain), L"a&#47;b&#42;c");
}

TEST(ExportContext, TagAndPropertyNamesFollowTheirCaseFlags)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    context.WriteTagName(L"table");
    context.Write(L" ");
    // The colon after a property name is written by WritePropertyName itself, so callers add only
    // the value.
    context.WritePropertyName(L"Color");
    context.Write(L" red;");
    EXPECT_EQ(TextOf(context), L"TABLE color: red;");

    context.ClearText();
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    // With both flags off a name keeps its given spelling; it is not forced to the opposite case.
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, false);
    context.WriteTagName(L"table");
    context.WritePropertyName(L"Color");
    context.WriteNumber(-42);
    EXPECT_EQ(TextOf(context), L"tableColor:-42");
}

TEST(ExportContext, CharactersAndRawTextCountInTheColumn)
{
    CQZ_TestExportContext context;
    context.WriteChar(L'<');
    context.WriteRaw(L"p>");
    // Null and an empty string write nothing and leave the column at 3.
    context.Write(nullptr);
    context.WriteString(CQZ_String());
    EXPECT_EQ(TextOf(context), L"<p>");
    EXPECT_EQ(3, context.GetColumn());
}

TEST(ExportContext, CSourceModeWritesEveryPieceAsAPrintStatement)
{
    CQZ_TestExportContext context;
    context.SetOutputMode(CQZ_ExportContext::kOutputCSource);
    // Quotes and backslashes are escaped for the C literal, and the percent sign is doubled
    // because the text becomes the format string of printf.
    context.Write(L"<p class=\"a\\b\">50%");
    context.SetIndentLevel(1);
    // Ends the line in the C source itself, hence the empty line, and then prints the document's
    // line end and its indentation as two statements. WriteRaw below skips the wrapping, so it can
    // place C code between them.
    context.NewLine();
    context.WriteRaw(L"/* raw */");
    EXPECT_EQ(TextOf(context), L"printf(\"<p class=\\\"a\\\\b\\\">50%%\");\r\n"
                               L"\r\n"
                               L"printf(\"\\r\\n\");\r\n"
                               L"printf(\"\\t\");\r\n"
                               L"/* raw */");

    context.ClearText();
    context.SetIndentLevel(0);
    // Without this the column left by the earlier text would shorten the fill of the banner.
    context.ResetCounters();
    context.WriteSectionBanner(L"Body");
    // The banner appears twice: first as a C comment, 3 + 4 + 61 = 68 columns before its last two
    // slashes, then as printed pieces with the HTML fill of 4 + 4 + 60 = 68. The column must start
    // again at 0 between them.
    EXPECT_EQ(TextOf(context), L"///Body" + Repeated(L'/', 61) + L"//\r\n"
                               L"printf(\"<!--\");\r\n"
                               L"printf(\"Body\");\r\n"
                               L"printf(\"" + Repeated(L'=', 60) + L"\");\r\n"
                               L"printf(\"-->\");\r\n"
                               L"\r\n"
                               L"printf(\"\\r\\n\");\r\n");

    context.ClearText();
    context.WriteCSSEscaped(L"a b", false);
    context.WriteEscaped(L"x<y");
    // CSS escapes are left out in this mode, so "a b" keeps its space, but entities are still
    // used.
    EXPECT_EQ(TextOf(context), L"printf(\"a b\");\r\nprintf(\"x&lt;y\");\r\n");

    context.ClearText();
    // In mode 3 text, characters and line ends are all dropped.
    context.SetOutputMode(3);
    context.Write(L"nothing");
    context.WriteChar(L'x');
    context.NewLine();
    EXPECT_TRUE(context.GetText().IsEmpty());
}

TEST(ExportContext, ACharacterInEitherCSourceModeIsAPrintStatementInStreamAndSink)
{
    const int32_t modes[] = {CQZ_ExportContext::kOutputCSource, CQZ_ExportContext::kOutputCSourceAlternate};
    for (int32_t mode : modes) {
        SCOPED_TRACE(mode);
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_TestExportContext context;
        context.SetStream(&stream);
        context.SetOutputMode(mode);
        context.WriteChar(L'"');
        context.WriteChar(L'x');
        const wchar_t* expected = L"printf(\"\\\"\");\r\nprintf(\"x\");\r\n";
        EXPECT_EQ(TextOf(context), expected);
        CQZ_String written;
        stream.Rewind();
        stream.ReadAll(written);
        EXPECT_EQ(std::wstring(written.GetText()), expected);
        // The column counts the two characters of the document, not the length of the statements
        // around them.
        EXPECT_EQ(2, context.GetColumn());
    }
}

TEST(ExportContext, TheConstructorTakesTheCaseAndHeadingFlagsFromTheSettings)
{
    CQZ_TestMainSettings keep;
    struct Case
    {
        bool mOn;
        const wchar_t* mExpected;
    };
    for (const Case& c : {Case{true, L"TABLE color:"}, Case{false, L"table Color:"}}) {
        SCOPED_TRACE(c.mOn);
        // The settings must be changed before the context is made, since its constructor reads
        // them.
        QZ_SetBoolSetting(L"ExportTagsInUpperCase", c.mOn);
        QZ_SetBoolSetting(L"ExportCSSPropertiesInLowerCase", c.mOn);
        QZ_SetBoolSetting(L"DoHeadingTagConversion", c.mOn);
        CQZ_TestExportContext context;
        context.WriteTagName(L"table");
        context.Write(L" ");
        context.WritePropertyName(L"Color");
        EXPECT_EQ(TextOf(context), c.mExpected);
        EXPECT_EQ(c.mOn, context.HasFlag(CQZ_ExportContext::kHeadingConversion));
    }
}

TEST(ExportContext, TheStreamAndTheSecondSinkReceiveTheSameText)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    // The collected text serves as the second sink beside the stream, which is why the two can be
    // compared at the end.
    CQZ_TestExportContext context;
    context.SetStream(&stream);
    context.Write(L"<p");
    context.WriteChar(L'>');
    // An escaped character takes another path than plain text and has to reach both sinks as well.
    context.WriteEscaped(L"\u00e9");
    context.NewLine();
    CQZ_String streamed;
    stream.ReadAll(streamed);
    EXPECT_EQ(streamed, context.GetText());
    EXPECT_EQ(streamed, L"<p>&eacute;\r\n");
}
