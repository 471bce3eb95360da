// Tests of style sheets: editing by handle, flattening, the weight sort, the cascade and export.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CSSParserTestSupport.h"
#include "DecorationTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSNameItem.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_HTMLTag.h"
#include "QZ_UniqueID.h"
#include "RuleTestSupport.h"
#include "TestExport.h"
#include "TestCollectedLinks.h"
#include "TestSupport.h"

namespace {

CQZ_URL MakeURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

// The value a sheet gives the element path for the property, heaviest rule first.
CQZ_String ValueFor(CQZ_CSSStyleSheet& sheet, const wchar_t* path, const wchar_t* name)
{
    // The result is empty when no matching rule sets the property; the tests below rely on that.
    std::unique_ptr<CQZ_CSSSelector> selector(QZ_TestSelector(path));
    CQZ_CSSComputedStyle style;
    sheet.ComputeElementStyle(style, *selector, false);
    return QZ_TestValueOf(style.GetProperties(), name);
}

CQZ_String ColorFor(CQZ_CSSStyleSheet& sheet, const wchar_t* path)
{
    return ValueFor(sheet, path, L"color");
}

std::vector<int32_t> RuleHandles(const CQZ_CSSStyleSheet& sheet)
{
    std::vector<int32_t> handles;
    for (int32_t i = 0; i < sheet.GetRuleCount(); ++i)
        handles.push_back(sheet.GetRuleAt(i)->GetHandle());
    return handles;
}

CQZ_String ExportText(CQZ_CSSStyleSheet& sheet, bool styleElement)
{
    // The case of names and tags is fixed here so that the expected texts don't depend on the
    // context's defaults.
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    if (styleElement)
        sheet.ExportStyleElement(context);
    else
        sheet.Export(context);
    return context.GetText();
}

// A sheet in the cache under its URL; the test evicts it again.
CQZ_CSSStyleSheet* CacheSheet(const wchar_t* url)
{
    auto* sheet = new CQZ_CSSStyleSheet;
    sheet->SetURL(MakeURL(url));
    // AddSheet is called with the cache's lock held. The sheet outlives the test in the cache,
    // where other tests asking for the same URL would meet it, unless it is evicted.
    CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
    guard.Lock();
    CQZ_CSSStyleSheetCache::AddSheet(sheet, sheet->GetURL());
    return sheet;
}

} // namespace

TEST(StyleSheet, EachSelectorOfARuleGetsAFlatRuleOfItsOwn)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P.a", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"P.b,P.c", {{L"color", L"blue"}}));
    sheet.UpdateCascade();
    // P.a gives one flat rule and the list P.b,P.c gives two, so two rules become three.
    EXPECT_EQ(3, sheet.GetSortedRules().GetSize());
    EXPECT_EQ(CQZ_String(L"blue"), ColorFor(sheet, L"BODY P.c"));
    EXPECT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"BODY P.a"));
    // A plain P has no class, so none of the three flat rules matches it.
    EXPECT_EQ(CQZ_String(L""), ColorFor(sheet, L"BODY P"));
}

TEST(StyleSheet, TheLaterOfTwoEqualSelectorsWins)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"blue"}}));
    EXPECT_EQ(CQZ_String(L"blue"), ColorFor(sheet, L"P"));
    // The property is changed behind the sheet's back, so Invalidate has to follow before the next
    // query. Being important, the red of the first rule then beats the later blue.
    sheet.GetRuleAt(0)->GetDeclarations().GetProperty(0)->SetImportant(true);
    sheet.Invalidate();
    EXPECT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"P"));
}

TEST(StyleSheet, SortedListIsAscendingByWeightAndLaterRulesFirstAmongEqualWeights)
{
    CQZ_CSSStyleSheet sheet;
    // Eleven element names weigh 11, like one name at document order 1.
    sheet.AddRule(QZ_TestRule(L"P P P P P P P P P P P", {}));
    sheet.AddRule(QZ_TestRule(L"P", {}));
    sheet.AddRule(QZ_TestRule(L"P.x", {}));
    sheet.AddRule(QZ_TestRule(L"P", {}));
    sheet.UpdateCascade();
    const CQZ_CSSRuleArray& sorted = sheet.GetSortedRules();
    ASSERT_EQ(4, sorted.GetSize());
    std::vector<int32_t> orders;
    for (int32_t i = 0; i < sorted.GetSize(); ++i)
        orders.push_back(sorted.GetRule(i)->GetDocumentOrder());
    // The weight grows by 1 for an element name and by 10 for a place in the document: 11 + 0 for
    // order 0, 1 + 10 for order 1, 1 + 30 for order 3. The first two tie at 11, and the later one
    // goes first. The class lifts P.x at order 2 above 31, to the end.
    EXPECT_EQ((std::vector<int32_t>{1, 0, 3, 2}), orders);
}

TEST(StyleSheet, AnEmptyPathGetsNoDeclarations)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    CQZ_CSSSelector empty;
    CQZ_CSSComputedStyle style;
    EXPECT_TRUE(sheet.ComputeElementStyle(style, empty, false));
    EXPECT_EQ(0, style.GetProperties().GetSize());
}

TEST(StyleSheet, TheStyleOfAPathIsComputedOnceAndKept)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}, {L"margin-left", L"1pt"}}));
    std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(L"BODY P"));
    CQZ_CSSComputedStyle first;
    CQZ_CSSComputedStyle again;
    // Both calls use the same path and flags, so the second may be answered from what the sheet
    // kept; either way it must equal the first.
    sheet.ComputeStyle(first, *path, false, false);
    sheet.ComputeStyle(again, *path, false, false);
    EXPECT_EQ(2, first.GetProperties().GetSize());
    EXPECT_TRUE(first.Equals(again));
    CQZ_CSSComputedStyle inherited;
    // Color is inherited in CSS and margins aren't, so the inherited style keeps only the first of
    // the two declarations.
    sheet.ComputeInheritedStyle(inherited, *path);
    EXPECT_EQ(CQZ_String(L"red"), QZ_TestValueOf(inherited.GetProperties(), L"color"));
    EXPECT_EQ(nullptr, inherited.GetProperties().FindByID(QZ_CSS_PROPERTY_MARGIN_LEFT));
}

