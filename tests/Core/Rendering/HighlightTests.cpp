// Highlights: bounds, scaling, copies, showing by inversion, and the band sweeps checked cell by cell on seeded random rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "QP_Windows.h"
#include "QZ_Color.h"
#include "QZ_Rect.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VHighlight.h"
#include "TestBitmapDevice.h"

namespace {

// RandomRects starts a rectangle at 14 at most and makes it 8 long at most, so its far edge is at
// most 22, and a one-unit outline beyond that edge still falls in cell 22 of 0 to 23.
constexpr int kGrid = 24;

// How often each unit cell of the grid is covered by the highlight's rectangles.
std::vector<int> CoverCounts(const CQZ_VHighlight& highlight)
{
    // Cells are stored row by row, so cell (x, y) is at y * kGrid + x. Nothing is clipped here: a
    // rectangle that leaves the grid would write outside the vector. Counting instead of marking
    // lets the tests see a cell that is covered twice.
    std::vector<int> counts(kGrid * kGrid, 0);
    for (int32_t i = 0; i < highlight.GetRectCount(); ++i) {
        const CQZ_Rect& r = highlight.GetRect(i);
        for (int y = static_cast<int>(r.GetY()); y < static_cast<int>(r.GetBottom()); ++y)
            for (int x = static_cast<int>(r.GetX()); x < static_cast<int>(r.GetRight()); ++x)
                ++counts[y * kGrid + x];
    }
    return counts;
}

std::vector<bool> Union(const std::vector<CQZ_Rect>& rects)
{
    // Overlapping rectangles set the same flag again, so this is the plain reference result
    // against which the sweeps are compared.
    std::vector<bool> cells(kGrid * kGrid, false);
    for (const CQZ_Rect& r : rects)
        for (int y = static_cast<int>(r.GetY()); y < static_cast<int>(r.GetBottom()); ++y)
            for (int x = static_cast<int>(r.GetX()); x < static_cast<int>(r.GetRight()); ++x)
                cells[y * kGrid + x] = true;
    return cells;
}

// Whole-unit rectangles inside the grid, with room for their outline on every side.
std::vector<CQZ_Rect> RandomRects(std::mt19937& random)
{
    // The engine comes in by reference, so successive calls go on along one sequence and give
    // different lists. Every size is at least 1, so no rectangle is empty.
    std::uniform_int_distribution<int> count(1, 7), place(1, kGrid - 10), size(1, 8);
    std::vector<CQZ_Rect> rects;
    for (int n = count(random); n > 0; --n)
        rects.push_back(CQZ_Rect(static_cast<float>(place(random)), static_cast<float>(place(random)),
                                 static_cast<float>(size(random)), static_cast<float>(size(random))));
    return rects;
}

CQZ_VHighlight MakeHighlight(const std::vector<CQZ_Rect>& rects)
{
    // Rectangles go in as given, overlaps included, and each test decides itself whether
    // MakeDisjoint runs.
    CQZ_VHighlight highlight;
    for (const CQZ_Rect& rect : rects)
        highlight.AddRect(rect);
    return highlight;
}

void ExpectRects(const std::vector<CQZ_Rect>& expected, const CQZ_VHighlight& highlight)
{
    // The assertion leaves only this helper, not the calling test. It must come first, since the
    // loop below uses the expected count as index into the highlight.
    ASSERT_EQ(static_cast<int32_t>(expected.size()), highlight.GetRectCount());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Rectangles are compared by position, so the expected lists also fix the order in which a
        // sweep puts out its rectangles.
        const CQZ_Rect& r = highlight.GetRect(static_cast<int32_t>(i));
        EXPECT_TRUE(r.Equals(expected[i])) << "rectangle " << i << ": (" << r.GetX() << ", " << r.GetY() << ", "
                                           << r.GetWidth() << ", " << r.GetHeight() << ")";
    }
}

} // namespace

