// Times what a click and a selection ask of a paginated document: hit tests at seeded points, the highlight and the properties query of a caret, a paragraph and the whole document.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "BenchSchedTimes.h"
#include "BenchSeeded.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VHighlight.h"
#include "QZ_VLayout.h"
#include "QZ_VPagedFile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kPoints = 1000;
constexpr int32_t kWalkRuns = 20;
constexpr double kGoalMs = 16.0;
// A query of the whole document may take longer than a frame, but not noticeably so.
constexpr double kWholeGoalMs = 100.0;

CQZ_BenchRandom gRandom(20261215, 8);

// The first text frame at or below the frame, in document order.
CQZ_VFrame* FindText(CQZ_VFrame* frame)
{
    if (frame->IsText())
        return frame;
    if (!frame->IsBox())
        return nullptr;
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        if (CQZ_VFrame* found = FindText(box->GetChild(i)))
            return found;
    return nullptr;
}

struct CQZ_Timing
{
    double mMean = 0;
    double mWorst = 0;
    // The fastest run: under load, the figure that moves least from run to run.
    double mBest = 1e30;
    // The mean's share on a processor: on a loaded machine the rest was spent waiting for one.
    double mRunMean = 0;
};

// The wall-clock and processor milliseconds of one walk.
class CQZ_Span
{
public:
    CQZ_Span() : mSched(QZ_BenchReadSchedTimes()), mStart(Clock::now()) {}
    void Stop()
    {
        mMs = QZ_BenchMillisecondsSince(mStart);
        mRunMs = QZ_BenchRunMs(mSched, QZ_BenchReadSchedTimes());
    }

    double mMs = 0;
    double mRunMs = 0;

private:
    SQZ_BenchSchedTimes mSched;
    Clock::time_point mStart;
};

// A walk over the pages run several times; `run` answers the span of one.
template <typename Run>
CQZ_Timing Repeat(Run run)
{
    CQZ_Timing timing;
    for (int32_t i = 0; i < kWalkRuns; ++i) {
        const CQZ_Span span = run();
        timing.mMean += span.mMs / kWalkRuns;
        timing.mWorst = std::max(timing.mWorst, span.mMs);
        timing.mBest = std::min(timing.mBest, span.mMs);
        timing.mRunMean += span.mRunMs / kWalkRuns;
    }
    return timing;
}

// The view's highlight walk over the range, unclipped.
CQZ_Timing TimeHighlight(CQZ_VLayout& layout, CQZ_DocumentContext& context, const CQZ_ContentRange& range, int32_t& rects)
{
    return Repeat([&] {
        CQZ_ContentSelection selection(range);
        CQZ_VHighlight highlight;
        CQZ_VFrameContext_S_Highlight walk(&context);
        walk.SetSelection(&selection);
        walk.SetTarget(&highlight);
        walk.SetClipRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
        walk.SetAreaRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
        CQZ_Span span;
        layout.CollectHighlight(walk);
        span.Stop();
        rects = highlight.GetRectCount();
        return span;
    });
}

// The property panels' query of the range: blocks and the content of selected frames, with tags.
CQZ_Timing TimeQuery(CQZ_VLayout& layout, CQZ_DocumentContext& context, const CQZ_ContentRange& range, int32_t& elements)
{
    return Repeat([&] {
        CQZ_ContentSelection selection(range);
        CQZ_VSelectionProperties record;
        CQZ_VFrameContext_S_StyleQuery query(&context);
        query.SetSelection(&selection);
        query.SetTarget(&record);
        query.SetOption(CQZ_VFrameContext_S_StyleQuery::kBlocks, true);
        query.SetOption(CQZ_VFrameContext_S_StyleQuery::kDescend, true);
        query.SetSwitch(CQZ_VFrameContext_S_StyleQuery::kCollectTags, true);
        CQZ_Span span;
        layout.QueryProperties(query);
        span.Stop();
        elements = record.mElementCount;
        return span;
    });
}