// A long page has a hundred thousand elements but few distinct paths: each element's path keeps
// its text, and paths with one text keep one copy of it, the sheet's.
TEST(StyleSheet, PathsWithOneTextKeepOneCopyOfIt)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    std::unique_ptr<CQZ_CSSSelector> first(QZ_TestSelector(L"BODY DIV P"));
    std::unique_ptr<CQZ_CSSSelector> second(QZ_TestSelector(L"BODY DIV P"));
    std::unique_ptr<CQZ_CSSSelector> other(QZ_TestSelector(L"BODY P"));
    CQZ_CSSComputedStyle style;
    // Each path goes through the sheet once, which is when equal texts come to share one copy; the
    // styles themselves aren't looked at here.
    for (CQZ_CSSSelector* path : {first.get(), second.get(), other.get()})
        sheet.ComputeElementStyle(style, *path, false);
    // These are the character pointers, not the strings, so equality means the same buffer.
    // Comparing the strings would pass for two separate copies as well.
    EXPECT_EQ(first->GetText().GetText(), second->GetText().GetText());
    EXPECT_NE(first->GetText().GetText(), other->GetText().GetText());
    EXPECT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"BODY DIV P"));
}

namespace {

// A path as an element makes it: it shares steps kept elsewhere (here by an owning selector).
struct CQZ_TestElementPath
{
    explicit CQZ_TestElementPath(const wchar_t* text) : mSteps(QZ_TestSelector(text))
    {
        mPath.AppendSharedFrom(*mSteps);
    }
    // Taking the color runs the path through the sheet, which also brings the path's text up to
    // date; the tests read GetText after it.
    CQZ_String ColorIn(CQZ_CSSStyleSheet& sheet) const
    {
        CQZ_CSSComputedStyle style;
        sheet.ComputeElementStyle(style, mPath, false);
        return QZ_TestValueOf(style.GetProperties(), L"color");
    }

    // Declared before mPath, so it is built first and destroyed last, and the borrowed steps
    // outlive the path that uses them.
    std::unique_ptr<CQZ_CSSSelector> mSteps;
    CQZ_CSSSelector mPath{CQZ_CSSSelector::kSharesSteps};
};

} // namespace

// A page gives many anchors an id of their own: an element path's text, every sheet's cache key,
// leaves out the ids no rule names, so paths that differ only in those share one entry (one text).
// The ids here are the test's own: the named ids are the process's.
TEST(StyleSheet, ElementPathsLeaveOutIdsNoRuleNamesAndShareOneCachedEntry)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"P#named-by-rule", {{L"color", L"blue"}}));
    sheet.AddRule(QZ_TestRule(L"DIV#box-by-rule P", {{L"color", L"green"}}));
    struct Case
    {
        const wchar_t* path;
        const wchar_t* color;
        const wchar_t* text;
    };
    // In this order: each path after one that shares its entry, or would if its id were left out.
    const Case cases[] = {
        {L"BODY P#unnamed-one", L"red", L"BODY P"},
        {L"BODY P", L"red", L"BODY P"},
        {L"BODY P#unnamed-two", L"red", L"BODY P"},
        {L"BODY P#named-by-rule", L"blue", L"BODY P#NAMED-BY-RULE"},
        {L"BODY P#NAMED-BY-RULE", L"blue", L"BODY P#NAMED-BY-RULE"},
        {L"BODY P#*", L"blue", L"BODY P#*"},
        {L"BODY DIV#box-by-rule P#unnamed-one", L"green", L"BODY DIV#BOX-BY-RULE P"},
        {L"BODY DIV#unnamed-three P", L"red", L"BODY DIV P"},
        {L"BODY DIV P", L"red", L"BODY DIV P"},
    };
    // All cases go through one sheet, so an entry kept for one path can be found by the next.
    // Leaving out a named id would give BODY P#named-by-rule the text BODY P, and with it the red
    // kept for that entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.path));
        CQZ_TestElementPath path(c.path);
        // The id * stays in the text and matches the named id, which gives blue. Ids are dropped
        // step by step: in BODY DIV#box-by-rule P#unnamed-one the DIV keeps its id and the P loses
        // its own.
        EXPECT_EQ(CQZ_String(c.color), path.ColorIn(sheet));
        EXPECT_EQ(CQZ_String(c.text), path.mPath.GetText());
        CQZ_String written;
        path.mPath.WriteText(written);
        EXPECT_EQ(CQZ_String(c.text), written) << "the text written afresh, as the cascades of other sheets read it";
    }
    // This selector owns its steps instead of sharing them, so its text keeps the id, in upper
    // case, though no rule of the sheet names it.
    std::unique_ptr<CQZ_CSSSelector> rule(QZ_TestSelector(L"P#unnamed-one"));
    CQZ_String written;
    rule->WriteText(written);
    EXPECT_EQ(CQZ_String(L"P#UNNAMED-ONE"), written);
    EXPECT_EQ(CQZ_String(L"P#UNNAMED-ONE"), rule->GetText()) << "a rule's own selector keeps every id";
}

// A path whose text was written before any rule named its id writes it again once one does.
TEST(StyleSheet, AnElementPathTakesItsIdIntoItsTextOnceARuleNamesIt)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    // No rule may have named this id earlier in the process, or it would be in the text from the
    // start.
    CQZ_TestElementPath path(L"BODY P#named-later");
    EXPECT_EQ(CQZ_String(L"red"), path.ColorIn(sheet));
    EXPECT_EQ(CQZ_String(L"BODY P"), path.mPath.GetText());

    // The same path object is used before and after this rule is added, so its old text BODY P and
    // the red kept under it must both be given up.
    sheet.AddRule(QZ_TestRule(L"P#named-later", {{L"color", L"olive"}}));
    EXPECT_EQ(CQZ_String(L"olive"), path.ColorIn(sheet));
    EXPECT_EQ(CQZ_String(L"BODY P#NAMED-LATER"), path.mPath.GetText());
}

