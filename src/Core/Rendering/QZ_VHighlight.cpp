// CQZ_VHighlight: collecting, scaling and showing a highlight, and the band sweeps that make it disjoint, combine two and outline one.
#include "QZ_VHighlight.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "QZ_VFrameContext_S_Drawing.h"

namespace {

constexpr float kThinnest = 0.001f;

using Rects = std::vector<CQZ_Rect>;

// A run of x from mStart to mEnd.
struct Interval
{
    float mStart, mEnd;
};
using Intervals = std::vector<Interval>;

void SortByY(Rects& rects)
{
    std::stable_sort(rects.begin(), rects.end(),
                     [](const CQZ_Rect& a, const CQZ_Rect& b) { return a.GetY() < b.GetY(); });
}

// The x runs covered by the rectangles, joined where they overlap or touch, in x order.
Intervals MergeIntervals(const Rects& active)
{
    Intervals runs;
    runs.reserve(active.size());
    for (const CQZ_Rect& rect : active)
        runs.push_back({rect.GetX(), rect.GetRight()});
    std::sort(runs.begin(), runs.end(), [](const Interval& a, const Interval& b) { return a.mStart < b.mStart; });
    Intervals merged;
    for (const Interval& run : runs) {
        if (!merged.empty() && run.mStart <= merged.back().mEnd)
            merged.back().mEnd = std::max(merged.back().mEnd, run.mEnd);
        else
            merged.push_back(run);
    }
    return merged;
}

// Walks the horizontal bands of rectangles sorted by y: each band is a stretch of y over which the
// same rectangles are active. `visit(top, bottom, active)` is called for every band that has some.
// The lists are sorted once by the caller; `ended` drops rectangles ending at or before a band's top.
class BandSweep
{
public:
    explicit BandSweep(const Rects& sorted) : mSorted(sorted) {}

    bool Done() const { return mNext == mSorted.size() && mActive.empty(); }
    bool HasNext() const { return mNext < mSorted.size(); }
    float NextY() const { return mSorted[mNext].GetY(); }
    const Rects& Active() const { return mActive; }

    // Drops what ended at or before the top and takes what began there.
    void Advance(float top)
    {
        mActive.erase(std::remove_if(mActive.begin(), mActive.end(),
                                     [top](const CQZ_Rect& rect) { return rect.GetBottom() <= top; }),
                      mActive.end());
        for (; mNext < mSorted.size() && mSorted[mNext].GetY() <= top; ++mNext)
            if (mSorted[mNext].GetBottom() > top)
                mActive.push_back(mSorted[mNext]);
    }

    // The nearest y after `top` where the active set changes.
    float NextChange(float top) const
    {
        float bottom = HasNext() ? NextY() : INFINITY;
        for (const CQZ_Rect& rect : mActive)
            bottom = std::min(bottom, rect.GetBottom());
        return std::max(bottom, top);
    }

private:
    const Rects& mSorted;
    size_t mNext = 0;
    Rects mActive;
};

// The x runs covered by exactly one of two sets of runs, each given in x order.
Intervals ExclusiveRuns(const Intervals& a, const Intervals& b)
{
    struct Edge
    {
        float mX;
        int mA, mB;
    };
    std::vector<Edge> edges;
    for (const Interval& run : a) {
        edges.push_back({run.mStart, 1, 0});
        edges.push_back({run.mEnd, -1, 0});
    }
    for (const Interval& run : b) {
        edges.push_back({run.mStart, 0, 1});
        edges.push_back({run.mEnd, 0, -1});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.mX < y.mX; });
    Intervals pieces;
    int inA = 0, inB = 0;
    for (size_t i = 0; i < edges.size();) {
        const float x = edges[i].mX;
        for (; i < edges.size() && edges[i].mX == x; ++i) {
            inA += edges[i].mA;
            inB += edges[i].mB;
        }
        const bool one = (inA > 0) != (inB > 0);
        if (one && i < edges.size()) {
            if (!pieces.empty() && pieces.back().mEnd == x)
                pieces.back().mEnd = edges[i].mX;
            else
                pieces.push_back({x, edges[i].mX});
        }
    }
    return pieces;
}

