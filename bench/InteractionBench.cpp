// Times what a click and a selection ask of a paginated document: hit tests at seeded points, the highlight and the properties query of a caret, a paragraph and the whole document.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchMemory.h"
#include "BenchSchedTimes.h"
#include "BenchSeeded.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Text.h"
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

// The text frames at or below the frame, in frame order.
void FindTexts(CQZ_VFrame* frame, std::vector<CQZ_VFrame*>& texts)
{
    if (frame->IsText())
        texts.push_back(frame);
    if (!frame->IsBox())
        return;
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        FindTexts(box->GetChild(i), texts);
}

// The range of the first paragraph of the document's own content at or after the page: a page's
// running headers and footers are text frames of content of their own.
bool ParagraphFrom(CQZ_VLayout& layout, int32_t page, CQZ_ContentRange& range)
{
    CQZ_Content* root = layout.GetContentRoot();
    for (int32_t p = page; p < layout.GetPageCount(); ++p) {
        std::vector<CQZ_VFrame*> texts;
        FindTexts(layout.GetPage(p), texts);
        for (CQZ_VFrame* text : texts) {
            CQZ_Content* content = text->GetContent();
            CQZ_Content* top = content;
            while (top && top != root)
                top = top->GetParent();
            if (top) {
                content->GetRange(range);
                return true;
            }
        }
    }
    return false;
}

// The text frames of every page that hold their lines packed, and the process's working set: a query
// reads the layout, and should leave it as small as it found it.
void PrintLayoutMemory(CQZ_VLayout& layout, const char* when)
{
    int32_t packed = 0;
    int32_t texts = 0;
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        std::vector<CQZ_VFrame*> found;
        FindTexts(layout.GetPage(i), found);
        texts += static_cast<int32_t>(found.size());
        for (CQZ_VFrame* text : found)
            packed += static_cast<CQZ_VFrame_S_Text*>(text)->IsPacked() ? 1 : 0;
    }
    std::printf("layout %s: %d of %d text frames packed, working set %.1f MB\n", when, packed, texts,
                QZ_BenchMB(QZ_BenchMemoryCounters().WorkingSetSize));
}

struct CQZ_Timing
{
    double mMean = 0;
    double mWorst = 0;
    // The fastest run: under load, the figure that moves least from run to run.
    double mBest = 1e30;
    // The first run, which meets what the walk makes on first use (style groups computed lazily).
    double mFirst = 0;
    double mFirstRun = 0;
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
        if (i == 0) {
            timing.mFirst = span.mMs;
            timing.mFirstRun = span.mRunMs;
        }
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
        std::printf("; on a processor %.3f ms; the first run %.3f ms (on a processor %.3f ms)", timing.mRunMean,
                    timing.mFirst, timing.mFirstRun);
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

    CQZ_ContentRange paragraph;
    CQZ_ContentRange tenPagesFrom;
    CQZ_ContentRange tenPagesTo;
    if (!ParagraphFrom(layout, pages / 2, paragraph) || !ParagraphFrom(layout, std::max(0, pages - 11), tenPagesFrom) ||
        !ParagraphFrom(layout, pages - 1, tenPagesTo))
        return 1;
    CQZ_Content* root = layout.GetContentRoot();
    CQZ_IntArray first;
    root->GetPath(first);
    CQZ_IntArray last(first);
    first.Append(0);
    last.Append(root->GetChildCount());
    const CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(paragraph.GetStart());
    const CQZ_ContentRange document = CQZ_ContentRange::ConstructFromPaths(first, last);
    // A selection's query costs what it covers, wherever it lies in the document.
    const CQZ_ContentRange tenPages = CQZ_ContentRange::ConstructFromPaths(tenPagesFrom.GetStart(), tenPagesTo.GetEnd());
    const struct
    {
        const char* mName;
        const CQZ_ContentRange& mRange;
        double mGoalMs;
    } selections[] = {{"a caret", caret, kGoalMs},
                      {"a paragraph", paragraph, kGoalMs},
                      {"the last ten pages", tenPages, kGoalMs},
                      {"the whole document", document, kWholeGoalMs}};
    for (const auto& selection : selections) {
        int32_t rects = 0;
        const CQZ_Timing timing = TimeHighlight(layout, context, selection.mRange, rects);
        PrintTiming("CollectHighlight", selection.mName, timing, "rectangles", rects, kGoalMs);
    }
    PrintLayoutMemory(layout, "before the queries");
    for (const auto& selection : selections) {
        int32_t elements = 0;
        const CQZ_Timing timing = TimeQuery(layout, context, selection.mRange, elements);
        PrintTiming("QueryProperties", selection.mName, timing, "elements", elements, selection.mGoalMs);
    }
    PrintLayoutMemory(layout, "after the queries");
    return 0;
}