// Based-on chains are read through the based-on property class.
class StyleSheetBasedOn : public CQZ_DecorationTest
{
};

// The names form a ring: P.a is based on P.c, P.c on P.b and P.b on P.a.
TEST_F(StyleSheetBasedOn, BasedOnChainsStopAtALoopAndStillApply)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P.a", {{L"based-on", L"P.c"}, {L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"P.b", {{L"based-on", L"P.a"}, {L"margin-left", L"1pt"}}));
    sheet.AddRule(QZ_TestRule(L"P.c", {{L"based-on", L"P.b"}, {L"text-indent", L"2pt"}}));
    CQZ_CSSRuleArray chain(false);
    // From P.c the chain goes to P.b, then P.a, whose base is P.c again. The walk stops there and
    // returns false for the loop, but the rules met on the way stay in the array, nearest first
    // and without the starting rule.
    EXPECT_FALSE(sheet.GetBasedOnChain(*sheet.GetRuleAt(2), chain));
    ASSERT_EQ(2, chain.GetSize());
    EXPECT_EQ(sheet.GetRuleAt(1), chain.GetRule(0));
    EXPECT_EQ(sheet.GetRuleAt(0), chain.GetRule(1));
    // Names are compared without regard to case, and the relation holds over more than one step:
    // p.c reaches P.A through P.b.
    EXPECT_TRUE(sheet.IsBasedOn(L"p.c", L"P.A"));
    EXPECT_FALSE(sheet.IsBasedOn(L"P.c", L"P.x"));

    // The loop doesn't stop the chain from applying: the color comes from two steps away, the
    // margin from one, and the indent from the rule itself.
    EXPECT_EQ(CQZ_String(L"red"), ValueFor(sheet, L"P.c", L"color"));
    EXPECT_EQ(CQZ_String(L"1pt"), ValueFor(sheet, L"P.c", L"margin-left"));
    EXPECT_EQ(CQZ_String(L"2pt"), ValueFor(sheet, L"P.c", L"text-indent"));
}

TEST(StyleSheet, RulesAreInsertedRemovedAndReorderedByHandle)
{
    CQZ_CSSStyleSheet sheet;
    auto* a = QZ_TestRule(L"A", {});
    auto* b = QZ_TestRule(L"B", {});
    auto* c = QZ_TestRule(L"C", {{L"color", L"red"}});
    auto* d = QZ_TestRule(L"D", {});
    sheet.AddRule(a);
    std::unique_ptr<CQZ_CSSRule> refused(QZ_TestRule(L"X", {}));
    // A position of -1 is refused and the sheet doesn't take the rule, so the unique_ptr goes on
    // owning it.
    EXPECT_FALSE(sheet.InsertRule(refused.get(), -1));
    EXPECT_TRUE(sheet.InsertRule(b, CQZ_CSSStyleSheet::kPositionFirst));
    // A handle as the position means in front of that rule, so c lands between b and a.
    EXPECT_TRUE(sheet.InsertRule(c, a->GetHandle()));
    EXPECT_EQ(QZ_CSS_ORIGIN_SHEET, c->GetDeclarations().GetProperty(0)->GetOrigin());
    // A handle that no rule has isn't refused, unlike -1: the rule goes to the end.
    EXPECT_TRUE(sheet.InsertRule(d, 987654321));
    EXPECT_EQ((std::vector<int32_t>{b->GetHandle(), c->GetHandle(), a->GetHandle(), d->GetHandle()}), RuleHandles(sheet));
    // The last rule has no follower, so the position given back is the one that means the end.
    EXPECT_EQ(CQZ_CSSStyleSheet::kPositionLast, sheet.GetNextRulePosition(d->GetHandle()));
    EXPECT_EQ(a->GetHandle(), sheet.GetNextRulePosition(c->GetHandle()));

    CQZ_UniqueIDArray order;
    order.Add(d->GetHandle());
    order.Add(-5);
    order.Add(d->GetHandle());
    order.Add(b->GetHandle());
    // The order asked for is d, -5, d, b. The unknown -5 and the second d are passed over, and the
    // rules left out, c and a, follow in the order they had.
    sheet.ReorderRules(order);
    EXPECT_EQ((std::vector<int32_t>{d->GetHandle(), b->GetHandle(), c->GetHandle(), a->GetHandle()}), RuleHandles(sheet));

    // RemoveRule hands the rule over, so the caller has to delete it.
    std::unique_ptr<CQZ_CSSRule> removed(sheet.RemoveRule(c->GetHandle()));
    EXPECT_EQ(c, removed.get());
    sheet.DeleteRule(b->GetHandle());
    sheet.DeleteRule(b->GetHandle());
    EXPECT_EQ((std::vector<int32_t>{d->GetHandle(), a->GetHandle()}), RuleHandles(sheet));
    EXPECT_EQ(a, sheet.FindRuleByHandle(a->GetHandle()));
    EXPECT_EQ(nullptr, sheet.FindRuleByHandle(b->GetHandle()));
}

TEST(StyleSheet, RulesFoundByNameAndDuplicatesRemoved)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"p.x", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"H1", {}));
    sheet.AddRule(QZ_TestRule(L"P.X", {{L"color", L"blue"}}));
    // Rules 0 and 2 have the same name apart from case, and the later one is found.
    EXPECT_EQ(sheet.GetRuleAt(2), sheet.FindRuleByName(L"P.x"));
    EXPECT_EQ(sheet.GetRuleAt(2), sheet.FindStyle(L"P", L"x"));
    EXPECT_EQ(nullptr, sheet.FindRuleByName(nullptr));
    std::unique_ptr<CQZ_CSSRule> probe(QZ_TestRule(L"P.x", {}));
    // The probe isn't in the sheet; it only gives the name to look for. Of the two P.x rules the
    // earlier goes and the last stays, which leaves H1 in front.
    sheet.RemoveDuplicateRules(*probe);
    ASSERT_EQ(2, sheet.GetRuleCount());
    EXPECT_EQ(CQZ_String(L"H1"), sheet.GetRuleAt(0)->GetSelectorText());
}

