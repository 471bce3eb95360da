// Tests of the built-in default style sheet and the built-in definitions: rules, cascade, export, and prefix templates.
#include <gtest/gtest.h>

#include <memory>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_FailedURL.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "RuleTestSupport.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// A default sheet built afresh, with or without the prefix rules.
std::unique_ptr<CQZ_CSSStyleSheet> BuildSheet(bool prefixRules)
{
    CQZ_TestMainSettings keep;
    // The setting must be written before BuildDefault, which picks its rules by it: 107 rules
    // without the prefix rules and 110 with them.
    QZ_SetBoolSetting(kUseDefaultPrefixRulesSetting, prefixRules);
    auto sheet = std::make_unique<CQZ_CSSStyleSheet>();
    sheet->BuildDefault();
    return sheet;
}

CQZ_String SelectorOf(const CQZ_CSSStyleSheet& sheet, int32_t index)
{
    return sheet.GetRuleAt(index)->GetSelectorText();
}

// Runs the cascade for the element at the end of the path and reads one property from the result.
// A property that no rule sets gives an empty text.
CQZ_String ValueFor(CQZ_CSSStyleSheet& sheet, const wchar_t* path, const wchar_t* name)
{
    std::unique_ptr<CQZ_CSSSelector> selector(QZ_TestSelector(path));
    CQZ_CSSComputedStyle style;
    sheet.ComputeElementStyle(style, *selector, false);
    return QZ_TestValueOf(style.GetProperties(), name);
}

// Line feeds only, and headings written as read, whatever the settings say.
void SetPlainFlags(CQZ_ExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kHeadingConversion, false);
}

CQZ_String ExportOf(CQZ_Exportable& exportable)
{
    // Each export gets a new context, so the text returned holds nothing from an earlier one.
    CQZ_TestExportContext context;
    SetPlainFlags(context);
    exportable.Export(context);
    return context.GetText();
}

CQZ_String ReadFixture(const wchar_t* relative)
{
    CQZ_Stream stream;
    // A missing file gives a marker text, so the comparison fails with its cause in plain sight
    // instead of looking like an empty fixture.
    if (!stream.OpenFile(CQZ_URL(QZ_TestDataPath(relative).c_str(), true)))
        return CQZ_String(L"<missing fixture>");
    // Set ahead of ReadAll so that the whole file is read in this mode.
    stream.SetEightBitInput(true);
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

// The declarations of a definition as written, one per line.
CQZ_String DeclarationsOf(CQZ_CSSDefinition& definition)
{
    CQZ_TestExportContext context;
    SetPlainFlags(context);
    definition.ExportDeclarations(context);
    return context.GetText();
}

// The values of a definition's declaration, separated by blanks.
CQZ_String QZ_TestValuesOf(CQZ_CSSDefinition& definition, int32_t id)
{
    CQZ_String text;
    // A definition without the declaration gives an empty text, not a failure.
    if (CQZ_CSSProperty* property = definition.GetDeclarations().FindByID(id))
        property->ExportValuesToText(text, nullptr, false, -1, -1);
    return text;
}

} // namespace

TEST(DefaultStyleSheet, HasItsRulesWithOrWithoutThePrefixRules)
{
    std::unique_ptr<CQZ_CSSStyleSheet> plain = BuildSheet(false);
    EXPECT_EQ(107, plain->GetRuleCount());
    EXPECT_EQ(CQZ_String(kDefaultStyleSheetURL), plain->GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"LH"), SelectorOf(*plain, 70));
    EXPECT_EQ(CQZ_String(L"ADDRESS"), SelectorOf(*plain, 71));

    std::unique_ptr<CQZ_CSSStyleSheet> prefixed = BuildSheet(true);
    // The three prefix rules sit between LH at index 70 and ADDRESS, which moves from 71 to 74.
    // The count is asserted because the loop below reads those indexes.
    ASSERT_EQ(110, prefixed->GetRuleCount());
    const wchar_t* const around[] = {L"LH", L"UL LI", L"OL LI", L"DIR LI", L"ADDRESS"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(CQZ_String(around[i]), SelectorOf(*prefixed, 70 + i));
    EXPECT_EQ(CQZ_String(L"UL-PREFIX"), ValueFor(*prefixed, L"UL LI", L"prefix"));
    // The prefix on list items comes solely from the added rules; without them the cascade finds
    // none.
    EXPECT_EQ(CQZ_String(), ValueFor(*plain, L"UL LI", L"prefix"));
}

