// Tests of the set of kept texts: equal texts come back as one block, others as their own, through growth.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QZ_SharedTexts.h"
#include "QZ_String.h"

// Thousands of texts, many alike, offered twice: an equal text gives the block kept first, also after
// the set has grown (past the kept texts' doubling blocks into the equal ones that follow), and the
// block is an exact copy of a token that kept spare room.
TEST(SharedTexts, EqualTextsShareTheBlockKeptFirstThroughGrowth)
{
    constexpr int32_t kDistinct = 4000;
    CQZ_SharedTexts texts;
    std::vector<const wchar_t*> kept;
    for (int32_t round = 0; round < 2; ++round) {
        CQZ_String token;
        for (int32_t i = 0; i < 2 * kDistinct; ++i) {
            SCOPED_TRACE(i);
            token.Truncate(0);
            token.AppendWide(std::to_wstring(i % kDistinct).c_str());
            const CQZ_String shared = texts.Share(token);
            ASSERT_EQ(token, shared);
            if (round == 0 && i < kDistinct) {
                EXPECT_NE(token.GetText(), shared.GetText());
                kept.push_back(shared.GetText());
            } else {
                EXPECT_EQ(kept[i % kDistinct], shared.GetText());
            }
        }
    }
    EXPECT_EQ(kDistinct, texts.GetCount());
}

// A text handed out stays whole while later texts grow the set, as the texts of one call do when its
// arguments are shared one after another.
TEST(SharedTexts, ATextHandedOutOutlivesTheGrowthThatFollows)
{
    CQZ_SharedTexts texts;
    const CQZ_String& first = texts.Share(CQZ_String(L"first"));
    for (int32_t i = 0; i < 1000; ++i)
        texts.Share(CQZ_String(std::to_wstring(i).c_str()));
    EXPECT_EQ(CQZ_String(L"first"), first);
    EXPECT_EQ(first.GetText(), texts.Share(CQZ_String(L"first")).GetText());
}

