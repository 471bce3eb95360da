// CQZ_VImageCodecGIF: reads GIF87a and GIF89a pictures and animations, and writes a picture as GIF87a.
#pragma once

#include "QZ_Object.h"

class CQZ_Stream;
class CQZ_VImage;

// Diagnostics go to the debug output. A read fails for a bad header, a short extension or image
// descriptor, an image beyond the logical screen or without a colour table, a picture too large
// to hold and a file without an image; bad LZW data, an unknown block and an early end are
// reported and the read goes on. Frames beyond 4096, or beyond four of the largest pictures'
// pixels together, are left unread.
class CQZ_VImageCodecGIF : public CQZ_Exportable
{
public:
    bool Read(CQZ_VImage& image, CQZ_Stream& stream);
    // The picture alone, in the 216 colours of the colour cube unless it has 8 bits a pixel;
    // false for an empty picture.
    bool Write(const CQZ_VImage& image, CQZ_Stream& stream);
};
