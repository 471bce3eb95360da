// Tests of the view's cursor zones without a window: which cursor a move shows and when the zones are rebuilt, and the zones rebuilt over fixtures in tests/data/Mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_SettingsStore.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "TestClocks.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

// Moves a point over a view that has no window and checks which cursor is asked for and when the
// zones are built again. The view subclass records the cursors instead of showing them and counts
// the rebuilds, and it can fill the zone list from a fixed set instead of the layout.
// CursorFixture loads a page, shows it in such a view and gives it the focus. The first tests use
// mostly fixed zones to check the choice of cursor; the later ones let the view build its zones
// from the page and examine the list.
const CQZ_Rect kPage(0, 0, 600, 800);

struct SZone
{
    CQZ_Rect mRect;
    int32_t mKind;
    // A move that stays within a zone marked so rebuilds the zones and sets the cursor again; in
    // other zones such a move does neither.
    bool mReevaluate;
};

// Records the cursors it shows and counts its rebuilds; with a zone fixture it rebuilds from that.
class CQZ_TestCursorView : public CQZ_VView
{
public:
    // Nothing reaches the platform, so an empty record after a move means that the view asked for
    // no cursor.
    void ShowZoneCursor(const CQZ_VCursorRect& zone) override { mShown.push_back(zone.GetKind()); }
    void RebuildCursorZones(const CQZ_Point& point) override
    {
        // Counted before the choice of source, so rebuilds from the page count as well as those
        // from the fixture.
        ++mRebuilds;
        if (!mUseFixture) {
            CQZ_VView::RebuildCursorZones(point);
            return;
        }
        CQZ_VCursorRectList& zones = GetCursorZoneList();
        // This path skips the base class, so it must clear the stale mark itself; a list left
        // stale would be rebuilt on the next move and upset the counts.
        zones.SetStale(false);
        zones.Clear();
        for (const SZone& zone : mFixture)
            zones.Add(zone.mRect, zone.mKind, zone.mReevaluate, 0);
    }
    // The cursors shown since the last call.
    std::vector<int32_t> TakeShown()
    {
        // The swap leaves the record empty, so each call returns only what came after the one
        // before. The rebuild count is not reset in this way and keeps growing.
        std::vector<int32_t> shown;
        shown.swap(mShown);
        return shown;
    }

    bool mUseFixture = false;
    std::vector<SZone> mFixture;
    std::vector<int32_t> mShown;
    int32_t mRebuilds = 0;
};

std::wstring ReadFixture(const wchar_t* name)
{
    // Each byte becomes one wide character without any decoding, so the fixtures have to be plain
    // ASCII.
    const std::string bytes = QZ_ReadWholeFile(QZ_TestDataPath((std::wstring(L"Mouse\\") + name).c_str()));
    return std::wstring(bytes.begin(), bytes.end());
}

// A view over a fixture of tests/data/Mouse, focused as a window would focus it.
class CursorFixture
{
public:
    explicit CursorFixture(const wchar_t* name, uint8_t settings = 0)
        : mHTML(ReadFixture(name)), mDocument(mHTML.c_str(), settings)
    {
        mDocument.Show(mView, kPage);
        // A view without the focus shows only the arrow and builds no zones, so the tests that
        // need zones depend on this.
        mView.OnFocusIn();
    }
    const CQZ_VCursorRectList& Zones() const { return mView.GetCursorZones(); }
    std::vector<int32_t> Kinds() const
    {
        // The kinds come in the order of the list, which the test of the positioned object relies
        // on.
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < Zones().GetCount(); ++i)
            kinds.push_back(Zones().GetAt(i).GetKind());
        return kinds;
    }
    CQZ_Rect Bounds(const CQZ_ContentRange& range)
    {
        CQZ_Rect rect;
        mView.GetRangeBounds(range, rect);
        return rect;
    }

    // Declared before mDocument because members are initialised in the order of their declaration
    // and the document is built from this string.
    std::wstring mHTML;
    CQZ_TestViewDocument mDocument;
    CQZ_TestCursorView mView;
};