TEST(StyleSheet, TheBodysOwnStyleMergesIntoOneBodyRule)
{
    CQZ_CSSElementStyle body;
    body.AddProperty(QZ_TestDeclaration(L"color", {L"blue"}).release());
    body.AddProperty(QZ_TestDeclaration(L"margin-left", {L"2pt"}).release());

    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(
        QZ_TestRule(L"BODY", {{L"color", L"red"}, {L"background-color", L"black"}, {L"margin-right", L"3pt"}}));
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"green"}}));
    sheet.AddRule(QZ_TestRule(L"body", {{L"background-color", L"white"}}));
    // Both BODY rules are folded into one, which ends up behind P. For a property set more than
    // once the body's own value beats the rules, and the later rule beats the earlier.
    sheet.MergeBodyRule(body);
    ASSERT_EQ(2, sheet.GetRuleCount());
    EXPECT_EQ(CQZ_String(L"P"), sheet.GetRuleAt(0)->GetSelectorText());
    EXPECT_EQ(CQZ_String(L"blue"), ValueFor(sheet, L"BODY", L"color"));
    EXPECT_EQ(CQZ_String(L"white"), ValueFor(sheet, L"BODY", L"background-color")) << "the later rule wins";
    EXPECT_EQ(CQZ_String(L"3pt"), ValueFor(sheet, L"BODY", L"margin-right")) << "the earlier rule's own is kept";
    // Six declarations went in, four from the rules and two from the body, but color and
    // background-color were each set twice, so 6 - 2 = 4 remain.
    EXPECT_EQ(4, sheet.GetRuleAt(1)->GetDeclarations().GetSize());
    EXPECT_EQ(CQZ_String(L"2pt"), ValueFor(sheet, L"BODY", L"margin-left"));
    EXPECT_EQ(2, body.GetDeclarations().GetSize()) << "the element keeps its own declarations";

    CQZ_CSSStyleSheet empty;
    empty.MergeBodyRule(body);
    ASSERT_EQ(1, empty.GetRuleCount());
    EXPECT_EQ(CQZ_String(L"2pt"), ValueFor(empty, L"BODY", L"margin-left"));
}

TEST(StyleSheet, EmptinessLooksAtRulesImportsAndDefinitionsNotTheStyleElement)
{
    CQZ_CSSStyleSheet sheet;
    EXPECT_TRUE(sheet.IsEmpty());
    // Neither the element nor its title attribute counts as content, although the title can be
    // read through the sheet; the import added below does.
    sheet.SetStyleElement(new CQZ_HTMLTag(L"style"));
    EXPECT_TRUE(sheet.IsEmpty()) << "an element without attributes";
    sheet.GetStyleElement()->SetAttributeText(L"title", L"Print");
    EXPECT_TRUE(sheet.IsEmpty());
    EXPECT_STREQ(L"Print", sheet.GetTitle());
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    EXPECT_FALSE(sheet.IsEmpty());
}

TEST(StyleSheet, ARuleWithoutNamesMatchesNothingButIsWrittenBack)
{
    CQZ_CSSStyleSheet sheet;
    auto* nameless = new CQZ_CSSRule;
    // The selector has no steps, so there is nothing to match and flattening leaves it out. The
    // sheet still holds the rule, hence one sorted rule but two rules.
    nameless->AddSelector(new CQZ_CSSSelector);
    nameless->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", {L"red"}).release());
    sheet.AddRule(nameless);
    sheet.AddRule(QZ_TestRule(L"P", {{L"margin-left", L"1pt"}}));
    sheet.UpdateCascade();
    EXPECT_EQ(1, sheet.GetSortedRules().GetSize());
    EXPECT_EQ(CQZ_String(L""), ColorFor(sheet, L"P"));
    EXPECT_EQ(2, sheet.GetRuleCount());
}

TEST(StyleSheet, ExportWritesImportsThenDefinitionsThenRules)
{
    CQZ_CSSStyleSheet sheet;
    // The rule, the page and the import are added in the reverse of the order in which they are
    // written, so the expected text can't come from the order of adding.
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    auto* page = new CQZ_CSSDefinition_S_Page;
    page->SetName(L"cover");
    sheet.GetDefinitions().AddPage(page);
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"base.css"));
    EXPECT_EQ(CQZ_String(L"<style type=\"text/css\">\r\n\r\n"
                         L"@import url(base.css);\r\n\r\n"
                         L"@page cover {\r\n};\r\n\r\n\r\n"
                         L"P {\r\n\tcolor: red;\r\n}\r\n\r\n"
                         L"</style>"),
              ExportText(sheet, true));

    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLeaveOutImports, true);
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    sheet.Export(context);
    EXPECT_EQ(nullptr, wcsstr(context.GetText(), L"@import"));
    EXPECT_NE(nullptr, wcsstr(context.GetText(), L"@page cover"));
    // Export has to leave no current sheet set in the context when it is done.
    EXPECT_EQ(nullptr, context.GetCurrentStyleSheet());
}

TEST(StyleSheet, ClassNamesComeFromEveryStepOfTheFlatRules)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"DIV.box P.note,H1.note", {}));
    sheet.AddRule(QZ_TestRule(L"P.Note", {}));
    const CQZ_StringList& names = sheet.GetClassNames();
    // The note of H1 repeats that of P and counts once, while Note differs in case and counts
    // separately: box, note, Note.
    ASSERT_EQ(3, names.GetSize());
    EXPECT_NE(nullptr, names.Find(L"box"));
    EXPECT_NE(nullptr, names.Find(L"note"));
    EXPECT_NE(nullptr, names.Find(L"Note"));
}

