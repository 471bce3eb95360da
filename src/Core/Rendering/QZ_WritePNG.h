// QZ_WritePNG: a 32-bit picture written as an 8-bit RGB PNG file through libpng.
#pragma once

#include <cstdint>

// `pixels` holds `height` rows from the top, each `width` values of 0x00RRGGBB (the layout of a
// top-down 32-bit DIB section). False when the file cannot be written or the library fails; a
// partly written file may then be left.
bool QZ_WritePNG(const wchar_t* path, int32_t width, int32_t height, const uint32_t* pixels);
