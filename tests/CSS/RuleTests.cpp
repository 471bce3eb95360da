// Tests of style rules: weight, selectors, based-on copies and their exact CSS text.
#include <gtest/gtest.h>

#include <memory>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Stream.h"
#include "RuleTestSupport.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Checks how a style rule weighs itself, matches, copies and writes itself, comparing whole
// strings so that each space, tab and line end counts. The tests build rules from a selector text
// and a list of declarations, then ask them directly or write them through ExportText. That helper
// sets the flags that shape the text, so the expected strings hold only under these settings. The
// sheet and the expand flag work as a pair: ancestors are written only when both are given, and
// otherwise the plain rule comes out.
CQZ_String ExportText(CQZ_Exportable& exportable, CQZ_CSSStyleSheet* sheet = nullptr, bool expand = false)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    context.SetFlag(CQZ_ExportContext::kHeadingConversion, false);
    context.SetFlag(CQZ_ExportContext::kExpandBasedOn, expand);
    context.SetCurrentStyleSheet(sheet);
    exportable.Export(context);
    return context.GetText();
}

} // namespace

TEST(Rule, WeightAddsImportanceLevelLinkOrderAndSpecificity)
{
    // One important declaration is enough to raise the whole rule, although margin-left is not
    // important. The expected weight splits into 100001 for P.X, 10000 for importance, 2000 for
    // level 2, 100 for link index 1 and 30 for document order 3.
    std::unique_ptr<CQZ_CSSRule> rule(
        QZ_TestRule(L"P.X", {{L"color", L"red", true}, {L"margin-left", L"1pt"}}));
    rule->SetSheetLevel(2);
    rule->SetLinkIndex(1);
    rule->SetDocumentOrder(3);
    EXPECT_EQ(112131, rule->GetWeight());
}

TEST(Rule, WeightStopsAtTheLargest32BitValue)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"#a", {{L"color", L"red", true}}));
    // At ten for each place in document order this comes to 2147483640, just 7 below the limit, so
    // the id's specificity would overflow a signed 32-bit sum. The weight has to stay at the limit
    // and not turn negative.
    rule->SetDocumentOrder(214748364);
    EXPECT_EQ(2147483647, rule->GetWeight());
}

TEST(Rule, SelectorTextJoinsTheSelectorsAndTheFirstOneDecidesMatching)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"h1,p.x:first-line", {}));
    EXPECT_EQ(CQZ_String(L"H1, P.X:FIRST-LINE"), rule->GetSelectorText());
    EXPECT_TRUE(rule->IsComplex());
    EXPECT_STREQ(L"x", rule->GetClassName());
    // The second selector has this pseudo-class, but the answer is no, while GetClassName above
    // does find the second selector's class. The path below would fit the second selector too, and
    // Matches still refuses it.
    EXPECT_FALSE(rule->HasPseudoClass(L"first-line"));
    std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(L"BODY P.x:first-line"));
    EXPECT_FALSE(rule->Matches(*path));
    std::unique_ptr<CQZ_CSSSelector> heading(QZ_TestSelector(L"BODY H1"));
    EXPECT_TRUE(rule->Matches(*heading));

    CQZ_DocumentContext context;
    CQZ_String exported;
    rule->GetExportedSelectorText(context, exported);
    EXPECT_EQ(CQZ_String(L"H1,  p.x:first-line"), exported);

    // Replaces both earlier selectors. The rule stays complex because UL LI has two steps; a
    // single element then makes it simple and leaves no class name.
    rule->SetSelectorDescendant(L"UL", L"LI");
    EXPECT_EQ(CQZ_String(L"UL LI"), rule->GetSelectorText());
    EXPECT_TRUE(rule->IsComplex());
    rule->SetSelectorElement(L"p");
    EXPECT_FALSE(rule->IsComplex());
    EXPECT_EQ(nullptr, rule->GetClassName());
}

