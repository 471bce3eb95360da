// Tests of selectors: text keys, specificity, matching along element paths and export.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "QZ_CSSNamedIDs.h"
#include "QZ_CSSSelector.h"
#include "QZ_SettingsStore.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// The program registers heading conversion on; the selector reads the setting once per process,
// so this program sets it before any test runs.
class CQZ_HeadingConversionOn : public testing::Environment
{
public:
    void SetUp() override { QZ_SetBoolSetting(L"DoHeadingTagConversion", true); }
};

// The variable is there to make the call run during static initialisation, before the tests start.
// GoogleTest owns the environment from then on and deletes it, so nothing here may.
testing::Environment* const gHeadingConversion = testing::AddGlobalTestEnvironment(new CQZ_HeadingConversionOn);

// The names of one step, with null for a part it lacks. The tables fill it by position, so the
// order of the fields must stay as it is: element, class, pseudo-class, id.
struct Step
{
    const wchar_t* element;
    const wchar_t* className;
    const wchar_t* pseudoClass;
    const wchar_t* id;
};

CQZ_CSSSelector MakeSelector(std::initializer_list<Step> steps)
{
    // A default selector takes over the steps appended to it, so nothing here frees them. A
    // selector made with kSharesSteps only borrows its steps, and they must outlive it.
    CQZ_CSSSelector selector;
    for (const Step& s : steps)
        selector.Append(CQZ_CSSSimpleSelector::ConstructFromNames(s.element, s.className, s.pseudoClass, s.id));
    return selector;
}

} // namespace

