// Times the HTML parser on whole pages and on pathological inputs at three sizes, so that linear time shows; then the layout of pathological pages.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QP_Windows.h"

#include "BenchMemory.h"

#include "QZ_Content.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_VPagedFile.h"
#include "TestPathologicalHTML.h"


namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool ReadFile(const char* path, std::string& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char piece[65536];
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
    std::fclose(file);
    return true;
}

struct SParseTimes
{
    double parse = 0;
    double deletion = 0;
};

// One parse of the bytes into a new document, and the document's deletion, timed apart.
SParseTimes TimeParse(const std::string& bytes)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    auto* document = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    SParseTimes times;
    auto start = Clock::now();
    parser.Parse(stream, *document);
    times.parse = SecondsSince(start);
    start = Clock::now();
    delete document;
    times.deletion = SecondsSince(start);
    return times;
}

// The first of kRounds parses and the best of them; a user parses a page once, into memory the
// process has not touched yet, so the first is the figure a user sees.
struct SRounds
{
    SParseTimes first;
    SParseTimes best;
};

SRounds TimeRounds(const std::string& bytes)
{
    SRounds rounds;
    rounds.best.parse = rounds.best.deletion = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const SParseTimes times = TimeParse(bytes);
        if (round == 0)
            rounds.first = times;
        rounds.best.parse = times.parse < rounds.best.parse ? times.parse : rounds.best.parse;
        rounds.best.deletion = times.deletion < rounds.best.deletion ? times.deletion : rounds.best.deletion;
    }
    return rounds;
}

double BestParse(const std::string& bytes)
{
    return TimeRounds(bytes).best.parse;
}

void TimePathological(const SQZ_PathologicalHTML& input, int32_t n)
{
    std::printf("  %-28s", input.name);
    for (int32_t size = n; size <= 4 * n; size *= 2) {
        const std::string bytes = input.make(size);
        std::printf("  %8d: %8.1f ms", size, BestParse(bytes) * 1000);
    }
    std::printf("\n");
}

// The page opened as the editor opens a file, then laid out in page-layout view: both timed once,
// with the process's peak commit after them (it only grows, so a shape that takes memory shows it).
void TimeLayout(const SQZ_PathologicalHTML& input, int32_t n, const std::wstring& path)
{
    std::printf("  %-28s", input.name);
    for (int32_t size = n; size <= 4 * n; size *= 2) {
        const std::string bytes = input.make(size);
        FILE* file = _wfopen(path.c_str(), L"wb");
        if (!file)
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        CQZ_VPagedFile paged;
        auto start = Clock::now();
        paged.Read(path.c_str());
        paged.Parse();
        const double open = SecondsSince(start);
        start = Clock::now();
        const int32_t pages = paged.Paginate();
        const double layout = SecondsSince(start);
        std::printf("  %7d: %7.1f + %8.1f ms %4d pages %6.0f MB", size, open * 1000, layout * 1000, pages, QZ_BenchMB(QZ_BenchMemoryCounters().PeakPagefileUsage));
        std::fflush(stdout);
    }
    std::printf("\n");
}

} // namespace

// Arguments: the pages to time, each printed as "page <path> <bytes> <best MB/s> <first MB/s> <best deletion ms>
// <first deletion ms>"; the script gives each page a process of its own, so that every first parse is a process's
// first. With no pages, the pathological inputs.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string bytes;
        if (!ReadFile(argv[i], bytes)) {
            std::printf("cannot read %s\n", argv[i]);
            return 1;
        }
        const SRounds rounds = TimeRounds(bytes);
        const double megabytes = bytes.size() / 1048576.0;
        std::printf("page %s %zu %.2f %.2f %.1f %.1f\n", argv[i], bytes.size(), megabytes / rounds.best.parse,
                    megabytes / rounds.first.parse, rounds.best.deletion * 1000, rounds.first.deletion * 1000);
    }
    if (argc > 1)
        return 0;
    std::printf("pathological inputs (best of %d, at n, 2n and 4n):\n", kRounds);
    for (const SQZ_PathologicalHTML& input : QZ_NestedBlockInputs())
        TimePathological(input, 25000);
    for (const SQZ_PathologicalHTML& input : QZ_PathologicalHTMLInputs()) {
        const std::string name = input.name;
        const bool repeats = name.find("attribute") != std::string::npos || name == "nested b";
        TimePathological(input, repeats ? 25000 : 262144);
    }
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"tessel-pathological-layout.html";
    std::printf("pathological layouts (open + layout, pages, peak commit; at n, 2n and 4n):\n");
    for (const SQZ_PathologicalHTML& input : QZ_PathologicalLayoutInputs()) {
        const std::string name = input.name;
        TimeLayout(input, name == "one long word" ? 262144 : name == "references out of range" ? 131072 : 5000, path);
    }
    DeleteFileW(path.c_str());
    return 0;
}