TEST(DefaultStyleSheet, GetDefaultAnswersTheBuiltSheet)
{
    CQZ_CSSStyleSheet* sheet = CQZ_CSSStyleSheet::GetDefault();
    EXPECT_EQ(CQZ_String(kDefaultStyleSheetURL), sheet->GetURL().GetText());
    // The count is a lower bound because this sheet, unlike those from BuildSheet, follows
    // whatever the prefix setting is, and so may hold the extra rules.
    EXPECT_GE(sheet->GetRuleCount(), 107);
    EXPECT_EQ(CQZ_String(L"page-with-header"), ValueFor(*sheet, L"HTML BODY", L"next-page"));
    // The page name that the body's next-page yields must also exist as a page in the same sheet,
    // or the reference would lead nowhere.
    EXPECT_NE(nullptr, sheet->FindPage(L"page-with-header"));
}

TEST(DefaultStyleSheet, ParagraphsInCellsCascade)
{
    std::unique_ptr<CQZ_CSSStyleSheet> sheet = BuildSheet(false);
    struct Case
    {
        const wchar_t* mPath;
        const wchar_t* mMarginTop;
        const wchar_t* mMarginBottom;
    };
    // The class selector has to beat the plain paragraph rule: the same path gives 14pt margins
    // for P and 0pt for P.Cell.
    const Case cases[] = {
        {L"BODY TABLE TR TD P", L"14pt", L"14pt"},
        {L"BODY TABLE TR TD P.Cell", L"0pt", L"0pt"},
        {L"BODY H1", L"1em", L"0.5em"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mPath));
        EXPECT_EQ(CQZ_String(c.mMarginTop), ValueFor(*sheet, c.mPath, L"margin-top"));
        EXPECT_EQ(CQZ_String(c.mMarginBottom), ValueFor(*sheet, c.mPath, L"margin-bottom"));
    }
    EXPECT_EQ(CQZ_String(L"Times New Roman"), ValueFor(*sheet, L"HTML BODY", L"font-family"));
}

TEST(DefaultStyleSheet, ExportMatchesTheFixture)
{
    std::unique_ptr<CQZ_CSSStyleSheet> sheet = BuildSheet(false);
    // The comparison covers the whole text, so a change to a built-in rule or to the export format
    // needs the fixture changed with it. The prefix rules are off to match the fixture's content.
    EXPECT_EQ(ReadFixture(L"CSS\\DefaultStyleSheet.css"), ExportOf(*sheet));
}

TEST(BuiltInDefinitions, ThirtyDefinitionsInOrder)
{
    CQZ_CSSDefinitionSet set;
    set.AddBuiltInDefinitions();
    struct Kind
    {
        int32_t mKind;
        const wchar_t* mNames;
    };
    // The order within a kind is part of the check, as the names are joined by commas and compared
    // as one text. Names are unique per kind only: header and footer occur both as frames and as
    // templates, so a look-up has to say which kind it wants.
    const Kind kinds[] = {
        {CQZ_CSSDefinition::kKindPage, L"page,page-with-header,front-page,left-page,right-page"},
        {CQZ_CSSDefinition::kKindFrame,
         L"body,front-page-body,body-with-header,text,header,footer,column,columns-frame,scroll-view,clip-view,"
         L"vertical-scroll-bar,horizontal-scroll-bar,scroll-bar-button,scroll-bar-handle"},
        {CQZ_CSSDefinition::kKindTemplate,
         L"header,center-header,left-header,right-header,footer,center-footer,left-footer,right-footer,OL-PREFIX,"
         L"UL-PREFIX,DIR-PREFIX"},
    };
    int32_t total = 0;
    for (const Kind& kind : kinds) {
        CQZ_String names;
        for (int32_t i = 0; i < set.GetCount(kind.mKind); ++i) {
            if (i > 0)
                names += L",";
            names += set.GetAt(kind.mKind, i)->GetName();
        }
        EXPECT_EQ(CQZ_String(kind.mNames), names);
        total += set.GetCount(kind.mKind);
    }
    // Five pages, fourteen frames and eleven templates.
    EXPECT_EQ(30, total);
}