// The names the list had, those of the sheet and those of the sheets it links are each listed once, exact case.
TEST(StyleSheet, AllClassNamesListEachNameOnceWhicheverSheetOrListHadItFirst)
{
    CQZ_CSSStyleSheet* imported = CacheSheet(L"http://names.test/imported.css");
    imported->AddRule(QZ_TestRule(L"P.note,P.extra,P.Box", {}));
    CQZ_CSSStyleSheet sheet;
    sheet.SetURL(MakeURL(L"http://names.test/a.css"));
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"imported.css"));
    sheet.AddRule(QZ_TestRule(L"DIV.box P.note,P.box", {}));
    CQZ_StringList names;
    names.Add(L"extra");

    // The names overlap in several ways: extra is already in the list, note is in both sheets, box
    // occurs twice in one sheet, and Box differs from it only in case.
    sheet.GetAllClassNames(names);
    std::set<std::wstring> distinct;
    // The insert reports false when the text was already in the set, so a repeat fails at its
    // index.
    for (int32_t i = 0; i < names.GetSize(); ++i)
        EXPECT_TRUE(distinct.insert(names.GetText(i).GetText()).second) << "listed twice: " << i;
    for (const wchar_t* name : {L"extra", L"box", L"note", L"Box"}) {
        SCOPED_TRACE(testing::Message() << name);
        EXPECT_NE(nullptr, names.Find(name));
    }
    EXPECT_EQ(CQZ_String(L"extra"), names.GetText(0)) << "the list's own names stay first";
    const int32_t count = names.GetSize();
    sheet.GetAllClassNames(names);
    EXPECT_EQ(count, names.GetSize()) << "asked again, it adds nothing";
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://names.test/imported.css"));
}

TEST(StyleSheet, AThreeLevelImportChainWeighsTheImporterHighest)
{
    CQZ_CSSStyleSheet* c = CacheSheet(L"http://chain.test/c.css");
    c->AddRule(QZ_TestRule(L"P", {{L"color", L"green"}, {L"text-indent", L"3pt"}}));
    CQZ_CSSStyleSheet* b = CacheSheet(L"http://chain.test/b.css");
    b->AddImport(CQZ_CSSImport::ConstructFromText(L"c.css"));
    b->AddRule(QZ_TestRule(L"P", {{L"color", L"blue"}, {L"margin-left", L"2pt"}}));
    CQZ_CSSStyleSheet a;
    a.SetURL(MakeURL(L"http://chain.test/a.css"));
    a.AddImport(CQZ_CSSImport::ConstructFromText(L"b.css"));
    a.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));

    // The three P rules are equal in selector and document order, so only the level of import
    // decides: red from a beats blue from b, which beats green from c. A property that only one
    // sheet sets comes through from either depth.
    EXPECT_EQ(CQZ_String(L"red"), ValueFor(a, L"P", L"color"));
    EXPECT_EQ(CQZ_String(L"2pt"), ValueFor(a, L"P", L"margin-left"));
    EXPECT_EQ(CQZ_String(L"3pt"), ValueFor(a, L"P", L"text-indent"));
    // The default sheet is linked as well: default, b and c make three, and two are left after c
    // is evicted.
    EXPECT_EQ(3, a.GetLinkedSheets().GetSize());
    EXPECT_EQ(CQZ_String(L"blue"), ColorFor(*b, L"P"));

    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://chain.test/c.css"));
    // The sorted list is emptied as soon as c is evicted, before another query, so it can't point
    // at flat rules of an evicted sheet. The next query builds it again.
    EXPECT_EQ(0, a.GetSortedRules().GetSize());
    EXPECT_EQ(CQZ_String(L""), ValueFor(a, L"P", L"text-indent"));
    EXPECT_EQ(CQZ_String(L"2pt"), ValueFor(a, L"P", L"margin-left"));
    EXPECT_EQ(2, a.GetLinkedSheets().GetSize());
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://chain.test/b.css"));
}

TEST(StyleSheet, AnImportCycleLinksEachSheetOnce)
{
    CQZ_CSSStyleSheet* a = CacheSheet(L"http://cycle.test/a.css");
    // The sheet b isn't in the cache yet; an import is looked up when the cascade is built, not
    // when it is added.
    a->AddImport(CQZ_CSSImport::ConstructFromText(L"b.css"));
    a->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    CQZ_CSSStyleSheet* b = CacheSheet(L"http://cycle.test/b.css");
    b->AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    b->AddRule(QZ_TestRule(L"P", {{L"color", L"blue"}, {L"margin-left", L"1pt"}}));

    // In a cycle both sheets link two sheets, so neither outweighs the other by its level.
    EXPECT_EQ(CQZ_String(L"1pt"), ValueFor(*a, L"P", L"margin-left"));
    EXPECT_NE(CQZ_String(L""), ValueFor(*a, L"P", L"color"));
    // The queries above went to a, so b's cascade is built here before its lists are read.
    b->UpdateCascade();
    for (CQZ_CSSStyleSheet* sheet : {a, b}) {
        EXPECT_EQ(-1, sheet->GetLinkedSheets().Find(sheet));
        // These are the default sheet and the other one of the pair; the sheet itself isn't in its
        // own list.
        EXPECT_EQ(2, sheet->GetLinkedSheets().GetSize());
        const CQZ_CSSRuleArray& sorted = sheet->GetSortedRules();
        EXPECT_EQ(2, sorted.GetSize());
        // Find gives the first index of a rule, so a rule listed twice would give a lower number
        // at its second place.
        for (int32_t i = 0; i < sorted.GetSize(); ++i)
            EXPECT_EQ(i, sorted.Find(sorted[i]));
    }
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://cycle.test/a.css"));
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://cycle.test/b.css"));
}

TEST(StyleSheet, DeletingAnInheritedSheetDropsItFromTheCascade)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"margin-left", L"1pt"}}));
    // The array and the sheet only refer to the inherited sheet; the test owns it and deletes it
    // below.
    auto* inherited = new CQZ_CSSStyleSheet;
    inherited->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    TQZ_ObjectArray<CQZ_CSSStyleSheet> list(false);
    list.Add(inherited);
    sheet.SetInheritedSheets(list);
    sheet.Invalidate();
    EXPECT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"P"));
    delete inherited;
    // Destroying the sheet clears the sorted list at once, as it would otherwise point at flat
    // rules that are gone. The query after it builds the list again from the sheet's own margin
    // rule.
    EXPECT_EQ(0, sheet.GetSortedRules().GetSize());
    EXPECT_EQ(CQZ_String(L""), ColorFor(sheet, L"P"));
    EXPECT_EQ(1, sheet.GetSortedRules().GetSize());
}

