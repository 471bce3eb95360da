// Tests of property lists and computed blocks: searches, merges, moves, removals and the unknown-name cases.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CSSTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSPropertyLocation.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_CSSStyleCaches.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSValueQuery.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// An owning list of declarations made by name; "!" after a value marks it important.
class CQZ_TestList : public CQZ_CSSPropertyList
{
public:
    // Passing true makes the base list own its elements, so the declarations made by Add and
    // AddUnknown need no delete in a test.
    CQZ_TestList() : CQZ_CSSPropertyList(true) {}

    // The returned pointer is a plain reference to an object the list owns. Tests use it to
    // compare identity or to put the same object into another block, and it must not be used once
    // the list has dropped the object.
    CQZ_CSSProperty* Add(const wchar_t* name, const wchar_t* value, bool important = false)
    {
        // release() ends the smart pointer's ownership before the owning list takes the object;
        // with get() both would free it.
        CQZ_CSSProperty* property = QZ_TestDeclaration(name, {value}, important).release();
        AddProperty(property);
        return property;
    }
    CQZ_CSSProperty* AddUnknown(const wchar_t* name, const wchar_t* value)
    {
        auto* property = new CQZ_CSSProperty_S_Unknown(name);
        property->AddValueText(value);
        AddProperty(property);
        return property;
    }
};

// The list as "name value[!]" texts, in order.
CQZ_String Describe(const CQZ_CSSPropertyList& list)
{
    // Only the first value of each property is written, so a declaration such as "margin 1pt 2pt"
    // would read as "margin 1pt".
    CQZ_String text;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const CQZ_CSSProperty& p = *list.GetProperty(i);
        if (i > 0)
            text.AppendWide(L", ");
        text.AppendWide(p.GetName());
        text.AppendWide(L" ");
        // The first value is dereferenced without a check, so every property in the list must have
        // at least one value.
        text.Append(p.GetValueAt(0)->GetText());
        if (p.IsImportant())
            text.AppendWide(L"!");
    }
    return text;
}

} // namespace

// The list holds color red, color blue, margin 1pt. A search by id answers with the later color at
// index 1, while a search by name answers with the one at index 0 and ignores letter case.
TEST(CSSPropertyList, FindsFromTheEndAndByNameFromTheStart)
{
    CQZ_TestList list;
    list.Add(L"color", L"red");
    CQZ_CSSProperty* blue = list.Add(L"color", L"blue");
    CQZ_CSSProperty* margin = list.Add(L"margin", L"1pt");
    EXPECT_EQ(blue, list.FindByID(QZ_CSS_PROPERTY_COLOR));
    EXPECT_EQ(nullptr, list.FindByID(QZ_CSS_PROPERTY_FLOAT));
    EXPECT_EQ(list.GetProperty(0), list.FindByName(L"COLOR"));
    EXPECT_EQ(nullptr, list.FindByName(nullptr));
    // Equality ignores the letter case of values, so 1PT finds 1pt. The temporary declaration
    // lives until the end of the full expression, which is long enough for the call.
    EXPECT_EQ(margin, list.FindEqual(*QZ_TestDeclaration(L"margin", {L"1PT"})));
    // Importance is part of equality: the same name and value marked important match nothing here.
    EXPECT_EQ(nullptr, list.FindEqual(*QZ_TestDeclaration(L"margin", {L"1pt"}, true)));
    EXPECT_TRUE(list.HasLayoutProperty());
    // The margin is the only one of the three that affects layout, so removing it turns the answer
    // of HasLayoutProperty to false.
    list.RemoveByName(L"Margin");
    EXPECT_FALSE(list.HasLayoutProperty());
    list.RemoveByName(nullptr);
    // Both color declarations go in one call. The null name before it has to be harmless, as the
    // two colors are all that is left to remove.
    list.RemoveByID(QZ_CSS_PROPERTY_COLOR);
    EXPECT_EQ(0, list.GetSize());
}

