// CQZ_BenchRandom, QZ_BenchSeededPage and QZ_BenchMillisecondsSince: the benches' seeded numbers, pages and clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// A linear congruential sequence: the same seed makes the same input on every machine. Benches keep
// the bits they always read (`shift`), so that their inputs stay as they were.
class CQZ_BenchRandom
{
public:
    CQZ_BenchRandom(uint32_t seed, int shift) : mSeed(seed), mShift(shift) {}
    void Reset(uint32_t seed) { mSeed = seed; }
    // A number below `bound`.
    uint32_t Next(uint32_t bound)
    {
        mSeed = mSeed * 1103515245u + 12345u;
        return (mSeed >> mShift) % bound;
    }

private:
    uint32_t mSeed;
    int mShift;
};

inline double QZ_BenchMillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A page of `paragraphs` paragraphs of 20 to 120 seeded words in 12-point Times, the sequence started at `seed`;
// `lead` goes before the first paragraph, and with `pictures` every sixth paragraph holds a 120 x 90 picture.
inline std::wstring QZ_BenchSeededPage(CQZ_BenchRandom& random, uint32_t seed, int32_t paragraphs,
                                       const wchar_t* lead = L"", bool pictures = false)
{
    random.Reset(seed);
    std::wstring html = L"<html><body style=\"font-family: 'Times New Roman'; font-size: 12pt\">\n";
    html += lead;
    for (int32_t i = 0; i < paragraphs; ++i) {
        html += L"<p>";
        const int32_t words = 20 + static_cast<int32_t>(random.Next(101));
        for (int32_t w = 0; w < words; ++w) {
            if (w > 0)
                html += L' ';
            const uint32_t letters = 1 + random.Next(9);
            for (uint32_t l = 0; l < letters; ++l)
                html += static_cast<wchar_t>(L'a' + random.Next(26));
            if (pictures && i % 6 == 0 && w == words / 2)
                html += L" <img src=\"picture.png\" width=\"120\" height=\"90\">";
        }
        html += L"</p>\n";
    }
    return html + L"</body></html>\n";
}
