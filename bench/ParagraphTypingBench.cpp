// Times typing 10,000 characters into one paragraph that carries many attribute runs, at its end and in its middle.
#include <chrono>
#include <cstdio>

#include "QZ_Attribute.h"
#include "QZ_Content_S_Paragraph.h"

namespace {

long long MicrosecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// A paragraph of the given length with a bold run over every other stretch of ten characters.
CQZ_Content_S_Paragraph* RunsParagraph(int32_t length)
{
    CQZ_Content_S_Paragraph* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    for (int32_t i = 0; i < length; ++i)
        paragraph->AppendCharacter(static_cast<wchar_t>(L'a' + i % 26));
    for (int32_t start = 0; start + 10 <= length; start += 20) {
        CQZ_Attribute* run = QZ_CreateAttribute(start % 40 ? CQZ_Attribute::kTypeBold : CQZ_Attribute::kTypeUnderline);
        run->SetBounds(start, start + 10);
        paragraph->AppendAttribute(run);
    }
    return paragraph;
}

void Type(const char* where, int32_t runsOver, bool atEnd)
{
    CQZ_Content_S_Paragraph* paragraph = RunsParagraph(runsOver);
    const int32_t runs = paragraph->GetAttributeCount();
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < 10000; ++i) {
        const int32_t at = atEnd ? paragraph->GetCharacterCount() : paragraph->GetCharacterCount() / 2;
        paragraph->InsertChar(at, i % 7 ? L'x' : L' ', false);
    }
    const long long elapsed = MicrosecondsSince(start);
    std::printf("type 10000 characters %-10s of a paragraph of %5d characters, %4d runs: %8lld us (%.2f us a character)\n",
                where, runsOver, runs, elapsed, elapsed / 10000.0);
    delete paragraph;
}

} // namespace

int main()
{
    const int32_t lengths[] = {0, 2000, 20000};
    for (int32_t length : lengths) {
        Type("at the end", length, true);
        Type("inside", length, false);
    }
    return 0;
}