TEST(Rule, ACopyTakesANewHandleAndItsOwnDeclarations)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    rule->SetDocumentOrder(4);
    // Equality must leave the handle out, since a copy has its own and still equals its source.
    // The declarations are separate objects, so changing one rule's list does not reach the
    // other's.
    CQZ_CSSRule copy(*rule);
    EXPECT_NE(rule->GetHandle(), copy.GetHandle());
    EXPECT_TRUE(copy.Equals(*rule));
    EXPECT_EQ(4, copy.GetDocumentOrder());
    ASSERT_EQ(1, copy.GetDeclarations().GetSize());
    EXPECT_NE(rule->GetDeclarations().GetProperty(0), copy.GetDeclarations().GetProperty(0));
}

TEST(Rule, ExportWritesSelectorsAndOneDeclarationPerLine)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"H1,H2", {{L"color", L"red"}, {L"margin-left", L"1pt", true}}));
    // Selectors are parted by a comma and a line end, and importance is written with its own tab
    // and spaces before the semicolon. A rule without declarations still writes both braces.
    EXPECT_EQ(CQZ_String(L"H1,\r\nH2 {\r\n\tcolor: red;\r\n\tmargin-left: 1pt\t ! important ;\r\n}"),
              ExportText(*rule));
    std::unique_ptr<CQZ_CSSRule> empty(QZ_TestRule(L"P", {}));
    EXPECT_EQ(CQZ_String(L"P {\r\n}"), ExportText(*empty));
}

// A rule reads its based-on and category texts through their property classes.
class RuleBasedOn : public CQZ_DecorationTest
{
};

TEST_F(RuleBasedOn, BasedOnAndCategoryFollowTheLastValueOfTheirDeclarations)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"P.B", {{L"based-on", L"P.X"}, {L"color", L"red"}}));
    EXPECT_EQ(nullptr, rule->GetCategory());
    EXPECT_FALSE(rule->HasCategory(L"lists"));
    // A second value joins P.X in the same declaration, and the last one counts. The category is
    // asked for before its declaration exists, so that early null must not be remembered once
    // Lists is added.
    rule->FindProperty(QZ_CSS_PROPERTY_BASED_ON)->AddValue(new CQZ_CSSValue(L"P.A"));
    EXPECT_STREQ(L"P.A", rule->GetBasedOn());
    rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"category", {L"Lists"}).release());
    EXPECT_STREQ(L"Lists", rule->GetCategory());
    EXPECT_TRUE(rule->HasCategory(L"lists"));
    rule->FindProperty(QZ_CSS_PROPERTY_CATEGORY)->AddValue(new CQZ_CSSValue(L"Headings"));
    EXPECT_STREQ(L"Headings", rule->GetCategory()) << "a changed declaration is read again";
}

TEST_F(RuleBasedOn, BasedOnCopiesLoseCaptionAndBasedOnOnce)
{
    std::unique_ptr<CQZ_CSSRule> rule(
        QZ_TestRule(L"P.B", {{L"based-on", L"P.A"}, {L"caption", L"Body"}, {L"color", L"red"}}));
    EXPECT_STREQ(L"P.A", rule->GetBasedOn());
    EXPECT_FALSE(rule->IsBasedOnCopy());
    // The second call must change nothing. Of three declarations, based-on and caption go and
    // color stays, then the category that marks a copy is added, which makes 2 and not 3. Reading
    // GetBasedOn beforehand shows that a value already read is dropped as well.
    rule->SetBasedOnCopy();
    rule->SetBasedOnCopy();
    EXPECT_TRUE(rule->IsBasedOnCopy());
    EXPECT_EQ(nullptr, rule->GetBasedOn());
    EXPECT_EQ(nullptr, rule->FindProperty(QZ_CSS_PROPERTY_CAPTION));
    EXPECT_EQ(2, rule->GetDeclarations().GetSize());
    EXPECT_TRUE(rule->HasCategory(L"BASED-ON-STYLE-COPY"));
}

