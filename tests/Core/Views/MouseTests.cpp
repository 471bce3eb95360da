// Tests of the document view's mouse input without a window: click counting, the results a drag hands on, and gestures through the view's adapters.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSUnits.h"
#include "QZ_InputEvents.h"
#include "QZ_SettingsKeys.h"
#include "QZ_VClickCounter.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "TestClocks.h"
#include "TestDebugOutput.h"
#include "TestViewDocument.h"

namespace {

// The first groups of tests call the counting, drag arithmetic and cursor zone code directly with
// tables of cases. The gesture tests build a MouseFixture, whose helpers turn a point into an
// event and pass it to an adapter of a recording view, then compare the selection, the view's
// state and the recorded calls. Time moves by the fixture's own clocks, so a test decides whether
// two presses belong together by how far it advances them. Screen points come from the laid-out
// text or from hit tests, so a document must be shown before a point is asked for.
const CQZ_Rect kPage(0, 0, 600, 800);

// Records what a gesture hands to the editor view.
class CQZ_TestMouseView : public CQZ_VView
{
public:
    void ApplyStyleToSelection(const CQZ_String& style) override { mStyles.push_back(style.GetText()); }
    // Keeps the arguments of the last call and counts the calls, so a test can tell one change
    // handed on at the release from a change for each move. The frame argument is dropped.
    void ChangeTableColumnLayout(const CQZ_IntArray& path, int32_t column, float share, float ratio, float width,
                                 CQZ_VFrame*) override
    {
        mColumnPath = path;
        mColumn = column;
        mShare = share;
        mRatio = ratio;
        mWidth = width;
        ++mColumnChanges;
    }
    void EditSelection() override { ++mEditSelections; }
    void EditProperties() override { ++mEditProperties; }
    void OnTripleClick() override { ++mTripleClicks; }

    std::vector<std::wstring> mStyles;
    CQZ_IntArray mColumnPath;
    // Starts at -1 because 0 is a real column: a check for the first column can't pass unless a
    // change was recorded.
    int32_t mColumn = -1;
    float mShare = 0.0f;
    float mRatio = 0.0f;
    float mWidth = 0.0f;
    int32_t mColumnChanges = 0;
    int32_t mEditSelections = 0;
    int32_t mEditProperties = 0;
    int32_t mTripleClicks = 0;
};

// A page shown in a recording view, with the clocks held and the shared click memory forgotten, and the
// mouse driven through the adapters with events made on the stack.
class MouseFixture
{
public:
    explicit MouseFixture(const wchar_t* html, uint8_t settings = 0)
        : mClocks(1000000, 12, 0, 0, 0), mDocument(html, settings)
    {
        // The counter is shared by the whole process and every fixture starts its clocks at the
        // same values. Without this, the first press of a test could follow on from a press of the
        // test before it, at the same place and nearly the same time, and count as a double click.
        CQZ_VClickCounter::GetShared().Forget();
        mDocument.Show(mView, kPage);
    }

    // TEvent picks the concrete event and the member pointer picks the adapter that receives it as
    // a base reference. Both modifier flags are written on every call, set or cleared; other bits
    // in modifiers are ignored.
    template <class TEvent>
    void Send(const CQZ_Point& point, uint8_t modifiers, void (CQZ_VView::*adapter)(CQZ_VEvent&))
    {
        TEvent event;
        event.SetPosition(point);
        event.SetFlag(CQZ_VEvent::kShift, (modifiers & CQZ_VEvent::kShift) != 0);
        event.SetFlag(CQZ_VEvent::kControl, (modifiers & CQZ_VEvent::kControl) != 0);
        (mView.*adapter)(event);
    }
    void Press(const CQZ_Point& point, uint8_t modifiers = 0)
    {
        Send<CQZ_VEvent_S_LeftMouseDown>(point, modifiers, &CQZ_VView::MouseDown);
    }
    void Move(const CQZ_Point& point, uint8_t modifiers = 0)
    {
        Send<CQZ_VEvent_S_LeftMouseMove>(point, modifiers, &CQZ_VView::MouseMove);
    }
    void Release(const CQZ_Point& point, uint8_t modifiers = 0)
    {
        Send<CQZ_VEvent_S_LeftMouseUp>(point, modifiers, &CQZ_VView::MouseUp);
    }
    // Quick clicks in place, 100 ms apart.
    void Click(const CQZ_Point& point, int32_t times = 1, uint8_t modifiers = 0)
    {
        // The clock moves before the press, so two Click calls in a row at one place are also 100
        // ms apart and go on counting together. A test that wants a new single click there has to
        // advance the clocks first, as the tests do with 1000.
        for (int32_t i = 0; i < times; ++i) {
            mClocks.Advance(100);
            Press(point, modifiers);
            Release(point, modifiers);
        }
    }
    // A point inside the first quarter of the character, so that the hit position is before it.
    CQZ_Point AtCharacter(int32_t paragraph, int32_t character)
    {
        // Measures the range from the character to the one after it and takes a point a quarter
        // across and halfway down. For a character 8 points wide that is 2 points in, nearer its
        // leading edge, so a hit there gives the index of the character and not the next one.
        CQZ_Rect rect;
        mView.GetRangeBounds(QZ_TestRange({0, paragraph, character}, {0, paragraph, character + 1}), rect);
        return CQZ_Point(rect.GetX() + rect.GetWidth() / 4, rect.GetY() + rect.GetHeight() / 2);
    }
    const CQZ_ContentRange& Selection() const { return mView.GetSelection(); }