// The empty text is never kept; a holder that changes its copy leaves the kept text as it was.
TEST(SharedTexts, AHolderChangesOnlyItsOwnCopy)
{
    CQZ_SharedTexts texts;
    EXPECT_TRUE(texts.Share(CQZ_String()).IsEmpty());
    EXPECT_TRUE(texts.Share(L"").IsEmpty());
    EXPECT_TRUE(texts.Share(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_EQ(0, texts.GetCount());
    CQZ_String copy = texts.Share(CQZ_String(L"auto"));
    EXPECT_EQ(copy.GetText(), texts.Share(L"auto").GetText()) << "a constant finds the text kept from a string";
    copy.AppendWide(L"-fill");
    EXPECT_EQ(CQZ_String(L"auto"), texts.Share(CQZ_String(L"auto")));
    EXPECT_EQ(CQZ_String(L"auto-fill"), copy);
    EXPECT_EQ(1, texts.GetCount());
}

// A token read where it lies in 8-bit input finds the text kept from its UTF-16 form and the other way
// round, at every length about the eight-unit steps of the hash and the four-unit steps of the compare,
// with units up to 255; a text that differs in its last unit, or has a unit above 255 whose low byte
// matches, is kept apart.
TEST(SharedTexts, EightBitAndUTF16FormsOfATextShareOneBlock)
{
    const std::wstring pattern = L"a-\u00E9Z0\u00FF9q.x";
    for (int32_t length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        std::wstring wide;
        std::string bytes;
        for (int32_t i = 0; i < length; ++i) {
            wide += pattern[i % pattern.size()];
            bytes += static_cast<char>(pattern[i % pattern.size()]);
        }
        const auto* units = reinterpret_cast<const uint8_t*>(bytes.data());
        for (bool eightBitFirst : {false, true}) {
            SCOPED_TRACE(eightBitFirst);
            CQZ_SharedTexts texts;
            const CQZ_String& first = eightBitFirst ? texts.ShareEightBit(units, length) : texts.Share(wide.c_str());
            const CQZ_String& second = eightBitFirst ? texts.Share(wide.c_str()) : texts.ShareEightBit(units, length);
            EXPECT_EQ(CQZ_String(wide.c_str()), first);
            EXPECT_EQ(first.GetText(), second.GetText());

            std::string last = bytes;
            last.back() = 'w';
            std::wstring above = wide;
            above.back() = static_cast<wchar_t>(0x100 | static_cast<uint8_t>(bytes.back()));
            const CQZ_String& otherLast = texts.ShareEightBit(reinterpret_cast<const uint8_t*>(last.data()), length);
            const CQZ_String& otherAbove = texts.Share(above.c_str());
            EXPECT_EQ(CQZ_String(above.c_str()), otherAbove);
            EXPECT_NE(first.GetText(), otherLast.GetText());
            EXPECT_NE(first.GetText(), otherAbove.GetText());
            EXPECT_EQ(otherAbove.GetText(), texts.Share(above.c_str()).GetText());
            EXPECT_EQ(3, texts.GetCount());
        }
    }
}

// Short and medium texts of 8-bit units that pack alike but for their length (trailing NULs), or
// differ in one unit at any place, go through the few places of the texts shared last: each finds its
// own kept text, in the same block each time it comes back, right after any other of them.
TEST(SharedTexts, ShortEightBitTextsFindTheirOwnKeptText)
{
    std::vector<std::string> spellings;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        for (size_t length = 1; length <= 9; ++length) {
            spellings.push_back(std::string(1, letter) + std::string(length - 1, '\0'));
            if (length > 1)
                spellings.push_back(std::string(length, letter));
            if (length > 4)
                spellings.push_back(std::string(4, letter) + std::string(length - 4, '\0'));
        }
    for (size_t length = 9; length <= 25; ++length) {
        spellings.push_back(std::string(length, 'm'));
        for (size_t at = 0; at < length; ++at)
            spellings.push_back(std::string(length, 'm').replace(at, 1, 1, 'n'));
    }
    spellings.push_back(std::string(1, '\0'));
    spellings.push_back(std::string(3, '\0'));
    spellings.push_back("\xE9t\xE9");
    CQZ_SharedTexts texts;
    auto share = [&texts](const std::string& spelling) -> const CQZ_String& {
        return texts.ShareEightBit(reinterpret_cast<const uint8_t*>(spelling.data()), static_cast<int32_t>(spelling.size()));
    };
    std::vector<const CQZ_String*> kept;
    for (const std::string& spelling : spellings) {
        kept.push_back(&share(spelling));
        ASSERT_EQ(static_cast<int32_t>(spelling.size()), kept.back()->GetLength());
        for (size_t u = 0; u < spelling.size(); ++u)
            ASSERT_EQ(static_cast<wchar_t>(static_cast<uint8_t>(spelling[u])), kept.back()->GetText()[u]);
    }
    auto shareWide = [&texts](const std::string& spelling, wchar_t high) -> const CQZ_String& {
        std::wstring wide;
        for (char unit : spelling)
            wide += static_cast<wchar_t>(high | static_cast<uint8_t>(unit));
        return texts.Share(CQZ_String(wide.data(), static_cast<int32_t>(wide.size())));
    };
    const int32_t count = texts.GetCount();
    for (size_t first = 0; first < spellings.size(); ++first) {
        for (size_t second = first + 1; second < spellings.size(); ++second) {
            share(spellings[first]);
            ASSERT_EQ(kept[second], &shareWide(spellings[second], 0)) << first << " then " << second;
            ASSERT_EQ(kept[first], &share(spellings[first])) << second << " then " << first;
        }
    }
    EXPECT_EQ(count, texts.GetCount());
    // The same units above 255 are texts of their own, whatever was shared before them.
    for (size_t i = 0; i < spellings.size(); ++i) {
        share(spellings[i]);
        ASSERT_NE(kept[i], &shareWide(spellings[i], 0x100)) << i;
    }
    EXPECT_EQ(2 * count, texts.GetCount());
}

// A value up to kLongestKept units is kept as any text; a longer one only among the recent values: its
// repeats share its block, in 8-bit and UTF-16 form alike, while other texts are shared in between, and
// after thousands of other long values it comes back equal, though perhaps in a block of its own.
TEST(SharedTexts, LongValuesAreSharedWhileRecent)
{
    for (const int32_t length : {CQZ_SharedTexts::kLongestKept, CQZ_SharedTexts::kLongestKept + 1, 200}) {
        SCOPED_TRACE(length);
        CQZ_SharedTexts texts;
        std::string bytes;
        for (int32_t i = 0; i < length; ++i)
            bytes += static_cast<char>('a' + i % 26);
        const std::wstring wide(bytes.begin(), bytes.end());
        const auto* units = reinterpret_cast<const uint8_t*>(bytes.data());

        const CQZ_String& value = texts.ShareValueEightBit(units, length);
        texts.Share(CQZ_String(L"href"));
        texts.ShareEightBit(units, 3);
        EXPECT_EQ(CQZ_String(wide.c_str()), value) << "other texts leave the value in place";
        const CQZ_String held = value;
        EXPECT_EQ(held.GetText(), texts.ShareValue(CQZ_String(wide.c_str())).GetText());
        EXPECT_EQ(held.GetText(), texts.ShareValueEightBit(units, length).GetText());
        const bool isLong = length > CQZ_SharedTexts::kLongestKept;
        EXPECT_EQ(isLong ? 2 : 3, texts.GetCount());

        // Values pushed out of the recent ones live on in their holders, whenever the set lets them go.
        std::vector<std::pair<CQZ_String, std::wstring>> holders;
        for (int32_t i = 0; i < 5000; ++i) {
            const std::wstring other = std::to_wstring(i) + wide;
            const CQZ_String& shared = texts.ShareValue(CQZ_String(other.c_str()));
            if (i % 7 == 0)
                holders.emplace_back(shared, other);
        }
        EXPECT_EQ(CQZ_String(wide.c_str()), texts.ShareValueEightBit(units, length));
        EXPECT_EQ(isLong ? 2 : 3, texts.GetCount()) << "long values are not kept for the set's life";
        for (const auto& holder : holders)
            ASSERT_EQ(holder.second, holder.first.GetText());
    }
}
