// Times the CSS parser on a large style sheet and on pathological inputs, and the cascade built from the sheet.
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchMemory.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_ExportContext.h"
#include "QZ_Stream.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double MegabytesPerSecond(double bytes, double seconds)
{
    return seconds > 0 ? bytes / (1024.0 * 1024.0) / seconds : 0;
}

struct SSheetTimes
{
    double firstParse = 0;
    double bestParse = 1e30;
    double firstDeletion = 0;
    double bestDeletion = 1e30;
    double firstFreshBytes = 0; // the working set the first parse added: memory the process had not touched
};

// A few parses of the whole file, each into a fresh sheet, and each sheet's deletion; the last sheet
// is kept for the cascade. The first parse takes memory the process has not touched yet, as a
// user's one parse does, so it is timed apart from the best.
SSheetTimes TimeSheet(CQZ_Stream& input, CQZ_CSSStyleSheet*& sheet)
{
    constexpr int kRounds = 3;
    SSheetTimes times;
    for (int round = 0; round < kRounds; ++round) {
        if (sheet) {
            auto start = Clock::now();
            delete sheet;
            double seconds = SecondsSince(start);
            if (round == 1)
                times.firstDeletion = seconds;
            times.bestDeletion = seconds < times.bestDeletion ? seconds : times.bestDeletion;
        }
        sheet = new CQZ_CSSStyleSheet;
        CQZ_CSSParser parser;
        const SIZE_T workingSet = QZ_BenchMemoryCounters().WorkingSetSize;
        auto start = Clock::now();
        parser.ParseStyleSheet(input, sheet);
        double seconds = SecondsSince(start);
        if (round == 0) {
            times.firstParse = seconds;
            times.firstFreshBytes = static_cast<double>(QZ_BenchMemoryCounters().WorkingSetSize - workingSet);
        }
        times.bestParse = seconds < times.bestParse ? seconds : times.bestParse;
    }
    return times;
}

double TimeText(const std::wstring& text)
{
    CQZ_Stream input;
    input.OpenText(text.c_str());
    CQZ_CSSStyleSheet sheet;
    CQZ_CSSParser parser;
    auto start = Clock::now();
    parser.ParseStyleSheet(input, &sheet);
    return SecondsSince(start);
}

std::wstring Repeated(const wchar_t* prefix, const wchar_t* unit, size_t length)
{
    std::wstring text = prefix;
    while (text.size() < length)
        text += unit;
    return text;
}

void TimePathologicalInputs()
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* prefix;
        const wchar_t* unit;
    } inputs[] = {
        {L"nested \"(\"", L"P { font-family: ", L"("},
        {L"runs of \";\"", L"P {", L";"},
        {L"runs of \"{\"", L"", L"{"},
        {L"runs of \"}\"", L"", L"}"},
        {L"unclosed comment", L"P { color: red } /*", L"x"},
        {L"unclosed quote", L"P { font-family: \"", L"a"},
    };
    const size_t megabyte = size_t(1) << 20;
    std::printf("\npathological inputs (characters)      1 MB         2 MB\n");
    for (const auto& input : inputs) {
        double one = TimeText(Repeated(input.prefix, input.unit, megabyte));
        double two = TimeText(Repeated(input.prefix, input.unit, 2 * megabyte));
        std::printf("  %-32ls %8.0f ms  %8.0f ms\n", input.name, one * 1000, two * 1000);
    }
}