bool CoversUnit(const Intervals& runs, float x)
{
    for (const Interval& run : runs)
        if (run.mStart <= x && x < run.mEnd)
            return true;
    return false;
}

bool StartsRun(const Intervals& runs, float x)
{
    for (const Interval& run : runs)
        if (run.mStart == x)
            return true;
    return false;
}

void AppendUnitRun(Rects& edges, float x, float y, float width)
{
    if (!(width > 0))
        return;
    if (!edges.empty() && edges.back().GetY() == y && edges.back().GetRight() == x)
        edges.back() = CQZ_Rect(edges.back().GetX(), y, edges.back().GetWidth() + width, 1);
    else
        edges.push_back(CQZ_Rect(x, y, width, 1));
}

// The edge units along the boundary row `b` between the runs above it and below it. A unit x is on
// the outline where the four units around its top-left corner are not all alike; those the
// vertical edges already cover (starts of the upper runs, ends of the lower ones) are left out.
void AddBoundaryEdges(const Intervals& upper, const Intervals& lower, const std::vector<float>& coveredByVerticals,
                      float b, Rects& edges)
{
    std::vector<float> points;
    for (const Intervals* runs : {&upper, &lower})
        for (const Interval& run : *runs) {
            points.push_back(run.mStart);
            points.push_back(run.mEnd);
        }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (size_t i = 0; i < points.size(); ++i) {
        const float p = points[i];
        const bool upLeft = CoversUnit(upper, p - 1), up = CoversUnit(upper, p);
        const bool lowLeft = CoversUnit(lower, p - 1), low = CoversUnit(lower, p);
        const bool mixed = !(upLeft == up && up == lowLeft && lowLeft == low);
        if (mixed && std::find(coveredByVerticals.begin(), coveredByVerticals.end(), p) == coveredByVerticals.end())
            AppendUnitRun(edges, p, b, 1);
        // Between two points the units are alike on both sides of each corner.
        if (i + 1 < points.size() && up != low)
            AppendUnitRun(edges, p + 1, b, points[i + 1] - p - 1);
    }
}

} // namespace

CQZ_VHighlightRect::~CQZ_VHighlightRect() = default;

CQZ_VHighlight::CQZ_VHighlight() : mRects(true)
{
}

CQZ_VHighlight::CQZ_VHighlight(const CQZ_VHighlight& other) : CQZ_CloneableExportable(other), mRects(true)
{
    CopyFrom(other);
}