    // Member order matters: the clocks are held before the document is built, and the view,
    // declared last, is destroyed first, while the document it shows still exists.
    CQZ_TestClocks mClocks;
    CQZ_TestViewDocument mDocument;
    CQZ_TestMouseView mView;
};

// Compares copies put in document order, so a selection made backwards equals the same range made
// forwards. Neither argument is changed.
testing::AssertionResult IsRange(const CQZ_ContentRange& expected, const CQZ_ContentRange& actual)
{
    CQZ_ContentRange a(expected);
    CQZ_ContentRange b(actual);
    a.Reorder();
    b.Reorder();
    if (a.GetStart().IsEqual(b.GetStart()) && a.GetEnd().IsEqual(b.GetEnd()))
        return testing::AssertionSuccess();
    // Joins the indices of a path with commas for the failure message, so the path 0, 1, 3 reads
    // "0,1,3".
    auto text = [](const CQZ_IntArray& path) {
        std::string out;
        for (int32_t i = 0; i < path.GetSize(); ++i)
            out += (i ? "," : "") + std::to_string(path[i]);
        return out;
    };
    return testing::AssertionFailure() << "selection runs from " << text(b.GetStart()) << " to " << text(b.GetEnd());
}

} // namespace

// ---- Click counting ----

TEST(ClickCounter, CountsQuickPressesInPlaceUpToATripleClick)
{
    struct Press
    {
        uint64_t mTime;
        float mX;
        float mY;
        // The count expected back from the counter: 0 for a single click, 1 for a double and 2 for
        // a triple.
        int32_t mCount;
    };
    struct Case
    {
        const char* mName;
        uint32_t mDoubleClickTime;
        std::vector<Press> mPresses;
    };
    // Distance is judged on each axis apart: 3 points across and 3 up is about 4.2 in a straight
    // line and still a double click, while 4 along one axis is not. The time limit is exclusive,
    // so with 500 a gap of 499 counts and a gap of 500 doesn't. The last case presses at time 0
    // and point 0, 0, where a counter that took its empty state for an earlier press would go
    // wrong.
    const Case cases[] = {
        {"3 points apart within the time: a double click", 500, {{1000, 10, 10, 0}, {1200, 13, 7, 1}}},
        {"4 points apart: two singles", 500, {{1000, 10, 10, 0}, {1200, 14, 10, 0}}},
        {"4 points apart upwards: two singles", 500, {{1000, 10, 10, 0}, {1200, 10, 6, 0}}},
        {"a fourth quick press in place: a single again", 500,
         {{1000, 10, 10, 0}, {1100, 10, 10, 1}, {1200, 10, 10, 2}, {1300, 10, 10, 0}, {1400, 10, 10, 1}}},
        {"exactly the double-click time later: a single", 500, {{1000, 10, 10, 0}, {1500, 10, 10, 0}}},
        {"just within the time", 500, {{1000, 10, 10, 0}, {1499, 10, 10, 1}}},
        {"the platform's time is read at each press", 100, {{1000, 10, 10, 0}, {1150, 10, 10, 0}}},
        {"the first press of the process is a single", 500, {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // One counter serves all presses of a case, since every count depends on the press before
        // it, and a new one starts the next case.
        CQZ_VClickCounter counter;
        for (const Press& press : c.mPresses)
            EXPECT_EQ(press.mCount, counter.Count(CQZ_Point(press.mX, press.mY), press.mTime, c.mDoubleClickTime))
                << "press at " << press.mTime;
    }
}

// ---- Drag results ----

TEST(DragResults, AnEdgeDragGivesTheNewSizeItsRatioAndShareAndRefusesZeroMeasures)
{
    struct Case
    {
        float mDelta;
        float mSize;
        float mTable;
        bool mNeedsTable;
        bool mMeasured;
        float mNewSize;
        float mRatio;
        float mShare;
    };
    // The new size is the old one plus the delta, held at 5 or more; the ratio is the change over
    // the old size and the share is the new size over the table's. A delta of 20 on 100 in a table
    // of 400 gives 120, 20 / 100 = 0.2 and 120 / 400 = 0.3. At -500 the size stops at 5, and the
    // ratio follows the held size: (5 - 100) / 100 = -0.95.
    const Case cases[] = {
        {20, 100, 400, true, true, 120, 0.2f, 0.3f},
        {-50, 100, 400, true, true, 50, -0.5f, 0.125f},
        {-500, 100, 400, true, true, 5, -0.95f, 0.0125f}, // far left: the column keeps 5 points
        {10, 0, 400, true, false, 0, 0, 0},                // a column 0 wide at the press
        {10, 100, 0, true, false, 0, 0, 0},                // a table 0 wide
        {10, 20, 0, false, true, 30, 0.5f, 0},             // a row needs no table size
        {10, 0, 0, false, false, 0, 0, 0},                 // a row 0 high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delta " << c.mDelta << ", size " << c.mSize << ", table " << c.mTable);
        CQZ_VView::SEdgeDrag drag;
        // A false result means that a size to divide by was 0, so the fields of the drag are not
        // looked at for those cases.
        ASSERT_EQ(c.mMeasured, CQZ_VView::ComputeEdgeDrag(c.mDelta, c.mSize, c.mTable, c.mNeedsTable, drag));
        if (!c.mMeasured)
            continue;
        EXPECT_FLOAT_EQ(c.mNewSize, drag.mNewSize);
        EXPECT_FLOAT_EQ(c.mRatio, drag.mRatio);
        EXPECT_FLOAT_EQ(c.mShare, drag.mShare);
    }
}

TEST(DragResults, StyleTextsPutTopFirstAndNameWhatEachHandleChanges)
{
    const CQZ_VView::SStyleUnits points{QZ_CSS_VALUE_PT, QZ_CSS_VALUE_PT, QZ_CSS_VALUE_PT, QZ_CSS_VALUE_PT,
                                        CQZ_Point(400, 200)};
    // Percentages are taken of the 400 by 200 reference size, each axis against its own side: 100
    // of 400 is 25% for left and 30 of 200 is 15% for top.
    const CQZ_VView::SStyleUnits percent{QZ_CSS_VALUE_PERCENT, QZ_CSS_VALUE_PERCENT, QZ_CSS_VALUE_PERCENT,
                                         QZ_CSS_VALUE_PERCENT, CQZ_Point(400, 200)};
    EXPECT_EQ(L"top: 30pt; left: 12pt;", std::wstring(CQZ_VView::FormatMoveStyle(CQZ_Point(12, 30), points).GetText()));
    EXPECT_EQ(L"top: 15%; left: 25%;",
              std::wstring(CQZ_VView::FormatMoveStyle(CQZ_Point(100, 30), percent).GetText()));

    const CQZ_Point size(80, 40);
    const CQZ_Point leftTop(5, 6);
    struct Case
    {
        int32_t mHandle;
        bool mPositioned;
        const wchar_t* mText;
    };
    // A handle writes the sizes it changes, and a left or top handle also writes the edge it
    // moves, because dragging that edge shifts the object's origin. Here left comes before top,
    // the other way round from the text of a move.
    const Case cases[] = {
        {kQZ_GripRightMiddle, true, L"width: 80pt;"},
        {kQZ_GripLeftMiddle, true, L"left: 5pt; width: 80pt;"},
        {kQZ_GripTopMiddle, true, L"top: 6pt; height: 40pt;"},
        {kQZ_GripBottomMiddle, true, L"height: 40pt;"},
        {kQZ_GripBottomRight, true, L"width: 80pt; height: 40pt;"},
        {kQZ_GripBottomLeft, true, L"left: 5pt; width: 80pt; height: 40pt;"},
        {kQZ_GripTopRight, true, L"top: 6pt; width: 80pt; height: 40pt;"},
        {kQZ_GripTopLeft, true, L"left: 5pt; top: 6pt; width: 80pt; height: 40pt;"},
        {kQZ_GripTopLeft, false, L"width: 80pt; height: 40pt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.mHandle << (c.mPositioned ? ", positioned" : ""));
        // A null left-top pointer stands for an object that isn't positioned; its text then holds
        // the sizes alone, even for the top left handle.
        EXPECT_EQ(std::wstring(c.mText),
                  std::wstring(CQZ_VView::FormatResizeStyle(c.mHandle, size, c.mPositioned ? &leftTop : nullptr,
                                                            points)
                                   .GetText()));
    }
}

TEST(DragResults, TheWrittenContentSizeLeavesOutBordersAndNeverFallsBelowOnePoint)
{
    const CQZ_Rect border(0, 0, 104, 54);
    const CQZ_Rect content(2, 2, 100, 50);
    struct Case
    {
        CQZ_Rect mResized;
        float mWidth;
        float mHeight;
    };
    // The border box is 4 points larger than the content box on both axes, and that difference is
    // taken off before rounding to whole points. 124.4 - 4 = 120.4 becomes 120, 124.5 - 4 = 120.5
    // rounds up to 121, and 64.6 - 4 = 60.6 becomes 61. In the last case 1 - 4 = -3 is raised to
    // 1.
    const Case cases[] = {
        {CQZ_Rect(0, 0, 124.4f, 54), 120, 50},
        {CQZ_Rect(0, 0, 124.5f, 64.6f), 121, 61},
        {CQZ_Rect(0, 0, 1, 1), 1, 1}, // the border box keeps 1 point, the borders take more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mResized.GetWidth() << " x " << c.mResized.GetHeight());
        const CQZ_Point size = CQZ_VView::ComputeContentSize(c.mResized, border, content);
        EXPECT_FLOAT_EQ(c.mWidth, size.GetX());
        EXPECT_FLOAT_EQ(c.mHeight, size.GetY());
    }
}

// ---- Cursor zones ----

TEST(CursorZones, FindAtPrefersPriorityThenTheSmallerZone)
{
    struct Zone
    {
        CQZ_Rect mRect;
        int32_t mPriority;
    };
    struct Case
    {
        const char* mName;
        std::vector<Zone> mZones;
        CQZ_Point mPoint;
        int32_t mFound; // index, -1 for none
    };
    const CQZ_Rect big(0, 0, 100, 100);
    const CQZ_Rect small(40, 40, 10, 10);
    const CQZ_Rect medium(30, 30, 30, 30);
    // The areas are 10000 for big, 900 for medium and 100 for small, and all three hold the point
    // 45, 45. Priority is not absolute: a later zone of lower priority still replaces the best one
    // so far when its area is smaller, as small at priority 0 does after medium at priority 1. The
    // order in which zones are added is therefore part of what these cases check.
    const Case cases[] = {
        {"priority 1 inside priority 0", {{big, 0}, {small, 1}}, CQZ_Point(45, 45), 1},
        {"priority 1 before a larger priority 0", {{small, 1}, {big, 0}}, CQZ_Point(45, 45), 0},
        {"equal priority: the smaller", {{big, 0}, {small, 0}}, CQZ_Point(45, 45), 1},
        {"equal areas: the first stays", {{small, 0}, {small, 0}}, CQZ_Point(45, 45), 0},
        {"priority 0 after a smaller priority 1 never wins", {{small, 1}, {medium, 0}}, CQZ_Point(45, 45), 0},
        {"a smaller priority 0 after a larger priority 1 wins", {{medium, 1}, {small, 0}, {big, 0}}, CQZ_Point(45, 45),
         1},
        {"then the best priority is 0", {{medium, 1}, {small, 0}, {small, 0}}, CQZ_Point(45, 45), 1},
        {"a point on an edge is inside", {{small, 0}}, CQZ_Point(50, 40), 0},
        {"an empty zone holds nothing", {{CQZ_Rect(40, 40, 0, 10), 5}}, CQZ_Point(40, 45), -1},
        {"outside every zone", {{small, 0}}, CQZ_Point(5, 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VCursorRectList list;
        for (const Zone& zone : c.mZones)
            list.Add(zone.mRect, kQZ_CursorIBeam, false, zone.mPriority);
        const CQZ_VCursorRect* found = list.FindAt(c.mPoint);
        // Compares addresses, not contents, because two zones of a case can be equal in all but
        // their place in the list.
        EXPECT_EQ(c.mFound < 0 ? nullptr : &list.GetAt(c.mFound), found);
    }
}

TEST(CursorZones, CopiesCloneEveryZoneAndTheStaleMarkButNotTheCurrentZone)
{
    CQZ_VCursorRectList list;
    EXPECT_TRUE(list.IsStale()) << "stale from the start";
    list.Add(CQZ_Rect(0, 0, 10, 10), kQZ_CursorHand, true, 1);
    list.Add(CQZ_Rect(5, 5, 10, 10), kQZ_CursorArrow, false, 0);
    // A new list is stale, so the mark is cleared here; otherwise a copy that merely kept its
    // starting state would look the same as one that took the mark over.
    list.SetStale(false);
    // Gives the source a current zone, so that a null one in the copies shows it was left out. A
    // copied pointer would refer to a zone of the source list.
    list.SetCurrent(&list.GetAt(0));

    CQZ_VCursorRectList copy(list);
    std::unique_ptr<CQZ_VCursorRectList> clone(list.Clone());
    CQZ_VCursorRectList assigned;
    // The target holds a zone beforehand, so the assignment has to replace it: a count of 3 would
    // mean that the zones were appended.
    assigned.Add(CQZ_Rect(1, 1, 1, 1), kQZ_CursorIBeam, false, 0);
    assigned = list;
    for (CQZ_VCursorRectList* other : {&copy, clone.get(), &assigned}) {
        ASSERT_EQ(2, other->GetCount());
        EXPECT_FALSE(other->IsStale());
        EXPECT_EQ(nullptr, other->GetCurrent());
        EXPECT_NE(&list.GetAt(0), &other->GetAt(0)) << "zones are cloned, not shared";
        EXPECT_EQ(kQZ_CursorHand, other->GetAt(0).GetKind());
        EXPECT_TRUE(other->GetAt(0).GetReevaluate());
        EXPECT_EQ(1, other->GetAt(0).GetPriority());
        EXPECT_TRUE(other->GetAt(1).GetRect().Equals(CQZ_Rect(5, 5, 10, 10)));
    }
    // Clearing must also reset the current zone set above, which would otherwise point at a zone
    // that is gone.
    list.Clear();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(nullptr, list.GetCurrent());
}

// ---- Gestures through the adapters ----

TEST(MouseGestures, AClickPutsTheCaretAndAPressOnNothingBeepsAndKeepsTheSelection)
{
    MouseFixture test(L"<p>one two three</p><p>four</p>");
    test.Click(test.AtCharacter(0, 4));
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 4}, {0, 0, 4}), test.Selection()));
    EXPECT_EQ(0, test.mView.GetClickCount());
    EXPECT_EQ(0, test.mView.GetMouseState() & CQZ_VView::kButtonHeld) << "the release stops the repeats";

    // Reset so that the check below counts just the click on nothing. That click sends a press and
    // a release, and the expected single beep shows that one of them alone makes a sound.
    test.mDocument.mDelegate.mBeeps = 0;
    test.mClocks.Advance(1000);
    test.Click(CQZ_Point(5000, 5000));
    EXPECT_EQ(1, test.mDocument.mDelegate.mBeeps);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 4}, {0, 0, 4}), test.Selection()));
}

