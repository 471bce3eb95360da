// QP_SelectPalette: the 216-colour cube, made once and selected into palette devices.
#include "QP_Palette.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kLevels = 6;
constexpr int32_t kStep = 51;
constexpr int32_t kColorCount = kLevels * kLevels * kLevels;

HPALETTE MakeCubePalette()
{
    PALETTEENTRY entries[kColorCount] = {};
    int32_t i = 0;
    for (int32_t red = 0; red < kLevels; ++red)
        for (int32_t green = 0; green < kLevels; ++green)
            for (int32_t blue = 0; blue < kLevels; ++blue) {
                entries[i].peRed = static_cast<BYTE>(red * kStep);
                entries[i].peGreen = static_cast<BYTE>(green * kStep);
                entries[i].peBlue = static_cast<BYTE>(blue * kStep);
                ++i;
            }
    // LOGPALETTE declares one entry; the others follow it in the same block.
    std::vector<unsigned char> block(offsetof(LOGPALETTE, palPalEntry) + sizeof entries);
    LOGPALETTE header = {};
    header.palVersion = 0x300;
    header.palNumEntries = kColorCount;
    std::memcpy(block.data(), &header, offsetof(LOGPALETTE, palPalEntry));
    std::memcpy(block.data() + offsetof(LOGPALETTE, palPalEntry), entries, sizeof entries);
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data()));
}

} // namespace

void QP_SelectPalette(HDC dc)
{
    static const HPALETTE palette = MakeCubePalette();
    if (!dc || !palette)
        return;
    SelectPalette(dc, palette, TRUE);
    RealizePalette(dc);
}
