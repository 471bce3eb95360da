// Times find patterns stepped once over a megabyte of text, the repeated-empty-match patterns among them.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QZ_Regexp.h"

namespace {

struct Pattern
{
    // Chooses the compiler in main: CompileUNIX when true, CompileWildcard when false.
    bool unix;
    const wchar_t* text;
    const wchar_t* sample; // repeated to a megabyte
};

std::vector<CQZ_Regexp_S_Token> MakeTokens(const std::wstring& sample, size_t length)
{
    // Token i takes character i modulo the sample's length, so with the six characters of the xxa
    // sample token 6 is x again. The sample must not be empty, or the modulo would divide by zero.
    std::vector<CQZ_Regexp_S_Token> tokens;
    tokens.reserve(length);
    for (size_t i = 0; i < length; ++i)
        tokens.push_back({kQZ_RegexpCharToken, sample[i % sample.size()], CQZ_String()});
    return tokens;
}

} // namespace

int main()
{
    const Pattern patterns[] = {
        {true, L"\\(a*\\)*", L"a"},
        {true, L"\\(x?\\)+", L"x"},
        {true, L"\\(a\\|a\\|aa\\)*c", L"a"},
        {true, L"a*a*a*a*a*a*a*a*a*z", L"a"},
        {true, L"\\(\\<\\)*.*", L"xxa b\u20AC"},
        {false, L"(*)@", L"xxa b\u20AC"},
        {false, L"*(*)@*z", L"xxa b\u20AC"},
        {true, L"literal", L"literally "},
    };
    const size_t length = size_t(1) << 20;
    std::printf("%zu tokens, one pass from the start\n", length);
    for (const Pattern& pattern : patterns) {
        CQZ_Regexp regexp;
        bool compiled = pattern.unix ? regexp.CompileUNIX(pattern.text) : regexp.CompileWildcard(pattern.text);
        // A pattern that fails to compile is reported and skipped; the others still run.
        if (!compiled) {
            std::printf("%-24ls does not compile\n", pattern.text);
            continue;
        }
        // All 1,048,576 tokens are built before the clock starts, so the time is that of the reset
        // and the stepping alone.
        const std::vector<CQZ_Regexp_S_Token> tokens = MakeTokens(pattern.sample, length);
        auto start = std::chrono::steady_clock::now();
        regexp.Reset(true);
        size_t matches = 0;
        // The same token is offered again until Step returns false, and each true counts as one
        // match, so a single token can add several.
        for (const CQZ_Regexp_S_Token& token : tokens)
            while (regexp.Step(token))
                ++matches;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("%-24ls %3d nodes %8zu matches %6lld ms\n", pattern.text, regexp.GetNodeCount(), matches,
                    static_cast<long long>(ms.count()));
    }
    return 0;
}
