// Tests of the CSS parser: statements, selectors, values, directives, comments, messages and entry points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CSSParserTestSupport.h"
#include "CSSTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "RuleTestSupport.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// One row of the table below. Here success is false in just the rows whose messages name an
// unknown property or an invalid value. Slips in syntax are logged but leave it true: "P { color
// red }" reports the missing ':' and still succeeds, while "P { colour: red }" fails although its
// declaration is kept.
struct ParseCase
{
    const wchar_t* input;
    const wchar_t* sheet;
    // The whole log, compared exactly, so L"" demands that the parse says nothing. Several reports
    // stand one after another in the order they were made.
    const wchar_t* messages;
    bool success;
};

// Joins the messages it is shown into one string without separators, so that the result can be
// compared directly with the text a message stream collected.
class CollectingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { mMessages.AppendWide(text); }

    CQZ_String mMessages;
};

#define HEADER(line) L"*** CSS ERROR: At or near line " L## #line L":\n"

} // namespace

TEST(CSSParser, ReadsTheCasesIntoRulesWithTheirMessages)
{
    const ParseCase cases[] = {
        {L"P.a,\nP.b { color: red }", L"P.a, P.b { color: red; }\n", L"", true},
        // An empty declaration is skipped and the rule ends at its own "}".
        {L"DIV P{color:red;;} H1.x{margin:0}", L"DIV P { color: red; }\nH1.x { margin: 0; }\n",
         HEADER(1) L"Found an empty CSS property - Maybe a declaration ends with two ';'s?.\n\n", true},
        {L"P{:red; color: blue}", L"P { color: blue; }\n",
         HEADER(1) L"Found an empty CSS property - Maybe a declaration ends with two ';'s?.\n\n", true},
        {L"P{;}", L"P { }\n", HEADER(1) L"Found an empty CSS property - Maybe a declaration ends with two ';'s?.\n\n",
         true},
        {L"P { color red }", L"P { color: red; }\n", HEADER(1) L"The property 'color' is not followed by a ':'.\n\n",
         true},
        {L"P { colour: red }", L"P { colour: red; }\n", HEADER(1) L"*** NOTE: Unknown CSS property: colour.\n\n",
         false},
        // A name met again, in any case, finds its property again; an unknown one is reported each time.
        {L"P { Color: red; COLOR: blue; colour: red }\nQ { colour: red; color: red }",
         L"P { color: red; color: blue; colour: red; }\nQ { colour: red; color: red; }\n",
         HEADER(1) L"*** NOTE: Unknown CSS property: colour.\n\n"
             HEADER(2) L"*** NOTE: Unknown CSS property: colour.\n\n",
         false},
        {L"P { font-family: \"Times New Roman\", Arial }", L"P { font-family: Times New Roman|Arial; }\n", L"", true},
        {L"P { font-family: 'It''s' \"a 'b'\" }", L"P { font-family: It|s|a 'b'; }\n", L"", true},
        // Quotes keep commas and parentheses; an unclosed quote still ends at the declaration's ";".
        {L"P { font-family: \"a, b\", f(')') }", L"P { font-family: a, b|f()); }\n", L"", true},
        {L"P { font-family: \"a, b; color: red }", L"P { font-family: a, b; color: red; }\n", L"", true},
        {L"P { color: red ! important; margin: 0 }", L"P { color: red !important; margin: 0; }\n", L"", true},
        {L"P { color: red !urgent }", L"P { color: red; }\n", HEADER(1) L"Found invalid priority '!urgent'.\n\n", true},
        // The priority's word in any case, escapes included; a word it only begins is no priority.
        {L"P { color: red !IMPORTANT; margin: 0 !imp\\6Frtant }",
         L"P { color: red !important; margin: 0 !important; }\n", L"", true},
        {L"P { color: red !importan }", L"P { color: red; }\n", HEADER(1) L"Found invalid priority '!importan'.\n\n",
         true},
        {L"P { color: red !importantly }", L"P { color: red; }\n",
         HEADER(1) L"Found invalid priority '!importantly'.\n\n", true},
        {L"P { color: red !important \"x\" }", L"P { color: red !important; }\n",
         HEADER(1) L"A string seem to be following an 'important' priority.\nSkipping the string.\n\n", true},
        {L"@media print;\nP { color: red }", L"P { color: red; }\n",
         HEADER(1) L"Found invalid directive '@media'.\nSkipping data until next ';'.\n\n", true},
        {L"@me\\0064ia a\nb;\nP", L"P { }\n",
         HEADER(1) L"Found invalid directive '@media'.\nSkipping data until next ';'.\n\n" HEADER(3)
             L"Missing 'start of rule body': '{'.\n\n",
         true},
        {L"@import url(base.css) /*drune save-file */;", L"@import base.css save-file\n", L"", true},
        {L"@import url(\"a.css\");/*drune save-method(compute-relative) */",
         L"@import a.css compute-relative\n", L"", true},
        {L"@import \"base.css\";\nP{}", L"P { }\n",
         HEADER(1) L"Invalid URL specifier (base.css) for '@import' directive.\nSkipping data until next ';'.\n\n",
         true},
        {L"@import ;", L"",
         HEADER(1) L"URL specifier - e.g. 'url(foo)' - is missing for '@import' directive.\n"
                   L"Skipping data until next ';'.\n\n",
         true},
        {L"@import url(a.css) P{}", L"@import a.css\nP { }\n", HEADER(1) L"An '@import' does not end with a ';'.\n\n", true},
        {L"@page { size: A4 }", L"@page \"page\" { size: A4; }\n", L"", true},
        {L"@frame left { }", L"@frame \"left\" { }\n", L"", true},
        {L"@frame { margin: 0 };@template \"My One\" {color: red}", L"@frame \"body\" { margin: 0; }\n"
                                                               L"@template \"My One\" { color: red; }\n",
         L"", true},
        {L"@page", L"", HEADER(1) L"Found empty '@page' definition.\nSkipping data until next ';'.\n\n", true},
        {L"P { color: red; /*begin!drune*/ margin: 0 /*end!drune*/ }", L"P { color: red; }\n", L"", true},
        {L"P { color: red } /* not closed", L"P { color: red; }\n", L"", true},
        {L"P { background: url(a.gif) rgb(1, 2 3) f(g(h(x)), ) }",
         L"P { background: url(a.gif)|rgb(1, 2, 3)|f(g(h(x)), ); }\n",
         L"*** At or near line 1:\nInvalid value for 'background': 'f'\nExpected: <background-color>\n", false},
        // Arguments after a nested function stay after it, at every depth.
        {L"P { font-family: f(a, g(b, h(c), d), e) x }", L"P { font-family: f(a, g(b, h(c), d), e)|x; }\n", L"",
         true},
        {L"P { x-y: f(a;b) }", L"P { x-y: f(a); b):; }\n",
         HEADER(1) L"*** NOTE: Unknown CSS property: x-y.\n\n" HEADER(1)
             L"Found a ';' before end of argument list of function 'f'.\n\n" HEADER(1)
                 L"*** NOTE: Unknown CSS property: b).\n\n",
         false},
        // A based-on copy is dropped wherever its category stands and whatever came before it; a rule
        // of another category stays.
        {L"P.a { color: red; category: based-on-style-copy } P.b { CATEGORY: Based-On-Style-Copy; margin: 0 }\n"
         L"P.c { category: x } P.d { category: based-on-style-copy } P.e { margin: 0 }",
         L"P.c { category: x; }\nP.e { margin: 0; }\n", L"", true},
        {L"\nP", L"P { }\n", HEADER(2) L"Missing 'start of rule body': '{'.\n\n", true},
        {L"{ color: red }", L" { color: red; }\n", L"", true},
        {L"P#top.note:hover, .x { margin: 0 }", L"P#top.note:hover, .x { margin: 0; }\n", L"", true},
        {L"P { co\\6cor: \\72\\65\\64 }", L"P { color: red; }\n", L"", true},
        // A name or value goes on past an escape, an opening quote or a ")" outside a function after
        // its first run, and ends at a quote after one.
        {L"P\\002Ex.a\\0062c:ho\\0076er { font-fam\\0069ly: x\\0079z \"\" 'a'b q\"r\" }",
         L"P.x.abc:hover { font-family: xyz|a|b|q|r; }\n", L"", true},
        {L"P { x-y: a)b ( }", L"P { x-y: a)b; }\n",
         HEADER(1) L"*** NOTE: Unknown CSS property: x-y.\n\n" HEADER(1)
             L"Found a '}' before end of argument list of function ''.\n\n",
         false},
        {L"#i.c, .c#i, DIV#i:x { margin: 0 }", L"#i.c, .c#i, DIV#i:x { margin: 0; }\n", L"", true},
        {L"P.\u00E9t\u00E9 { font-family: caf\u00E9 }", L"P.\u00E9t\u00E9 { font-family: caf\u00E9; }\n", L"", true},
    };
    // Traces name the input and the reading, since a failure would otherwise point at the same
    // three checks whichever row it came from.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.input));
        // The expectations are written once and must hold for each way of reading the text, so a
        // difference between wide and 8-bit input shows up as a failure in one of the two.
        for (CQZ_TestCSSParser::Reading reading : CQZ_TestCSSParser::kReadings) {
            SCOPED_TRACE(reading == CQZ_TestCSSParser::Reading::kWide ? "wide" : "8-bit");
            // Parser and sheet are made anew for each reading. Rules would otherwise add up in the
            // sheet, and messages of one case could be taken for those of the next.
            CQZ_TestCSSParser parser;
            CQZ_CSSStyleSheet sheet;
            // The parse has to come first because the two checks below read what it left in the
            // sheet and in the log. These are EXPECTs, so one wrong row still shows its result,
            // dump and messages together and the loop goes on.
            EXPECT_EQ(c.success, parser.ParseSheet(c.input, sheet, reading));
            EXPECT_EQ(CQZ_String(c.sheet), QZ_TestDumpSheet(sheet));
            EXPECT_EQ(CQZ_String(c.messages), parser.GetMessages());
        }
    }
}