CQZ_VHighlight& CQZ_VHighlight::operator=(const CQZ_VHighlight& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CQZ_VHighlight::~CQZ_VHighlight() = default;

void CQZ_VHighlight::CopyFrom(const CQZ_VHighlight& other)
{
    mRects = other.mRects;
    mState = other.mState;
    mExtra1 = other.mExtra1;
    mBoundsValid = other.mBoundsValid;
    mBounds = other.mBounds;
    mExtra2 = other.mExtra2;
    mMode = other.mMode;
}

const CQZ_Rect& CQZ_VHighlight::GetRect(int32_t index) const
{
    return mRects.GetAt(index)->GetRect();
}

void CQZ_VHighlight::SetState(StateFlag flag, bool on)
{
    mState = static_cast<uint8_t>(on ? (mState | flag) : (mState & ~flag));
}

void CQZ_VHighlight::Clear()
{
    mRects.DeleteAll();
    mState = static_cast<uint8_t>(mState & ~kShown);
    mExtra1.SetEmpty();
    mBoundsValid = false;
    mExtra2.SetEmpty();
    mMode = kCleared;
}

void CQZ_VHighlight::AddRect(const CQZ_Rect& rect)
{
    mExtra2.SetEmpty();
    mRects.Add(new CQZ_VHighlightRect(rect));
}

void CQZ_VHighlight::AddToBounds(const CQZ_Rect& rect)
{
    mBounds.Union(rect);
    mBoundsValid = true;
}

void CQZ_VHighlight::Show(CQZ_VFrameContext_S_Drawing& context)
{
    InvertAll(context);
    SetState(kShown, true);
}

void CQZ_VHighlight::Hide(CQZ_VFrameContext_S_Drawing& context)
{
    InvertAll(context);
    SetState(kShown, false);
}

void CQZ_VHighlight::InvertAll(CQZ_VFrameContext_S_Drawing& context)
{
    mRects.ForEach([&context](CQZ_VHighlightRect* rect) { context.InvertRect(rect->GetRect()); });
}

void CQZ_VHighlight::ToDevice(const CQZ_VFrameContext& context)
{
    mRects.ForEach([&context](CQZ_VHighlightRect* rect) {
        CQZ_Rect device;
        context.LogicalToDeviceRect(rect->GetRect(), device);
        rect->SetRect(device);
    });
    mMode = static_cast<uint8_t>(mMode | kInDeviceUnits);
}

void CQZ_VHighlight::ScaleXY(float factorX, float factorY)
{
    auto scaled = [](float factor, float value) { return std::floor(factor * value + 0.5f); };
    mRects.ForEach([&](CQZ_VHighlightRect* rect) {
        const CQZ_Rect& r = rect->GetRect();
        float x = scaled(factorX, r.GetX());
        float y = scaled(factorY, r.GetY());
        float width = scaled(factorX, r.GetWidth());
        float height = scaled(factorY, r.GetHeight());
        if (x < 0) {
            width += x;
            x = 0;
        }
        if (y < 0) {
            height += y;
            y = 0;
        }
        rect->SetRect(CQZ_Rect(x, y, std::max(0.0f, width), std::max(0.0f, height)));
    });
}

void CQZ_VHighlight::GetBounds(CQZ_Rect& bounds) const
{
    if (mRects.GetSize() == 0) {
        bounds.SetEmpty();
        return;
    }
    const CQZ_Rect& first = GetRect(0);
    float left = first.GetX() - 1;
    float top = first.GetY() - 1;
    float right = first.GetRight();
    float bottom = first.GetBottom();
    auto include = [&](const CQZ_Rect& r) {
        left = std::min(left, r.GetX());
        top = std::min(top, r.GetY());
        right = std::max(right, r.GetRight());
        bottom = std::max(bottom, r.GetBottom());
    };
    for (int32_t i = 1; i < mRects.GetSize(); ++i)
        include(GetRect(i));
    if (!mExtra1.IsEmpty())
        include(mExtra1);
    if (!mBounds.IsEmpty())
        include(mBounds);
    bounds = CQZ_Rect(left, top, right - left + 1, bottom - top + 1);
}

namespace {

Rects CollectRects(const TQZ_ObjectArray<CQZ_VHighlightRect>& array)
{
    Rects rects;
    rects.reserve(static_cast<size_t>(array.GetSize()));
    array.ForEach([&rects](CQZ_VHighlightRect* rect) { rects.push_back(rect->GetRect()); });
    return rects;
}

void ReplaceRects(TQZ_ObjectArray<CQZ_VHighlightRect>& array, const Rects& rects)
{
    array.DeleteAll();
    array.SetCapacity(static_cast<int32_t>(rects.size()));
    for (const CQZ_Rect& rect : rects)
        array.Add(new CQZ_VHighlightRect(rect));
}

// The disjoint form of the rectangles: band by band the merged x runs, and each piece joined to
// the piece above it when both have the same x and width and meet exactly. The join looks the
// piece above up by (x, width, bottom), so long selections stay linear.
Rects Disjoint(Rects rects)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const CQZ_Rect& r) { return r.GetWidth() < kThinnest || r.GetHeight() < kThinnest; }),
                rects.end());
    SortByY(rects);
    Rects pieces;
    BandSweep sweep(rects);
    if (sweep.HasNext()) {
        float top = sweep.NextY();
        while (true) {
            sweep.Advance(top);
            if (sweep.Active().empty()) {
                if (!sweep.HasNext())
                    break;
                top = sweep.NextY();
                continue;
            }
            const float bottom = sweep.NextChange(top);
            for (const Interval& run : MergeIntervals(sweep.Active()))
                pieces.push_back(CQZ_Rect(run.mStart, top, run.mEnd - run.mStart, bottom - top));
            top = bottom;
        }
    }
    std::vector<bool> joined(pieces.size(), false);
    std::map<std::tuple<float, float, float>, size_t> byLowerEdge;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CQZ_Rect& piece = pieces[i];
        auto above = byLowerEdge.find(std::make_tuple(piece.GetX(), piece.GetWidth(), piece.GetY()));
        if (above != byLowerEdge.end()) {
            const CQZ_Rect& upper = pieces[above->second];
            piece = CQZ_Rect(piece.GetX(), upper.GetY(), piece.GetWidth(), upper.GetHeight() + piece.GetHeight());
            joined[above->second] = true;
            byLowerEdge.erase(above);
        }
        byLowerEdge[std::make_tuple(piece.GetX(), piece.GetWidth(), piece.GetBottom())] = i;
    }
    Rects result;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!joined[i])
            result.push_back(pieces[i]);
    return result;
}

} // namespace