// Paths of three steps from the sheet's class names, every one distinct.
void TimeCascade(CQZ_CSSStyleSheet& sheet)
{
    auto start = Clock::now();
    sheet.Invalidate();
    sheet.UpdateCascade();
    double rebuild = SecondsSince(start);

    start = Clock::now();
    CQZ_StringList classes;
    sheet.GetAllClassNames(classes);
    double gather = SecondsSince(start);
    const wchar_t* const elements[] = {L"DIV", L"P", L"SPAN", L"A", L"BUTTON", L"LI", L"TD", L"INPUT"};
    const int kElements = sizeof(elements) / sizeof(elements[0]);
    const int kPaths = 4000;
    int count = classes.GetSize();
    start = Clock::now();
    for (int i = 0; i < kPaths; ++i) {
        CQZ_CSSSelector path;
        path.Append(CQZ_CSSSimpleSelector::ConstructFromElement(L"BODY"));
        const wchar_t* outer = count ? classes.GetText(i % count).GetText() : L"";
        const wchar_t* inner = count ? classes.GetText((i * 7 + i / count) % count).GetText() : L"";
        path.Append(CQZ_CSSSimpleSelector::ConstructFromElementClass(L"DIV", outer));
        path.Append(CQZ_CSSSimpleSelector::ConstructFromElementClass(elements[i % kElements], inner));
        CQZ_CSSComputedStyle style;
        sheet.ComputeElementStyle(style, path, false);
    }
    double compute = SecondsSince(start);
    std::printf("\ncascade: %d rules, %d class names\n", sheet.GetRuleCount(), count);
    std::printf("  rebuilding the cascade            %8.0f ms\n", rebuild * 1000);
    std::printf("  gathering the class names         %8.0f ms\n", gather * 1000);
    std::printf("  styles of %d distinct paths     %8.0f ms\n", kPaths, compute * 1000);
}

std::wstring Widened(const char* text)
{
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The sheet as the program writes it: a change to the parser or its records must leave it byte for byte.
bool ExportSheet(CQZ_Stream& input, const char* file)
{
    CQZ_CSSStyleSheet sheet;
    CQZ_CSSParser parser;
    parser.ParseStyleSheet(input, &sheet);
    CQZ_Stream output;
    output.OpenMemory();
    CQZ_ExportContext context;
    context.SetStream(&output);
    sheet.Export(context);
    return output.SaveToFile(CQZ_URL(Widened(file).c_str(), true));
}

} // namespace

// "--parse-only" times the parse alone, for a figure from one more process; "--export OUT" writes the
// parsed sheet to OUT and times nothing.
int main(int argc, char** argv)
{
    bool parseOnly = argc == 3 && std::string(argv[1]) == "--parse-only";
    bool exportOnly = argc == 4 && std::string(argv[1]) == "--export";
    if (argc < 2 || (argc > 2 && !parseOnly && !exportOnly)) {
        std::printf("usage: CSSParserBench [--parse-only | --export OUT] FILE.css\n");
        return 2;
    }
    const char* file = argv[argc - 1];
    CQZ_Stream input;
    if (!input.OpenFileCopy(CQZ_URL(Widened(file).c_str(), true))) {
        std::printf("cannot read %s\n", file);
        return 1;
    }
    if (exportOnly)
        return ExportSheet(input, argv[2]) ? 0 : 1;
    CQZ_CSSStyleSheet* sheet = nullptr;
    const SSheetTimes times = TimeSheet(input, sheet);
    double bytes = input.GetByteLength();
    std::printf("style sheet: %.1f MB, %d rules\n", bytes / (1024.0 * 1024.0), sheet->GetRuleCount());
    std::printf("  Tessel ParseStyleSheet, first     %8.2f MB/s  (%.0f ms)\n",
                MegabytesPerSecond(bytes, times.firstParse), times.firstParse * 1000);
    std::printf("  Tessel ParseStyleSheet, best      %8.2f MB/s  (%.0f ms)\n",
                MegabytesPerSecond(bytes, times.bestParse), times.bestParse * 1000);
    std::printf("  fresh memory of the first parse   %8.1f MB\n", QZ_BenchMB(static_cast<SIZE_T>(times.firstFreshBytes)));
    std::printf("  deleting the sheet, first, best   %8.1f ms  %8.1f ms\n", times.firstDeletion * 1000,
                times.bestDeletion * 1000);
    if (parseOnly) {
        delete sheet;
        return 0;
    }
    TimePathologicalInputs();
    TimeCascade(*sheet);
    auto start = Clock::now();
    delete sheet;
    std::printf("  deleting the cascaded sheet       %8.1f ms\n", SecondsSince(start) * 1000);
    return 0;
}