TEST(MouseGestures, DoubleAndTripleClicksSelectWordsAndParagraphs)
{
    struct Case
    {
        const char* mName;
        int32_t mParagraph;
        int32_t mCharacter;
        int32_t mClicks;
        CQZ_ContentRange mSelection;
        uint8_t mUnit;
        int32_t mBeeps;
    };
    // In the second paragraph the outer brackets are at 2 and 8 with an inner pair at 4 and 6. The
    // search has to pass over the inner pair, and the selection takes in both brackets, hence 2 to
    // 9. The bracket at 10 has no partner, so the caret stays there. Brackets and quotes leave the
    // unit at 0, unlike a word or paragraph selection.
    const Case cases[] = {
        {"a double click on a word", 0, 5, 2, QZ_TestRange({0, 0, 4}, {0, 0, 7}), CQZ_VView::kByWords, 0},
        {"a triple click inside a paragraph", 0, 5, 3, QZ_TestRange({0, 0, 0}, {0, 0, 13}),
         CQZ_VView::kByParagraphs, 0},
        {"a double click on a nested bracket pair", 1, 2, 2, QZ_TestRange({0, 1, 2}, {0, 1, 9}), 0, 0},
        {"a double click on a closing bracket", 1, 8, 2, QZ_TestRange({0, 1, 2}, {0, 1, 9}), 0, 0},
        {"a double click on an unmatched bracket beeps", 1, 10, 2, QZ_TestRange({0, 1, 10}, {0, 1, 10}), 0, 1},
        {"a double click on a quote", 2, 2, 2, QZ_TestRange({0, 2, 2}, {0, 2, 6}), 0, 0},
        {"a double click on the closing quote", 2, 5, 2, QZ_TestRange({0, 2, 2}, {0, 2, 6}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new fixture for every case starts the beeps, the recorded calls and the click count
        // from nothing.
        MouseFixture test(L"<p>one two three</p><p>a (b(c)d) (e</p><p>x \"yz\" w</p>");
        test.Click(test.AtCharacter(c.mParagraph, c.mCharacter), c.mClicks);
        EXPECT_TRUE(IsRange(c.mSelection, test.Selection()));
        EXPECT_EQ(c.mUnit, test.mView.GetSelectionUnit());
        EXPECT_EQ(c.mBeeps, test.mDocument.mDelegate.mBeeps);
        if (c.mBeeps == 0) {
            EXPECT_EQ(0, test.mView.mEditSelections) << "the release of a selecting double click opens nothing";
        }
    }
}

TEST(MouseGestures, ShiftClicksExtendFromTheAnchorByTheGesturesUnit)
{
    MouseFixture test(L"<p>one two three</p><p>four five</p>");
    test.Click(test.AtCharacter(0, 5), 2);
    ASSERT_TRUE(IsRange(QZ_TestRange({0, 0, 4}, {0, 0, 7}), test.Selection()));
    // Moves past the double-click time, so the Shift press is a single click that extends the
    // selection and not a further click of the same series.
    test.mClocks.Advance(1000);
    test.Click(test.AtCharacter(1, 6), 1, CQZ_VEvent::kShift);
    // The press is at index 6, inside "five", which runs from 5 to 9. Since the gesture began by
    // words, the end goes on to 9 while the start stays at the beginning of "two".
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 4}, {0, 1, 9}), test.Selection())) << "to the end of the word";

    test.mClocks.Advance(1000);
    // A plain click sets a new anchor at index 1 and ends the selection by words, so the next
    // Shift click stops exactly at index 2 and not at the end of "four".
    test.Click(test.AtCharacter(0, 1));
    test.mClocks.Advance(1000);
    test.Click(test.AtCharacter(1, 2), 1, CQZ_VEvent::kShift);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 1, 2}), test.Selection())) << "by characters";
}

