// CQZ_VImageReaderBMP: reads Windows and OS/2 bitmap files into an image's picture.
#pragma once

#include "QZ_Object.h"

class CQZ_Stream;
class CQZ_VImage;

// Every size, offset and count is checked against the file before anything is allocated. The
// picture gets a 40-byte header and plain bottom-up rows whatever the file held: OS/2 headers and
// palettes are widened, run-length data is decoded and top-down rows are turned over.
class CQZ_VImageReaderBMP : public CQZ_Exportable
{
public:
    // False for a file that is cut short, or whose header, depth, compression or colour count is
    // not one of a bitmap's.
    bool Read(CQZ_VImage& image, CQZ_Stream& stream);
};