TEST(CSSPropertyList, ValuesByIdAndTheFontShorthand)
{
    CQZ_TestList list;
    list.Add(L"font-family", L"Arial");
    // Add takes a single value, and the shorthand needs a size and a family, so this declaration
    // is built directly and handed over.
    CQZ_CSSProperty* font = QZ_TestDeclaration(L"font", {L"12pt", L"Times"}).release();
    list.AddProperty(font);
    list.Add(L"color", L"red");
    // The shorthand comes later and answers with its families.
    TQZ_ObjectArray<CQZ_CSSValue> family(true);
    // The array starts as an owning one and must come back as not owning: the values still belong
    // to the font property, and an owning array would free them a second time. The Arial of the
    // earlier font-family is not added, so the size is 1.
    EXPECT_TRUE(list.GetValuesByID(QZ_CSS_PROPERTY_FONT_FAMILY, family));
    EXPECT_FALSE(family.OwnsElements());
    ASSERT_EQ(1, family.GetSize());
    EXPECT_EQ(CQZ_String(L"Times"), family.GetAt(0)->GetText());
    TQZ_ObjectArray<CQZ_CSSValue> none(false);
    EXPECT_FALSE(list.GetValuesByID(QZ_CSS_PROPERTY_FLOAT, none));
}

TEST(CSSPropertyList, ValueTextQueriesAskFromTheEnd)
{
    CQZ_TestList list;
    list.Add(L"color", L"red");
    list.Add(L"color", L"blue");
    // The query object carries both the question and the answer: the id goes in, and mText and
    // mAnswer hold the text and the property that gave it. With red at index 0 and blue at index
    // 1, the answer is blue.
    CQZ_CSSValueQuery query(nullptr, QZ_CSS_PROPERTY_COLOR);
    EXPECT_TRUE(list.FindValueText(query));
    EXPECT_EQ(CQZ_String(L"blue"), query.mText);
    EXPECT_EQ(list.GetProperty(1), query.mAnswer);
    CQZ_CSSValueQuery missing(nullptr, QZ_CSS_PROPERTY_FLOAT);
    EXPECT_FALSE(list.FindValueText(missing));
}

