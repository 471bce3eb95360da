// Tests of run styles held in common: copied on the first change, freed with the last holder, and kept once for each selector by a parse.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "QZ_Attribute.h"
#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSHeldDeclarations.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_SharedRunStyle.h"
#include "StyleTestSupport.h"
#include "TestExport.h"

namespace {

CQZ_String StartTag(CQZ_Attribute& run)
{
    CQZ_TestExportContext context;
    run.ExportStartTag(context);
    return context.GetText();
}

// Two runs, by their indexes, and whether they hold one style.
struct SSharingCase
{
    const char* mName;
    int32_t mFirst;
    int32_t mSecond;
    bool mShared;
};

template <typename RunAt>
void ExpectSharing(std::initializer_list<SSharingCase> cases, RunAt runAt)
{
    for (const SSharingCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mShared, runAt(c.mFirst).SharesStyleWith(runAt(c.mSecond)));
    }
}

} // namespace

TEST(SharedRunStyle, ACopyHoldsTheSameStyleUntilEitherChangesIt)
{
    CQZ_SharedRunStyle first;
    EXPECT_EQ(0, first.Get().GetDeclarations().GetSize()) << "no style is an empty one";
    first.Edit().SetSelectorNames(L"code");
    CQZ_SharedRunStyle second(first);
    EXPECT_TRUE(second.IsSharedWith(first));

    second.Edit().AddProperty(QZ_TestDeclaration(L"color", L"red"));
    EXPECT_FALSE(second.IsSharedWith(first)) << "the changer gets a copy";
    EXPECT_EQ(0, first.Get().GetDeclarations().GetSize());
    EXPECT_EQ(1, second.Get().GetDeclarations().GetSize());
    EXPECT_EQ(CQZ_String(L"code"), second.Get().GetSimpleSelector().GetElement()) << "the copy keeps the selector";
    const CQZ_CSSElementStyle* own = &first.Get();
    EXPECT_EQ(own, &first.Edit()) << "a style nobody else holds is changed where it is";

    CQZ_SharedRunStyle assigned;
    assigned = first;
    assigned = assigned;
    EXPECT_TRUE(assigned.IsSharedWith(first));
    EXPECT_EQ(own, &assigned.Get());
}

// The holder's bits ride beside the style's address: no change of the style may lose them, mix them into
// the address or hand them to another holder.
TEST(SharedRunStyle, TheHolderKeepsItsBitsThroughEveryChangeOfItsStyle)
{
    struct SChange
    {
        const char* mName;
        void (*mApply)(CQZ_SharedRunStyle& held, CQZ_SharedRunStyle& other);
        const wchar_t* mElement; // the held style's afterwards, empty for none
    };
    const SChange changes[] = {
        {"its own style changed", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle&) {
             h.Edit().AddProperty(QZ_TestDeclaration(L"color", L"red"));
         }, L"code"},
        {"itself assigned", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle&) { h = h; }, L"code"},
        {"another's style taken", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle& o) { h = o; }, L"em"},
        {"another's style taken and changed", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle& o) {
             h = o;
             h.Edit().AddProperty(QZ_TestDeclaration(L"color", L"red"));
         }, L"em"},
        {"no style taken", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle&) { h = CQZ_SharedRunStyle(); }, L""},
        {"a style made after none", [](CQZ_SharedRunStyle& h, CQZ_SharedRunStyle&) {
             h = CQZ_SharedRunStyle();
             h.Edit().SetSelectorNames(L"b");
         }, L"b"},
    };
    for (const SChange& change : changes) {
        for (uint32_t bits = 1; bits < (1u << CQZ_SharedRunStyle::kHolderBitCount); ++bits) {
            SCOPED_TRACE(std::string(change.mName) + ", bits " + std::to_string(bits));
            CQZ_SharedRunStyle other;
            other.Edit().SetSelectorNames(L"em");
            other.SetHolderBits(2);
            CQZ_SharedRunStyle held;
            held.Edit().SetSelectorNames(L"code");
            held.SetHolderBits(bits);
            change.mApply(held, other);
            EXPECT_EQ(bits, held.GetHolderBits());
            EXPECT_EQ(2u, other.GetHolderBits());
            EXPECT_EQ(CQZ_String(change.mElement), held.Get().GetSimpleSelector().GetElement());
            EXPECT_EQ(CQZ_String(L"em"), other.Get().GetSimpleSelector().GetElement());
            EXPECT_EQ(0, other.Get().GetDeclarations().GetSize()) << "a change reached the other holder";

            CQZ_SharedRunStyle copy(held);
            EXPECT_EQ(0u, copy.GetHolderBits()) << "the bits are the holder's, not the style's";
            EXPECT_EQ(held.Has(), copy.IsSharedWith(held));
        }
    }
}