TEST(HighlightTest, EdgeCasesGiveTheirExactRectangles)
{
    // The bounds have a margin of one unit on each side: 10 - 1 = 9, 20 - 1 = 19, 30 + 2 = 32 and
    // 40 + 2 = 42.
    CQZ_Rect bounds;
    MakeHighlight({CQZ_Rect(10, 20, 30, 40)}).GetBounds(bounds);
    EXPECT_TRUE(bounds.Equals(CQZ_Rect(9, 19, 32, 42)));

    // The horizontal edges 0, 5, 10 and 15 give three bands. In the middle one the spans 0 to 10
    // and 5 to 15 join into a single span 0 to 15.
    CQZ_VHighlight overlapping = MakeHighlight({CQZ_Rect(0, 0, 10, 10), CQZ_Rect(5, 5, 10, 10)});
    overlapping.MakeDisjoint();
    ExpectRects({CQZ_Rect(0, 0, 10, 5), CQZ_Rect(0, 5, 15, 5), CQZ_Rect(5, 10, 10, 5)}, overlapping);

    // The lower rectangle is added first, so the result can't depend on sorted input. Both bands
    // have the span 0 to 10 and touch at y = 5, so they become one rectangle 10 high.
    CQZ_VHighlight stacked = MakeHighlight({CQZ_Rect(0, 5, 10, 5), CQZ_Rect(0, 0, 10, 5)});
    stacked.MakeDisjoint();
    ExpectRects({CQZ_Rect(0, 0, 10, 10)}, stacked);

    // A width of 0.0005 is too thin to survive the sweep, although it is above zero.
    CQZ_VHighlight thin = MakeHighlight({CQZ_Rect(0, 0, 0.0005f, 10), CQZ_Rect(3, 3, 1, 1)});
    thin.MakeDisjoint();
    ExpectRects({CQZ_Rect(3, 3, 1, 1)}, thin);

    // Each part is covered by both sides, so nothing remains, yet the mode is still set. Passing a
    // copy keeps the argument apart from the highlight that is being changed.
    CQZ_VHighlight self = MakeHighlight({CQZ_Rect(0, 0, 10, 10), CQZ_Rect(5, 5, 10, 10)});
    self.ExclusiveCombine(CQZ_VHighlight(self));
    EXPECT_EQ(0, self.GetRectCount());
    EXPECT_TRUE(self.HasMode(CQZ_VHighlight::kCombined));

    // Scaling takes the span -1 to 3 to -2 to 6. The left edge is then held at 0 while the right
    // edge stays at 6, which leaves a width of 6 and not 8.
    CQZ_VHighlight scaled = MakeHighlight({CQZ_Rect(-1, 3, 4, 5)});
    scaled.ScaleXY(2, 2);
    ExpectRects({CQZ_Rect(0, 6, 6, 10)}, scaled);

    // The four strips go round like a pinwheel so that no corner is covered twice: the top strip
    // has (0, 0), the right one (10, 0), the bottom one (10, 5) and the left one (0, 5).
    CQZ_VHighlight outline = MakeHighlight({CQZ_Rect(0, 0, 10, 5)});
    outline.MakeOutline();
    ExpectRects({CQZ_Rect(0, 1, 1, 5), CQZ_Rect(10, 0, 1, 5), CQZ_Rect(0, 0, 10, 1), CQZ_Rect(1, 5, 10, 1)}, outline);
}

TEST(HighlightTest, ShowThenHideLeavesEveryPixelAsItWas)
{
    CQZ_TestBitmapDevice device;
    CQZ_VFrameContext_S_Drawing context(nullptr, device.GetDC());
    const CQZ_Color red = CQZ_Color::ConstructRaw(1, 0, 0);
    // The red ends at x = 12, so both highlights lie partly on red and partly on the untouched
    // background.
    context.FillRect(CQZ_Rect(0, 0, 12, 40), &red);
    const std::vector<COLORREF> before = device.Area(0, 0, 40, 40);
    CQZ_VHighlight highlight = MakeHighlight({CQZ_Rect(2, 2, 20, 5), CQZ_Rect(10, 20, 5, 15)});
    highlight.Show(context);
    EXPECT_TRUE(highlight.HasState(CQZ_VHighlight::kShown));
    // Inverting red gives cyan. The pixel checked next, at x = 12, is the first column beyond the
    // red and turns from white to black.
    EXPECT_EQ(RGB(0, 255, 255), device.At(3, 3));
    EXPECT_EQ(RGB(0, 0, 0), device.At(12, 30));
    // Inverting the same pixels a second time restores them, so nothing may be drawn on them
    // between Show and Hide.
    highlight.Hide(context);
    EXPECT_FALSE(highlight.HasState(CQZ_VHighlight::kShown));
    EXPECT_EQ(before, device.Area(0, 0, 40, 40));
}