// Each row builds a block from the present list, merges the incoming red into it and compares the
// whole block, so a duplicate left behind would show as well as a wrong winner. Red replaces blue
// only when red is important and blue is not.
TEST(CSSComputedStyle, CoreMergeKeepsWhatIsThereUnlessImportant)
{
    struct Case
    {
        const char* mWhat;
        bool mPresent, mPresentImportant, mIncomingImportant;
        const wchar_t* mResult;
    };
    const Case cases[] = {
        {"normal into normal", true, false, false, L"color blue"},
        {"important into normal", true, false, true, L"color red!"},
        {"normal into important", true, true, false, L"color blue!"},
        {"into an empty block", false, false, false, L"color red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // The lists own the declarations and the block only points at them, so the lists are
        // declared first and are destroyed after the block.
        CQZ_TestList present, incoming;
        if (c.mPresent)
            present.Add(L"color", L"blue", c.mPresentImportant);
        incoming.Add(L"color", L"red", c.mIncomingImportant);
        CQZ_CSSComputedStyle block;
        block.AddProperties(present);
        block.Merge(incoming);
        EXPECT_EQ(CQZ_String(c.mResult), Describe(block.GetProperties()));
    }
}

// The same incoming list goes through three merges, and a column list through a fourth, to show
// which declarations each filter lets in.
TEST(CSSComputedStyle, MergeFiltersSkipRuleAttributesAndUnknownNamesStaySeparate)
{
    CQZ_TestList present, incoming;
    present.AddUnknown(L"foo-bar", L"1px");
    present.Add(L"margin-left", L"1pt");
    incoming.AddUnknown(L"baz", L"2px");
    incoming.AddUnknown(L"FOO-BAR", L"3px");
    incoming.Add(L"based-on", L"Body");
    incoming.Add(L"color", L"red");
    incoming.Add(L"cell-padding", L"2pt");
    CQZ_CSSComputedStyle block;
    block.AddProperties(present);
    // FOO-BAR is the same unknown name as the foo-bar already present, so its 3px is dropped and
    // 1px stays. baz is another name and is added, although unknown properties share one id.
    // based-on is a rule attribute and is skipped.
    block.Merge(incoming);
    EXPECT_EQ(CQZ_String(L"foo-bar 1px, margin-left 1pt, baz 2px, color red, cell-padding 2pt"),
              Describe(block.GetProperties()));

    CQZ_CSSComputedStyle inherited;
    // This block starts empty, so FOO-BAR has no rival and comes in with its own spelling. Again
    // only based-on is left out.
    inherited.MergeInherited(incoming);
    EXPECT_EQ(CQZ_String(L"baz 2px, FOO-BAR 3px, color red, cell-padding 2pt"), Describe(inherited.GetProperties()));
    CQZ_CSSComputedStyle cells;
    // Of the five incoming declarations only cell-padding is inherited by cells; unknown names are
    // not taken to be.
    cells.MergeCellInherited(incoming);
    EXPECT_EQ(CQZ_String(L"cell-padding 2pt"), Describe(cells.GetProperties()));
    CQZ_TestList column;
    column.Add(L"width", L"10pt");
    column.Add(L"height", L"5pt");
    CQZ_CSSComputedStyle cell;
    // A cell takes the height of its column but not the width, so only one of the two arrives.
    cell.MergeIfInheritedFromColumn(column);
    EXPECT_EQ(CQZ_String(L"height 5pt"), Describe(cell.GetProperties()));
}

// The block holds pointers into the list, so one object can stand in it more than once. The counts
// below show which calls take an object out before adding it and which just append.
TEST(CSSComputedStyle, AddingInheritedMovesAnObjectToTheEnd)
{
    CQZ_TestList list;
    CQZ_CSSProperty* color = list.Add(L"color", L"red");
    list.Add(L"margin", L"1pt");
    list.Add(L"font-size", L"12pt");
    CQZ_CSSComputedStyle block;
    block.AddProperty(color);
    block.AddProperty(list.GetProperty(2));
    // The block already holds color and font-size. Each is taken out and put back at the end,
    // color first and then font-size, so the order reads the same and the size stays 2 instead of
    // growing to 4. The margin is not inherited and is passed over.
    block.AddInherited(list);
    EXPECT_EQ(CQZ_String(L"color red, font-size 12pt"), Describe(block.GetProperties()));
    // AddAll appends without looking for objects already there: 2 + 3 = 5, with color and
    // font-size now held twice.
    block.AddAll(list);
    EXPECT_EQ(5, block.GetProperties().GetSize());
    // Only the margin goes, as it is the one entry that is not inherited. The repeated objects
    // stay, which leaves 4.
    block.KeepInheritedOnly();
    EXPECT_EQ(4, block.GetProperties().GetSize());

    CQZ_TestList frame;
    frame.Add(L"text-align", L"left");
    frame.Add(L"width", L"5pt");
    frame.Add(L"caption", L"Heading");
    CQZ_CSSComputedStyle from, to;
    from.AddAll(frame);
    EXPECT_EQ(2, from.GetProperties().GetSize());
    // AddAll took just two of the three declarations. The caption is put in directly so that the
    // filters below are tried on it too.
    from.AddProperty(frame.GetProperty(2));
    from.CopyFramePropertiesTo(to);
    EXPECT_EQ(CQZ_String(L"width 5pt"), Describe(to.GetProperties()));
    // text-align is inherited, but not by inline elements, so it goes along with width and
    // caption. This has to follow the frame copy, since it leaves the block empty.
    from.KeepInlineInheritedOnly();
    EXPECT_EQ(0, from.GetProperties().GetSize());
}

TEST(CSSPropertyList, MoveFromLeavesRuleAttributesAndEmptiesTheOther)
{
    CQZ_TestList here, other;
    here.Add(L"color", L"blue");
    CQZ_CSSProperty* basedOn = other.Add(L"based-on", L"X");
    other.Add(L"color", L"red");
    // The incoming red overrides blue, so blue is removed and the red object itself moves over.
    // based-on stays out of the receiving list, yet the other list ends up empty.
    here.MoveFrom(other);
    EXPECT_EQ(CQZ_String(L"color red"), Describe(here));
    EXPECT_EQ(0, other.GetSize());
    // Neither list holds the rule attribute any more and MoveFrom has not freed it, so the test
    // must free it here.
    delete basedOn;

    CQZ_TestList unknownHere, unknownOther;
    unknownHere.AddUnknown(L"foo-bar", L"1px");
    unknownHere.AddUnknown(L"keep", L"1px");
    unknownOther.AddUnknown(L"baz", L"2px");
    unknownOther.AddUnknown(L"FOO-BAR", L"3px");
    // FOO-BAR displaces foo-bar because the names are equal apart from case. "keep" matches no
    // incoming name and stays, in front of the two that are appended.
    unknownHere.MoveFrom(unknownOther);
    EXPECT_EQ(CQZ_String(L"keep 1px, baz 2px, FOO-BAR 3px"), Describe(unknownHere));
}

// A declaration is dropped only if the other list ends up saying exactly the same, importance
// included. A red that is important in the other list is therefore no duplicate of a normal red,
// and one entry is left.
TEST(CSSPropertyList, RemoveDuplicatesDropsWhatTheOtherAlreadySays)
{
    struct Case
    {
        const char* mWhat;
        bool mOtherImportant;
        const wchar_t* mOtherName;
        int32_t mLeft;
    };
    const Case cases[] = {
        {"equal", false, L"color", 0},
        {"other important", true, L"color", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CQZ_TestList here, other;
        here.Add(L"color", L"red");
        other.Add(c.mOtherName, L"red", c.mOtherImportant);
        here.RemoveDuplicates(other);
        EXPECT_EQ(c.mLeft, here.GetSize());
    }
    CQZ_TestList here, other;
    here.Add(L"color", L"red");
    other.Add(L"color", L"red");
    other.Add(L"color", L"blue");
    // The other list does contain an equal red, but its later blue has the last word. Dropping red
    // here would change the outcome, so it stays.
    here.RemoveDuplicates(other);
    EXPECT_EQ(1, here.GetSize());

    CQZ_TestList unknownHere, unknownOther;
    unknownHere.AddUnknown(L"foo-bar", L"1px");
    unknownOther.AddUnknown(L"foo-bar", L"1px");
    unknownOther.AddUnknown(L"baz", L"1px");
    // baz comes last and has the same id as foo-bar. A search by id alone would compare with baz
    // and keep foo-bar, so the name has to decide.
    unknownHere.RemoveDuplicates(unknownOther);
    EXPECT_EQ(0, unknownHere.GetSize());
}

TEST(CSSPropertyList, RemoveCommonOverriddenAndReplaceWithClones)
{
    CQZ_TestList here, other;
    here.Add(L"color", L"red");
    here.Add(L"margin", L"1pt");
    CQZ_CSSProperty* shared = here.Add(L"font-size", L"9pt");
    other.Add(L"COLOR", L"RED");
    // The same object now stands in two owning lists. After RemoveCommon no more than one of them
    // may still hold it, or both destructors would free it.
    other.AddProperty(shared);
    other.Add(L"font-size", L"9pt");
    here.RemoveCommon(other);
    EXPECT_EQ(CQZ_String(L"margin 1pt"), Describe(here));
    // The other list goes from three entries to two. The name prints as "color" although it was
    // given as COLOR, while the value keeps its spelling RED.
    EXPECT_EQ(CQZ_String(L"color RED, font-size 9pt"), Describe(other));

    CQZ_TestList target, incoming;
    target.Add(L"color", L"blue", true);
    target.Add(L"margin", L"1pt");
    target.AddUnknown(L"foo-bar", L"1px");
    incoming.Add(L"color", L"red");
    incoming.Add(L"margin", L"2pt");
    incoming.AddUnknown(L"baz", L"2px");
    // A normal red does not override the important blue, so blue stays. The margin is overridden
    // and goes. foo-bar stays because baz is a different name, even though both are unknown.
    target.RemoveOverridden(incoming);
    EXPECT_EQ(CQZ_String(L"color blue!, foo-bar 1px"), Describe(target));
    // The clones are appended in order behind what is left: blue at 0, foo-bar at 1, red at 2,
    // margin at 3, baz at 4. Red is added even though the important blue remains.
    target.ReplaceWithClones(incoming);
    EXPECT_EQ(CQZ_String(L"color blue!, foo-bar 1px, color red, margin 2pt, baz 2px"), Describe(target));
    // Index 1 of incoming and index 3 of target are both margin 2pt, but they must be two objects
    // because both lists own theirs.
    EXPECT_NE(incoming.GetProperty(1), target.GetProperty(3));
}

TEST(CSSPropertyList, UnknownNamesAreOnePropertyOnlyWhenEqualIgnoringCase)
{
    // All three share the id for unknown properties, so name comparison is the only thing that
    // tells them apart.
    CQZ_CSSProperty_S_Unknown foo(L"foo-bar"), baz(L"baz"), upper(L"FOO-BAR");
    EXPECT_EQ(QZ_CSS_PROPERTY_UNKNOWN, foo.GetID());
    EXPECT_FALSE(baz.Overrides(foo));
    EXPECT_FALSE(foo.Overrides(baz));
    EXPECT_TRUE(upper.Overrides(foo));
    EXPECT_TRUE(upper.Equals(foo));
    EXPECT_FALSE(baz.Equals(foo));
    CQZ_TestList list;
    list.AddUnknown(L"foo-bar", L"1px");
    list.AddUnknown(L"baz", L"1px");
    // The probe has no value at all and still finds foo-bar 1px: this search asks for the same
    // property, not for an equal declaration.
    EXPECT_EQ(list.GetProperty(0), list.FindSameProperty(upper));
    // Both entries have the value 1px, so a search that compared only id and value could stop at
    // the wrong one.
    EXPECT_EQ(list.GetProperty(1), list.FindEqual(*list.GetProperty(1)));
    CQZ_CSSProperty_S_Unknown other(L"FOO-bar");
    other.AddValueText(L"1PX");
    EXPECT_EQ(list.GetProperty(0), list.FindEqual(other));
}

TEST(CSSPropertyList, UnmatchedNoneSplitApplicableAndNextClass)
{
    CQZ_TestList here, other;
    here.Add(L"overflow", L"visible");
    here.Add(L"position", L"relative");
    here.Add(L"visibility", L"inherit");
    other.Add(L"visibility", L"hidden");
    // overflow is removed because its value is "visible" and the other list has no overflow.
    // position has no partner either, but "relative" is a real setting and stays. visibility has a
    // partner and stays.
    here.RemoveUnmatchedNone(other);
    EXPECT_EQ(CQZ_String(L"position relative, visibility inherit"), Describe(here));

    CQZ_TestList split;
    split.Add(L"position", L"static");
    split.Add(L"color", L"red");
    split.Add(L"next-class", L"Body");
    split.Add(L"next-class", L"Heading");
    CQZ_String name;
    // Two next-class declarations are present and the later one answers, so the name is Heading
    // and not Body.
    EXPECT_TRUE(split.GetNextClass(name));
    EXPECT_EQ(CQZ_String(L"Heading"), name);
    // The result is checked after both removals: between them they take out position static and
    // the two next-class entries and leave the color.
    split.RemoveNotKeptOnSplit();
    split.RemoveNotApplicable();
    EXPECT_EQ(CQZ_String(L"color red"), Describe(split));
    EXPECT_FALSE(split.GetNextClass(name));
}

TEST(CSSPropertyList, CopiesAssignmentsReverseOriginAndEquality)
{
    CQZ_TestList list;
    list.Add(L"color", L"red");
    list.Add(L"margin", L"1pt");
    CQZ_CSSPropertyList borrowed(false);
    // The target does not own its elements, so the assignment shares the pointers of the source
    // list and does not clone.
    borrowed = list;
    EXPECT_EQ(list.GetProperty(0), borrowed.GetProperty(0));
    // The copy constructor gives an owning list of clones even though its source is a borrowing
    // one. The changes made to the copy below therefore do not reach the first list.
    CQZ_CSSPropertyList copy(borrowed);
    EXPECT_TRUE(copy.OwnsElements());
    EXPECT_NE(list.GetProperty(0), copy.GetProperty(0));
    EXPECT_TRUE(copy.Equals(list));
    copy.Reverse();
    EXPECT_EQ(CQZ_String(L"margin 1pt, color red"), Describe(copy));
    // Equality depends on order: the same two declarations reversed are not equal.
    EXPECT_FALSE(copy.Equals(list));
    copy.SetOrigin(QZ_CSS_ORIGIN_SHEET);
    // After the reversal index 1 is the color, so this also shows that the origin is set beyond
    // the first element.
    EXPECT_EQ(QZ_CSS_ORIGIN_SHEET, copy.GetProperty(1)->GetOrigin());
    // An owning list that freed its elements before copying would read freed objects when assigned
    // to itself; both declarations must still be there.
    copy = copy;
    EXPECT_EQ(2, copy.GetSize());
}

TEST(CSSPropertyList, WritesDeclarationsOnLinesOfTheirOwn)
{
    CQZ_TestList list;
    list.Add(L"color", L"red");
    list.Add(L"margin", L"1pt");
    CQZ_TestExportContext context;
    // With CRLF switched off a line break is the single character \n, which the expected texts
    // rely on.
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    // Here the line break comes before each declaration, so the text starts with one and ends
    // without one, and the context is left marked as being in a started line.
    list.ExportDeclarations(context, false);
    EXPECT_EQ(CQZ_String(L"\ncolor: red;\nmargin: 1pt;"), context.GetText());
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kLineStarted));

    context.ClearText();
    CQZ_CSSComputedStyle one;
    one.AddProperty(list.GetProperty(0));
    // A block with one declaration is written with no line break. The block with two below ends
    // every declaration with one, the last included.
    one.Export(context);
    EXPECT_EQ(CQZ_String(L"color: red;"), context.GetText());
    context.ClearText();
    CQZ_CSSComputedStyle two;
    two.AddProperties(list);
    two.Export(context);
    EXPECT_EQ(CQZ_String(L"color: red;\nmargin: 1pt;\n"), context.GetText());
}

