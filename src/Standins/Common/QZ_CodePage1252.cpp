// Windows code page 1252 in both directions.
#include "QZ_CodePage1252.h"

const uint16_t kQZ_CP1252High[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
const size_t kQZ_CP1252HighCount = sizeof kQZ_CP1252High / sizeof kQZ_CP1252High[0];

uint32_t QZ_CP1252ToUnicode(uint8_t byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kQZ_CP1252High[byte - 0x80];
    return byte;
}

bool QZ_UnicodeToCP1252(uint32_t character, uint8_t& byte)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        byte = static_cast<uint8_t>(character);
        return true;
    }
    for (size_t i = 0; i < kQZ_CP1252HighCount; ++i) {
        if (kQZ_CP1252High[i] == character) {
            byte = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    }
    return false;
}
