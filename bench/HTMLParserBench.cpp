// Times the HTML parser on whole pages and on pathological inputs at three sizes, so that linear time shows.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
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

// One parse of the bytes into a new document; the document's destruction is not timed.
double TimeParse(const std::string& bytes, int32_t& chapters)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    auto* document = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    const auto start = Clock::now();
    parser.Parse(stream, *document);
    const double seconds = SecondsSince(start);
    chapters = document->GetContentCount();
    delete document;
    return seconds;
}

double BestParse(const std::string& bytes)
{
    double best = 1e30;
    int32_t chapters = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double seconds = TimeParse(bytes, chapters);
        best = seconds < best ? seconds : best;
    }
    return best;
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

} // namespace

// Arguments: the pages to time. Each prints "page <path> <bytes> <MB/s>".
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string bytes;
        if (!ReadFile(argv[i], bytes)) {
            std::printf("cannot read %s\n", argv[i]);
            return 1;
        }
        const double seconds = BestParse(bytes);
        std::printf("page %s %zu %.2f\n", argv[i], bytes.size(), bytes.size() / 1048576.0 / seconds);
    }
    std::printf("pathological inputs (best of %d, at n, 2n and 4n):\n", kRounds);
    for (const SQZ_PathologicalHTML& input : QZ_NestedBlockInputs())
        TimePathological(input, 25000);
    for (const SQZ_PathologicalHTML& input : QZ_PathologicalHTMLInputs()) {
        const std::string name = input.name;
        const bool repeats = name.find("attribute") != std::string::npos || name == "nested b";
        TimePathological(input, repeats ? 25000 : 262144);
    }
    return 0;
}
