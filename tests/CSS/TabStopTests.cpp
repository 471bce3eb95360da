// Tests of tab stops and their lists: positions, the next-stop search, repeat expansion, the sort and the text form.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "QZ_CSSParser.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_CSSUnits.h"
#include "QZ_VTabStop.h"
#include "TestSupport.h"

namespace {

// Leaves mPosition at its initial 0: the length means nothing to a search until a width turns it
// into a position. The caller receives a plain new and hands it to a list or a unique_ptr.
CQZ_VTabStop* MakeStop(int32_t type, float number, int32_t unit, bool repeat = false)
{
    auto* stop = new CQZ_VTabStop;
    stop->mType = type;
    stop->mLength = CQZ_CSSLength(number, unit);
    stop->mRepeat = repeat;
    return stop;
}

// A stop already at its position, as a list holds it after Rescale.
CQZ_VTabStop* PlacedStop(int32_t type, float position, bool repeat = false)
{
    // The length is in points and equals the position, so computing it again at any width gives
    // the same place.
    CQZ_VTabStop* stop = MakeStop(type, position, QZ_CSS_VALUE_PT, repeat);
    stop->mPosition = position;
    return stop;
}

// Keeps the list's own order, so comparing the result checks the sort as well as the numbers.
std::vector<float> Positions(const CQZ_VTabStopList& list)
{
    std::vector<float> positions;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        positions.push_back(list.GetAt(i)->mPosition);
    return positions;
}

// The stop "text-tab-stops" reads from the text, through the CSS parser.
std::unique_ptr<CQZ_VTabStop> ReadBack(const CQZ_String& text)
{
    CQZ_CSSParser parser;
    CQZ_CSSRule rule;
    CQZ_String declaration(L"text-tab-stops: ");
    declaration += text;
    // Null covers text that does not parse as well as text that gives no declaration or several.
    if (!parser.ParseDeclarations(declaration.GetText(), rule) || rule.GetDeclarations().GetSize() != 1)
        return nullptr;
    // The cast gives null if the declaration became some other property class.
    auto* tabs = dynamic_cast<CQZ_CSSProperty_S_TextTabStops*>(rule.GetDeclarations().GetProperty(0));
    if (!tabs || tabs->GetStops().GetSize() != 1)
        return nullptr;
    // A clone, because the parsed stop belongs to the local rule's property and would not outlive
    // this function.
    return std::unique_ptr<CQZ_VTabStop>(tabs->GetStops().GetAt(0)->Clone());
}

} // namespace

// An inch is 72 points, so the multiples are 0, 72, 144 and so on. From 100 the next is 144, from
// 144 itself it is 216, and from -30 it is 0, since multiples do not go below zero.
TEST(TabStopList, ARepeatingInchFindsAndExpandsToItsMultiples)
{
    CQZ_VTabStopList list;
    list.Add(MakeStop(CQZ_VTabStop::kLeft, 1, QZ_CSS_VALUE_IN, true));
    CQZ_VTabStop next;
    // The arguments after x are the average character width and the reference width. The list
    // needs no Rescale before the search.
    ASSERT_TRUE(list.GetNextStop(next, 100, 6, 400));
    EXPECT_FLOAT_EQ(144, next.mPosition);
    EXPECT_TRUE(next.mRepeat) << "the copy of the repeating stop";
    ASSERT_TRUE(list.GetNextStop(next, 144, 6, 400));
    EXPECT_FLOAT_EQ(216, next.mPosition) << "a stop exactly at x is not beyond it";
    ASSERT_TRUE(list.GetNextStop(next, -30, 6, 400));
    EXPECT_FLOAT_EQ(0, next.mPosition);

    list.ExpandRepeat(6, 400);
    // The last stop is 288. 360 is below 400 too but is not made, as less than one interval of 72
    // would remain after it.
    EXPECT_EQ((std::vector<float>{0, 72, 144, 216, 288}), Positions(list));
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        SCOPED_TRACE(i);
        // Expansion replaces the repeating stop with plain ones whose lengths are in points, so
        // they no longer depend on the character width and do not repeat again.
        const CQZ_VTabStop& stop = *list.GetAt(i);
        EXPECT_TRUE(stop.mGenerated);
        EXPECT_FALSE(stop.mRepeat);
        EXPECT_TRUE(stop.mLength.Equals(CQZ_CSSLength(stop.mPosition, QZ_CSS_VALUE_PT)));
    }
    // ExpandRepeat also records the width it worked for.
    EXPECT_FLOAT_EQ(400, list.GetReferenceWidth());
}