// Each name is looked up once and its row kept by the name's shared text: every name the table knows,
// in two spellings, and more unknown ones than the first room holds, read again after it has grown.
TEST(CSSParser, FindsEveryPropertyByNameInAnyCaseAsItsRowsGrow)
{
    std::wstring text;
    // The IDs expected for the declarations, in the order they are written into the text. The
    // three passes add equally many, so each rule owns one third of the list.
    std::vector<int32_t> ids;
    // Three rules with the same names: the first in the table's spelling, the second in capitals,
    // the third in the table's spelling again. The last one asks for names that were first seen
    // before the many others were added, so a row lost or moved by growth would give a wrong ID
    // there.
    for (int32_t pass = 0; pass < 3; ++pass) {
        text += L"P {";
        for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
            const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
            // A row that is passed over here adds neither text nor IDs, which keeps the two in
            // step.
            if (!QZ_IsCSSParserRow(row))
                continue;
            std::wstring name = row.mName;
            if (pass == 1) {
                // Just a to z are changed, so hyphens stay as they are: "font-family" becomes
                // "FONT-FAMILY".
                for (wchar_t& c : name)
                    c = (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
            }
            // Two declarations per row, hence the two IDs pushed below. A row named "color" at
            // index 7 would write " color: 0; x-7: 0;". The index makes the unknown names differ
            // from row to row, while the same names come back in the later passes.
            text += L" " + name + L": 0; x-" + std::to_wstring(i) + L": 0;";
            ids.push_back(row.mID);
            ids.push_back(QZ_CSS_PROPERTY_UNKNOWN);
        }
        text += L" }\n";
    }
    CQZ_TestCSSParser parser;
    // The value 0 does not suit many of these properties. The test is about names, so values are
    // not checked, and the result of the parse is not looked at either.
    parser.Get().SetOption(CQZ_CSSParser::kValidateValues, false);
    CQZ_CSSStyleSheet sheet;
    parser.ParseSheet(text.c_str(), sheet);
    ASSERT_EQ(3, sheet.GetRuleCount());
    // Runs on through the three rules without being reset, because ids holds their expectations
    // one after another.
    size_t next = 0;
    for (int32_t r = 0; r < 3; ++r) {
        const CQZ_CSSPropertyList& declarations = sheet.GetRuleAt(r)->GetDeclarations();
        // An ASSERT, since a rule with more declarations than expected would carry next past the
        // end of ids in the loop below.
        ASSERT_EQ(ids.size() / 3, static_cast<size_t>(declarations.GetSize()));
        for (int32_t d = 0; d < declarations.GetSize(); ++d, ++next)
            EXPECT_EQ(ids[next], declarations.GetProperty(d)->GetID()) << r << " " << d;
    }
}