TEST(CSSComputedStyle, CopiesAndComparisonsCarryTheMarks)
{
    CQZ_TestList list;
    list.Add(L"color", L"red");
    CQZ_CSSComputedStyle block;
    block.AddProperties(list);
    block.SetElementMark(true);
    block.SetRunMarks(2);
    std::unique_ptr<CQZ_CSSComputedStyle> copy(block.Clone());
    EXPECT_TRUE(copy->Equals(block));
    // Cloning a block copies its marks but shares the property objects, unlike copying a property
    // list.
    EXPECT_EQ(list.GetProperty(0), copy->GetProperties().GetProperty(0));
    // The declarations are still the same, so the run marks alone make the two blocks unequal.
    copy->SetRunMarks(1);
    EXPECT_FALSE(copy->Equals(block));
    // Clearing the copy drops its pointers only; the list still owns the color and keeps its size
    // of 1.
    copy->Clear();
    EXPECT_EQ(1, list.GetSize());
}

TEST(CSSStyleCaches, SelectorMapOwnsItsBlocks)
{
    CQZ_CSSComputedStyleCache cache;
    EXPECT_EQ(nullptr, cache.Find(L"P.NOTE"));
    CQZ_CSSComputedStyle* made = cache.FindOrCreate(L"P.NOTE");
    EXPECT_EQ(made, cache.FindOrCreate(L"P.NOTE"));
    // The cache takes ownership of the new block, so the test does not delete it. Together with
    // P.NOTE this makes two entries.
    cache.Insert(new CQZ_CSSComputedStyle, L"H1");
    EXPECT_EQ(2, cache.GetCount());
    cache.RemoveAll();
    EXPECT_EQ(0, cache.GetCount());
    CQZ_CSSPropertyLocation location(nullptr);
    EXPECT_FALSE(location.IsFound());
}