// A held declaration list lives as long as a style holds it: the count of held lists shows the style go.
TEST(SharedRunStyle, TheLastHolderFreesTheStyle)
{
    const int32_t before = CQZ_CSSHeldDeclarations::GetCount();
    {
        auto first = std::make_unique<CQZ_SharedRunStyle>();
        first->Edit().AddProperty(QZ_TestDeclaration(L"color", L"#123457"));
        first->Edit().ShareDeclarations();
        ASSERT_EQ(before + 1, CQZ_CSSHeldDeclarations::GetCount());
        CQZ_SharedRunStyle second(*first);
        first.reset();
        EXPECT_EQ(before + 1, CQZ_CSSHeldDeclarations::GetCount()) << "the other still holds it";
    }
    EXPECT_EQ(before, CQZ_CSSHeldDeclarations::GetCount());
}

// Only runs whose styles are equal hold one; a change of one run's style reaches no other run.
TEST(SharedRunStyle, AParseGivesRunsSpeltAlikeOneStyle)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p><code>a</code> <code>b</code> <code class=\"x\">c</code> <code class=\"X\">d</code> "
                     L"<code class=\"x\">e</code> <a href=\"#1\" id=\"i1\">f</a> <a href=\"#2\" id=\"i2-caf\x00e9-a-long-id-given-to-an-anchor\">g</a> "
                     L"<a href=\"#3\">h</a> <a href=\"#4\">i</a> <span style=\"color: red\">j</span> "
                     L"<span style=\"color: red\">k</span> <b>l</b></p>",
                     document);
    ASSERT_GT(document.GetContentCount(), 0);
    ASSERT_GT(document.GetContentAt(0)->GetChildCount(), 0);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(12, paragraph->GetAttributeCount());
    auto run = [&](int32_t i) { return paragraph->GetAttributeAt(i); };
    ExpectSharing(
        {
            {"bare code", 0, 1, true},
            {"code of one class", 2, 4, true},
            {"class spelt otherwise", 2, 3, false},
            {"bare and classed", 0, 2, false},
            {"links spelt alike but for their ids", 5, 6, true},
            {"links without", 7, 8, true},
            {"declarations of their own", 9, 10, false},
            {"another tag", 0, 11, false},
        },
        [&](int32_t i) -> CQZ_Attribute& { return *run(i); });
    EXPECT_EQ(CQZ_String(L"i2-caf\x00e9-a-long-id-given-to-an-anchor"), static_cast<CQZ_Attribute_S_Link*>(run(6))->GetStateSelector().GetID())
        << "a link's id comes from its tag";
    EXPECT_EQ(CQZ_String(L"X"), run(3)->GetElementStyle().GetSimpleSelector().GetClass());

    run(1)->EditElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    EXPECT_EQ(CQZ_String(L"<code>"), StartTag(*run(0)));
    EXPECT_EQ(CQZ_String(L"<code style=\"color: green;\">"), StartTag(*run(1)));
    std::unique_ptr<CQZ_Attribute> copy(run(2)->Clone());
    EXPECT_TRUE(copy->SharesStyleWith(*run(2)));
    copy->ApplyTag();
    EXPECT_FALSE(copy->SharesStyleWith(*run(2))) << "the selector is set on the copy's own style";
    EXPECT_TRUE(run(2)->SharesStyleWith(*run(4)));
}

