// Tests of header, footer and prefix blocks: block index, empty and parsed formats, the header's
// selector, the styles its template gives, and template ownership on copy.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_Content_S_Block_S_Feader.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "StyleTestSupport.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_UIDelegate.h"
#include "QZ_Variable.h"
#include "QZ_VFrameContext.h"
#include "TestContentDump.h"
#include "TestSupport.h"

namespace {

using Feader = CQZ_Content_S_Block_S_Feader;
using Prefix = CQZ_Content_S_Block_S_Prefix;

CQZ_CSSRule* Rule(std::initializer_list<const wchar_t*> steps, CQZ_CSSProperty* declaration)
{
    auto* selector = new CQZ_CSSSelector;
    for (const wchar_t* step : steps)
        selector->Append(CQZ_CSSSimpleSelector::ConstructFromElement(step));
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(selector);
    rule->GetDeclarations().AddProperty(declaration);
    return rule;
}


class CQZ_TraceLog : public CQZ_UIDelegate
{
public:
    void Trace(const wchar_t* text) override { mTraces.AppendWide(text); }

    CQZ_String mTraces;
};

class FeaderPrefixTest : public ::testing::Test
{
protected:
    FeaderPrefixTest() : mContext(nullptr, &mLog), mFrameContext(&mContext, false)
    {
        CQZ_ParserMessages messages;
        mBody = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        mBody->ApplyTag();
        mContext.SetDocument(&mDocument);
    }

    // A header under the body, showing a template with the declarations.
    Feader* MakeHeader(std::initializer_list<CQZ_CSSProperty*> declarations)
    {
        mTemplate = std::make_unique<CQZ_CSSDefinition_S_Template>();
        for (CQZ_CSSProperty* declaration : declarations)
            mTemplate->AddProperty(declaration);
        mHeader.reset(static_cast<Feader*>(QZ_CreateContent(Feader::kType)));
        mHeader->SetParent(mBody);
        mHeader->SetSelectorName(L"HEADER");
        mHeader->SetTemplate(mTemplate.get());
        return mHeader.get();
    }