TEST(CSSParser, ConvertsPlainHeadingsToParagraphClassesWhenAsked)
{
    // Plain H2 and h6 are converted in either case, and so is "H\0032", whose escape is the digit
    // 2. A class or a pseudo-element keeps the rule as written, and H7 stays because it is not a
    // heading.
    const wchar_t* text = L"H2 { color: red } h6 {} H2.x { color: red } H2:first-line { color: red } H7 {} H\\0032 {}";
    for (CQZ_TestCSSParser::Reading reading : CQZ_TestCSSParser::kReadings) {
        CQZ_TestCSSParser parser;
        parser.Get().SetOption(CQZ_CSSParser::kHeadingConversion, true);
        CQZ_CSSStyleSheet sheet;
        parser.ParseSheet(text, sheet, reading);
        EXPECT_EQ(CQZ_String(L"P.Heading2 { color: red; }\nP.Heading6 { }\nH2.x { color: red; }\n"
                             L"H2:first-line { color: red; }\nH7 { }\nP.Heading2 { }\n"),
                  QZ_TestDumpSheet(sheet));
    }

    // Without the option being switched on, the same plain H2 rule must come through unchanged.
    CQZ_TestCSSParser plain;
    CQZ_CSSStyleSheet same;
    plain.ParseSheet(L"H2 {}", same);
    EXPECT_EQ(CQZ_String(L"H2 { }\n"), QZ_TestDumpSheet(same));
}

// A parser made while heading conversion is on (as every parse for a document is, with the
// program's settings) turns a page's H2 rule into the rule of the paragraphs its headings become;
// made with it off, the rule stays an H2 rule, which matches nothing in a converted document.
TEST(CSSParser, TakesHeadingConversionFromTheSettingWhenItIsMade)
{
    struct Case
    {
        bool on;
        const wchar_t* text;
        // The two rows show the weights: H2 alone counts 1, and P with a class counts 100001, so
        // the class adds 100000. The converted rule therefore outranks rules that name just an
        // element.
        int32_t specificity;
    };
    for (const Case& c : {Case{true, L"P.HEADING2", 100001}, Case{false, L"H2", 1}}) {
        SCOPED_TRACE(c.on);
        CQZ_TestMainSettings keep;
        // The setting is written before the parser below is constructed, because the parser takes
        // the option at that moment. With the two steps swapped it would work with whatever value
        // was there before.
        QZ_SetBoolSetting(kQZ_KeyDoHeadingTagConversion, c.on);
        CQZ_CSSParser parser;
        CQZ_CSSStyleSheet sheet;
        CQZ_Stream input;
        input.OpenText(L"h2 { color: red }");
        parser.ParseStyleSheet(input, &sheet);
        // Stops here if the rule is missing, since the next line dereferences the first rule and
        // its first selector.
        ASSERT_EQ(1, sheet.GetRuleCount());
        const CQZ_CSSSelector& selector = *sheet.GetRuleAt(0)->GetSelectors().GetSelector(0);
        // GetText gives the selector in capitals, so P.HEADING2 here is the same selector that a
        // dump of the sheet writes as P.Heading2.
        EXPECT_EQ(CQZ_String(c.text), selector.GetText());
        EXPECT_EQ(c.specificity, selector.GetSpecificity());
    }
}

TEST(CSSParser, AFailedValidationClearsSuccessButKeepsTheDeclaration)
{
    CQZ_TestCSSParser parser;
    CQZ_CSSStyleSheet sheet;
    // A value the property does not accept clears the result and leaves a message, yet the
    // declaration stays in the sheet with its text unchanged. Callers can therefore not take false
    // to mean that nothing was read.
    EXPECT_FALSE(parser.ParseSheet(L"P { z-index: high }", sheet));
    EXPECT_EQ(CQZ_String(L"P { z-index: high; }\n"), QZ_TestDumpSheet(sheet));
    EXPECT_FALSE(parser.GetMessages().IsEmpty());

    CQZ_TestCSSParser unchecked;
    // With validation off the same text succeeds silently, which shows that the failure above came
    // from checking the value and not from reading it.
    unchecked.Get().SetOption(CQZ_CSSParser::kValidateValues, false);
    CQZ_CSSStyleSheet other;
    EXPECT_TRUE(unchecked.ParseSheet(L"P { z-index: high }", other));
    EXPECT_EQ(CQZ_String(L""), unchecked.GetMessages());
}