// From the third run of a kept tag on, the run's style is found by its tag before one is built: it must
// be the style of that spelling, and a run whose attributes became declarations keeps a style of its own,
// as does a plain run of a tag that runs with declarations of their own were also reduced to.
TEST(SharedRunStyle, RunsOfAKeptTagHoldTheStyleOfTheirSpelling)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kForeignDocument, true);
    CQZ_String text(L"<p>");
    for (int round = 0; round < 3; ++round)
        text += L"<code>a</code> <code class=\"x\">b</code> <span>c</span> <font color=\"red\">d</font> ";
    text += L"<span style=\"color: red\">e</span> <font>f</font></p>";
    parser.ParseText(text.GetText(), document);
    ASSERT_GT(document.GetContentCount(), 0);
    ASSERT_GT(document.GetContentAt(0)->GetChildCount(), 0);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(14, paragraph->GetAttributeCount());
    auto run = [&](int32_t i) -> CQZ_Attribute& { return *paragraph->GetAttributeAt(i); };
    ExpectSharing(
        {
            {"bare code, first and third", 0, 8, true},
            {"classed code, second and third", 5, 9, true},
            {"bare and classed code", 8, 9, false},
            {"span and code", 10, 8, false},
            {"fonts with declarations of their own", 7, 11, false},
            {"a span with declarations", 10, 12, false},
            {"a plain font and one with declarations", 11, 13, false},
        },
        run);
    struct SDeclared
    {
        int32_t mRun;
        int32_t mCount;
    };
    for (const SDeclared& declared : {SDeclared{10, 0}, SDeclared{11, 1}, SDeclared{12, 1}, SDeclared{13, 0}}) {
        SCOPED_TRACE(testing::Message() << "run " << declared.mRun);
        EXPECT_EQ(declared.mCount, run(declared.mRun).GetElementStyle().GetDeclarations().GetSize());
    }
    EXPECT_EQ(CQZ_String(L"x"), run(9).GetElementStyle().GetSimpleSelector().GetClass());
    EXPECT_EQ(CQZ_String(L"code"), run(8).GetElementStyle().GetSimpleSelector().GetElement());
}

// Formatting a parse carries into each paragraph it reaches holds the default sheet's declarations
// for its tag, in the process's list: pushes spelt alike give every paragraph they reach one style.
TEST(SharedRunStyle, FormattingCarriedIntoParagraphsHoldsOneStyleForEachSpelling)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kStackTextAttributes, true);
    parser.ParseText(L"<div><code><p>a</p><p>b</p></code><code><p>c</p></code>"
                     L"<code style=\"color: red\"><p>d</p></code><code style=\"color: red\"><p>e</p></code>"
                     L"<code style=\"color: blue\"><p>f</p></code><code class=\"x\"><p>g</p></code>"
                     L"<code style=\"background-image: url(a.png)\"><p>h</p></code>"
                     L"<code style=\"background-image: url(a.png)\"><p>i</p></code></div>",
                     document);
    ASSERT_GT(document.GetContentCount(), 0);
    CQZ_Content* block = document.GetContentAt(0);
    while (block->GetChildCount() == 1 && !block->GetChildAt(0)->IsParagraph())
        block = block->GetChildAt(0);
    ASSERT_EQ(9, block->GetChildCount());
    auto run = [&](int32_t paragraph) -> CQZ_Attribute& {
        auto* p = static_cast<CQZ_Content_S_Paragraph*>(block->GetChildAt(paragraph));
        EXPECT_EQ(1, p->GetAttributeCount()) << "paragraph " << paragraph;
        return *p->GetAttributeAt(0);
    };
    EXPECT_GT(run(0).GetElementStyle().GetDeclarations().GetSize(), 0) << "the default sheet's declarations";
    ExpectSharing(
        {
            {"one push, two paragraphs", 0, 1, true},
            {"two pushes spelt alike", 0, 2, true},
            {"equal style attributes", 3, 4, true},
            {"style attribute and none", 0, 3, false},
            {"style attributes spelt otherwise", 3, 5, false},
            {"a class", 0, 6, false},
            {"an address stays its run's own", 7, 8, false},
        },
        run);
    const int32_t declared = run(0).GetElementStyle().GetDeclarations().GetSize();
    run(2).EditElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    EXPECT_FALSE(run(2).SharesStyleWith(run(0))) << "the changer gets a copy";
    EXPECT_EQ(declared + 1, run(2).GetElementStyle().GetDeclarations().GetSize());
    EXPECT_EQ(declared, run(0).GetElementStyle().GetDeclarations().GetSize());
    EXPECT_TRUE(run(0).SharesStyleWith(run(1)));
}