// Runs follow each other from 0; a later run may read the same style as an earlier run.
TEST(CSSStyleCaches, StyleRunsFindTheRunCoveringAnIndex)
{
    CQZ_CSSStyleRuns runs;
    EXPECT_TRUE(runs.IsStale());
    CQZ_CSSComputedStyle plainStyle;
    CQZ_CSSComputedStyle markedStyle;
    markedStyle.SetRunMarks(1);
    // Hold hands back a shared block for equal styles, so a second hold of plainStyle yields this
    // same pointer. Every Add is given a hold of its own, because the runs give back one hold for
    // each run.
    CQZ_CSSComputedStyle* plain = CQZ_CSSSharedStyles::Hold(plainStyle);
    // The number is the last index of the run; the first follows from the run before. The three
    // runs cover 0 to 2, 3 to 5 and 6 to 7, and Extend(9) then stretches the last one to 6 to 9.
    runs.Add(plain, 2);
    runs.Add(CQZ_CSSSharedStyles::Hold(markedStyle), 5);
    runs.Add(CQZ_CSSSharedStyles::Hold(plainStyle), 7);
    runs.Extend(9);
    const struct
    {
        int32_t index;
        int32_t run;
    } cases[] = {{-1, -1}, {0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, -1}};
    // The rows probe both ends of the runs and the indexes just outside, where the answer is -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.run, runs.FindRun(c.index));
    }
    EXPECT_EQ(6, runs.GetFirst(2));
    EXPECT_EQ(9, runs.GetLast(2));
    EXPECT_EQ(5, runs.GetLast(1));
    EXPECT_EQ(plain, runs.GetStyle(2));
    EXPECT_NE(plain, runs.GetStyle(1));
    runs.RemoveAll();
    EXPECT_EQ(0, runs.GetSize());
    EXPECT_EQ(-1, runs.FindRun(0));
}