TEST(MouseGestures, ADragSelectsAcrossParagraphsAndOnlyWhileTheButtonIsHeld)
{
    MouseFixture test(L"<p>one two three</p><p>four five</p>");
    test.Press(test.AtCharacter(0, 2));
    // The press turns move tracking on. Moves extend the selection while it lasts, which is why
    // the last move of this test, sent after the release, changes nothing.
    EXPECT_NE(0, test.mView.GetMouseState() & CQZ_VView::kTrackMoves);
    test.Move(test.AtCharacter(1, 3));
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 2}, {0, 1, 3}), test.Selection()));
    test.Release(test.AtCharacter(1, 3));
    test.Move(test.AtCharacter(1, 6));
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 2}, {0, 1, 3}), test.Selection())) << "no drag after the release";
}

TEST(MouseGestures, ANonInteractiveEditorIgnoresEveryGesture)
{
    MouseFixture test(L"<p>one two three</p>");
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    test.mDocument.mEditor.SetInteractive(0);
    // Read just before the gestures. The double click and the move send two presses, two releases
    // and one move, so a difference of 2 shows that the presses alone are counted.
    const int32_t inputs = test.mView.GetInputCount();
    test.Click(test.AtCharacter(0, 5), 2);
    test.Move(test.AtCharacter(0, 8));
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 0, 1}), test.Selection()));
    EXPECT_EQ(0, test.mView.GetMouseState());
    EXPECT_EQ(inputs + 2, test.mView.GetInputCount()) << "each press still counts as input";
}