TEST(TabStopList, PositionsComeFromCharacterWidthsPointsAndTheReference)
{
    struct Case
    {
        float mNumber;
        int32_t mUnit;
        bool mRepeat;
        float mPosition;
    } cases[] = {
        {4, QZ_CSS_VALUE_NUMBER, true, 24},   // every four average characters
        {4, QZ_CSS_VALUE_EMPTY, true, 24},
        {4, QZ_CSS_VALUE_NUMBER, false, 4},   // a plain number that does not repeat is points
        {25, QZ_CSS_VALUE_PERCENT, false, 100}, // of the reference width
        {2, QZ_CSS_VALUE_CM, true, 56.692913f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPosition);
        std::unique_ptr<CQZ_VTabStop> stop(MakeStop(CQZ_VTabStop::kLeft, c.mNumber, c.mUnit, c.mRepeat));
        // With characters of 6 points and a reference of 400, 4 repeating gives 4 * 6 = 24, 25%
        // gives 100, and 2cm gives 2 * 72 / 2.54 = 56.69.
        stop->ComputePosition(6, 400);
        EXPECT_FLOAT_EQ(c.mPosition, stop->mPosition);
    }
    // This constructor places the stop at once: length and position agree without a call to
    // ComputePosition.
    CQZ_VTabStop ruler(CQZ_VTabStop::kRight, 36);
    EXPECT_TRUE(ruler.mLength.Equals(CQZ_CSSLength(36, QZ_CSS_VALUE_PT)));
    EXPECT_EQ(36, ruler.mPosition);
    EXPECT_EQ(L'.', ruler.mDecimalCharacter);
}

TEST(TabStopList, RescaleRecomputesOnlyForAnotherReferenceAndSorts)
{
    CQZ_VTabStopList list;
    list.Add(MakeStop(CQZ_VTabStop::kLeft, 50, QZ_CSS_VALUE_PERCENT));
    list.Add(MakeStop(CQZ_VTabStop::kRight, 1, QZ_CSS_VALUE_IN));
    list.Rescale(6, 400);
    // 50% of 400 is 200, so the inch at 72 moves ahead of the stop added first.
    EXPECT_EQ((std::vector<float>{72, 200}), Positions(list));
    // A planted value no computation would give: it survives if Rescale does nothing and vanishes
    // if it recomputes.
    list.GetAt(0)->mPosition = 1;
    // Just the character width differs here, and that alone does not trigger a new computation.
    list.Rescale(7, 400);
    EXPECT_EQ(1, list.GetAt(0)->mPosition) << "the same reference keeps the positions";
    // Now 50% is 50 and comes before the inch again, and the planted 1 is gone.
    list.Rescale(6, 100);
    EXPECT_EQ((std::vector<float>{50, 72}), Positions(list));
}