// Runs are added one by one as a paragraph is styled, then held; a restyle builds them again. Each
// run keeps its bounds and style through every move of the array.
TEST(CSSStyleCaches, StyleRunsKeepTheirBoundsAndStylesThroughGrowthTrimAndRebuild)
{
    CQZ_CSSComputedStyle styles[3];
    styles[1].SetRunMarks(1);
    styles[2].SetRunMarks(2);
    CQZ_CSSStyleRuns runs;
    // Run i covers 3i to 3i+2 and uses style i % 3. Extend then moves only the end of the last
    // run: with 7 runs it would end at 20 and is stretched to 3 * 7 + 5 = 26.
    auto build = [&](int32_t count) {
        runs.RemoveAll();
        for (int32_t i = 0; i < count; ++i)
            runs.Add(CQZ_CSSSharedStyles::Hold(styles[i % 3]), 3 * i + 2);
        runs.Extend(3 * count + 5);
        runs.Trim();
    };
    auto expectRuns = [&](int32_t count) {
        ASSERT_EQ(count, runs.GetSize());
        for (int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(3 * i, runs.GetFirst(i));
            EXPECT_EQ(i + 1 < count ? 3 * i + 2 : 3 * count + 5, runs.GetLast(i));
            // styles[k] carries the run marks k, so the marks tell which style a run reads without
            // comparing pointers.
            EXPECT_EQ(i % 3, static_cast<int32_t>(runs.GetStyle(i)->GetRunMarks()));
            EXPECT_EQ(i, runs.FindRun(3 * i + 1));
        }
    };
    // The same object goes from 100 runs down to 7 and 1 and up again to 33, so bounds or styles
    // left over from a longer build would show.
    for (int32_t count : {100, 7, 1, 33}) {
        SCOPED_TRACE(count);
        build(count);
        expectRuns(count);
    }
}