TEST(MouseGestures, APositionedObjectMovesOnlyPastTheThresholdAndWritesItsNewPlace)
{
    struct Case
    {
        float mBy;
        const wchar_t* mStyle; // null: nothing handed on
    };
    // The offset is added on both axes to an object at left 30, top 20. An offset of 2 stays under
    // the threshold and writes nothing; 3 gives left 33 and top 23, the full distance, with
    // nothing taken off for the threshold; -10 gives 20 and 10.
    const Case cases[] = {{2, nullptr}, {3, L"top: 23pt; left: 33pt;"}, {-10, L"top: 10pt; left: 20pt;"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBy);
        MouseFixture test(L"<p>text</p><div style=\"position: absolute; left: 30pt; top: 20pt; width: 100pt; "
                          L"height: 50pt\"><p>box</p></div>",
                          CQZ_VEditor_S_Document::kEnableElementPositioning);
        // Runs from child 1 to child 2 of the body, so it holds the positioned block as a whole
        // and not text inside it. The bounds read from the current context next depend on this
        // selection.
        test.mView.SetSelection(QZ_TestRange({0, 1}, {0, 2}));
        const CQZ_Rect grip = test.mView.GetCurrentContext().mPositionedBounds;
        ASSERT_FALSE(grip.IsEmpty());
        // The middle of the top band.
        const CQZ_Point press(grip.GetX() + grip.GetWidth() / 2, grip.GetY());
        test.Press(press);
        // The moving state is entered at the press, before the threshold is tested, so the state
        // alone doesn't mean that the object has moved.
        ASSERT_EQ(CQZ_VView::kMoving, test.mView.GetDragState());
        const CQZ_Point to(press.GetX() + c.mBy, press.GetY() + c.mBy);
        test.Move(to);
        test.Release(to);
        EXPECT_EQ(0, test.mView.GetDragState());
        ASSERT_EQ(c.mStyle ? 1u : 0u, test.mView.mStyles.size());
        if (c.mStyle) {
            EXPECT_EQ(std::wstring(c.mStyle), test.mView.mStyles[0]);
        }
    }
}