TEST(CSSParser, MarkerCommentsAreValuesOnlyWhenAsked)
{
    // The marker comment stands among the values of a declaration, where it can either count as
    // one more value or be passed over like other comments.
    const wchar_t* text = L"P { background-image: url(a.gif) /*drune save-file */ }";
    CQZ_TestCSSParser markers;
    CQZ_CSSStyleSheet sheet;
    markers.ParseSheet(text, sheet);
    // The dump puts '|' between values, so the marker has become a second value of its own and not
    // part of the url.
    EXPECT_EQ(CQZ_String(L"P { background-image: url(a.gif)|save-file; }\n"), QZ_TestDumpSheet(sheet));

    CQZ_TestCSSParser plain;
    // With the option off the same comment leaves no trace, and the url is the declaration's
    // single value.
    plain.Get().SetOption(CQZ_CSSParser::kValueMarkers, false);
    CQZ_CSSStyleSheet other;
    plain.ParseSheet(text, other);
    EXPECT_EQ(CQZ_String(L"P { background-image: url(a.gif); }\n"), QZ_TestDumpSheet(other));

    // A marker inside a marker is only a comment: the outer one ends at the inner one's end and gives
    // an empty value, which is not kept (written, it would be nothing).
    CQZ_TestCSSParser open;
    CQZ_CSSStyleSheet third;
    open.ParseSheet(L"P { color: /*drune /*drune x */ y", third);
    EXPECT_EQ(CQZ_String(L"P { color: y; }\n"), QZ_TestDumpSheet(third));
}

TEST(CSSParser, MarkerBlocksAreKeptWhenNotSkipped)
{
    CQZ_TestCSSParser parser;
    // With skipping off, the begin and end markers are passed over as ordinary comments, so the
    // margin between them is read like the declaration before it.
    parser.Get().SetOption(CQZ_CSSParser::kSkipMarkerBlocks, false);
    CQZ_CSSStyleSheet sheet;
    parser.ParseSheet(L"P { color: red; /*begin!drune*/ margin: 0 /*end!drune*/ }", sheet);
    EXPECT_EQ(CQZ_String(L"P { color: red; margin: 0; }\n"), QZ_TestDumpSheet(sheet));

    CQZ_TestCSSParser skipping;
    CQZ_CSSStyleSheet rest;
    // The block opened here has no end marker. Skipping then runs to the end of the text: Q is
    // lost, while the rule that was complete before the marker stays.
    skipping.ParseSheet(L"P { color: red } /*begin!drune*/ Q { margin: 0 }", rest);
    EXPECT_EQ(CQZ_String(L"P { color: red; }\n"), QZ_TestDumpSheet(rest));
}

TEST(CSSParser, FunctionsNestAtMostSixtyFourLevels)
{
    CQZ_String deep(L"P { x-y: ");
    // Seventy opening calls, six more than the limit, followed by a z and no closing parenthesis
    // at all. The '}' then has to end the lists that are still open.
    for (int32_t i = 0; i < 70; ++i)
        deep += L"f(";
    deep += L"z }";
    for (CQZ_TestCSSParser::Reading reading : CQZ_TestCSSParser::kReadings) {
        CQZ_TestCSSParser parser;
        // The open lists would be reported as errors. Just the structure of the value matters
        // here, so messages are switched off.
        parser.Get().SetOption(CQZ_CSSParser::kQuiet, true);
        CQZ_CSSStyleSheet sheet;
        parser.ParseSheet(deep, sheet, reading);
        ASSERT_EQ(1, sheet.GetRuleCount());
        // The outermost function, from which the loop below walks down through the first argument
        // of each level, counting the levels that have arguments.
        CQZ_CSSValue* value = sheet.GetRuleAt(0)->GetDeclarations().GetProperty(0)->GetValueAt(0);
        int32_t depth = 0;
        while (value->HasArguments()) {
            ++depth;
            value = value->GetArgument(0);
        }
        EXPECT_EQ(CQZ_CSSParser::kMaxFunctionDepth, depth);
        // Calls beyond the limit are kept as plain text. Of the 70 calls 64 became functions, and
        // the remaining 70 - 64 = 6 stand unparsed before the z as the innermost argument. A
        // change of kMaxFunctionDepth has to change this literal as well.
        EXPECT_EQ(CQZ_String(L"f(f(f(f(f(f(z"), value->GetText());
    }
}

TEST(CSSParser, StylesheetCommentsCarryTheSampleHTMLWhenBothOptionsAreOn)
{
    // Two sample comments, one before and one after the rule. The later one replaces the earlier,
    // so the expected sample is the second alone and not both joined.
    const wchar_t* text = L"/*stylesheet sample-html <p>one</p> */ P {} /*stylesheet sample-html <b>two</b>*/";
    CQZ_TestCSSParser parser;
    // Both options are needed: one has the stylesheet comments read, the other has the HTML found
    // in them kept. They are set through SetOption2, not through SetOption like the other options
    // in these tests.
    parser.Get().SetOption2(CQZ_CSSParser::kReadStylesheetComments, true);
    parser.Get().SetOption2(CQZ_CSSParser::kKeepSampleHTML, true);
    CQZ_CSSStyleSheet sheet;
    parser.ParseSheet(text, sheet);
    EXPECT_EQ(CQZ_String(L"<b>two</b>"), parser.Get().GetSampleHTML());
    EXPECT_EQ(CQZ_String(L"P { }\n"), QZ_TestDumpSheet(sheet));

    CQZ_TestCSSParser reading;
    // With the comments read but the HTML not asked for, the sample stays empty.
    reading.Get().SetOption2(CQZ_CSSParser::kReadStylesheetComments, true);
    CQZ_CSSStyleSheet other;
    reading.ParseSheet(text, other);
    EXPECT_EQ(CQZ_String(L""), reading.Get().GetSampleHTML());
}