// The stale mark shares the word that finds the runs: marking them leaves the runs as they are, and
// building, holding, unsharing and emptying them leave the mark as it is.
TEST(CSSStyleCaches, StyleRunsKeepTheStaleMarkApartFromTheirRuns)
{
    CQZ_CSSComputedStyle plain;
    CQZ_CSSComputedStyle marked;
    marked.SetRunMarks(1);
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale);
        CQZ_CSSStyleRuns runs;
        // A new object starts out stale, so the false case has to be set explicitly.
        runs.SetStale(stale);
        runs.Add(CQZ_CSSSharedStyles::Hold(plain), 3);
        runs.Add(CQZ_CSSSharedStyles::Hold(marked), 9);
        EXPECT_EQ(stale, runs.IsStale()) << "built";
        runs.Trim();
        EXPECT_EQ(stale, runs.IsStale()) << "held";
        // The mark is flipped and set back while the array is held, and the checks that follow
        // read the runs through the word that was just rewritten.
        runs.SetStale(!stale);
        runs.SetStale(stale);
        ASSERT_EQ(2, runs.GetSize());
        EXPECT_EQ(9, runs.GetLast(1));
        EXPECT_EQ(1, runs.GetStyle(1)->GetRunMarks());
        // Zero bytes of its own means that the runs still sit in the shared array and that
        // changing the mark did not force a copy.
        EXPECT_EQ(0u, runs.GetOwnBlockBytes()) << "still held";
        // A held array must not be changed in place, so adding a run gives this object a block of
        // its own. The new run starts at 10, after the last index 9.
        runs.Add(CQZ_CSSSharedStyles::Hold(plain), 12);
        EXPECT_EQ(stale, runs.IsStale()) << "unshared";
        ASSERT_EQ(3, runs.GetSize());
        EXPECT_EQ(10, runs.GetFirst(2));
        EXPECT_GT(runs.GetOwnBlockBytes(), 0u);
        runs.RemoveAll();
        runs.Trim();
        EXPECT_EQ(stale, runs.IsStale()) << "emptied";
        EXPECT_EQ(0, runs.GetSize());
        EXPECT_EQ(0u, runs.GetOwnBlockBytes());
    }
}