// A sheet's sorted list points at the flat rules of the sheets it links, and those at their
// rules' declarations: an edit of a linked sheet must reach the sheet before it reads them again.
TEST(StyleSheet, EditingALinkedSheetReachesTheSheetsThatLinkIt)
{
    struct Case
    {
        const char* name;
        bool imported;
        bool addsBlue; // else deletes the red rule
    };
    const Case cases[] = {{"inherited, rule added", false, true},
                          {"inherited, rule deleted", false, false},
                          {"imported, rule added", true, true},
                          {"imported, rule deleted", true, false}};
    const wchar_t kLinkedURL[] = L"http://edit.test/linked.css";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before sheet, so the inherited sheet is destroyed after the one that links it.
        std::unique_ptr<CQZ_CSSStyleSheet> owned;
        CQZ_CSSStyleSheet* linked = nullptr;
        CQZ_CSSStyleSheet sheet;
        sheet.SetURL(MakeURL(L"http://edit.test/sheet.css"));
        if (c.imported) {
            linked = CacheSheet(kLinkedURL);
            sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"linked.css"));
        } else {
            owned.reset(new CQZ_CSSStyleSheet);
            linked = owned.get();
            TQZ_ObjectArray<CQZ_CSSStyleSheet> list(false);
            list.Add(linked);
            sheet.SetInheritedSheets(list);
        }
        CQZ_CSSRule* red = QZ_TestRule(L"P", {{L"color", L"red"}});
        linked->AddRule(red);
        sheet.AddRule(QZ_TestRule(L"DIV", {{L"margin-left", L"1pt"}}));
        // These checks make the sheet build its lists and compute the style of P before the edit;
        // without them there would be nothing outdated left to catch.
        ASSERT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"P"));
        ASSERT_NE(nullptr, sheet.FindFlatRule(L"P"));

        if (c.addsBlue)
            linked->AddRule(QZ_TestRule(L"P", {{L"color", L"blue"}}));
        else
            linked->DeleteRule(red->GetHandle());
        // The linked sheet re-flattens on its own query, deleting the flat rules it had.
        ColorFor(*linked, L"P");

        const wchar_t* expected = c.addsBlue ? L"blue" : L"";
        // DIV P hasn't been asked for yet and P has, so both a fresh computation and a repeated
        // one are tried.
        EXPECT_EQ(CQZ_String(expected), ColorFor(sheet, L"DIV P"));
        EXPECT_EQ(CQZ_String(expected), ColorFor(sheet, L"P"));
        // When the red rule is deleted, no P rule is left in the sheet or the one the test linked,
        // so the lookup by text must give null and not the old flat rule.
        CQZ_CSSRule* flat = sheet.FindFlatRule(L"P");
        EXPECT_EQ(c.addsBlue, flat != nullptr);
        if (flat) {
            EXPECT_EQ(CQZ_String(L"blue"), QZ_TestValueOf(flat->GetDeclarations(), L"color"));
        }
        if (c.imported)
            CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(kLinkedURL));
    }
}

TEST(StyleSheet, PseudoClassFlagsAndMatchingRulesFollowTheCascade)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P:first-line", {}));
    sheet.AddRule(QZ_TestRule(L"DIV P", {}));
    sheet.AddRule(QZ_TestRule(L"P", {}));
    sheet.UpdateCascade();
    EXPECT_TRUE(sheet.HasFirstLineRules());
    EXPECT_FALSE(sheet.HasFirstLetterRules());
    std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(L"DIV P"));
    CQZ_CSSRuleArray matching(false);
    sheet.CollectMatchingRules(matching, *path);
    ASSERT_EQ(2, matching.GetSize());
    // "P" weighs 21 (document order 2), "DIV P" 12 (order 1): lightest first.
    EXPECT_EQ(CQZ_String(L"DIV P"), matching.GetRule(0)->GetSelectorText());
    EXPECT_EQ(CQZ_String(L"P"), matching.GetRule(1)->GetSelectorText());
    EXPECT_EQ(CQZ_String(L"DIV P"), sheet.FindFlatRule(L"div p")->GetSelectorText());
}

// Only the rules whose subject can match are tried; the outcome must be that of trying them all.
TEST(StyleSheet, MatchingRulesAreThoseOfAFullScanInCascadeOrder)
{
    CQZ_CSSStyleSheet sheet;
    // The subjects differ in what they carry: a name, a class, an id, a pseudo-class or a wildcard
    // name, in mixed case. The last string holds two selectors, so eleven rules give twelve flat
    // ones.
    for (const wchar_t* selectors : {L"P", L"p.Note", L"DIV P.note", L".NOTE", L".other", L"#top", L":first-line",
                                     L"P#top", L"*.note", L"SPAN:hover", L"Div .note, LI"})
        sheet.AddRule(QZ_TestRule(selectors, {}));
    for (const wchar_t* text : {L"BODY P.note", L"body p.NOTE", L"DIV P.*", L"P", L"P#top", L"SPAN:*", L"DIV *.note",
                                L"DIV .note", L"div P:first-line", L"DIV #top", L"DIV .*", L"li", L"TD.other"}) {
        SCOPED_TRACE(QZ_TestNarrow(text));
        std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(text));
        CQZ_CSSRuleArray matching(false);
        sheet.CollectMatchingRules(matching, *path);
        // The expected list is made the slow way, by trying Matches on each sorted rule. Comparing
        // pointers in order checks both the choice of rules and the cascade order.
        std::vector<const CQZ_CSSRule*> expected, found;
        const CQZ_CSSRuleArray& sorted = sheet.GetSortedRules();
        for (int32_t i = 0; i < sorted.GetSize(); ++i)
            if (sorted.GetRule(i)->Matches(*path))
                expected.push_back(sorted.GetRule(i));
        for (int32_t i = 0; i < matching.GetSize(); ++i)
            found.push_back(matching.GetRule(i));
        // Two empty lists would be equal too, so each path has to match something.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected, found);
    }
}