void CQZ_VHighlight::MakeDisjoint()
{
    ReplaceRects(mRects, Disjoint(CollectRects(mRects)));
}

void CQZ_VHighlight::ExclusiveCombine(const CQZ_VHighlight& other)
{
    mMode = static_cast<uint8_t>(mMode | kCombined);
    mBounds.Union(other.mBounds);
    mExtra2.Union(other.mExtra2);
    Rects mine = Disjoint(CollectRects(mRects));
    Rects theirs = Disjoint(CollectRects(other.mRects));
    SortByY(mine);
    SortByY(theirs);
    BandSweep first(mine), second(theirs);
    Rects pieces;
    auto nextTop = [&first, &second]() {
        return std::min(first.HasNext() ? first.NextY() : INFINITY, second.HasNext() ? second.NextY() : INFINITY);
    };
    float top = nextTop();
    while (!(first.Done() && second.Done())) {
        first.Advance(top);
        second.Advance(top);
        if (first.Active().empty() && second.Active().empty()) {
            if (!first.HasNext() && !second.HasNext())
                break;
            top = nextTop();
            continue;
        }
        const float bottom = std::min(first.NextChange(top), second.NextChange(top));
        for (const Interval& run : ExclusiveRuns(MergeIntervals(first.Active()), MergeIntervals(second.Active())))
            if (run.mEnd > run.mStart && bottom > top)
                pieces.push_back(CQZ_Rect(run.mStart, top, run.mEnd - run.mStart, bottom - top));
        top = bottom;
    }
    ReplaceRects(mRects, pieces);
}

void CQZ_VHighlight::MakeOutline()
{
    Rects rects = CollectRects(mRects);
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const CQZ_Rect& r) { return !(r.GetWidth() > 0) || !(r.GetHeight() > 0); }),
                rects.end());
    SortByY(rects);
    std::vector<float> boundaries;
    for (const CQZ_Rect& rect : rects) {
        boundaries.push_back(rect.GetY());
        boundaries.push_back(rect.GetBottom());
    }
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());

    Rects verticals, horizontals;
    BandSweep sweep(rects);
    Intervals upper; // the runs of the band that ends at the current boundary
    for (size_t i = 0; i < boundaries.size(); ++i) {
        const float b = boundaries[i];
        sweep.Advance(b);
        Intervals lower = MergeIntervals(sweep.Active());
        const float next = i + 1 < boundaries.size() ? boundaries[i + 1] : b;
        // A left edge runs from one below the band's top down to its bottom row, a right edge from
        // the top row to one above the bottom; a right edge that would meet the left edge of the
        // band above on the boundary row starts a row lower, so that corner is covered once.
        std::vector<float> coveredByVerticals;
        for (const Interval& run : upper)
            coveredByVerticals.push_back(run.mStart);
        for (const Interval& run : lower) {
            verticals.push_back(CQZ_Rect(run.mStart, b + 1, 1, next - b));
            const bool meets = StartsRun(upper, run.mEnd);
            if (!meets)
                coveredByVerticals.push_back(run.mEnd);
            const float from = meets ? b + 1 : b;
            if (next > from)
                verticals.push_back(CQZ_Rect(run.mEnd, from, 1, next - from));
        }
        AddBoundaryEdges(upper, lower, coveredByVerticals, b, horizontals);
        upper = lower;
    }
    verticals.insert(verticals.end(), horizontals.begin(), horizontals.end());
    ReplaceRects(mRects, verticals);
}
