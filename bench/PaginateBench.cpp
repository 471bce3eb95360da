// Times one file read, parsed, styled and paginated in page-layout view, then every page drawn into a 96-dpi picture; peak working set beside the file's size, and the memory of each kind of object.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "QP_Windows.h"
#include "BenchCensus.h"
#include "BenchMemory.h"
#include "QZ_VLayout.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"


namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point& start)
{
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

double PeakWorkingSetBytes()
{
    return static_cast<double>(QZ_BenchMemoryCounters().PeakWorkingSetSize);
}

// The process's processor time (user and kernel), which a busy machine disturbs less than the clock.
double ProcessorSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Where the memory goes: the working set, and the heap in use and free, when a phase ends; answers the phase's
// processor seconds. Walking the heap takes a while, so the clocks start again after it.
double ReportPhase(const char* phase, double seconds, Clock::time_point& mark, double& processorMark)
{
    const double processor = ProcessorSeconds() - processorMark;
    std::fprintf(stderr, "%s: %.3f s (processor %.3f s), working set %.1f MB, heap in use %.1f MB (free %.1f MB)\n",
                 phase, seconds, processor, static_cast<double>(QZ_BenchMemoryCounters().WorkingSetSize) / 1048576.0,
                 CQZ_BenchCensus::HeapBytesInUse() / 1048576.0, CQZ_BenchCensus::HeapBytesFree() / 1048576.0);
    mark = Clock::now();
    processorMark = ProcessorSeconds();
    return processor;
}

} // namespace

// PaginateBench FILE (a Windows path): one run; the last line holds the whole-file seconds for the script.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: PaginateBench FILE\n");
        return 2;
    }
    // Each phase reports as it ends, so that a slow one shows itself.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    double processorMark = ProcessorSeconds();
    double processorWhole = 0;
    Clock::time_point mark = Clock::now();
    ReportPhase("start", 0, mark, processorMark);
    // Deleted before the end, so that the census can tell what outlives the page.
    auto owned = std::make_unique<CQZ_VPagedFile>();
    CQZ_VPagedFile& paged = *owned;
    ReportPhase("made", SecondsSince(mark), mark, processorMark);
    if (!paged.Read(argv[1])) {
        std::fprintf(stderr, "PaginateBench: cannot read the file\n");
        return 1;
    }
    const double read = SecondsSince(mark);
    processorWhole += ReportPhase("read", read, mark, processorMark);
    const double size = static_cast<double>(paged.GetFileSize());
    paged.Parse();
    paged.FetchResources();
    const double parse = SecondsSince(mark);
    processorWhole += ReportPhase("parse", parse, mark, processorMark);
    paged.Style();
    const double style = SecondsSince(mark);
    processorWhole += ReportPhase("style", style, mark, processorMark);
    const int32_t pages = paged.Paginate();
    const double paginate = SecondsSince(mark);
    processorWhole += ReportPhase("paginate", paginate, mark, processorMark);
    const double whole = read + parse + style + paginate;
    const double peak = PeakWorkingSetBytes();
    const double heap = CQZ_BenchCensus::HeapBytesInUse();
    const double heapFree = CQZ_BenchCensus::HeapBytesFree();
    const double heapHeaders = CQZ_BenchCensus::HeapHeaderBytes();
    SQZ_BenchLive live;
    live.atHeap = CQZ_BenchCensus::LiveBytes();
    const double workingSet = static_cast<double>(QZ_BenchMemoryCounters().WorkingSetSize);
    const SQZ_BenchResident resident = QZ_BenchResidentByKind();
    mark = Clock::now();
    processorMark = ProcessorSeconds();

    CQZ_VPageImage image(96);
    int32_t drawn = 0;
    double pagesDrawing = 0;
    double worstPage = 0;
    for (int32_t i = 0; i < pages; ++i) {
        Clock::time_point pageStart = Clock::now();
        drawn += paged.DrawPage(i, image) ? 1 : 0;
        const double seconds = SecondsSince(pageStart);
        pagesDrawing += seconds;
        worstPage = std::max(worstPage, seconds);
    }
    const double draw = SecondsSince(mark);
    ReportPhase("draw", draw, mark, processorMark);
    const double drawnPeak = PeakWorkingSetBytes();

    // The census's own sets take heap and working set: it counts after every figure above is read, and
    // what its sets hold is left out of the live bytes after it.
    const double liveBeforeCensus = CQZ_BenchCensus::LiveBytes();
    CQZ_BenchCensus census;
    census.CountDocument(*paged.GetDocumentContext().GetDocument());
    if (paged.GetLayout())
        census.CountLayout(*paged.GetLayout());
    const double censusBytes = CQZ_BenchCensus::LiveBytes() - liveBeforeCensus;

    std::printf("file: %.0f bytes\n", size);
    std::printf("ours: read %.3f s, parse %.3f s, style %.3f s, paginate %.3f s; %d pages in %.3f s (processor %.3f s), %.1f pages per second\n",
                read, parse, style, paginate, pages, whole, processorWhole, whole > 0 ? pages / whole : 0.0);
    std::printf("ours: peak working set %.1f MB, %.1f times the file (%.1f MB with the pages drawn)\n", peak / 1048576.0,
                size > 0 ? peak / size : 0.0, drawnPeak / 1048576.0);
    if (size > 0) {
        census.Print(size, heap);
        CQZ_BenchCensus::PrintPool(heap, heapFree, heapHeaders, workingSet, resident);
    }
    std::printf("ours: with every page drawn into a 96-dpi picture (%d drawn in %.3f s): %.3f s\n", drawn, draw,
                whole + draw);
    std::printf("ours: painting one page into a 96-dpi picture: mean %.2f ms, worst %.2f ms (goal 16 ms)\n",
                pages > 0 ? pagesDrawing * 1000.0 / pages : 0.0, worstPage * 1000.0);
    if (size > 0) {
        live.withPage = CQZ_BenchCensus::LiveBytes() - censusBytes;
        owned.reset();
        live.withoutPage = CQZ_BenchCensus::LiveBytes() - censusBytes;
        census.PrintRestByOwner(size, heap, live);
    }
    std::printf("ours-seconds %.3f %d\n", whole, pages);
    return 0;
}