TEST(StyleSheet, AFlatRuleFoundByTextIsTheHeaviestOfThatText)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"DIV P", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"div p", {{L"color", L"blue"}}));
    EXPECT_EQ(1, sheet.FindFlatRule(L"Div P")->GetDocumentOrder());
    // The sheet isn't told of this change; the AddRule after it is what makes the rules flatten
    // and weigh again. The important red then puts order 0 above order 1.
    sheet.GetRuleAt(0)->GetDeclarations().GetProperty(0)->SetImportant(true);
    sheet.AddRule(QZ_TestRule(L"P", {}));
    EXPECT_EQ(0, sheet.FindFlatRule(L"Div P")->GetDocumentOrder());
    EXPECT_EQ(2, sheet.FindFlatRule(L"p")->GetDocumentOrder());
    // DIV is only a step of another selector; the lookup wants a selector's whole text.
    EXPECT_EQ(nullptr, sheet.FindFlatRule(L"DIV"));
    // Each selector of a rule is a flat rule's whole text.
    sheet.AddRule(QZ_TestRule(L"H1, DIV#Main P.c", {}));
    // The lookup ignores case for ids and classes too, and the text comes back in upper case. The
    // rule at index 3 keeps both selectors in its text, the flat rule just its own.
    const CQZ_CSSRule* flat = sheet.FindFlatRule(L"div#main p.C");
    ASSERT_NE(nullptr, flat);
    EXPECT_EQ(CQZ_String(L"DIV#MAIN P.C"), flat->GetSelectorText());
    EXPECT_EQ(CQZ_String(L"H1, DIV#MAIN P.C"), sheet.GetRuleAt(3)->GetSelectorText());
    EXPECT_EQ(3, sheet.FindFlatRule(L"h1")->GetDocumentOrder());
}

TEST(StyleSheet, TakeAllAndMergeMoveEverythingToTheEnd)
{
    CQZ_CSSStyleSheet sheet;
    sheet.AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    sheet.AddRule(QZ_TestRule(L"H1", {}));
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    CQZ_CSSStyleSheet other;
    auto* replacement = QZ_TestRule(L"p", {{L"color", L"blue"}});
    other.AddRule(replacement);
    other.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    // The rule p replaces the sheet's P whatever the case, and goes to the end. It is moved, not
    // copied, as the pointer check below shows, and other is left empty. The import a.css is in
    // both sheets and is kept once.
    sheet.MergeFrom(other);
    ASSERT_EQ(2, sheet.GetRuleCount());
    EXPECT_EQ(CQZ_String(L"H1"), sheet.GetRuleAt(0)->GetSelectorText());
    EXPECT_EQ(replacement, sheet.GetRuleAt(1));
    EXPECT_EQ(1, sheet.GetImportCount());
    EXPECT_EQ(0, other.GetRuleCount());
    EXPECT_EQ(0, other.GetImportCount());

    CQZ_CSSStyleSheet copy;
    // Assignment copies the rules, so the two sheets don't share them, but a copied import keeps
    // its handle.
    copy = sheet;
    ASSERT_EQ(2, copy.GetRuleCount());
    EXPECT_NE(sheet.GetRuleAt(1), copy.GetRuleAt(1));
    EXPECT_EQ(sheet.GetImportAt(0)->GetHandle(), copy.GetImportAt(0)->GetHandle());
    EXPECT_EQ(CQZ_String(L"blue"), ColorFor(copy, L"P"));
}

TEST(StyleSheet, ForgettingResourcesCollectsTheImportsOfLinkedSheetsToo)
{
    CQZ_CSSStyleSheet* linked = CacheSheet(L"http://visit.test/a.css");
    linked->AddImport(CQZ_CSSImport::ConstructFromText(L"b.css"));
    CQZ_CSSStyleSheet sheet;
    sheet.SetURL(MakeURL(L"http://visit.test/page.html"));
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    // Building the cascade links a.css to the sheet, and the forgetting walk below reaches b.css
    // through that link.
    sheet.UpdateCascade();

    CQZ_SaveContext save;
    sheet.CollectResources(save);
    // An ordinary save takes just the sheet's own import a.css; the forgetting filter also goes
    // into a.css and adds its b.css after it.
    ASSERT_EQ(1, save.GetLinkCount());
    EXPECT_EQ(CQZ_String(L"http://visit.test/a.css"), save.GetLinkAt(0)->GetURL().GetText());
    CQZ_SaveContext forget;
    forget.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    sheet.CollectResources(forget);
    ASSERT_EQ(2, forget.GetLinkCount());
    EXPECT_EQ(CQZ_String(L"http://visit.test/b.css"), forget.GetLinkAt(1)->GetURL().GetText());

    CQZ_SaveContext moved;
    moved.SetURL(MakeURL(L"file://C:/site/page.html"));
    sheet.ResolveURLs(moved);
    EXPECT_EQ(CQZ_String(L"file://C:/site/page.html"), sheet.GetURL().GetText());
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://visit.test/a.css"));
}