    CQZ_TraceLog mLog;
    CQZ_DocumentContext mContext;
    CQZ_HTMLDocument mDocument;
    CQZ_VFrameContext mFrameContext;
    CQZ_Content_S_Block* mBody = nullptr;
    std::unique_ptr<CQZ_CSSDefinition_S_Template> mTemplate;
    std::unique_ptr<Feader> mHeader;
};

TEST_F(FeaderPrefixTest, BlockIndexIsTheListStartPlusTheItemsIndex)
{
    std::unique_ptr<CQZ_Content_S_Block> started(QZ_TestBlock(11, {QZ_TestBlock(16), QZ_TestBlock(16), QZ_TestBlock(16)}));
    started->SetTag(new CQZ_HTMLTag(L"ol"));
    started->GetTag().SetAttributeText(L"start", L"5");
    std::unique_ptr<CQZ_Content_S_Block> plain(QZ_TestBlock(11, {QZ_TestBlock(16), QZ_TestBlock(16)}));
    struct Case
    {
        CQZ_Content* item;
        int32_t index;
    } cases[] = {
        {started->GetChildAt(0), 5},
        {started->GetChildAt(2), 7},
        {plain->GetChildAt(0), 1},
        {plain->GetChildAt(1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Prefix prefix;
        prefix.SetParent(c.item);
        EXPECT_EQ(prefix.GetBlockIndex(), c.index);
    }
}

TEST_F(FeaderPrefixTest, MatchingAPrefixDefinesItsBlockIndexInTheLayoutsVariables)
{
    auto* list = QZ_TestBlock(11, {QZ_TestBlock(16), QZ_TestBlock(16), QZ_TestBlock(16)});
    list->SetTag(new CQZ_HTMLTag(L"ol"));
    list->GetTag().SetAttributeText(L"start", L"5");
    mBody->AppendChild(list);
    CQZ_VariableTable variables;
    variables.Define(1, kQZ_BlockIndexVariable);
    mFrameContext.SetVariables(&variables);
    auto matchFor = [&](int32_t item, const wchar_t* format) {
        auto* made = new CQZ_CSSDefinition_S_Template;
        if (format)
            made->AddProperty(QZ_TestDeclaration(L"format", format));
        Prefix prefix;
        prefix.SetParent(list->GetChildAt(item));
        prefix.SetTemplate(made, true);
        prefix.MatchPrefix(mFrameContext);
    };

    matchFor(2, L"<format-variable name=\"block-index\" format=arabic>");
    EXPECT_EQ(variables.Find(kQZ_BlockIndexVariable)->GetNumber(), 7) << "the earlier value is replaced";
    matchFor(0, nullptr);
    EXPECT_EQ(variables.Find(kQZ_BlockIndexVariable)->GetNumber(), 7) << "an empty format defines nothing";
    mFrameContext.SetVariables(nullptr);
}

// A walk parses each format once and copies it for the later items: every copy must equal the
// item's prefix parsed alone, its variables (a constant one too) showing its own values.
TEST_F(FeaderPrefixTest, PrefixesCopiedFromAWalksFirstParseEqualEachParsedAlone)
{
    const wchar_t* formats[] = {
        L"<symbol name=bullet>",
        L"<format-variable name=\"block-index\" format=lower-roman>",
        L"<p>Item <span class=\"variable\" name=\"block-index\" format=\"upper-alpha\" constant>0</span>.</p>",
        L"<img src=\"marker.png\"> <b>x</b><i>y</i>",
        L"<table><tr><td><format-variable name=\"block-index\" format=arabic></td></tr></table><p>z",
    };
    constexpr int32_t kItems = 3;
    auto* list = QZ_TestBlock(11, {QZ_TestBlock(16), QZ_TestBlock(16), QZ_TestBlock(16)});
    list->SetTag(new CQZ_HTMLTag(L"ol"));
    list->GetTag().SetAttributeText(L"start", L"4");
    mBody->AppendChild(list);
    auto match = [&](const wchar_t* format, int32_t item, CQZ_VFrameContext& context) {
        auto* made = new CQZ_CSSDefinition_S_Template;
        made->AddProperty(QZ_TestDeclaration(L"format", format));
        auto prefix = std::make_unique<Prefix>();
        prefix->SetParent(list->GetChildAt(item));
        prefix->SetTemplate(made, true);
        prefix->MatchPrefix(context);
        return prefix;
    };
    for (const wchar_t* format : formats) {
        SCOPED_TRACE(QZ_TestNarrow(format));
        CQZ_VariableTable walkVariables;
        CQZ_VFrameContext walk(&mContext, false);
        walk.SetVariables(&walkVariables);
        std::unique_ptr<Prefix> walked[kItems];
        for (int32_t item = 0; item < kItems; ++item)
            walked[item] = match(format, item, walk);
        for (int32_t item = 0; item < kItems; ++item) {
            SCOPED_TRACE(item);
            CQZ_VariableTable aloneVariables;
            CQZ_VFrameContext alone(&mContext, false);
            alone.SetVariables(&aloneVariables);
            std::unique_ptr<Prefix> parsed = match(format, item, alone);
            EXPECT_GT(parsed->GetChildCount(), 0);
            EXPECT_EQ(QZ_TestDumpContent(*walked[item]), QZ_TestDumpContent(*parsed));
        }
    }
    EXPECT_EQ(mLog.mTraces, CQZ_String());
}

TEST_F(FeaderPrefixTest, EmptyFormatGivesAHeaderOneParagraphAndAPrefixNothing)
{
    MakeHeader({})->MatchFeader(mFrameContext);
    ASSERT_EQ(mHeader->GetChildCount(), 1);
    EXPECT_TRUE(mHeader->GetChildAt(0)->IsParagraph());

    Prefix prefix;
    prefix.SetParent(mBody);
    prefix.SetTemplate(new CQZ_CSSDefinition_S_Template, true);
    prefix.MatchPrefix(mFrameContext);
    EXPECT_EQ(prefix.GetChildCount(), 0);
    EXPECT_EQ(mLog.mTraces, CQZ_String());
}

TEST_F(FeaderPrefixTest, FormatTextBecomesTheBlocksChildrenWithItsVariablesShown)
{
    CQZ_VariableTable variables;
    variables.Define(3, L"page-number");
    mFrameContext.SetVariables(&variables);
    MakeHeader({QZ_TestDeclaration(
        L"format", L"<p>Page <span class=\"variable\" name=\"page-number\" format=\"arabic\">0</span></p><p><b>Left</b></p>")})
        ->MatchFeader(mFrameContext);
    mFrameContext.SetVariables(nullptr);
    ASSERT_EQ(mHeader->GetChildCount(), 2);
    auto* first = static_cast<CQZ_Content_S_Paragraph*>(mHeader->GetChildAt(0));
    CQZ_String text;
    first->GetText(text, 0, -1);
    EXPECT_EQ(text, L"Page 3") << "the variable's span shows the table's value";
    auto* second = static_cast<CQZ_Content_S_Paragraph*>(mHeader->GetChildAt(1));
    ASSERT_EQ(second->GetAttributeCount(), 1);
    EXPECT_EQ(second->GetAttributeAt(0)->GetType(), CQZ_Attribute::kTypeBold);
    EXPECT_EQ(mLog.mTraces, CQZ_String());
}

TEST_F(FeaderPrefixTest, HeaderIsSelectedByItsNameAloneAndTakesItsTemplatesStyle)
{
    CQZ_CSSStyleSheet& sheet = *mDocument.GetStyleSheet();
    sheet.AddRule(Rule({L"BODY", L"HEADER"}, QZ_TestDeclaration(L"color", L"red")));
    sheet.AddRule(Rule({L"HEADER"}, QZ_TestDeclaration(L"word-spacing", L"3pt")));
    Feader* header = MakeHeader({QZ_TestDeclaration(L"text-indent", L"7pt")});
    EXPECT_EQ(header->GetSelectorPath().GetCount(), 1) << "no ancestors";
    const CQZ_CSSComputedStyle& style = header->GetComputedStyleFor(mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(style, L"color"), CQZ_String()) << "the contextual rule does not reach it";
    EXPECT_EQ(QZ_TestValueOf(style, L"word-spacing"), CQZ_String(L"3pt"));
    EXPECT_EQ(QZ_TestValueOf(style, L"text-indent"), CQZ_String(L"7pt")) << "the template's declarations";
    CQZ_VFrameContext& context = mFrameContext;
    EXPECT_FALSE(header->HasPrefix(context));
}

TEST_F(FeaderPrefixTest, CopyOwnsACloneOfAnOwnedTemplateAndSharesASheetsTemplate)
{
    auto* item = QZ_TestBlock(16);
    std::unique_ptr<CQZ_Content_S_Block> list(QZ_TestBlock(11, {item}));
    auto* owned = new CQZ_CSSDefinition_S_Template;
    owned->AddProperty(QZ_TestDeclaration(L"color", L"blue"));
    Prefix original;
    original.SetParent(item);
    original.SetTemplate(owned, true);
    {
        std::unique_ptr<Prefix> copy(original.Clone());
        ASSERT_NE(copy->GetTemplate(), nullptr);
        EXPECT_NE(copy->GetTemplate(), owned);
        EXPECT_TRUE(copy->OwnsTemplate());
        EXPECT_EQ(copy->GetTemplate()->GetDeclarations().GetSize(), 1);
    }
    EXPECT_EQ(original.GetTemplate()->GetDeclarations().GetSize(), 1) << "deleting the copy left the original's template";

    CQZ_CSSDefinition_S_Template shared;
    original.SetTemplate(&shared, false);
    std::unique_ptr<Prefix> copy(original.Clone());
    EXPECT_EQ(copy->GetTemplate(), &shared);
    EXPECT_FALSE(copy->OwnsTemplate());
    EXPECT_NE(copy->GetOuterOwner(), nullptr) << "content inside learns it is generated";
}

} // namespace