CQZ_Point Middle(const CQZ_Rect& rect)
{
    return CQZ_Point(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
}

} // namespace

// ---- Choosing the cursor ----

TEST(CursorUpdate, ShowsTheZonesCursorOnceAndRebuildsOnlyWhenItMust)
{
    // With the zones set below, x = 50 lies only in the I-beam zone from 0 to 100, x = 15 lies in
    // both that and the link zone from 10 to 30, x = -10 lies in the margin zone from -20 to 0,
    // and the last point lies in none.
    const CQZ_Point text(50, 10);
    const CQZ_Point link(15, 10);
    const CQZ_Point margin(-10, 10);
    const CQZ_Point nowhere(500, 500);
    struct Step
    {
        const char* mName;
        CQZ_Point mPoint;
        std::vector<int32_t> mShown;
        int32_t mRebuilds; // in all so far
    };
    // All the steps run on one view, and each starts from the zone the step before left current,
    // so their order matters. The rebuild totals go up at three steps: the first, for stale zones;
    // the fifth, for staying in a re-evaluating zone; and the sixth, for a point that no zone
    // holds.
    const Step steps[] = {
        {"stale zones are rebuilt first", link, {kQZ_CursorEditLink}, 1},
        {"inside the current zone: one search, no platform call", link, {}, 1},
        {"another zone", text, {kQZ_CursorIBeam}, 1},
        {"a re-evaluating zone", margin, {kQZ_CursorSelectLine}, 1},
        {"staying in it rebuilds and sets the cursor again", margin, {kQZ_CursorSelectLine}, 2},
        {"nothing found: rebuilt, then the I-beam", nowhere, {kQZ_CursorIBeam}, 3},
        {"back into a zone", link, {kQZ_CursorEditLink}, 3},
    };
    CursorFixture test(L"lines.html");
    test.mView.mUseFixture = true;
    // The link zone lies inside the I-beam zone with the same priority, 0, and the steps expect
    // the link to win where they overlap.
    test.mView.mFixture = {{CQZ_Rect(0, 0, 100, 20), kQZ_CursorIBeam, false},
                           {CQZ_Rect(10, 0, 20, 20), kQZ_CursorEditLink, false},
                           {CQZ_Rect(-20, 0, 20, 20), kQZ_CursorSelectLine, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mName);
        test.mView.UpdateMouseCursor(step.mPoint);
        EXPECT_EQ(step.mShown, test.mView.TakeShown());
        EXPECT_EQ(step.mRebuilds, test.mView.mRebuilds);
    }
}