TEST(BuiltInDefinitions, CaptionsDeclarationsAndFormatBase)
{
    CQZ_CSSDefinitionSet set;
    set.AddBuiltInDefinitions();
    EXPECT_EQ(CQZ_String(L"body"), set.FindOwnFrame(L"body")->GetCaption());
    EXPECT_EQ(CQZ_String(L"Standard Left Page"), set.FindOwnPage(L"left-page")->GetCaption());
    // A definition may have no declarations at all and still be part of the set.
    EXPECT_EQ(0, set.FindOwnFrame(L"clip-view")->GetDeclarations().GetSize());
    // Every declaration is written with a line feed before it and a semicolon after it, so the
    // text starts with an empty line and ends without one.
    EXPECT_EQ(CQZ_String(L"\ncaption: \"Standard Right Page\";\nsize: Default;\nframes: body-with-header;\nlayout: row;"
                         L"\nheader: right-header;\nfooter: right-footer;\nnext-page: left-page;\nbinding-margin: 0.25in;"),
              DeclarationsOf(*set.FindOwnPage(L"right-page")));
    EXPECT_EQ(CQZ_String(L"\nflow: header;\nheight: 0.8in;\nmargin-top: 0.0in;\nmargin-bottom: 0.2in;"),
              DeclarationsOf(*set.FindOwnFrame(L"header")));

    CQZ_CSSDefinition* footer = set.FindOwnTemplate(L"center-footer");
    EXPECT_STREQ(L"footer", footer->GetCategory());
    // The cast is unchecked and relies on the ID to guarantee the class. A null from the look-up
    // stays null through it and is caught by the next line.
    auto* format = static_cast<CQZ_CSSProperty_S_Format*>(footer->GetDeclarations().FindByID(QZ_CSS_PROPERTY_FORMAT));
    ASSERT_NE(nullptr, format);
    EXPECT_EQ(CQZ_String(L"file://c:/"), format->GetBaseURL().GetText());
    // The &#9; is a tab character, which is why the template also needs the tab stop checked
    // below.
    EXPECT_EQ(CQZ_String(L"<format-variable name=\"title\" format=arabic>&#9;Page <format-variable name=\"page-number\" "
                         L"format=arabic> of <format-variable name=\"page-count\" format=arabic>"),
              format->GetSourceText());
    CQZ_CSSProperty* tabs = footer->GetDeclarations().FindByID(QZ_CSS_PROPERTY_TEXT_TAB_STOPS);
    ASSERT_EQ(1, tabs->GetValueCount());
    EXPECT_TRUE(tabs->GetValueAt(0)->IsFunction(L"tab-stop"));
    EXPECT_EQ(3, tabs->GetValueAt(0)->GetArgumentCount());
}

namespace {

// The format's source text, or "-" when the template has no format.
CQZ_String FormatOf(CQZ_CSSDefinition& definition)
{
    // Casting a null look-up result is harmless, and the null then selects the "-" answer.
    auto* format = static_cast<CQZ_CSSProperty_S_Format*>(definition.GetDeclarations().FindByID(QZ_CSS_PROPERTY_FORMAT));
    return format ? format->GetSourceText() : CQZ_String(L"-");
}

} // namespace

