// CQZ_VImageReaderJPEG: the JPEG reader over libjpeg, fed from a character stream used as bytes.
//
// Image readers live in src/Core/Rendering. The libjpeg error handler jumps back to a frame that holds no C++
// objects with destructors.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_DocumentContext;
class CQZ_Stream;
class CQZ_VImage;

// Also the byte source of the PNG reader (QZ_ReadPNG).
class CQZ_VImageReaderJPEG : public CQZ_Exportable
{
public:
    // Decodes the stream into the image's picture: grey pictures as 8 bits with the 256 greys,
    // colour (RGB, CMYK and YCCK) as 24 bits. False after a library error, for a picture too large
    // to hold, for another number of components, for a progressive picture of more scans than
    // encoders write, or when the work of the document context given is cancelled; the picture
    // may then be partly filled.
    bool Read(CQZ_VImage& image, CQZ_Stream& stream);
    void SetDocumentContext(CQZ_DocumentContext* context) { moContext = context; }
    // True when a JPEG header can be read from the stream's position, which it moves.
    bool ReadHeader(CQZ_Stream& stream);
    // Up to count bytes of the source stream; the number read.
    int32_t ReadBytes(void* buffer, int32_t count);
    void SetStream(CQZ_Stream* stream) { mStream = stream; }

private:
    CQZ_Stream* mStream = nullptr;
    CQZ_DocumentContext* moContext = nullptr;
};
