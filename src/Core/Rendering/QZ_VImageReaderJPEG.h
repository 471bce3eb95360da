// CQZ_VImageReaderJPEG: the JPEG reader over libjpeg, fed from a character stream used as bytes.
//
// Image readers live in src/Core/Rendering. The libjpeg error handler jumps back to a frame that holds no C++
// objects with destructors.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_Stream;

class CQZ_VImageReaderJPEG : public CQZ_Exportable
{
public:
    // True when a JPEG header can be read from the stream's position, which it moves.
    bool ReadHeader(CQZ_Stream& stream);
    // Up to count bytes of the source stream; the number read.
    int32_t ReadBytes(void* buffer, int32_t count);

private:
    CQZ_Stream* mStream = nullptr;
};