TEST(CSSParser, DropsBasedOnCopiesUnlessAsked)
{
    // The category stands before another declaration, so the test shows that the whole rule goes
    // and not just the declaration that marks it. P.b has no category and stays.
    const wchar_t* text = L"P.a { category: based-on-style-copy; color: red } P.b { color: blue }";
    CQZ_TestCSSParser parser;
    CQZ_CSSStyleSheet sheet;
    parser.ParseSheet(text, sheet);
    EXPECT_EQ(1, sheet.GetRuleCount());

    CQZ_TestCSSParser keeping;
    // With the option off both rules arrive, the marked copy included.
    keeping.Get().SetOption(CQZ_CSSParser::kDropBasedOnCopies, false);
    CQZ_CSSStyleSheet all;
    keeping.ParseSheet(text, all);
    EXPECT_EQ(2, all.GetRuleCount());
}

namespace {

// The rules as dumped, each declaration followed by its origin.
CQZ_String DumpRulesWithOrigins(const CQZ_CSSStyleSheet& sheet)
{
    CQZ_String out;
    for (int32_t i = 0; i < sheet.GetRuleCount(); ++i) {
        const CQZ_CSSRule& rule = *sheet.GetRuleAt(i);
        out += QZ_TestDumpRule(rule);
        // The origins are written behind the text of the whole rule, in the order of its
        // declarations, so a rule with two declarations ends with two numbers.
        for (int32_t d = 0; d < rule.GetDeclarations().GetSize(); ++d) {
            CQZ_String origin;
            origin.Format(L" %d", static_cast<int>(rule.GetDeclarations().GetProperty(d)->GetOrigin()));
            out += origin;
        }
        out += L"\n";
    }
    return out;
}

// Gives the color the sheet's cascade finds for an element path such as "DIV P.e", or an empty
// text when no rule sets one. Asking makes the sheet work out its cascade. A call before a parse
// and another after it therefore show whether rules added in between are taken into account.
CQZ_String ColorForPath(CQZ_CSSStyleSheet& sheet, const wchar_t* path)
{
    std::unique_ptr<CQZ_CSSSelector> selector(QZ_TestSelector(path));
    CQZ_CSSComputedStyle style;
    sheet.ComputeElementStyle(style, *selector, false);
    return QZ_TestValueOf(style.GetProperties(), L"color");
}

// Puts two green rules into the sheet, or leaves it untouched when withRules is false. The parsed
// sheet and the one built by hand both start from here, so they differ just in how the later rules
// arrive.
void AddEarlierRules(CQZ_CSSStyleSheet& sheet, bool withRules)
{
    if (!withRules)
        return;
    CQZ_TestCSSParser parser;
    parser.ParseSheet(L"P.a { color: green } P.b { color: green }", sheet);
}

} // namespace

// A parse hands its rules to the sheet all at once: the same rules, order and origins as adding
// them one by one, based-on copies dropped, and the cascade built before the parse let go of.
// A sheet's repeated texts are one block each, and a declaration that changes its copy changes no other.
TEST(CSSParser, RepeatedTextsOfASheetShareOneBlockTillOneChanges)
{
    CQZ_CSSStyleSheet sheet;
    CQZ_TestCSSParser parser;
    // The unknown name is reported, and its declaration kept.
    EXPECT_FALSE(parser.ParseSheet(L"P.note { margin: 0 auto; -x-gap: 0 }  DIV.note, P.note { padding: 0 }", sheet));
    ASSERT_EQ(2, sheet.GetRuleCount());
    const CQZ_CSSPropertyList& first = sheet.GetRuleAt(0)->GetDeclarations();
    const CQZ_CSSPropertyList& second = sheet.GetRuleAt(1)->GetDeclarations();
    // Not const like the two below, because this value is changed at the end of the test.
    CQZ_CSSValue* margin = first.GetProperty(0)->GetValueAt(0);
    const CQZ_CSSValue* unknown = first.GetProperty(1)->GetValueAt(0);
    const CQZ_CSSValue* padding = second.GetProperty(0)->GetValueAt(0);
    // The outer GetText gives the address of the characters, so these checks compare pointers and
    // not contents. Two separate copies of "0" would fail here although they read the same.
    EXPECT_EQ(margin->GetText().GetText(), unknown->GetText().GetText());
    EXPECT_EQ(margin->GetText().GetText(), padding->GetText().GetText());
    const CQZ_CSSSimpleSelector* firstStep = sheet.GetRuleAt(0)->GetSelectors().GetSelector(0)->GetSubject();
    // The second rule lists DIV.note before P.note, so index 1 picks the P.note that matches the
    // first rule's selector.
    const CQZ_CSSSimpleSelector* lastStep = sheet.GetRuleAt(1)->GetSelectors().GetSelector(1)->GetSubject();
    EXPECT_EQ(firstStep->GetClass().GetText(), lastStep->GetClass().GetText());

    // The changed value must get a text of its own before it is written. If it wrote into the
    // shared block, the two other values would read "4px" as well.
    margin->SetText(L"4px");
    EXPECT_EQ(CQZ_String(L"4px"), margin->GetText());
    EXPECT_EQ(CQZ_String(L"0"), unknown->GetText());
    EXPECT_EQ(CQZ_String(L"0"), padding->GetText());
}