TEST(MouseGestures, AColumnEdgeDragHandsOnTheColumnsNewWidth)
{
    CQZ_TestSettingValue inner(L"UseInnerResizeRectsForColumns", L"TRUE");
    MouseFixture test(L"<table><tr><td style=\"width: 100pt\">a</td><td style=\"width: 100pt\">b</td></tr></table>");
    // Find the first column's edge by picking along the row.
    const CQZ_Point cell = test.AtCharacter(0, 0);
    CQZ_Point edge;
    CQZ_Rect edgeRect;
    // Walks right from the first cell's text in half-point steps, small enough to land in a narrow
    // edge zone, and stops at the first hit because the rectangle is then no longer empty. 600 is
    // the width of the page.
    for (float x = cell.GetX(); x < 600 && edgeRect.IsEmpty(); x += 0.5f) {
        CQZ_VFrameContext_S_Pick pick(&test.mDocument.mContext);
        pick.mPickPoint = CQZ_Point(x, cell.GetY());
        test.mDocument.Layout().HitTest(pick);
        if (pick.mColumnIndex == 0) {
            edge = pick.mPickPoint;
            edgeRect = pick.mColumnRect;
        }
    }
    ASSERT_FALSE(edgeRect.IsEmpty()) << "no column edge under the row";
    test.Press(edge);
    ASSERT_TRUE(test.mView.IsColumnDrag());
    // The middle of the edge zone, rounded to a whole point: 110.3 gives 110 and 110.5 gives 111.
    // Going 5000 points left of it is far more than the column's width, so the result must be the
    // minimum size.
    const float centre = std::floor(edgeRect.GetX() + edgeRect.GetWidth() / 2 + 0.5f);
    const CQZ_Point to(centre - 5000, edge.GetY());
    test.Move(to);
    test.Release(to);
    ASSERT_EQ(1, test.mView.mColumnChanges);
    EXPECT_EQ(0, test.mView.mColumn);
    EXPECT_FLOAT_EQ(CQZ_VView::kMinimumEdgeSize, test.mView.mWidth) << "dragged far left: 5 points";
    EXPECT_FALSE(test.mView.IsColumnDrag());
}