// Paragraphs of different fonts and widths read one list (their styles share the box record): each
// finds its stops at its own widths, in the order Rescale gives them, and the list stays as it was.
TEST(TabStopList, PlacingLeavesTheListForFramesOfEveryWidth)
{
    CQZ_VTabStopList list;
    list.Add(MakeStop(CQZ_VTabStop::kLeft, 50, QZ_CSS_VALUE_PERCENT));
    list.Add(MakeStop(CQZ_VTabStop::kRight, 1, QZ_CSS_VALUE_IN));
    list.Add(MakeStop(CQZ_VTabStop::kLeft, 8, QZ_CSS_VALUE_NUMBER, true));
    for (float width : {400.0f, 100.0f}) {
        SCOPED_TRACE(width);
        // Rescale changes the list it is called on, so it runs on a copy. The results to match are
        // 48, 72, 200 at width 400 and 48, 50, 72 at width 100.
        CQZ_VTabStopList rescaled(list);
        rescaled.Rescale(6, width);
        std::vector<float> placed;
        for (const CQZ_VTabStop& stop : list.Place(6, width))
            placed.push_back(stop.mPosition);
        EXPECT_EQ(Positions(rescaled), placed);
    }
    EXPECT_EQ((std::vector<float>{0, 0, 0}), Positions(list)) << "never placed itself";

    CQZ_VTabStop next;
    ASSERT_TRUE(list.GetNextStop(next, 80, 6, 400));
    EXPECT_FLOAT_EQ(96, next.mPosition) << "eight characters of 6 points, twice";
    ASSERT_TRUE(list.GetNextStop(next, 80, 12, 400));
    EXPECT_FLOAT_EQ(96, next.mPosition) << "eight characters of 12 points";
    // The repeating stop sits at 8 * 12 = 96, so its next multiple is 192. It comes before the 50%
    // stop at 200.
    ASSERT_TRUE(list.GetNextStop(next, 100, 12, 400));
    EXPECT_FLOAT_EQ(192, next.mPosition);
}

// Stops are tried in list order. A bar is passed over, a plain stop counts if it lies beyond x,
// and a repeating stop ends the search with its own next multiple, or with nothing if it has none.
TEST(TabStopList, TheSearchSkipsBarsAndStopsAtTheFirstRepeatingStop)
{
    struct Case
    {
        const char* mName;
        std::vector<CQZ_VTabStop*> mStops;
        float mX;
        bool mFound;
        float mPosition;
    };
    std::vector<Case> cases;
    cases.push_back({"first stop beyond x", {PlacedStop(0, 50), PlacedStop(1, 100)}, 60, true, 100});
    cases.push_back({"none beyond x", {PlacedStop(0, 50)}, 50, false, 0});
    cases.push_back({"bars are never found", {PlacedStop(CQZ_VTabStop::kBar, 50), PlacedStop(0, 100)}, 10, true, 100});
    cases.push_back({"a bar alone", {PlacedStop(CQZ_VTabStop::kBar, 50)}, 10, false, 0});
    // The stops are out of order on purpose: 50 also lies beyond 10, but the repeating stop comes
    // first in the list and answers with 72.
    cases.push_back({"an earlier repeating stop hides later ones", {PlacedStop(0, 72, true), PlacedStop(0, 50)}, 10, true, 72});
    cases.push_back({"a stop before the repeating one still counts", {PlacedStop(0, 20), PlacedStop(0, 72, true)}, 10, true, 20});
    // Multiples of 0 never get beyond 10, and the search still ends there without reaching 50.
    cases.push_back({"a repeating stop at 0 gives none", {PlacedStop(0, 0, true), PlacedStop(0, 50)}, 10, false, 0});
    for (Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VTabStopList list;
        for (CQZ_VTabStop* stop : c.mStops)
            list.Add(stop);
        CQZ_VTabStop next;
        // The list's own width makes the search use the positions and order as they are. Another
        // width would place and sort the stops anew, and the unsorted cases would lose their
        // meaning.
        ASSERT_EQ(c.mFound, list.GetNextStop(next, c.mX, 6, list.GetReferenceWidth())) << "at the list's own width";
        if (c.mFound) {
            EXPECT_FLOAT_EQ(c.mPosition, next.mPosition);
        }
    }
}