TEST(CursorUpdate, AnyOtherCursorMakesTheNextMoveSetTheZonesCursorAgain)
{
    const CQZ_Point link(15, 10);
    struct Case
    {
        const char* mName;
        // A plain function pointer, so the lambdas below cannot capture the link's point and write
        // it out again.
        void (*mBetween)(CQZ_TestCursorView& view);
        std::vector<int32_t> mShownBetween;
    };
    const Case cases[] = {
        {"out into the scroll bar and back", [](CQZ_TestCursorView& view) { view.ForgetCurrentCursorZone(); }, {}},
        {"focus lost and regained",
         [](CQZ_TestCursorView& view) {
             view.OnFocusOut();
             // This move falls on the link while the view has no focus, and it accounts for the
             // one arrow expected in between.
             view.UpdateMouseCursor(CQZ_Point(15, 10));
             view.OnFocusIn();
         },
         {kQZ_CursorArrow}},
        {"the editor not interactive for a while",
         [](CQZ_TestCursorView& view) {
             CQZ_VEditor_S_Document* editor = view.GetEditor();
             editor->SetInteractive(0);
             view.UpdateMouseCursor(CQZ_Point(15, 10));
             editor->SetInteractive(1);
         },
         {kQZ_CursorArrow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CursorFixture test(L"lines.html");
        test.mView.mUseFixture = true;
        test.mView.mFixture = {{CQZ_Rect(10, 0, 20, 20), kQZ_CursorEditLink, false}};
        test.mView.UpdateMouseCursor(link);
        // Empties the record too, so that the next check sees only the cursors of the step in
        // between.
        ASSERT_EQ(std::vector<int32_t>{kQZ_CursorEditLink}, test.mView.TakeShown());
        c.mBetween(test.mView);
        EXPECT_EQ(c.mShownBetween, test.mView.TakeShown());
        // The same point again: without the step in between, the view would still be in its
        // current zone and ask for no cursor.
        test.mView.UpdateMouseCursor(link);
        EXPECT_EQ(std::vector<int32_t>{kQZ_CursorEditLink}, test.mView.TakeShown());
    }
}

TEST(CursorUpdate, AViewWithoutTheFocusShowsTheArrowEvenOverText)
{
    CursorFixture test(L"lines.html");
    test.mView.OnFocusOut();
    test.mView.UpdateMouseCursor(Middle(test.Bounds(QZ_TestRange({0, 0, 1}, {0, 0, 2}))));
    EXPECT_EQ(std::vector<int32_t>{kQZ_CursorArrow}, test.mView.TakeShown());
    // The arrow is chosen before the zones are consulted, even though they are still stale and the
    // point lies on a character.
    EXPECT_EQ(0, test.mView.mRebuilds);
}

// ---- Rebuilding the zones ----

TEST(CursorRebuild, ASelectedPositionedObjectGetsHandlesBandsAndItsGrip)
{
    CursorFixture test(L"positioned.html", CQZ_VEditor_S_Document::kEnableElementPositioning);
    // The range spans exactly one child, the positioned object, whose bounds are then read from
    // the view's current context.
    test.mView.SetSelection(QZ_TestRange({0, 1}, {0, 2}));
    const CQZ_Rect grip = test.mView.GetCurrentContext().mPositionedBounds;
    ASSERT_FALSE(grip.IsEmpty());
    test.mView.RebuildCursorZones(CQZ_Point(grip.GetX() + 5, grip.GetY() + 5));
    const std::vector<int32_t> kinds = test.Kinds();
    // The order of the list is part of the test: eight handles, four bands of kind 12, then the
    // grip at index 12. Further zones may follow, so only the first 13 are compared.
    const std::vector<int32_t> expected = {5, 3, 5, 5, 3, 5, 4, 4, 12, 12, 12, 12, 12};
    ASSERT_GE(kinds.size(), expected.size());
    EXPECT_EQ(expected, std::vector<int32_t>(kinds.begin(), kinds.begin() + 13));
    // Of these 13 zones, only the grip is re-evaluating.
    for (int32_t i = 0; i < 13; ++i)
        EXPECT_EQ(i == 12, test.Zones().GetAt(i).GetReevaluate()) << "zone " << i;
    EXPECT_TRUE(test.Zones().GetAt(12).GetRect().Equals(grip));
    EXPECT_FALSE(test.Zones().IsStale());

    // Clipped to the visible area: a view that shows only the object's top left.
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, grip.GetX() + 10, grip.GetY() + 10));
    test.mView.RebuildCursorZones(CQZ_Point(grip.GetX() + 5, grip.GetY() + 5));
    // A handle outside the visible area keeps its place in the list with a width of 0, so index 5
    // is still the bottom-right one.
    EXPECT_EQ(0, test.Zones().GetAt(5).GetRect().GetWidth()) << "the bottom-right handle lies outside";
}