TEST(HighlightTest, BoundsTakeInTheFirstExtraRectangleAndTheAccumulatedBounds)
{
    CQZ_VHighlight highlight;
    highlight.AddToBounds(CQZ_Rect(50, 50, 10, 10));
    CQZ_Rect bounds;
    highlight.GetBounds(bounds);
    EXPECT_TRUE(bounds.IsEmpty()) << "without rectangles the others are not asked";
    // From here on there is a rectangle, so the other sources count too. Left 0 comes from the
    // extra rectangle, top 9 is 10 less the margin, and right and bottom 61 are the accumulated 60
    // plus the margin, hence the size 61 by 52.
    highlight.AddRect(CQZ_Rect(10, 10, 5, 5));
    highlight.SetExtraRect1(CQZ_Rect(0, 20, 1, 1));
    highlight.GetBounds(bounds);
    EXPECT_TRUE(bounds.Equals(CQZ_Rect(0, 9, 61, 52)));
    EXPECT_TRUE(highlight.IsBoundsValid());
}

TEST(HighlightTest, CopiesAreDeepAndClearResetsWhatItNames)
{
    CQZ_VHighlight original = MakeHighlight({CQZ_Rect(1, 2, 3, 4)});
    // State, bounds, extra rectangle and mode are each set before cloning, so a copy that forgot
    // one of them fails below.
    original.SetState(CQZ_VHighlight::kStateMark, true);
    original.AddToBounds(CQZ_Rect(0, 0, 5, 5));
    original.SetExtraRect2(CQZ_Rect(1, 1, 1, 1));
    CQZ_VFrameContext device(nullptr, false);
    device.SetScale(2, 2);
    // The scale of 2 turns (1, 2, 3, 4) into (2, 4, 6, 8), the values expected in the clone.
    original.ToDevice(device);
    std::unique_ptr<CQZ_VHighlight> clone(original.Clone());
    // The original is emptied before the clone is looked at, so rectangles shared between the two
    // would show up as missing.
    original.Clear();
    ExpectRects({CQZ_Rect(2, 4, 6, 8)}, *clone);
    EXPECT_TRUE(clone->HasState(CQZ_VHighlight::kStateMark));
    EXPECT_TRUE(clone->HasMode(CQZ_VHighlight::kInDeviceUnits));
    EXPECT_TRUE(clone->IsBoundsValid());
    EXPECT_TRUE(clone->GetExtraRect2().Equals(CQZ_Rect(1, 1, 1, 1)));

    EXPECT_EQ(0, original.GetRectCount());
    EXPECT_FALSE(original.IsBoundsValid());
    EXPECT_TRUE(original.GetExtraRect2().IsEmpty());
    EXPECT_TRUE(original.HasMode(CQZ_VHighlight::kCleared));
    EXPECT_FALSE(original.HasMode(CQZ_VHighlight::kInDeviceUnits));
    original.AddRect(CQZ_Rect(0, 0, 1, 1));
    clone->AddRect(CQZ_Rect(0, 0, 1, 1));
    EXPECT_TRUE(clone->GetExtraRect2().IsEmpty()) << "every added rectangle empties the second extra rectangle";
}