void PrintTiming(const char* walk, const char* name, const CQZ_Timing& timing, const char* unit, int32_t count,
                 double goalMs)
{
    std::printf("ours: %s of %s (%d %s): mean %.3f ms, best %.3f ms, worst %.3f ms (goal %.0f ms)", walk, name, count,
                unit, timing.mMean, timing.mBest, timing.mWorst, goalMs);
    // Reading the processor time costs some hundredths of a millisecond itself.
    if (timing.mMean >= 1.0)
        std::printf("; on a processor %.3f ms", timing.mRunMean);
    std::printf("\n");
}

} // namespace

// InteractionBench FILE (a Windows path): the file paginated as PaginateBench does, then the figures.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: InteractionBench FILE\n");
        return 2;
    }
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    CQZ_VPagedFile paged;
    if (!paged.Read(argv[1])) {
        std::fprintf(stderr, "InteractionBench: cannot read the file\n");
        return 1;
    }
    paged.Parse();
    paged.FetchResources();
    paged.Style();
    const int32_t pages = paged.Paginate();
    std::fprintf(stderr, "paginated: %d pages\n", pages);
    CQZ_VLayout& layout = *paged.GetLayout();
    CQZ_DocumentContext& context = paged.GetDocumentContext();
    if (pages == 0)
        return 1;

    double total = 0;
    double worst = 0;
    int32_t answered = 0;
    for (int32_t i = 0; i < kPoints; ++i) {
        const CQZ_Rect& page = layout.GetPage(static_cast<int32_t>(gRandom.Next(static_cast<uint32_t>(pages))))->GetRect();
        CQZ_VFrameContext_S_Pick pick(&context);
        pick.mPickPoint = CQZ_Point(page.GetX() + static_cast<float>(gRandom.Next(static_cast<uint32_t>(page.GetWidth()))),
                                    page.GetY() + static_cast<float>(gRandom.Next(static_cast<uint32_t>(page.GetHeight()))));
        const Clock::time_point start = Clock::now();
        answered += layout.HitTest(pick) != 0 ? 1 : 0;
        const double ms = QZ_BenchMillisecondsSince(start);
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("file: %d pages\n", pages);
    std::printf("ours: HitTest at %d seeded points (%d answered): mean %.3f ms, worst %.3f ms (goal %.0f ms)\n", kPoints,
                answered, total / kPoints, worst, kGoalMs);

    CQZ_VFrame* text = nullptr;
    for (int32_t p = pages / 2; p < pages && !text; ++p)
        text = FindText(layout.GetPage(p));
    if (!text || !text->GetContent())
        return 1;
    CQZ_ContentRange paragraph;
    text->GetContent()->GetRange(paragraph);
    CQZ_Content* root = layout.GetContentRoot();
    CQZ_IntArray first;
    root->GetPath(first);
    CQZ_IntArray last(first);
    first.Append(0);
    last.Append(root->GetChildCount());
    const CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(paragraph.GetStart());
    const CQZ_ContentRange document = CQZ_ContentRange::ConstructFromPaths(first, last);
    const struct
    {
        const char* mName;
        const CQZ_ContentRange& mRange;
        double mGoalMs;
    } selections[] = {{"a caret", caret, kGoalMs}, {"a paragraph", paragraph, kGoalMs},
                      {"the whole document", document, kWholeGoalMs}};
    for (const auto& selection : selections) {
        int32_t rects = 0;
        const CQZ_Timing timing = TimeHighlight(layout, context, selection.mRange, rects);
        PrintTiming("CollectHighlight", selection.mName, timing, "rectangles", rects, kGoalMs);
    }
    for (const auto& selection : selections) {
        int32_t elements = 0;
        const CQZ_Timing timing = TimeQuery(layout, context, selection.mRange, elements);
        PrintTiming("QueryProperties", selection.mName, timing, "elements", elements, selection.mGoalMs);
    }
    return 0;
}