TEST_F(RuleBasedOn, ExpandedExportWritesTheAncestorsFirstUnderTheRulesSelector)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P.A", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"P.B", {{L"based-on", L"P.A"}, {L"margin-left", L"1pt"}}));
    auto* rule = QZ_TestRule(L"P.C", {{L"based-on", L"P.B"}, {L"caption", L"Note"}});
    sheet.AddRule(rule);
    // The heading names the nearest ancestor first, P.B then P.A, but the blocks run from the
    // farthest down, so that later declarations override earlier ones. Ancestor blocks carry the
    // copy category and lose their based-on; the rule's own block keeps based-on and caption.
    const CQZ_String expected =
        L"\r\n"
        L"/*Style P.C=========================================================*/\r\n"
        L"/*Based on P.B, P.A=================================================*/\r\n"
        L"\r\n"
        L"P.C {\r\n\tcolor: red;\r\n\tcategory: based-on-style-copy;\r\n}\r\n\r\n"
        L"P.C {\r\n\tmargin-left: 1pt;\r\n\tcategory: based-on-style-copy;\r\n}\r\n\r\n"
        L"P.C {\r\n\tbased-on: P.B;\r\n\tcaption: Note;\r\n}\r\n\r\n"
        L"/*End Style=========================================================*/\r\n\r\n";
    EXPECT_EQ(expected, ExportText(*rule, &sheet, true));
    // Without the flag, or without a sheet to find ancestors in, only the rule itself is written.
    // Both calls follow the expanded export, so they also show that it left the rule unchanged.
    EXPECT_EQ(CQZ_String(L"P.C {\r\n\tbased-on: P.B;\r\n\tcaption: Note;\r\n}"), ExportText(*rule, &sheet, false));
    EXPECT_EQ(CQZ_String(L"P.C {\r\n\tbased-on: P.B;\r\n\tcaption: Note;\r\n}"), ExportText(*rule, nullptr, true));
}

TEST(Rule, EffectiveDeclarationsFollowTheDocumentsBasedOnChain)
{
    CQZ_HTMLDocument document;
    CQZ_CSSStyleSheet& sheet = *document.GetStyleSheet();
    sheet.AddRule(QZ_TestRule(L"P.A", {{L"color", L"red"}, {L"page-break-before", L"always"}}));
    auto* rule = QZ_TestRule(L"P.B", {{L"based-on", L"P.A"}, {L"color", L"blue"}, {L"margin-left", L"1pt"}});
    sheet.AddRule(rule);
    CQZ_DocumentContext context;
    context.SetDocument(&document);
    CQZ_String text;
    rule->GetEffectiveDeclarationsText(context, text);
    // The rule's blue replaces the inherited red, and neither the ancestor's page-break-before nor
    // the rule's own based-on appears. The two spaces between the declarations are part of the
    // expected text.
    EXPECT_EQ(CQZ_String(L" color: blue;  margin-left: 1pt;"), text);
}

TEST(Rule, ExportToTextRewindsAndWritesThePlainRule)
{
    std::unique_ptr<CQZ_CSSRule> rule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    CQZ_Stream stream;
    ASSERT_TRUE(stream.OpenMemory());
    // The old text has 37 characters and the rule 20, so a remainder may follow the rule. Only the
    // first 20 are compared; without the rewind they would still be the old text.
    stream.WriteText(L"old text that is longer than the rule");
    rule->ExportToText(stream, nullptr);
    stream.Rewind();
    CQZ_String text;
    stream.ReadAll(text);
    const CQZ_String expected(L"P {\r\n\tcolor: red;\r\n}");
    EXPECT_EQ(expected, text.Left(expected.GetLength()));
}

TEST(RuleArray, CopyFromEmptiesFirstAndCopiesOrShares)
{
    CQZ_CSSRuleArray rules;
    rules.AddRule(QZ_TestRule(L"P", {}));
    CQZ_CSSRuleArray copies;
    copies.AddRule(QZ_TestRule(L"H1", {}));
    copies.CopyFrom(rules);
    ASSERT_EQ(1, copies.GetSize());
    EXPECT_NE(rules.GetRule(0), copies.GetRule(0));
    EXPECT_NE(rules.GetRule(0)->GetHandle(), copies.GetRule(0)->GetHandle());
    // An array made with false takes the very same rule pointers, where the default one makes
    // copies with new handles. It is declared after rules and so is destroyed before it.
    CQZ_CSSRuleArray shared(false);
    shared.CopyFrom(rules);
    EXPECT_EQ(rules.GetRule(0), shared.GetRule(0));
}