TEST(HighlightTest, DisjointFormCoversTheUnionOnce)
{
    // The fixed seed makes a failure repeatable, and the trace names the round in which it
    // happened.
    std::mt19937 random(2026);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<CQZ_Rect> rects = RandomRects(random);
        CQZ_VHighlight highlight = MakeHighlight(rects);
        highlight.MakeDisjoint();
        std::vector<bool> expected = Union(rects);
        std::vector<int> counts = CoverCounts(highlight);
        // One comparison finds gaps, spill beyond the union and double cover, because the count
        // has to be exactly 1 or 0.
        for (int cell = 0; cell < kGrid * kGrid; ++cell)
            ASSERT_EQ(expected[cell] ? 1 : 0, counts[cell]) << "cell " << cell % kGrid << ", " << cell / kGrid;
    }
}

TEST(HighlightTest, ExclusiveCombinationCoversWhatExactlyOneCovers)
{
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<CQZ_Rect> mine = RandomRects(random);
        std::vector<CQZ_Rect> theirs = RandomRects(random);
        CQZ_VHighlight highlight = MakeHighlight(mine);
        CQZ_VHighlight other = MakeHighlight(theirs);
        highlight.ExclusiveCombine(other);
        // Each side is reduced to its union first. A cell that two of mine and none of theirs
        // cover must therefore remain, which simple counting of rectangles by parity would get
        // wrong.
        std::vector<bool> a = Union(mine), b = Union(theirs);
        std::vector<int> counts = CoverCounts(highlight);
        for (int cell = 0; cell < kGrid * kGrid; ++cell)
            ASSERT_EQ(a[cell] != b[cell] ? 1 : 0, counts[cell]) << "cell " << cell % kGrid << ", " << cell / kGrid;
    }
}

TEST(HighlightTest, OutlineCoversEachCellAtACornerOfTheBoundaryOnce)
{
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<CQZ_Rect> rects = RandomRects(random);
        CQZ_VHighlight highlight = MakeHighlight(rects);
        // The random rectangles may overlap, so they are made disjoint before their outline is
        // taken.
        highlight.MakeDisjoint();
        highlight.MakeOutline();
        // CoverCounts can't see a rectangle without area, so these are ruled out separately.
        for (int32_t i = 0; i < highlight.GetRectCount(); ++i)
            ASSERT_TRUE(highlight.GetRect(i).GetWidth() > 0 && highlight.GetRect(i).GetHeight() > 0);
        std::vector<bool> inside = Union(rects);
        // Cells beyond the grid count as outside, which the neighbours at x - 1 and y - 1 need in
        // the first column and row.
        auto in = [&inside](int x, int y) {
            return x >= 0 && y >= 0 && x < kGrid && y < kGrid && inside[y * kGrid + x];
        };
        std::vector<int> counts = CoverCounts(highlight);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x) {
                // These are the four cells that meet at the grid point (x, y), and the outline
                // marks the cell to the right of and below that point. For a lone rectangle (2, 2,
                // 3, 3), cell (5, 5) is marked because only a is inside, while cell (3, 3) has all
                // four inside and stays free.
                const bool a = in(x - 1, y - 1), b = in(x, y - 1), c = in(x - 1, y), d = in(x, y);
                const bool boundary = !(a == b && b == c && c == d);
                ASSERT_EQ(boundary ? 1 : 0, counts[y * kGrid + x]) << "cell " << x << ", " << y;
            }
    }
}

TEST(HighlightTest, OutlineOfRectanglesMeetingAtACornerShowsTheCornerOnce)
{
    struct Case
    {
        const char* name;
        CQZ_Rect upper, lower;
    };
    // In both cases the rectangles share just the point (5, 5), reached once from each diagonal.
    const Case cases[] = {
        {"the lower one to the right", CQZ_Rect(2, 2, 3, 3), CQZ_Rect(5, 5, 3, 3)},
        {"the lower one to the left", CQZ_Rect(5, 2, 3, 3), CQZ_Rect(2, 5, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VHighlight highlight = MakeHighlight({c.upper, c.lower});
        highlight.MakeOutline();
        // Both outlines pass through this cell, so covering it twice would invert it back and
        // leave a hole.
        EXPECT_EQ(1, CoverCounts(highlight)[5 * kGrid + 5]);
    }
}