TEST(Selector, TextIsUpperCaseWithIdClassAndPseudoClassInOrder)
{
    struct Case
    {
        std::vector<Step> steps;
        const wchar_t* text;
        int32_t specificity;
    };
    // An element counts 1, a class 100000, a pseudo-class 1000000 and an id 10000000, added over
    // all steps. P.NOTE:FIRST-LINE thus gives 1000000 + 100000 + 1 = 1100001, and UL LI gives 2.
    // In the text the id comes before the class, whatever the order of the arguments.
    const Case cases[] = {
        {{{L"p", L"note", nullptr, nullptr}}, L"P.NOTE", 100001},
        {{{L"P", L"NOTE", nullptr, nullptr}}, L"P.NOTE", 100001},
        {{{L"ul", nullptr, nullptr, nullptr}, {L"li", nullptr, nullptr, nullptr}}, L"UL LI", 2},
        {{{nullptr, nullptr, nullptr, L"x"}}, L"#X", 10000000},
        {{{L"p", L"Note", L"first-line", nullptr}}, L"P.NOTE:FIRST-LINE", 1100001},
        {{{L"p", L"c", nullptr, L"main"}}, L"P#MAIN.C", 10100001},
        {{}, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_CSSSelector selector;
        for (const Step& s : c.steps)
            selector.Append(CQZ_CSSSimpleSelector::ConstructFromNames(s.element, s.className, s.pseudoClass, s.id));
        EXPECT_EQ(CQZ_String(c.text), selector.GetText());
        EXPECT_EQ(c.specificity, selector.GetSpecificity());
    }
}

TEST(Selector, TextFollowsAChangedStep)
{
    CQZ_CSSSimpleSelector simple;
    simple.SetElement(L"p");
    // The text is asked for before the class is set, so a text kept from this call would show up
    // as a stale P below.
    EXPECT_EQ(CQZ_String(L"P"), simple.GetText());
    simple.SetClass(L"x");
    EXPECT_EQ(CQZ_String(L"P.X"), simple.GetText());
    CQZ_CSSSimpleSelector copy(simple);
    EXPECT_EQ(CQZ_String(L"P.X"), copy.GetText());
}

// The pseudo-class and the id live apart from the names: copies, assignments both ways and Clear
// carry or drop them with the rest.
TEST(Selector, CopiesAssignmentsAndClearCarryThePseudoClassAndId)
{
    std::unique_ptr<CQZ_CSSSimpleSelector> full(CQZ_CSSSimpleSelector::ConstructFromNames(L"a", L"c", L"hover", L"x"));
    std::unique_ptr<CQZ_CSSSimpleSelector> plain(CQZ_CSSSimpleSelector::ConstructFromElement(L"p"));
    CQZ_CSSSimpleSelector copy(*full);
    CQZ_CSSSimpleSelector assignedFull;
    // The plain step goes in first, so the full one must bring a pseudo-class and an id to a step
    // that has none. assignedPlain goes the other way and must lose both.
    assignedFull = *plain;
    assignedFull = *full;
    CQZ_CSSSimpleSelector assignedPlain(*full);
    assignedPlain = *plain;
    CQZ_CSSSimpleSelector cleared(*full);
    // Clear leaves the element name, so the text is A and not empty. The id given afterwards
    // yields A#Y, which shows that the old class and pseudo-class do not come back.
    cleared.Clear();
    CQZ_CSSSimpleSelector refilled(cleared);
    refilled.SetID(L"y");
    struct Case
    {
        const char* name;
        // A reference, so that each row reads the object under test itself and not one more copy
        // of it.
        const CQZ_CSSSimpleSelector& step;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"copy", copy, L"A#X.C:HOVER"},
        {"assigned from a full step", assignedFull, L"A#X.C:HOVER"},
        {"assigned from a plain step", assignedPlain, L"P"},
        {"cleared", cleared, L"A"},
        {"cleared, then given an id", refilled, L"A#Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CQZ_String(c.text), c.step.GetText());
    }
    full->SetPseudoClass(L"visited"); // the copies hold their own
    EXPECT_EQ(CQZ_String(L"A#X.C:HOVER"), copy.GetText());
    EXPECT_TRUE(plain->GetID().IsEmpty());
    // A leftover pseudo-class or id would add 1000000 or 10000000 here, even if the text did not
    // show it.
    EXPECT_EQ(1, assignedPlain.GetSpecificity());
}

TEST(Selector, SpecificityOfManyIdsStopsAtTheLargest32BitValue)
{
    CQZ_CSSSelector selector;
    // 215 ids come to 2150000000, the first count to pass the limit of 2147483647; 214 ids give
    // 2140000000 and would still fit.
    for (int i = 0; i < 215; ++i)
        selector.Append(CQZ_CSSSimpleSelector::ConstructFromNames(nullptr, nullptr, nullptr, L"x"));
    EXPECT_EQ(2147483647, selector.GetSpecificity());
}

TEST(Selector, MatchesDescendantsAlongTheElementPath)
{
    const Step body{L"BODY", nullptr, nullptr, nullptr};
    const Step div{L"DIV", nullptr, nullptr, nullptr};
    const Step ul{L"UL", nullptr, nullptr, nullptr};
    const Step li{L"LI", nullptr, nullptr, nullptr};
    const Step p{L"P", nullptr, nullptr, nullptr};
    struct Case
    {
        const char* name;
        std::vector<Step> rule;
        std::vector<Step> path;
        bool matches;
    };
    // Steps may be skipped between DIV and P, but none of the rule's may be missing. A rule with
    // only a class fits any element, while one with only an id does not fit a step that also has a
    // class. A star stands for any class only in the path, and never for the element. A
    // pseudo-class in the rule must be in the path, but one in the path alone does no harm.
    const Case cases[] = {
        {"DIV P in BODY DIV UL LI P", {div, p}, {body, div, ul, li, p}, true},
        {"DIV P in BODY P", {div, p}, {body, p}, false},
        {"P against an empty path", {p}, {}, false},
        {"DIV P against a shorter path", {div, p}, {p}, false},
        {"lower-case rule names", {{L"div", nullptr, nullptr, nullptr}, {L"p", nullptr, nullptr, nullptr}},
         {body, div, p}, true},
        {"class only in P.note", {{nullptr, L"note", nullptr, nullptr}}, {{L"P", L"note", nullptr, nullptr}}, true},
        {"class only in H1.note", {{nullptr, L"note", nullptr, nullptr}}, {{L"H1", L"NOTE", nullptr, nullptr}}, true},
        {"class only in P", {{nullptr, L"note", nullptr, nullptr}}, {p}, false},
        {"id only in P#x", {{nullptr, nullptr, nullptr, L"x"}}, {{L"P", nullptr, nullptr, L"x"}}, true},
        {"id only in P.c#x", {{nullptr, nullptr, nullptr, L"x"}}, {{L"P", L"c", nullptr, L"x"}}, false},
        {"P.any in element class *", {{L"P", L"any", nullptr, nullptr}}, {{L"P", L"*", nullptr, nullptr}}, true},
        {"P in element class *", {p}, {{L"P", L"*", nullptr, nullptr}}, true},
        {"H1 in element class *", {{L"H1", nullptr, nullptr, nullptr}}, {{L"P", L"*", nullptr, nullptr}}, false},
        {"rule * is no wildcard", {{L"P", L"*", nullptr, nullptr}}, {{L"P", L"c", nullptr, nullptr}}, false},
        {"P:first-line in P", {{L"P", nullptr, L"first-line", nullptr}}, {p}, false},
        {"P in P:first-line", {p}, {{L"P", nullptr, L"first-line", nullptr}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_CSSSelector rule;
        for (const Step& s : c.rule)
            rule.Append(CQZ_CSSSimpleSelector::ConstructFromNames(s.element, s.className, s.pseudoClass, s.id));
        CQZ_CSSSelector path;
        for (const Step& s : c.path)
            path.Append(CQZ_CSSSimpleSelector::ConstructFromNames(s.element, s.className, s.pseudoClass, s.id));
        EXPECT_EQ(c.matches, rule.Matches(path));
    }
}

TEST(Selector, ElementPathSharesTheStepsOfItsParent)
{
    CQZ_CSSSelector parent = MakeSelector({{L"BODY", nullptr, nullptr, nullptr}, {L"DIV", nullptr, nullptr, nullptr}});
    CQZ_CSSSimpleSelector own;
    own.SetElement(L"P");
    CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
    path.AppendSharedFrom(parent);
    // An empty selector adds nothing. A temporary is fine here only because it has no steps: the
    // path borrows pointers, and those of a temporary would be gone after this line.
    path.AppendSharedFrom(MakeSelector({}));
    CQZ_CSSSelector single(CQZ_CSSSelector::kSharesSteps);
    // The step is on the stack, so it may only be lent to a selector that shares its steps. Both
    // are declared before or outlive the path's use of them.
    single.Append(&own);
    path.AppendSharedFrom(single);
    EXPECT_EQ(parent.GetAt(0), path.GetAt(0));
    EXPECT_EQ(CQZ_String(L"BODY DIV P"), path.GetText());
    EXPECT_TRUE(MakeSelector({{L"DIV", nullptr, nullptr, nullptr}, {L"P", nullptr, nullptr, nullptr}}).Matches(path));
}

// A path's text is built from the text already made for its first steps where it has one: the text
// and hash come out as those of a path of the same steps written whole, however the path was put
// together. The parent here is an element's path, whose text leaves out the ids no sheet names.
TEST(Selector, APathGrownFromMadeTextHasTheTextAndHashOfItsStepsWrittenWhole)
{
    using Build = void (*)(CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own,
                           CQZ_CSSSimpleSelector& more);
    // The lambdas capture nothing, which lets them convert to the plain function pointer Build.
    // All they work on comes in as arguments or is static.
    struct Case
    {
        const char* name;
        Build build;
    };
    const Case cases[] = {
        {"the parent's text made, then one step",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             // Asked only for its effect: the path then has a ready text for its first three steps
             // and needs to add just its own.
             parent.GetText();
             path.AppendSharedFrom(parent);
             path.Append(&own);
         }},
        {"the parent's text not made",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             path.AppendSharedFrom(parent);
             path.Append(&own);
         }},
        {"the parent's steps alone",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector&, CQZ_CSSSimpleSelector&) {
             parent.GetText();
             path.AppendSharedFrom(parent);
         }},
        {"a made path grown by two steps",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector& more) {
             path.AppendSharedFrom(parent);
             // Makes the path's own text at three steps, so the two appended next must extend it
             // and not be missed.
             path.GetText();
             path.Append(&own);
             path.Append(&more);
         }},
        {"grown, then the subject's pseudo-class set",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             parent.GetText();
             path.AppendSharedFrom(parent);
             path.Append(&own);
             path.SetSubjectPseudoClass(L"hover");
         }},
        {"the parent's steps alone, then its subject's pseudo-class set",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector&, CQZ_CSSSimpleSelector&) {
             parent.GetText();
             path.AppendSharedFrom(parent);
             // The last step here came from the parent and not from the path. The comparison below
             // reads the path's steps after this call, so the expected text includes whatever it
             // changed.
             path.SetSubjectPseudoClass(L"visited");
         }},
        {"a made path followed by another's steps",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             parent.GetText();
             path.Append(&own);
             path.GetText();
             // The parent's text is ready but belongs after P.NOTE, so it cannot serve as the
             // beginning. The path's own made text must grow by three steps at once.
             path.AppendSharedFrom(parent);
         }},
        {"a made path emptied and built again",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector& more) {
             path.AppendSharedFrom(parent);
             path.Append(&own);
             path.GetText();
             // The text made above must go with the steps. The path is rebuilt with other steps in
             // another order, SPAN P.NOTE, so any part kept would show.
             path.RemoveAll();
             path.Append(&more);
             path.Append(&own);
         }},
        {"a rule's text made, then taken by a path",
         [](CQZ_CSSSelector&, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             // Static, because the path borrows this step and is still read after the lambda
             // returns. A plain selector's text includes the id, while a path's leaves out one
             // that no sheet names, so the ready text cannot be taken over as it stands.
             static const CQZ_CSSSelector rule = MakeSelector({{L"div", nullptr, nullptr, L"never-named-by-a-sheet"}});
             rule.GetText();
             path.AppendSharedFrom(rule);
             path.Append(&own);
         }},
        {"a made path whose text holds a null, grown by a step",
         [](CQZ_CSSSelector&, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             static const std::unique_ptr<CQZ_CSSSimpleSelector> odd(
                 CQZ_CSSSimpleSelector::ConstructFromTexts(L"div", CQZ_String(L"a\0b", 3), L"", L""));
             path.Append(odd.get());
             // The text made here contains that null. Growing it must go by length, since a copy
             // that stopped at the null would lose the end of the class.
             path.GetText();
             path.Append(&own);
         }},
        // Last: once named, the id stays named for the rest of the process.
        {"the parent's text made before a sheet named its id",
         [](CQZ_CSSSelector& parent, CQZ_CSSSelector& path, CQZ_CSSSimpleSelector& own, CQZ_CSSSimpleSelector&) {
             parent.GetText();
             // The parent's text was made while this id was unnamed and so lacks it. The path's
             // text, made after this call, must include it, so the older text is no longer a valid
             // beginning.
             CQZ_CSSNamedIDs::Add(L"named-after-the-parent");
             path.AppendSharedFrom(parent);
             path.Append(&own);
         }},
    };
    // Owns the steps that each case's parent borrows, so it must outlive the loop. One id is never
    // named, and the other only in the last case, which covers both ways a path treats an id.
    CQZ_CSSSelector steps = MakeSelector({{L"html", nullptr, nullptr, nullptr},
                                          {L"body", L"wide", nullptr, L"never-named-by-a-sheet"},
                                          {L"div", nullptr, nullptr, L"named-after-the-parent"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent for each case, so that a text made in one case is not already there in the
        // next, where its absence may be the point.
        CQZ_CSSSelector parent(CQZ_CSSSelector::kSharesSteps);
        parent.AppendSharedFrom(steps);
        CQZ_CSSSimpleSelector own;
        own.SetElement(L"p");
        own.SetClass(L"note");
        CQZ_CSSSimpleSelector more;
        more.SetElement(L"span");
        CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
        c.build(parent, path, own, more);
        // Takes the finished path's steps one by one and is asked for its text only at the end, so
        // it never starts from a text made earlier. It shares its steps as the path does, so the
        // same rule for ids applies to both.
        CQZ_CSSSelector whole(CQZ_CSSSelector::kSharesSteps);
        for (int32_t i = 0; i < path.GetCount(); ++i)
            whole.Append(path.GetAt(i));
        EXPECT_EQ(whole.GetText(), path.GetText());
        EXPECT_EQ(QZ_HashString(whole.GetText()), path.GetTextHash());
    }
}

TEST(Selector, EqualityTakesOnlyTheArgumentsStarAsWildcard)
{
    CQZ_CSSSelector plain = MakeSelector({{L"p", L"x", nullptr, nullptr}});
    CQZ_CSSSelector upper = MakeSelector({{L"P", L"X", nullptr, nullptr}});
    CQZ_CSSSelector star = MakeSelector({{L"P", L"*", nullptr, nullptr}});
    EXPECT_TRUE(plain.Equals(upper));
    EXPECT_TRUE(plain.Equals(star));
    // The star is now on the side being asked, where it is an ordinary class name. Swapping the
    // two sides of Equals therefore changes the answer.
    EXPECT_FALSE(star.Equals(plain));
    // The last steps are equal, but the number of steps differs, and Equals does not look for
    // descendants as Matches does.
    EXPECT_FALSE(plain.Equals(MakeSelector({{L"ul", nullptr, nullptr, nullptr}, {L"p", L"x", nullptr, nullptr}})));
    EXPECT_TRUE(CQZ_CSSSelector().IsEmpty());
}

TEST(Selector, HeadingLevelsFromTagsAndParagraphClasses)
{
    struct Case
    {
        const wchar_t* element;
        const wchar_t* className;
        int32_t level;
    };
    // Levels run from 1 to 6 in either case of letters, and 0 means no heading, as for H7 or a
    // bare H. A heading class counts on a paragraph only, so DIV with Heading2 gives 0.
    const Case cases[] = {
        {L"h1", nullptr, 1}, {L"H6", nullptr, 6},           {L"H7", nullptr, 0},   {L"H", nullptr, 0},
        {L"P", L"heading3", 3}, {L"p", L"Heading6", 6},   {L"P", L"Other", 0}, {L"P", nullptr, 0},
        {L"DIV", L"Heading2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.element));
        CQZ_CSSSimpleSelector* simple = CQZ_CSSSimpleSelector::ConstructFromElementClass(c.element, c.className);
        EXPECT_EQ(c.level, simple->GetHeadingLevel());
        // This step was not handed to a selector, so the test has to free it. EXPECT_EQ does not
        // leave the loop on failure, so the line is reached either way.
        delete simple;
    }
}

TEST(Selector, ExportWritesParagraphHeadingsAsHeadingTagsWhenAsked)
{
    struct Case
    {
        Step step;
        bool conversion;
        const wchar_t* text;
    };
    // With conversion on, P.Heading2 becomes H2: the class is used up by the tag, while a
    // pseudo-class stays. A real h3 keeps its class and id and only has its tag written in
    // capitals. With conversion off, each name is written as it was given.
    const Case cases[] = {
        {{L"P", L"Heading2", nullptr, nullptr}, true, L"H2"},
        {{L"P", L"Heading2", L"first-line", nullptr}, true, L"H2:first-line"},
        {{L"P", L"Other", nullptr, nullptr}, true, L"P.Other"},
        {{L"P", L"Heading2", nullptr, nullptr}, false, L"P.Heading2"},
        {{L"h3", L"Note", nullptr, L"top"}, true, L"H3#top.Note"},
        {{L"h3", L"Note", nullptr, nullptr}, false, L"h3.Note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_CSSSelector selector = MakeSelector({c.step});
        CQZ_TestExportContext context;
        context.SetFlag(CQZ_ExportContext::kHeadingConversion, c.conversion);
        selector.Export(context);
        EXPECT_EQ(CQZ_String(c.text), context.GetText());
    }
}

TEST(Selector, ExportSeparatesStepsWithOneSpace)
{
    CQZ_CSSSelector selector = MakeSelector({{L"ul", nullptr, nullptr, nullptr}, {L"li", L"x", nullptr, nullptr}});
    CQZ_TestExportContext context;
    selector.Export(context);
    // Export keeps the letters as they were given, where GetText would return UL LI.X. No space
    // follows the last step.
    EXPECT_EQ(CQZ_String(L"ul li.x"), context.GetText());
}