TEST(MouseGestures, ADoubleClickOnAnImageSelectsItAndItsReleaseOpensTheDesigner)
{
    MouseFixture test(L"<p>a<img src=\"none.png\" width=\"40\" height=\"30\">b</p>");
    test.Click(test.AtCharacter(0, 1), 2);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 0, 2}), test.Selection()));
    EXPECT_EQ(1, test.mView.GetClickCount());
    // The designer opens once, at the release of the second click. A double click on a word, by
    // contrast, expects no such call.
    EXPECT_EQ(1, test.mView.mEditSelections);
    // A triple click selects the paragraph, unless it lies at the paragraph's start.
    test.mClocks.Advance(1000);
    test.Click(test.AtCharacter(0, 0), 3);
    EXPECT_EQ(1, test.mView.mTripleClicks);
}

TEST(MouseGestures, AHandleResizesThePositionedObjectAndNamesWhatChanged)
{
    struct Case
    {
        const char* mName;
        int32_t mHandle;
        float mBy;
        uint8_t mModifiers;
        const wchar_t* mStyle;
    };
    // The press lies 2 points outside the box of 100 by 50, and the dragged edge goes to the
    // pointer, so those 2 points count: moving by 20 gives 100 + 22 = 122 and 50 + 22 = 72. At the
    // top left, -10 puts the edges 12 points out, so left is 30 - 12 = 18 and the width 112. With
    // Ctrl the height grows by the larger factor, 72 / 50 = 1.44, and the width follows it to 144.
    // A press without movement adds just the 2 points, which is too little to write.
    const Case cases[] = {
        {"bottom right", kQZ_GripBottomRight, 20, 0, L"width: 122pt; height: 72pt;"},
        {"bottom right with Ctrl keeps the ratio", kQZ_GripBottomRight, 20, CQZ_VEvent::kControl,
         L"width: 144pt; height: 72pt;"},
        {"top left moves the object too", kQZ_GripTopLeft, -10, 0,
         L"left: 18pt; top: 8pt; width: 112pt; height: 62pt;"},
        {"bottom middle", kQZ_GripBottomMiddle, 20, 0, L"height: 72pt;"},
        {"2 points larger: nothing", kQZ_GripBottomRight, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        MouseFixture test(L"<p>text</p><div style=\"position: absolute; left: 30pt; top: 20pt; width: 100pt; "
                          L"height: 50pt\"><p>box</p></div>",
                          CQZ_VEditor_S_Document::kEnableElementPositioning);
        test.mView.SetSelection(QZ_TestRange({0, 1}, {0, 2}));
        const CQZ_Rect box = test.mView.GetCurrentContext().mMovableBounds;
        ASSERT_FALSE(box.IsEmpty());
        const bool left = c.mHandle == kQZ_GripTopLeft;
        const bool middle = c.mHandle == kQZ_GripBottomMiddle;
        // Picks a point 2 points beyond the box: above and left of it for the top left handle,
        // below and right for the bottom right, and below the middle for the bottom one.
        const CQZ_Point press(middle ? box.GetX() + box.GetWidth() / 2 : (left ? box.GetX() - 2 : box.GetRight() + 2),
                              left ? box.GetY() - 2 : box.GetBottom() + 2);
        test.Press(press, c.mModifiers);
        ASSERT_EQ(c.mHandle, test.mView.GetResizeHandle());
        const CQZ_Point to(press.GetX() + c.mBy, press.GetY() + c.mBy);
        test.Move(to, c.mModifiers);
        test.Release(to, c.mModifiers);
        ASSERT_EQ(c.mStyle ? 1u : 0u, test.mView.mStyles.size());
        if (c.mStyle) {
            EXPECT_EQ(std::wstring(c.mStyle), test.mView.mStyles[0]);
        }
    }
}

TEST(MouseGestures, ABrowserModeLinkClickedInPlaceIsVisitedAndOneDraggedAwayIsNot)
{
    struct Case
    {
        float mBy;
        uint8_t mModifiers;
        bool mVisited;
    };
    // Moving 4 points still counts as a click in place and 5 doesn't. Shift keeps the link from
    // being visited even without movement.
    const Case cases[] = {{4, 0, true}, {5, 0, false}, {0, CQZ_VEvent::kShift, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "by " << c.mBy << (c.mModifiers ? " with Shift" : ""));
        MouseFixture test(L"<p>see <a href=\"http://a.test/page.html\">the page</a> now</p>");
        test.mDocument.mEditor.SetBrowserMode(true);
        const CQZ_Point at = test.AtCharacter(0, 6);
        test.mClocks.Advance(1000);
        test.Press(at, c.mModifiers);
        const CQZ_Point to(at.GetX() + c.mBy, at.GetY());
        test.Move(to, c.mModifiers);
        test.Release(to, c.mModifiers);
        // The visit is looked for in the event queue of the editor's thread, since the release
        // posts it there to run later. A null result means that no visit was asked for.
        CQZ_VEvent* visit = test.mDocument.mEditor.GetThread().PeekEventOfType(kQZ_EventVisitLink);
        ASSERT_EQ(c.mVisited, visit != nullptr);
        if (visit) {
            EXPECT_STREQ(L"http://a.test/page.html",
                         static_cast<CQZ_VEvent_S_VisitLink*>(visit)->GetURL().GetText().GetText());
            EXPECT_FALSE(visit->IsDeadlineReached()) << "it waits a moment";
            EXPECT_TRUE(test.Selection().IsEmpty());
        }
    }
}

TEST(MouseGestures, TheRepeatNeverWaitsForALockHeldElsewhere)
{
    MouseFixture test(L"<p>one two three</p>");
    test.Press(test.AtCharacter(0, 2));
    CQZ_TestDebugOutput output;
    std::atomic<bool> held{false};
    std::atomic<bool> done{false};
    // Holds the document lock on another thread until told to stop. It lets go only after
    // MouseTimer has returned, so a repeat that waited for the lock would hang the test instead of
    // failing it.
    std::thread probe([&] {
        CQZ_VThreadLockHold hold(test.mDocument.mEditor.GetDocumentLock());
        held = true;
        while (!done)
            std::this_thread::yield();
    });
    // Without this wait the timer could run before the other thread has the lock, and the message
    // looked for below would be missing.
    while (!held)
        std::this_thread::yield();
    test.mView.MouseTimer();
    done = true;
    probe.join();
    EXPECT_NE(std::string::npos, output.Take().find("Layout locked in Do_MouseTimer..."));
    // The other thread has been joined by now, so its lock is released and the repeat can go ahead
    // without the message.
    test.mView.MouseTimer();
    EXPECT_EQ(std::string::npos, output.Take().find("Layout locked")) << "the next tick runs";
}

TEST(MouseGestures, ACtrlClickSelectsTheElementAndAPlainClickPutsTheCaret)
{
    MouseFixture test(L"<p>a<img src=\"none.png\" width=\"40\" height=\"30\">b</p>");
    test.Click(test.AtCharacter(0, 1));
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 0, 1}), test.Selection()));
    // Without the pause the Ctrl press would come 100 ms after the first at the same place and
    // count as a double click. That selects the image too, so the test would no longer show what
    // Ctrl does.
    test.mClocks.Advance(1000);
    test.Click(test.AtCharacter(0, 1), 1, CQZ_VEvent::kControl);
    EXPECT_TRUE(IsRange(QZ_TestRange({0, 0, 1}, {0, 0, 2}), test.Selection()));
}