TEST(CSSParser, HandsItsRulesToTheSheetAsAddingThemOneByOneWould)
{
    // A mixture of what a sheet can hold: an import, a page rule, a based-on copy to be dropped, a
    // rule that names another as its base, and a group of selectors with an important declaration.
    const wchar_t* text = L"@import url(other.css); P.a { color: red } @page { size: A4 }\n"
                          L"P.c { category: based-on-style-copy; color: gray } P.d { based-on: P.a; margin: 0 }\n"
                          L"P.b, DIV P.e { color: blue ! important; font-size: 10pt }";
    for (bool withRules : {false, true}) {
        SCOPED_TRACE(withRules ? "into a sheet with rules" : "into an empty sheet");
        CQZ_CSSStyleSheet parsed;
        AddEarlierRules(parsed, withRules);
        // Asked before the parse on purpose: it makes the sheet work out its cascade from the
        // earlier rules. If the parse kept that old result, P.a would still be green at the end
        // instead of red.
        EXPECT_EQ(withRules ? CQZ_String(L"green") : CQZ_String(L""), ColorForPath(parsed, L"P.a"));
        CQZ_TestCSSParser parser;
        EXPECT_TRUE(parser.ParseSheet(text, parsed));

        CQZ_CSSStyleSheet scratch;
        // The same text is parsed into a separate sheet just to obtain its rules, which are then
        // moved over one at a time.
        CQZ_TestCSSParser scratchParser;
        scratchParser.ParseSheet(text, scratch);
        CQZ_CSSStyleSheet oneByOne;
        AddEarlierRules(oneByOne, withRules);
        while (scratch.GetRuleCount() > 0) {
            // Taking the rule at index 0 until none is left keeps the order of the text. The
            // handle identifies the rule to remove, and the pointer that comes back is passed
            // straight on to the other sheet, so nothing is deleted here.
            CQZ_CSSRule* rule = scratch.RemoveRule(scratch.GetRuleAt(0)->GetHandle());
            // The rule still carries the origin it got in the scratch sheet. It is cleared so that
            // AddRule meets the rule as one that has not belonged to a sheet yet.
            rule->SetOrigin(QZ_CSS_ORIGIN_UNSET);
            oneByOne.AddRule(rule);
        }

        // Compares text, order and origins in one string. The dump goes over the rules that
        // GetRuleAt gives, so the import is checked by its count below.
        EXPECT_EQ(DumpRulesWithOrigins(oneByOne), DumpRulesWithOrigins(parsed));
        // The text adds three counted rules in both rounds; with the two from AddEarlierRules that
        // makes five.
        EXPECT_EQ(withRules ? 5 : 3, parsed.GetRuleCount());
        EXPECT_EQ(1, parsed.GetImportCount());
        // P.a is now red even where an earlier green rule has the same selector, because the later
        // of two equal rules wins. The next check reaches the last selector of the last rule.
        EXPECT_EQ(CQZ_String(L"red"), ColorForPath(parsed, L"P.a"));
        EXPECT_EQ(CQZ_String(L"blue"), ColorForPath(parsed, L"DIV P.e"));
    }
}

TEST(CSSParser, MessageBlocksNameTheLineWithTheContextsOffsetAndQuietWritesNothing)
{
    CQZ_ParserMessages context;
    context.mLine = 41;
    CQZ_TestCSSParser parser;
    parser.Get().SetContext(context);
    CQZ_CSSStyleSheet sheet;
    parser.ParseSheet(L"P {}\n\n@media;", sheet);
    // The reported name includes the ';' because no space parts them; in "@media x;" further down
    // the name ends at the space.
    EXPECT_EQ(CQZ_String(HEADER(44) L"Found invalid directive '@media;'.\nSkipping data until next ';'.\n\n"),
              parser.GetMessages());

    CQZ_TestCSSParser plain;
    // Without line headers the blank line that closes a block is left out too, so the expected
    // text ends with one newline where the others end with two.
    plain.Get().SetOption(CQZ_CSSParser::kLineHeaders, false);
    CQZ_CSSStyleSheet second;
    plain.ParseSheet(L"@media x;", second);
    EXPECT_EQ(CQZ_String(L"Found invalid directive '@media'.\nSkipping data until next ';'.\n"), plain.GetMessages());

    // Silence concerns the messages alone. The unknown property still makes the parse below return
    // false.
    context.mSilent = true;
    CQZ_TestCSSParser quiet;
    quiet.Get().SetContext(context);
    CQZ_CSSStyleSheet third;
    EXPECT_FALSE(quiet.ParseSheet(L"@media x; P { colour: red; color red }", third));
    EXPECT_EQ(CQZ_String(L""), quiet.GetMessages());
}

namespace {

// Each parameter pairs a stylesheet with the log written down for it. The class needs no members,
// since the test makes its own parsers, streams and sheets.
class CSSParserLog : public testing::TestWithParam<QZ_DumpCase>
{
};

} // namespace

// Messages are made only where something receives them: the whole log of a fixture reads the
// same through a message stream as through the context's delegate, and as it was written down.
TEST_P(CSSParserLog, IsTheSameThroughAStreamAndThroughADelegate)
{
    std::string bytes = QZ_TestReadFile(GetParam().mInputPath);
    CQZ_Stream input;
    input.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The bytes come straight from the file, so the stream is told to read them as 8-bit text.
    input.SetEightBitInput(true);

    CQZ_Stream log;
    // The log has to be open before the parser is given it, and it must outlive the parse that
    // writes to it.
    log.OpenMemory();
    CQZ_CSSParser toStream;
    toStream.SetMessageStream(&log);
    CQZ_CSSStyleSheet first;
    // Each fixture must contain something that makes the parse fail. A stylesheet without such an
    // error, added to the folder, would fail at this line whatever its log says.
    EXPECT_FALSE(toStream.ParseStyleSheet(input, &first));
    CQZ_String logged;
    log.ReadAll(logged);
    // The stream's log is held against the written one first. The delegate's text is then compared
    // with this log, which ties both ways of reporting to the same expectation.
    QZ_ExpectDumpMatches(GetParam(), logged);

    CollectingDelegate delegate;
    CQZ_DocumentContext document(nullptr, &delegate);
    CQZ_ParserMessages context;
    // No message stream is set on this parser, so its messages go through the context to the
    // document's delegate. The delegate and document are locals declared before the parser and
    // remain alive while it reports.
    context.mContext = &document;
    CQZ_CSSParser toDelegate;
    toDelegate.SetContext(context);
    CQZ_CSSStyleSheet second;
    // The same input is parsed again without being reopened. The equal logs and dumps rely on
    // ParseStyleSheet reading it from the beginning each time.
    EXPECT_FALSE(toDelegate.ParseStyleSheet(input, &second));
    EXPECT_EQ(logged, delegate.mMessages);
    EXPECT_EQ(QZ_TestDumpSheet(first), QZ_TestDumpSheet(second));

    // This parser has neither a stream nor a context. Leaving out the making of messages must
    // change neither the result nor the rules.
    CQZ_CSSParser unheard;
    CQZ_CSSStyleSheet third;
    EXPECT_FALSE(unheard.ParseStyleSheet(input, &third)) << "failures count where nobody hears of them";
    EXPECT_EQ(QZ_TestDumpSheet(first), QZ_TestDumpSheet(third));
}