// A negative interval never grew past x, and a tiny one took billions of additions in floats.
TEST(TabStopList, HostileIntervalsGiveNoStopOrAtMostAThousand)
{
    // The interval is -72 points, so no multiple lies ahead of x and expansion removes the stop
    // instead of keeping it.
    CQZ_VTabStopList negative;
    negative.Add(MakeStop(CQZ_VTabStop::kLeft, -1, QZ_CSS_VALUE_IN, true));
    CQZ_VTabStop next;
    EXPECT_FALSE(negative.GetNextStop(next, 100, 6, 400));
    negative.ExpandRepeat(6, 400);
    EXPECT_EQ(0, negative.GetSize()) << "expands to nothing";

    CQZ_VTabStopList tiny;
    tiny.Add(MakeStop(CQZ_VTabStop::kLeft, 0.00001f, QZ_CSS_VALUE_PT, true));
    // Reaching 1000 in steps of 0.00001 would take 100 million additions, so the multiple has to
    // be computed directly.
    ASSERT_TRUE(tiny.GetNextStop(next, 1000, 6, 400));
    EXPECT_GT(next.mPosition, 1000);
    EXPECT_LT(next.mPosition, 1000.001f);
    // Floats near 3.0e7 are 2 apart, so x plus the interval rounds back to x. The result must
    // still be greater, or a caller moving from stop to stop would stand still.
    ASSERT_TRUE(tiny.GetNextStop(next, 3.0e7f, 6, 400));
    EXPECT_GT(next.mPosition, 3.0e7f) << "beyond x even where floats cannot hold the next multiple";
    // 400 points would hold 40 million such stops; the count ends at the limit.
    tiny.ExpandRepeat(6, 400);
    EXPECT_EQ(CQZ_VTabStopList::kMaxExpandedStops, tiny.GetSize());
}

// Where positions are equal, the type serves as a marker of the order of adding: types 0, 1 and 2
// all at 36 must come out as 0, 1, 2.
TEST(TabStopList, SortOrdersByPositionAndKeepsEqualPositionsInOrder)
{
    for (int32_t count : {2, 3}) {
        SCOPED_TRACE(count);
        CQZ_VTabStopList list;
        for (int32_t type = 0; type < count; ++type)
            list.Add(PlacedStop(type, 36));
        list.Sort();
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(i, list.GetAt(i)->mType);
    }
    // 14 stops take the gaps 4 and 1.
    const float given[] = {90, 10, 80, 20, 70, 30, 60, 40, 50, 5, 95, 15, 85, 25};
    CQZ_VTabStopList list;
    for (float position : given)
        list.Add(PlacedStop(0, position));
    list.Sort();
    std::vector<float> expected(std::begin(given), std::end(given));
    // The given positions are all different, so std::sort has one possible result to compare with,
    // though it is not stable.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Positions(list));
}

// The leader is written even when it is normal, "repeat" stands before the length, and the decimal
// character appears just for the decimal stop. The other two keep the default '.', so leaving it
// out loses nothing on the way back.
TEST(TabStopList, TheTextFormReadsBackToAnEqualStop)
{
    struct Case
    {
        CQZ_VTabStop* mStop;
        const wchar_t* mText;
    } cases[] = {
        {MakeStop(CQZ_VTabStop::kLeft, 1, QZ_CSS_VALUE_IN), L"tab-stop(left, normal, 1in)"},
        {MakeStop(CQZ_VTabStop::kRight, 2, QZ_CSS_VALUE_CM, true), L"tab-stop(right, dotted, repeat, 2cm)"},
        {MakeStop(CQZ_VTabStop::kDecimal, 2.5f, QZ_CSS_VALUE_CM), L"tab-stop(decimal, dashed, 2.5cm, ',')"},
    };
    // MakeStop takes no leader or decimal character, so these are set on the stops before the loop
    // writes them.
    cases[1].mStop->mLeader = CQZ_VTabStop::kDotted;
    cases[2].mStop->mLeader = CQZ_VTabStop::kDashed;
    cases[2].mStop->mDecimalCharacter = L',';
    for (const Case& c : cases) {
        // Takes over the stop, so it is freed even when the assertion below leaves the test early.
        std::unique_ptr<CQZ_VTabStop> stop(c.mStop);
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_String text;
        stop->WriteText(text);
        EXPECT_EQ(CQZ_String(c.mText), text);
        std::unique_ptr<CQZ_VTabStop> read = ReadBack(text);
        // Stops the test here on null, as the next line dereferences the result.
        ASSERT_NE(nullptr, read);
        EXPECT_TRUE(read->Equals(*stop));
    }
}
