// Times one file read, parsed, styled and paginated in page-layout view, then every page drawn into a 96-dpi picture; peak working set beside the file's size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "QP_Windows.h"
#include "QZ_VLayout.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"

#include <psapi.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point& start)
{
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return PROCESS_MEMORY_COUNTERS{};
    return counters;
}

double PeakWorkingSetBytes()
{
    return static_cast<double>(MemoryCounters().PeakWorkingSetSize);
}

// Where the memory goes: the working set when a phase ends.
void ReportPhase(const char* phase, double seconds)
{
    std::fprintf(stderr, "%s: %.3f s, working set %.1f MB\n", phase, seconds,
                 static_cast<double>(MemoryCounters().WorkingSetSize) / 1048576.0);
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
    CQZ_VPagedFile paged;
    Clock::time_point mark = Clock::now();
    const Clock::time_point begin = mark;
    if (!paged.Read(argv[1])) {
        std::fprintf(stderr, "PaginateBench: cannot read the file\n");
        return 1;
    }
    const double read = SecondsSince(mark);
    ReportPhase("read", read);
    const double size = static_cast<double>(paged.GetFileSize());
    paged.Parse();
    paged.FetchResources();
    const double parse = SecondsSince(mark);
    ReportPhase("parse", parse);
    paged.Style();
    const double style = SecondsSince(mark);
    ReportPhase("style", style);
    const int32_t pages = paged.Paginate();
    const double paginate = SecondsSince(mark);
    ReportPhase("paginate", paginate);
    const double whole = std::chrono::duration<double>(Clock::now() - begin).count();
    const double peak = PeakWorkingSetBytes();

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

    std::printf("file: %.0f bytes\n", size);
    std::printf("ours: read %.3f s, parse %.3f s, style %.3f s, paginate %.3f s; %d pages in %.3f s, %.1f pages per second\n",
                read, parse, style, paginate, pages, whole, whole > 0 ? pages / whole : 0.0);
    std::printf("ours: peak working set %.1f MB, %.1f times the file\n", peak / 1048576.0, size > 0 ? peak / size : 0.0);
    std::printf("ours: with every page drawn into a 96-dpi picture (%d drawn in %.3f s): %.3f s\n", drawn, draw,
                whole + draw);
    std::printf("ours: painting one page into a 96-dpi picture: mean %.2f ms, worst %.2f ms (goal 16 ms)\n",
                pages > 0 ? pagesDrawing * 1000.0 / pages : 0.0, worstPage * 1000.0);
    std::printf("ours-seconds %.3f %d\n", whole, pages);
    return 0;
}
