// Times the document search: every match of a few patterns found by repeated searches from the selection, both ways.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"

namespace {

using Clock = std::chrono::steady_clock;

// A search that passes this many seconds stops and says so.
constexpr double kPatternTimeLimit = 10.0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool ReadFile(const char* path, std::string& bytes)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char piece[65536];
    for (size_t count; (count = std::fread(piece, 1, sizeof(piece), file)) > 0;)
        bytes.append(piece, count);
    std::fclose(file);
    return true;
}

CQZ_HTMLDocument* Parse(const std::string& bytes)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    auto* document = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    parser.Parse(stream, *document);
    return document;
}

// Characters of the content below an object.
int64_t CountCharacters(CQZ_Content& content)
{
    if (content.IsParagraph())
        return static_cast<CQZ_Content_S_Paragraph&>(content).GetCharacterCount();
    int64_t total = 0;
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        total += CountCharacters(*content.GetChildAt(i));
    return total;
}

int64_t CountCharacters(const CQZ_HTMLDocument& document)
{
    int64_t total = 0;
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        total += CountCharacters(*document.GetContentAt(i));
    return total;
}

// Keeps the body's children up to the first one past the share of the characters.
void CutAtTopLevel(CQZ_HTMLDocument& document, double share)
{
    if (document.GetContentCount() == 0)
        return;
    auto* body = static_cast<CQZ_Content_S_Block*>(document.GetContentAt(0));
    const int64_t wanted = static_cast<int64_t>(static_cast<double>(CountCharacters(*body)) * share);
    int64_t seen = 0;
    int32_t keep = 0;
    while (keep < body->GetChildCount() && seen < wanted)
        seen += CountCharacters(*body->GetChildAt(keep++));
    while (body->GetChildCount() > keep)
        delete body->DetachChild(body->GetChildCount() - 1);
}

// One paragraph of words of 2 to 9 letters between blanks.
CQZ_HTMLDocument* GenerateParagraph(int64_t characters)
{
    auto* document = new CQZ_HTMLDocument;
    CQZ_ParserMessages messages;
    auto* body = static_cast<CQZ_Content_S_Block*>(document->AddChapter(nullptr, messages));
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    paragraph->SetTag(new CQZ_HTMLTag(L"p"));
    uint32_t state = 72;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int64_t i = 0; i < characters; ++i)
        paragraph->AppendCharacter(next(7) == 0 ? L' ' : static_cast<wchar_t>(L'a' + next(26)));
    body->AppendChild(paragraph);
    body->RenumberChildren();
    return document;
}

void WriteText(CQZ_Content& content, std::FILE* file)
{
    if (content.IsParagraph()) {
        const auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(content);
        std::string line;
        for (int32_t i = 0; i < paragraph.GetCharacterCount(); ++i) {
            const uint16_t c = paragraph.GetText()[i];
            if (c < 0x80) {
                line += static_cast<char>(c);
            } else if (c < 0x800) {
                line += static_cast<char>(0xC0 | (c >> 6));
                line += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                line += static_cast<char>(0xE0 | (c >> 12));
                line += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                line += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        return;
    }
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        WriteText(*content.GetChildAt(i), file);
}

struct SPattern
{
    const char* mName;
    const wchar_t* mText;
    bool mRegExp;
    bool mUnix;
    bool mMatchCase;
};

// Every match, each search starting one character past the last match's start (Find Again's skip).
void TimeAllMatches(CQZ_HTMLDocument& document, const SPattern& pattern, bool backward, int64_t characters)
{
    CQZ_FindReplace state;
    state.SetFindString(pattern.mText);
    state.SetOption(CQZ_FindReplace::kUseRegExp, pattern.mRegExp);
    state.SetOption(CQZ_FindReplace::kUnixSyntax, pattern.mUnix);
    state.SetOption(CQZ_FindReplace::kMatchCase, pattern.mMatchCase);
    state.SetBackward(backward);
    CQZ_ContentRange selection;
    int64_t matches = 0;
    bool stopped = false;
    const auto start = Clock::now();
    while (document.FindFromSelection(state, selection, true)) {
        ++matches;
        selection = state.GetFoundRange();
        if (SecondsSince(start) > kPatternTimeLimit) {
            stopped = true;
            break;
        }
    }
    const double seconds = SecondsSince(start);
    std::printf("  %-28s %-8s %9.3f s %9lld matches %8.1f M characters/s%s\n", pattern.mName,
                backward ? "backward" : "forward", seconds, static_cast<long long>(matches),
                static_cast<double>(characters) / seconds / 1e6, stopped ? " (stopped at the time limit)" : "");
}

const SPattern kPatterns[] = {
    {"word \"function\"", L"function", false, false, true},
    {"\"FUNCTION\", case off", L"FUNCTION", false, false, false},
    {"wildcard \"fun*ion\"", L"fun*ion", true, false, true},
    {"UNIX \"[a-z]+Sync\"", L"[a-z]+Sync", true, true, true},
    {"absent \"zqxjkv\"", L"zqxjkv", false, false, true},
    {"UNIX \"a.*z\"", L"a.*z", true, true, true},
};

void Run(const char* name, CQZ_HTMLDocument* document, const std::string& textPath)
{
    const int64_t characters = CountCharacters(*document);
    std::printf("%s: %lld characters\n", name, static_cast<long long>(characters));
    if (std::FILE* file = std::fopen(textPath.c_str(), "wb")) {
        for (int32_t i = 0; i < document->GetContentCount(); ++i)
            WriteText(*document->GetContentAt(i), file);
        std::fclose(file);
    }
    for (const SPattern& pattern : kPatterns) {
        TimeAllMatches(*document, pattern, false, characters);
        TimeAllMatches(*document, pattern, true, characters);
    }
    std::fflush(stdout);
    delete document;
}

} // namespace

// FindBench PAGE TEXT-FOLDER: writes each document's text (a paragraph a line) as find-<n>.txt in the folder.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: FindBench PAGE TEXT-FOLDER\n");
        return 2;
    }
    std::string bytes;
    if (!ReadFile(argv[1], bytes)) {
        std::fprintf(stderr, "FindBench: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string folder = argv[2];
    const double shares[] = {0.25, 0.5, 1.0};
    int32_t index = 0;
    for (double share : shares) {
        CQZ_HTMLDocument* document = Parse(bytes);
        CutAtTopLevel(*document, share);
        char name[64];
        std::snprintf(name, sizeof(name), "page, %.0f%%", share * 100);
        Run(name, document, folder + "\\find-" + std::to_string(index++) + ".txt");
    }
    for (int64_t megabytes : {1, 2, 4}) {
        char name[64];
        std::snprintf(name, sizeof(name), "one paragraph of %lld MB", static_cast<long long>(megabytes));
        Run(name, GenerateParagraph(megabytes * 1024 * 1024), folder + "\\find-" + std::to_string(index++) + ".txt");
    }
    return 0;
}
