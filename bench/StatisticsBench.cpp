// Times the compute-statistics count of a generated 5 MB document, and writes the document's text for wc.
#include <chrono>
#include <cstdio>
#include <string>

#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ComputeStatistics.h"

namespace {

// A floor, not an exact size: the loop in Generate tests the total before each paragraph, and a
// paragraph holds 40 to 199 characters, so the text can run past this by up to 198.
constexpr int32_t kCharacters = 5 * 1024 * 1024;

// Paragraphs of words of 1 to 12 letters between spaces and now and then a tab, a heading every fifty.
// The text goes to the file one paragraph a line, as UTF-8.
void Generate(CQZ_HTMLDocument& document, std::FILE* text)
{
    CQZ_ParserMessages messages;
    auto* body = static_cast<CQZ_Content_S_Block*>(document.AddChapter(nullptr, messages));
    // The fixed seed makes every run count the same document. The state wraps at 32 bits, and the
    // shift drops its low bits, which repeat soonest in a generator of this kind; next(6) gives 0
    // to 5.
    uint32_t state = 44;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    std::string line;
    for (int32_t total = 0, index = 0; total < kCharacters; ++index) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
        // The remainder is 0 at indexes 0, 50, 100 and so on, so the document opens with a
        // heading.
        paragraph->SetTag(new CQZ_HTMLTag(index % 50 ? L"p" : L"h2"));
        const int32_t length = 40 + static_cast<int32_t>(next(160));
        line.clear();
        for (int32_t i = 0; i < length; ++i) {
            // The test of i keeps a separator from opening a paragraph; two may still stand side
            // by side, or one may end it.
            const bool separator = i > 0 && next(6) == 0;
            const wchar_t c = separator ? (next(10) ? L' ' : L'\t') : static_cast<wchar_t>(L'a' + next(26));
            paragraph->AppendCharacter(c);
            line += static_cast<char>(c);
        }
        body->AppendChild(paragraph);
        // The line end goes only to the file and is left out of the total, so a character count by
        // wc is higher by one for each paragraph.
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), text);
        total += length;
    }
    body->RenumberChildren();
}

} // namespace

// StatisticsBench TEXT-FILE
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: StatisticsBench TEXT-FILE\n");
        return 2;
    }
    std::FILE* text = std::fopen(argv[1], "wb");
    if (!text)
        return 1;
    CQZ_HTMLDocument document;
    Generate(document, text);
    std::fclose(text);

    CQZ_VEditor_S_Document editor(nullptr);
    editor.SetDocument(&document);
    CQZ_DocumentContext context(&editor.GetThread(), nullptr);
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        CQZ_VEvent_S_ComputeStatistics().ProcessEvent(context);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The first round has to replace the initial 0, which no measured time could beat.
        best = round == 0 || seconds < best ? seconds : best;
    }
    editor.SetDocument(nullptr);
    const CQZ_TextStatistics& counts = editor.GetStatistics();
    std::printf("ours: %d characters, %d words, %d paragraphs in %.3f s (best of 3): %.1f M characters/s\n",
                counts.mCharacters, counts.mWords, counts.mParagraphs, best, counts.mCharacters / best / 1e6);
    return 0;
}