TEST(BuiltInDefinitions, PrefixTemplatesFromListStyles)
{
    struct Case
    {
        int32_t mType;
        const wchar_t* mFormat;
    };
    // Types 1 to 3 give a symbol and 4 to 8 a running block index in some number format. Type 0
    // and the out-of-range 9 both leave the template without a format.
    const Case cases[] = {
        {0, L"-"},
        {1, L"<symbol name=bullet>"},
        {2, L"<symbol name=circle>"},
        {3, L"<symbol name=square>"},
        {4, L"<format-variable name=\"block-index\" format=arabic>"},
        {5, L"<format-variable name=\"block-index\" format=lower-roman>"},
        {6, L"<format-variable name=\"block-index\" format=upper-roman>"},
        {7, L"<format-variable name=\"block-index\" format=lower-alpha>"},
        {8, L"<format-variable name=\"block-index\" format=upper-alpha>"},
        {9, L"-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        CQZ_CSSListStyleValue style;
        style.mType = c.mType;
        CQZ_CSSDefinition_S_Template prefix;
        prefix.BuildFromListStyle(style, CQZ_URL());
        EXPECT_EQ(CQZ_String(c.mFormat), FormatOf(prefix));
        // The float and the margin do not depend on the type: they are declared even for 0 and 9,
        // where there is no format.
        EXPECT_EQ(CQZ_String(L"left outside block"), QZ_TestValuesOf(prefix, QZ_CSS_PROPERTY_FLOAT));
        EXPECT_EQ(CQZ_String(L"5px"), QZ_TestValuesOf(prefix, QZ_CSS_PROPERTY_MARGIN_RIGHT));
        // A template built from a list style has neither name nor category, unlike the built-in
        // ones.
        EXPECT_TRUE(prefix.GetName().IsEmpty());
        EXPECT_EQ(nullptr, prefix.GetCategory());
    }
    CQZ_CSSListStyleValue inside;
    // Position 1 changes the middle word of the float from outside to inside.
    inside.mPosition = 1;
    CQZ_CSSDefinition_S_Template prefix;
    prefix.BuildFromListStyle(inside, CQZ_URL());
    EXPECT_EQ(CQZ_String(L"left inside block"), QZ_TestValuesOf(prefix, QZ_CSS_PROPERTY_FLOAT));
}

TEST(BuiltInDefinitions, PrefixImagesAreEscapedAndFailedOnesFallBack)
{
    CQZ_URL base(L"http://example.org/docs/", false);
    CQZ_CSSListStyleValue style;
    style.mType = 1;
    // The quote and the angle bracket are there to be escaped: left raw, the quote would end the
    // src attribute early.
    style.SetImageURL(new CQZ_URL(L"http://example.org/a\"b<c.gif", false));
    CQZ_CSSDefinition_S_Template prefix;
    prefix.BuildFromListStyle(style, base);
    auto* format = static_cast<CQZ_CSSProperty_S_Format*>(prefix.GetDeclarations().FindByID(QZ_CSS_PROPERTY_FORMAT));
    ASSERT_NE(nullptr, format);
    CQZ_String source = format->GetSourceText();
    EXPECT_EQ(CQZ_String(L"<img src=\""), source.Left(10));
    // Cuts out the address alone: 10 characters of opening markup in front and 2 of closing markup
    // behind make the 12 taken off the length.
    CQZ_String inner = source.Mid(10, source.GetLength() - 12);
    EXPECT_EQ(-1, inner.Find(L'"'));
    EXPECT_EQ(-1, inner.Find(L'<'));
    EXPECT_EQ(CQZ_String(L"\">"), source.MidFrom(source.GetLength() - 2));
    EXPECT_EQ(base.GetText(), format->GetBaseURL().GetText());

    CQZ_URL failed(L"http://example.org/missing.gif", false);
    // The failure must be recorded before the template is built, since the builder then passes
    // over the image and uses the symbol for type 1, set on the style above.
    QZ_AddFailedURL(new CQZ_FailedURL(failed, L"not found"), failed);
    style.SetImageURL(new CQZ_URL(failed));
    CQZ_CSSDefinition_S_Template fallback;
    fallback.BuildFromListStyle(style, base);
    EXPECT_EQ(CQZ_String(L"<symbol name=bullet>"), FormatOf(fallback));
    // The record of failed addresses outlives this test, so the entry is taken out again. The
    // check before it is an EXPECT, which lets this line run even when the check fails.
    QZ_ForgetFailedURL(failed);
}