// Makes one test for each case found for the .css inputs in dumps/css-logs, so a new fixture is
// picked up without a change to the code.
INSTANTIATE_TEST_SUITE_P(Fixtures, CSSParserLog, testing::ValuesIn(QZ_TestDumpCases(L"dumps/css-logs", L".css")),
                         QZ_TestDumpCaseName);

TEST(CSSParser, WithoutAMessageStreamMessagesGoToTheContextsDelegate)
{
    CollectingDelegate delegate;
    CQZ_DocumentContext document(nullptr, &delegate);
    CQZ_ParserMessages context;
    context.mContext = &document;
    CQZ_CSSParser parser;
    // The parser reaches the delegate through the context, so this has to happen before the parse.
    // Lines count from 1 for a bare declaration text as well.
    parser.SetContext(context);
    CQZ_CSSRule rule;
    EXPECT_FALSE(parser.ParseDeclarations(L"colour: red", rule));
    EXPECT_EQ(CQZ_String(HEADER(1) L"*** NOTE: Unknown CSS property: colour.\n\n"), delegate.mMessages);

    // With nobody to tell, the unknown name still makes the call return false.
    CQZ_CSSParser nowhere;
    EXPECT_FALSE(nowhere.ParseDeclarations(L"colour: red", rule));
}

TEST(CSSParser, SetContextHandsOverBaseURLAndNotes)
{
    CQZ_ParserMessages context;
    context.mBaseURL.SetText(L"http://example.test/styles/");
    // SetContext carries this wish over into the parser's own options, where it shows as
    // kReportNotes being off.
    context.mWantNotes = false;
    CQZ_CSSParser parser;
    parser.SetContext(context);
    EXPECT_FALSE(parser.HasOption(CQZ_CSSParser::kReportNotes));
    CQZ_CSSRule rule;
    EXPECT_TRUE(parser.ParseDeclarations(L"background-image: url(a.gif)", rule));
    ASSERT_EQ(1, rule.GetDeclarations().GetSize());
    EXPECT_EQ(CQZ_String(L"background-image"), CQZ_String(rule.GetDeclarations().GetProperty(0)->GetName()));
}

TEST(CSSParser, EntryPointsAnswerNullAndEmptyTexts)
{
    CQZ_CSSParser parser;
    CQZ_CSSRule rule;
    CQZ_CSSSelector selector;
    // A color property without values, so that the value count checked below can come just from
    // the ParsePropertyValue calls.
    std::unique_ptr<CQZ_CSSProperty> property = QZ_TestDeclaration(L"color", {});
    // Null and empty are told apart: for declarations, selectors and property values a null text
    // fails, while an empty one succeeds and adds nothing.
    EXPECT_FALSE(parser.ParseDeclarations(nullptr, rule));
    EXPECT_TRUE(parser.ParseDeclarations(L"", rule));
    EXPECT_FALSE(parser.ParseSelector(nullptr, selector));
    EXPECT_TRUE(parser.ParseSelector(L"", selector));
    // Validation is the exception: a null text succeeds like an empty one, and the stream for
    // messages may be null too.
    EXPECT_TRUE(parser.ValidateDeclarations(nullptr, nullptr));
    EXPECT_TRUE(parser.ValidateDeclarations(L"", nullptr));
    EXPECT_FALSE(parser.ParsePropertyValue(nullptr, *property));
    EXPECT_TRUE(parser.ParsePropertyValue(L"", *property));
    EXPECT_EQ(0, property->GetValueCount());
    EXPECT_EQ(0, rule.GetDeclarations().GetSize());
    EXPECT_EQ(0, selector.GetCount());

    CQZ_Stream empty;
    // A stream that is open but has nothing written to it counts as an empty stylesheet and not as
    // an error.
    empty.OpenMemory();
    CQZ_CSSStyleSheet sheet;
    EXPECT_TRUE(parser.ParseStyleSheet(empty, &sheet));
    EXPECT_TRUE(sheet.IsEmpty());
}