TEST(CursorRebuild, TableEdgesWinOverTheCellsAndALinesMarginReevaluates)
{
    CQZ_TestSettingValue inner(L"UseInnerResizeRectsForColumns", L"TRUE");
    CursorFixture table(L"table.html");
    const CQZ_Rect cell = table.Bounds(QZ_TestRange({0, 0, 0}, {0, 0, 1}));
    bool edge = false;
    // Where the column edge falls depends on the layout, so the test searches for it from the
    // cell's left in steps of half a unit, building the zones for each point. It stops after the
    // first point that yields an edge zone.
    for (float x = cell.GetX(); x < 600 && !edge; x += 0.5f) {
        table.mView.RebuildCursorZones(CQZ_Point(x, cell.GetY() + 2));
        for (int32_t i = 0; i < table.Zones().GetCount(); ++i) {
            const CQZ_VCursorRect& zone = table.Zones().GetAt(i);
            if (zone.GetKind() == kQZ_CursorSizeWestEast) {
                edge = true;
                // This priority is what decides the search below, where the edge's middle also
                // lies in the cell.
                EXPECT_EQ(1, zone.GetPriority());
                const CQZ_Point on = Middle(zone.GetRect());
                const CQZ_VCursorRect* found = table.Zones().FindAt(on);
                ASSERT_NE(nullptr, found);
                EXPECT_EQ(kQZ_CursorSizeWestEast, found->GetKind()) << "the edge wins over the cell it lies in: "
                    << found->GetRect().GetX() << "," << found->GetRect().GetY() << " " << found->GetRect().GetWidth() << "x" << found->GetRect().GetHeight() << " prio " << found->GetPriority() << " edge " << zone.GetRect().GetX() << "," << zone.GetRect().GetY() << " " << zone.GetRect().GetWidth() << "x" << zone.GetRect().GetHeight();
            }
        }
    }
    EXPECT_TRUE(edge) << "no column edge zone";

    // Left of the first line's text lies its selection margin.
    CursorFixture lines(L"lines.html");
    const CQZ_Rect first = lines.Bounds(QZ_TestRange({0, 0, 0}, {0, 0, 1}));
    const CQZ_VCursorRect* zone = nullptr;
    // Tries up to 39 points, from 1 to 39 units left of the text, until one falls in a margin
    // zone. A zone of another kind is set back to null so that the search goes on.
    for (float x = first.GetX() - 1; x > first.GetX() - 40 && !zone; --x) {
        const CQZ_Point margin(x, first.GetY() + first.GetHeight() / 2);
        lines.mView.RebuildCursorZones(margin);
        // The pointer leads into the view's zone list, which the next rebuild fills again. It can
        // be used after the loop because the loop ends as soon as one is kept.
        zone = lines.Zones().FindAt(margin);
        if (zone && zone->GetKind() != kQZ_CursorSelectLine)
            zone = nullptr;
    }
    ASSERT_NE(nullptr, zone) << "no line margin zone left of the text";
    EXPECT_TRUE(zone->GetReevaluate());
}

TEST(CursorRebuild, BrowserModeShowsNoHandlesAndALinksKindByItsAddress)
{
    struct Case
    {
        // An index into the text quoted below, at the second letter of each word: "listed" starts
        // at 6, so 7 is its "i". The last word, "named", is expected to show the I-beam, like
        // plain text.
        int32_t mCharacter;
        int32_t mKind;
    };
    // "plain listed singled empty named"
    const Case cases[] = {{1, kQZ_CursorHand},
                          {7, kQZ_CursorRudeHand},
                          {14, kQZ_CursorSmilingHand},
                          {22, kQZ_CursorNoEntryHand},
                          {28, kQZ_CursorIBeam}};
    // The host list is read once for the process, on its first question: the same list as the line
    // pick's test, whichever asks first.
    QZ_SetStringSetting(L"OffensiveCursorHyperlinkHosts", L"listed.test;;relloc-host.test");
    CursorFixture test(L"links.html");
    // Switched on before the selection and the rebuilds, so that every zone list examined below is
    // built in browser mode.
    test.mDocument.mEditor.SetBrowserMode(true);
    test.mView.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 5}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCharacter);
        // The range covers one character, so its middle is sure to lie within the word and not at
        // the edge of a neighbour's zone.
        const CQZ_Point at = Middle(test.Bounds(QZ_TestRange({0, 0, c.mCharacter}, {0, 0, c.mCharacter + 1})));
        test.mView.RebuildCursorZones(at);
        const CQZ_VCursorRect* zone = test.Zones().FindAt(at);
        ASSERT_NE(nullptr, zone);
        EXPECT_EQ(c.mKind, zone->GetKind());
        for (int32_t i = 0; i < test.Zones().GetCount(); ++i)
            EXPECT_NE(kQZ_CursorSizeAll, test.Zones().GetAt(i).GetKind()) << "no handles in browser mode";
    }
}
