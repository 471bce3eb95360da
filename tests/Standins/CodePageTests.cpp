// Code page 1252 as the text filters use it.
#include <gtest/gtest.h>

#include "QZ_CodePage1252.h"

namespace {

// Checks the conversion between code page 1252 bytes and Unicode in both directions. Only bytes
// 0x80 to 0x9F, 32 in all, need a table; each of the 256 bytes must survive the round trip.
TEST(CodePage1252Test, TableCoversTheThirtyTwoBytesThatDifferFromLatin1)
{
    EXPECT_EQ(kQZ_CP1252HighCount, 32u);
}

TEST(CodePage1252Test, EveryByteComesBackFromItsCharacter)
{
    // An int, because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        uint8_t byte = 0;
        ASSERT_TRUE(QZ_UnicodeToCP1252(QZ_CP1252ToUnicode(static_cast<uint8_t>(value)), byte));
        EXPECT_EQ(byte, value);
    }
}

TEST(CodePage1252Test, CharactersOutsideTheCodePageHaveNoByte)
{
    const struct {
        uint32_t character;
        bool inCodePage;
        uint8_t byte;
    } cases[] = {
        {0x20AC, true, 0x80}, {0x2014, true, 0x97}, {0x00E9, true, 0xE9}, {0x03BB, false, 0},
        {0x0100, false, 0},   {0x1F600, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        uint8_t byte = 0;
        EXPECT_EQ(QZ_UnicodeToCP1252(c.character, byte), c.inCodePage);
        if (c.inCodePage) {
            EXPECT_EQ(byte, c.byte);
        }
    }
}

} // namespace