TEST(CSSParser, ParsesDeclarationsSelectorsAndValuesAlone)
{
    CQZ_TestCSSParser declarations;
    CQZ_CSSRule rule;
    // The import is reported, and what follows it is read as a declaration: "url(a)" becomes an
    // unknown name without a value. The '}' after the margin does not end the text, so "x: y" is
    // still read as a fourth declaration.
    EXPECT_FALSE(declarations.Get().ParseDeclarations(L"@import url(a); color: red; margin:0 } x: y", rule));
    EXPECT_EQ(CQZ_String(L" { url(a):; color: red; margin: 0; x: y; }"), QZ_TestDumpRule(rule));
    EXPECT_EQ(CQZ_String(HEADER(1) L"Found '@import' directive in local style declaration.\n\n" HEADER(1)
                             L"*** NOTE: Unknown CSS property: url(a).\n\n" HEADER(1)
                                 L"*** NOTE: Unknown CSS property: x.\n\n"),
              declarations.GetMessages());

    CQZ_CSSParser selectorParser;
    CQZ_CSSSelector selector;
    // Reading stops at the comma, so Q is not part of the result. Extra spaces collapse into one,
    // and GetText answers in capitals.
    EXPECT_TRUE(selectorParser.ParseSelector(L" DIV  P.x , Q", selector));
    EXPECT_EQ(CQZ_String(L"DIV P.X"), selector.GetText());

    CQZ_CSSParser valueParser;
    std::unique_ptr<CQZ_CSSProperty> property = QZ_TestDeclaration(L"margin", {});
    // The comma parts two values, the priority ends them, and what follows the ';' is not read, so
    // 3pt is missing from the count of 2. The priority is accepted but does not mark the property
    // as important.
    EXPECT_TRUE(valueParser.ParsePropertyValue(L"1pt, 2pt !important; 3pt", *property));
    ASSERT_EQ(2, property->GetValueCount());
    EXPECT_EQ(CQZ_String(L"2pt"), property->GetValueAt(1)->GetText());
    EXPECT_FALSE(property->IsImportant());
}

TEST(CSSParser, ValidateDeclarationsLogsToTheGivenStream)
{
    CQZ_Stream log;
    log.OpenMemory();
    CQZ_CSSParser parser;
    // Switching this option off does not silence ValidateDeclarations: the call below still checks
    // the value, returns false and writes to its log.
    parser.SetOption(CQZ_CSSParser::kValidateValues, false);
    EXPECT_FALSE(parser.ValidateDeclarations(L"z-index: high", &log));
    CQZ_String text;
    log.ReadAll(text);
    EXPECT_FALSE(text.IsEmpty());

    // Valid values give true, and no stream is needed to ask.
    CQZ_CSSParser clean;
    EXPECT_TRUE(clean.ValidateDeclarations(L"z-index: 2; color: red", nullptr));
}

TEST(CSSParser, ImportTextReadsBackToTheSameFlags)
{
    for (int32_t method = 0; method <= 2; ++method)
        for (bool saveFile : {false, true}) {
            // Numbers the six combinations from 0 to 5: method 2 with the file saved is 2 * 2 + 1
            // = 5.
            SCOPED_TRACE(method * 2 + (saveFile ? 1 : 0));
            std::unique_ptr<CQZ_CSSImport> import(CQZ_CSSImport::ConstructFromText(L"styles/base.css"));
            import->SetSaveFile(saveFile);
            import->SetSaveMethodCode(method);
            CQZ_Stream text;
            // The export writes into this memory stream and the parser then reads from the same
            // one. The two flags travel in marker comments next to the import, which is why they
            // survive the trip.
            text.OpenMemory();
            import->ExportWithMarkers(text);
            CQZ_CSSParser parser;
            CQZ_CSSStyleSheet sheet;
            EXPECT_TRUE(parser.ParseStyleSheet(text, &sheet));
            ASSERT_EQ(1, sheet.GetImportCount());
            EXPECT_TRUE(import->Equals(*sheet.GetImportAt(0)));
            // Flag and method are also checked separately, so a failure says which of them was
            // lost.
            EXPECT_EQ(saveFile, sheet.GetImportAt(0)->IsSaveFile());
            EXPECT_EQ(method, sheet.GetImportAt(0)->GetSaveMethod());
        }
}

TEST(CSSParser, ASheetWithTheProgramsExtensionsReadsBackFromItsExport)
{
    CQZ_Stream file;
    ASSERT_TRUE(file.OpenFileCopy(CQZ_URL(QZ_TestDataPath(L"CSS\\extensions.css").c_str(), true)));
    CQZ_TestCSSParser first;
    CQZ_CSSStyleSheet sheet;
    // Parsing an empty text succeeds and adds nothing, so the sheet still has just what the file
    // brings in on the next line.
    EXPECT_TRUE(first.ParseSheet(L"", sheet));
    EXPECT_TRUE(first.Get().ParseStyleSheet(file, &sheet));
    EXPECT_EQ(CQZ_String(L""), first.GetMessages());
    // Guards against a round trip that proves nothing: with an empty or half-read file the
    // comparisons below would hold trivially. At least four rules and two imports must be there.
    ASSERT_GT(sheet.GetRuleCount(), 3);
    ASSERT_GT(sheet.GetImportCount(), 1);

    CQZ_TestExportContext context;
    sheet.Export(context);
    CQZ_TestCSSParser second;
    CQZ_CSSStyleSheet again;
    // The export is parsed by a second parser into a new sheet. It must be accepted without a
    // message, so the written form has to be as acceptable as the file itself.
    EXPECT_TRUE(second.ParseSheet(context.GetText(), again));
    EXPECT_EQ(CQZ_String(L""), second.GetMessages());
    EXPECT_EQ(QZ_TestDumpSheet(sheet), QZ_TestDumpSheet(again));
    // The counts must agree before the loop, which uses the first sheet's count to index the
    // second. Equals then compares the objects themselves, beyond what their dumps show.
    ASSERT_EQ(sheet.GetRuleCount(), again.GetRuleCount());
    for (int32_t i = 0; i < sheet.GetRuleCount(); ++i)
        EXPECT_TRUE(sheet.GetRuleAt(i)->Equals(*again.GetRuleAt(i))) << i;
    ASSERT_EQ(sheet.GetImportCount(), again.GetImportCount());
    for (int32_t i = 0; i < sheet.GetImportCount(); ++i)
        EXPECT_TRUE(sheet.GetImportAt(i)->Equals(*again.GetImportAt(i))) << i;
}