// The scroll bar of a scroll view takes the press: its button repeats while held and is let go when
// the pointer leaves it.
TEST(MouseGestures, AFrameThatTakesTheMouseGetsThePressTheRepeatsAndTheRelease)
{
    // Forty paragraphs in a block 100 points high are sure to overflow, which is what makes the
    // scroll bar appear.
    std::wstring html = L"<div style=\"overflow: auto; height: 100pt; width: 300pt\">";
    for (int32_t i = 0; i < 40; ++i)
        html += L"<p>line " + std::to_wstring(i) + L"</p>";
    html += L"</div>";
    MouseFixture test(html.c_str(), CQZ_VEditor_S_Document::kEnableElementPositioning);
    CQZ_CSSDefinitionSet& definitions = test.mDocument.mDocument.GetEffectiveStyleSheet()->GetDefinitions();
    definitions.AddBuiltInDefinitions();
    definitions.MarkDirty();
    // The fixture laid the page out in its constructor, before the built-in definitions were
    // added, so it has to be laid out again for them to take effect before the search below.
    test.mDocument.LayOut(kPage);
    // The lower arrow button: found by picking from the bottom right.
    CQZ_VFrame* button = nullptr;
    CQZ_Point at;
    // Searches rows from the bottom up and each row from right to left, in steps of 2 from outside
    // the 300 by 100 block. Both arrow buttons have the same kind, so this order is what makes the
    // first hit the lower one.
    for (float y = 300; y > 0 && !button; y -= 2) {
        for (float x = 500; x > 0 && !button; x -= 2) {
            CQZ_VFrameContext_S_Pick pick(&test.mDocument.mContext);
            pick.mPickPoint = CQZ_Point(x, y);
            test.mDocument.Layout().HitTest(pick);
            if (pick.mCaptureFrame && pick.mCaptureFrame->GetKind() == kFrameKindScrollBarButton) {
                button = pick.mCaptureFrame;
                at = pick.mPickPoint;
            }
        }
    }
    ASSERT_NE(nullptr, button) << "no scroll bar button";
    // A point to the left of the scroll bar and above the arrow, used for the release that must
    // not count as a click on the button.
    const CQZ_Point inside(at.GetX() - 100, at.GetY() - 20);
    test.Press(at);
    EXPECT_EQ(button, test.mView.GetTrackedFrame());
    EXPECT_TRUE(button->HasFlag(CQZ_VFrame::kPressed));
    test.mView.MouseTimer();
    test.Release(at);
    EXPECT_EQ(nullptr, test.mView.GetTrackedFrame());
    EXPECT_FALSE(button->HasFlag(CQZ_VFrame::kPressed));

    test.mClocks.Advance(1000);
    test.Press(at);
    ASSERT_TRUE(button->HasFlag(CQZ_VFrame::kPressed));
    // No move is sent before this release, so the release itself has to notice that the pointer is
    // off the button, clear the pressed flag and end the tracking.
    test.Release(inside);
    EXPECT_FALSE(button->HasFlag(CQZ_VFrame::kPressed)) << "released elsewhere: unpressed without a click";
    EXPECT_EQ(nullptr, test.mView.GetTrackedFrame());
}
