// Times the document search: every match of a few patterns found by repeated searches from the selection, both ways; and replace-all with its undo and redo.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_Operation_S_ReplaceAll.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VThread.h"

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

// Keeps the children that fit the budget of characters; the first that does not fit is cut the same way
// inside, and the children after it go. Node's page wraps its sections in a few large elements.
void CutAfter(CQZ_Content_S_Block& block, int64_t& budget)
{
    int32_t keep = 0;
    for (; keep < block.GetChildCount() && budget > 0; ++keep) {
        CQZ_Content& child = *block.GetChildAt(keep);
        const int64_t count = CountCharacters(child);
        if (count > budget && !child.IsParagraph() && child.GetChildCount() > 0) {
            CutAfter(static_cast<CQZ_Content_S_Block&>(child), budget);
            budget = 0;
        } else {
            budget -= count;
        }
    }
    while (block.GetChildCount() > keep)
        delete block.DetachChild(block.GetChildCount() - 1);
}

// Keeps about the share of the page's characters, cut at an element's edge.
void CutAtTopLevel(CQZ_HTMLDocument& document, double share)
{
    if (document.GetContentCount() == 0)
        return;
    auto* body = static_cast<CQZ_Content_S_Block*>(document.GetContentAt(0));
    int64_t budget = static_cast<int64_t>(static_cast<double>(CountCharacters(*body)) * share);
    CutAfter(*body, budget);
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

// One replace-all of the literal, issued as the Replace All command issues it in an editor without panes whose
// thread runs it at once, then Undo and Redo; the document keeps the replacements.
void TimeReplaceAll(CQZ_HTMLDocument& document, const wchar_t* literal, const wchar_t* replacement)
{
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    editor.SetDocument(&document);
    editor.GetThread().RunHere();
    auto* operation = new CQZ_Operation_S_ReplaceAll;
    operation->GetFindState().SetFindString(literal);
    operation->GetFindState().SetReplaceString(replacement);
    operation->SetFlag(CQZ_Operation::kUndoable, true);
    operation->PostCreate();
    const int32_t before = editor.GetUndoChain()->GetUndoCount();
    auto start = Clock::now();
    editor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(operation), true);
    const double perform = SecondsSince(start);
    const int32_t growth = editor.GetUndoChain()->GetUndoCount() - before;
    int32_t count = 0;
    if (CQZ_Operation* top = editor.GetUndoChain()->GetUndoTop())
        count = static_cast<CQZ_Operation_S_ReplaceAll*>(top)->GetFindState().GetReplacementCount();
    start = Clock::now();
    editor.Undo();
    const double undo = SecondsSince(start);
    start = Clock::now();
    editor.Redo();
    const double redo = SecondsSince(start);
    std::printf("  replace-all %-16ls %7d replacements: perform %8.3f s (%6.1f us each), undo %8.3f s, redo %8.3f s, "
                "undo chain +%d\n",
                literal, count, perform, count ? perform / count * 1e6 : 0.0, undo, redo, growth);
    editor.GetUndoChain()->Clear();
    editor.SetDocument(nullptr);
}

// A third argument runs only the patterns whose name holds it, and no replace-all: for profiling one pattern.
const char* gOnlyPattern = nullptr;

void Run(const char* name, CQZ_HTMLDocument* document, const std::string& textPath, const wchar_t* literal)
{
    const int64_t characters = CountCharacters(*document);
    std::printf("%s: %lld characters\n", name, static_cast<long long>(characters));
    if (std::FILE* file = std::fopen(textPath.c_str(), "wb")) {
        for (int32_t i = 0; i < document->GetContentCount(); ++i)
            WriteText(*document->GetContentAt(i), file);
        std::fclose(file);
    }
    for (const SPattern& pattern : kPatterns) {
        if (gOnlyPattern && !std::strstr(pattern.mName, gOnlyPattern))
            continue;
        TimeAllMatches(*document, pattern, false, characters);
        TimeAllMatches(*document, pattern, true, characters);
    }
    if (!gOnlyPattern)
        TimeReplaceAll(*document, literal, L"[replaced]");
    std::fflush(stdout);
    delete document;
}

} // namespace

// FindBench PAGE TEXT-FOLDER [PATTERN]: writes each document's text (a paragraph a line) as find-<n>.txt in the folder.
int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: FindBench PAGE TEXT-FOLDER [PATTERN]\n");
        return 2;
    }
    if (argc == 4)
        gOnlyPattern = argv[3];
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
        Run(name, document, folder + "\\find-" + std::to_string(index++) + ".txt", L"the");
    }
    for (int64_t megabytes : {1, 2, 4}) {
        char name[64];
        std::snprintf(name, sizeof(name), "one paragraph of %lld MB", static_cast<long long>(megabytes));
        Run(name, GenerateParagraph(megabytes * 1024 * 1024), folder + "\\find-" + std::to_string(index++) + ".txt",
            L"ab");
    }
    return 0;
}