// Paragraphs whose built runs are equal (bounds and styles) hold one array. Building one again, or
// adding to it, leaves the others' runs as they were; the last holder gives the array and its
// styles' holds back.
TEST(CSSStyleCaches, EqualBuiltRunsAreHeldOnceAndChangingOneLeavesTheOthers)
{
    CQZ_CSSComputedStyle plain;
    CQZ_CSSComputedStyle marked;
    marked.SetRunMarks(1);
    // The counts are global, so the test compares with what was held before it began and not with
    // zero.
    const int32_t arraysBefore = QZ_TestHeldCount(CQZ_CSSStyleRuns::CountHeld);
    const int32_t stylesBefore = QZ_TestHeldCount(CQZ_CSSSharedStyles::CountShared);
    struct Run
    {
        CQZ_CSSComputedStyle* style;
        int32_t last;
    };
    // Trim is the step that puts a finished array among the shared ones; until then each object
    // has its own.
    auto build = [](CQZ_CSSStyleRuns& runs, std::initializer_list<Run> spec) {
        runs.RemoveAll();
        for (const Run& run : spec)
            runs.Add(CQZ_CSSSharedStyles::Hold(*run.style), run.last);
        runs.Trim();
    };
    auto expectRuns = [](const CQZ_CSSStyleRuns& runs, std::initializer_list<std::pair<int32_t, uint8_t>> lastAndMarks) {
        ASSERT_EQ(static_cast<int32_t>(lastAndMarks.size()), runs.GetSize());
        int32_t i = 0;
        for (const auto& [last, marks] : lastAndMarks) {
            SCOPED_TRACE(i);
            EXPECT_EQ(last, runs.GetLast(i));
            EXPECT_EQ(marks, runs.GetStyle(i)->GetRunMarks());
            ++i;
        }
    };
    {
        CQZ_CSSStyleRuns first;
        CQZ_CSSStyleRuns second;
        CQZ_CSSStyleRuns shorter;
        build(first, {{&plain, 3}, {&marked, 9}});
        build(second, {{&plain, 3}, {&marked, 9}});
        build(shorter, {{&plain, 3}, {&marked, 8}});
        // Three objects add only two arrays: first and second are equal, while shorter ends at 8
        // instead of 9.
        EXPECT_EQ(arraysBefore + 2, QZ_TestHeldCount(CQZ_CSSStyleRuns::CountHeld)) << "the equal runs hold one array";
        EXPECT_EQ(0u, second.GetOwnBlockBytes());

        // Rebuilding first must let go of the shared array without writing to it, as second still
        // reads its two runs from there.
        build(first, {{&marked, 5}});
        expectRuns(first, {{5, 1}});
        expectRuns(second, {{3, 0}, {9, 1}});
        second.Add(CQZ_CSSSharedStyles::Hold(plain), 12);
        expectRuns(second, {{3, 0}, {9, 1}, {12, 0}});
        expectRuns(shorter, {{3, 0}, {8, 1}});
    }
    // The three objects went out of scope with the inner block, so their destructors have returned
    // all holds by now.
    EXPECT_EQ(arraysBefore, QZ_TestHeldCount(CQZ_CSSStyleRuns::CountHeld));
    EXPECT_EQ(stylesBefore, QZ_TestHeldCount(CQZ_CSSSharedStyles::CountShared)) << "every style's hold goes back";
}

// The selector map grows with a long document's many element paths; every block stays found.
TEST(CSSStyleCaches, SelectorMapFindsEveryBlockAfterGrowing)
{
    CQZ_CSSComputedStyleCache cache;
    std::vector<CQZ_CSSComputedStyle*> made;
    // The key text is a temporary that is gone after each statement, so a later search can succeed
    // only if the cache does not depend on that buffer.
    for (int i = 0; i < 2000; ++i)
        made.push_back(cache.FindOrCreate((L"BODY DIV P.N" + std::to_wstring(i)).c_str()));
    EXPECT_EQ(2000, cache.GetCount());
    // Each search must return the very pointer handed out at creation, so growth may not move the
    // blocks. ASSERT stops at the first miss instead of reporting up to 2000.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(made[i], cache.Find((L"BODY DIV P.N" + std::to_wstring(i)).c_str())) << i;
}