// A save collects every link (the forgetting walk) and the links it copies in one walk: each context must get what
// a walk of its own gives, in the same order, though the two walks visit different definitions and imports.
TEST(StyleSheet, OneWalkFillsACompanionAsAWalkOfItsOwnWould)
{
    CQZ_CSSStyleSheet* linked = CacheSheet(L"http://walk.test/linked.css");
    CQZ_TestCSSParser linkedParser;
    ASSERT_TRUE(linkedParser.ParseSheet(L"@import url(deep.css) /*drune save-file */;\n"
                                        L"@page \"p\" { background-image: url(linked-p.gif) save-file(yes) }\n"
                                        L"@frame \"f\" { background-image: url(linked-f.gif) save-file(yes) }\n",
                                        *linked));
    CQZ_CSSStyleSheet sheet;
    sheet.SetURL(MakeURL(L"http://walk.test/page.html"));
    CQZ_TestCSSParser parser;
    ASSERT_TRUE(parser.ParseSheet(L"@import url(linked.css);\n@import url(marked.css) /*drune save-file */;\n"
                                  L"P { background-image: url(p.gif) save-file(yes) }\n"
                                  L"DIV { background-image: url(http://other.test/div.gif) save-file(yes) }\n"
                                  L"H1 { background-image: url(h1.gif) }\n"
                                  L"@template \"t\" { background-image: url(t.gif) save-file(yes) }\n"
                                  L"@page \"p\" { background-image: url(own-p.gif) save-file(yes) }\n",
                                  sheet));
    sheet.UpdateCascade();

    auto walk = [&sheet](CQZ_SaveContext& save) { sheet.CollectResources(save); };
    for (int32_t filter : kQZ_TestSaveFilters) {
        SCOPED_TRACE(testing::Message() << "filter " << filter);
        // Both calls return a pair of link lists and differ only in the last argument, so a link
        // missing, added or out of order shows up as inequality.
        EXPECT_EQ(QZ_TestCollectEveryAndFiltered(walk, filter, false), QZ_TestCollectEveryAndFiltered(walk, filter, true));
    }
    // The fixture tells the walks apart: the linked sheet's import and frame are the forgetting walk's only, its page
    // is overridden by the sheet's own, and the two walks meet the definitions in different orders. (The parser
    // resolves images before the sheet has a URL.)
    const QZ_TestLinkSets links = QZ_TestCollectEveryAndFiltered(walk, CQZ_SaveContext::kFilterSaveFileOnly, true);
    // The sheet's import and image without a save-file mark, linked.css and h1.gif, are left out
    // here.
    const std::vector<std::wstring> markedLinks = {
        L"stylesheet marked.css -> http://walk.test/marked.css",
        L"image p.gif -> /p.gif",
        L"image http://other.test/div.gif -> http://other.test/div.gif",
        L"image own-p.gif -> /own-p.gif",
        L"image t.gif -> /t.gif",
    };
    EXPECT_EQ(markedLinks, links.second);
    const std::vector<std::wstring> everyLinks = {
        L"stylesheet linked.css -> http://walk.test/linked.css",
        L"stylesheet marked.css -> http://walk.test/marked.css",
        L"stylesheet deep.css -> http://walk.test/deep.css",
        L"image p.gif -> /p.gif",
        L"image http://other.test/div.gif -> http://other.test/div.gif",
        L"image h1.gif -> /h1.gif",
        L"image linked-f.gif -> /linked-f.gif",
        L"image own-p.gif -> /own-p.gif",
        L"image t.gif -> /t.gif",
    };
    EXPECT_EQ(everyLinks, links.first);
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://walk.test/linked.css"));
}

TEST(StyleSheet, FlushingURLCachesForgetsEachLinkedSheetEverywhere)
{
    CQZ_URL url = MakeURL(L"http://flush.test/a.css");
    CQZ_CSSStyleSheet* linked = CacheSheet(L"http://flush.test/a.css");
    linked->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(url, L"old failure"), url);
    }
    {
        CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
        guard.Lock();
        QZ_GetURLCache()->Add(new CQZ_URLCacheEntry(url), url);
    }
    CQZ_CSSStyleSheet sheet;
    sheet.SetURL(MakeURL(L"http://flush.test/page.html"));
    sheet.AddImport(CQZ_CSSImport::ConstructFromText(L"a.css"));
    EXPECT_EQ(CQZ_String(L"red"), ColorFor(sheet, L"P"));

    CQZ_DocumentContext context;
    CQZ_FlushContext flush(context);
    sheet.FlushURLCaches(flush);
    EXPECT_EQ(nullptr, QZ_FindFailedURL(url));
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(url));
    CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
    guard.Lock();
    EXPECT_EQ(nullptr, CQZ_CSSStyleSheetCache::FindSheet(url));
    // The lock is released before the query, which looks the import up in the cache again.
    guard.Unlock();
    EXPECT_EQ(CQZ_String(L""), ColorFor(sheet, L"P"));
}

TEST(StyleSheet, RulesAreExportedByHandleInTheOrderAsked)
{
    CQZ_CSSStyleSheet sheet;
    auto* first = QZ_TestRule(L"P", {});
    auto* second = QZ_TestRule(L"H1", {});
    sheet.AddRule(first);
    sheet.AddRule(second);
    CQZ_UniqueIDArray handles;
    handles.Add(second->GetHandle());
    // No rule has the handle -3, so it is skipped; the other two are written in the order asked
    // for, not the sheet's.
    handles.Add(-3);
    handles.Add(first->GetHandle());
    CQZ_Stream stream;
    ASSERT_TRUE(stream.OpenMemory());
    CQZ_DocumentContext context;
    sheet.ExportRulesByHandle(handles, stream, context);
    CQZ_String text;
    stream.ReadAll(text);
    EXPECT_EQ(CQZ_String(L"H1 {\r\n}\r\nP {\r\n}\r\n"), text);
}

TEST(NameItem, NamesCompareIgnoringCaseAndCopyWithTheirArray)
{
    std::unique_ptr<CQZ_CSSNameItem> item(CQZ_CSSNameItem::ConstructFromText(L"Header"));
    std::unique_ptr<CQZ_CSSNameItem> other(CQZ_CSSNameItem::ConstructFromText(L"HEADER"));
    std::unique_ptr<CQZ_CSSNameItem> none(CQZ_CSSNameItem::ConstructFromText(nullptr));
    EXPECT_TRUE(item->EqualsText(*other));
    EXPECT_TRUE(none->GetName().IsEmpty());
    CQZ_CSSNameItemArray items;
    items.AddItem(CQZ_CSSNameItem::ConstructFromText(L"a<b"));
    CQZ_CSSNameItemArray copies;
    copies.CopyFrom(items);
    ASSERT_EQ(1, copies.GetSize());
    EXPECT_NE(items.GetItem(0), copies.GetItem(0));
    CQZ_TestExportContext context;
    copies.GetItem(0)->Export(context);
    // Export escapes the name for HTML, so the less-than sign is written as an entity.
    EXPECT_EQ(CQZ_String(L"a&lt;b"), context.GetText());
}
