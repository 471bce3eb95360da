// Tests of the advance maps: a span a map gives comes back bit for bit, whatever the maps learned before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QZ_VAdvanceMaps.h"

namespace {

// Characters and their advances, as a frame holds them. Letters and blanks are written as
// characters of 192 and more, which no other test's text holds, so that what the maps learned from
// other tests in this process leaves these alone.
struct SText
{
    std::vector<uint16_t> mCodes;
    std::vector<float> mAdvances;

    // Each letter's advance is `scale` times a width of its own; blanks take `blank`.
    SText(const std::wstring& text, float scale, float blank)
    {
        for (wchar_t c : text) {
            const bool letter = c >= L'a' && c <= L'z';
            mCodes.push_back(static_cast<uint16_t>(letter ? 0xC0 + (c - L'a') : c == L' ' ? 0xF7 : c));
            mAdvances.push_back(c == L' ' ? blank : scale * static_cast<float>(c % 7 + 3) / 3.0f);
        }
    }
};

// Packs the advances as spans the way a frame does (a character no map takes stays a value) and
// gives them back: the values must equal bit for bit. Answers the number of spans and values.
int32_t PackAndGiveBack(const SText& text)
{
    const int32_t count = static_cast<int32_t>(text.mCodes.size());
    std::vector<float> given(text.mAdvances);
    int32_t pieces = 0;
    int32_t last = -1;
    for (int32_t i = 0; i < count;) {
        const CQZ_VAdvanceMaps::SSpan span =
            CQZ_VAdvanceMaps::Take(text.mCodes.data() + i, text.mAdvances.data() + i, count - i, last);
        ++pieces;
        if (span.mLength == 0) {
            ++i;
            continue;
        }
        EXPECT_GE(span.mMap, 0);
        std::fill(given.begin() + i, given.begin() + i + span.mLength, -1.0f);
        CQZ_VAdvanceMaps::Give(span.mMap, text.mCodes.data() + i, span.mLength, given.data() + i);
        last = span.mMap;
        i += span.mLength;
    }
    EXPECT_EQ(0, std::memcmp(text.mAdvances.data(), given.data(), given.size() * sizeof(float)));
    return pieces;
}

} // namespace

// Two fonts whose advances differ for every letter, the same words justified (each line's blanks
// wider than the font's), letter-spaced, in one text of mixed fonts, with characters no map takes
// (a wide character and a zero), and the same letter twice with two values in one text no map
// knows: each packs and comes back bit for bit, while the maps learn from all of them in turn.
TEST(AdvanceMaps, ASpanComesBackBitForBitWhateverTheMapsLearnedBefore)
{
    const std::wstring words = L"the quick brown fox jumps over the lazy dog and packs its advances";
    const SText regular(words, 1.001f, 2.5f);
    const SText bold(words, 1.127f, 2.5f);
    SText justified(words, 1.001f, 3.9f);
    SText spaced(words, 1.001f, 2.5f);
    for (float& advance : spaced.mAdvances)
        advance += 0.75f;
    SText mixed(regular);
    for (size_t i = 20; i < 30; ++i)
        mixed.mAdvances[i] = bold.mAdvances[i];
    SText odd(L"zz\x4E2D\x6587 x zz zebra", 1.001f, 2.5f);
    odd.mCodes[5] = 0;
    SText twice(L"qqqqqqqqqqqq", 0.913f, 2.5f);
    twice.mAdvances[7] = 0.5f;
    struct Case
    {
        const char* mName;
        const SText* mText;
    } cases[] = {{"regular", &regular}, {"bold", &bold},     {"justified", &justified}, {"spaced", &spaced},
                 {"mixed", &mixed},     {"odd", &odd},       {"twice", &twice},         {"regular again", &regular},
                 {"bold again", &bold}, {"mixed again", &mixed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        PackAndGiveBack(*c.mText);
    }
    // Once learned, a font's text is one span, and the text mixing two fonts a few, not a value a
    // character.
    EXPECT_EQ(1, PackAndGiveBack(regular));
    EXPECT_EQ(1, PackAndGiveBack(bold));
    EXPECT_LT(PackAndGiveBack(mixed), 6);
}

// A map gives 0 for a character it has no advance for, or one it never takes: the paragraph's text
// changed since packing, and the lines are made again from the change.
TEST(AdvanceMaps, ACharacterTheMapLacksIsGivenZero)
{
    std::wstring letters;
    for (wchar_t c = 0xE0; c < 0xF0; ++c)
        letters += c;
    const SText text(letters, 1.013f, 2.5f);
    const CQZ_VAdvanceMaps::SSpan span = CQZ_VAdvanceMaps::Take(text.mCodes.data(), text.mAdvances.data(), 16, -1);
    ASSERT_EQ(16, span.mLength);
    const uint16_t changed[] = {text.mCodes[0], 0x4E2D, 0};
    float given[3] = {-1.0f, -1.0f, -1.0f};
    CQZ_VAdvanceMaps::Give(span.mMap, changed, 3, given);
    EXPECT_EQ(text.mAdvances[0], given[0]);
    EXPECT_EQ(0.0f, given[1]);
    EXPECT_EQ(0.0f, given[2]);
}
