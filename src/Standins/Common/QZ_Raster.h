// A picture in memory as 8-bit RGBA rows, top row first, and a growing byte buffer.
// Both are plain C structures, so that the codecs' setjmp frames hold no C++ objects.
#ifndef QZ_RASTER_H
#define QZ_RASTER_H

#include <cstddef>
#include <cstdint>

// The mgf header keeps each side in 16 bits.
const uint32_t kQZ_MaxPictureSide = 65535;
// Pictures above this many pixels are refused as too large for memory.
const uint64_t kQZ_MaxPicturePixels = 64u * 1024u * 1024u;

struct SQZ_Raster {
    uint32_t width;
    uint32_t height;
    uint8_t* pixels;
};

enum EQZ_DecodeResult {
    kQZ_DecodeDone,
    kQZ_DecodeInvalid,
    kQZ_DecodeOutOfMemory
};

// Invalid for a side of 0 or above the limit, out of memory for too many pixels.
EQZ_DecodeResult QZ_AllocateRaster(SQZ_Raster* raster, uint32_t width, uint32_t height);
void QZ_FreeRaster(SQZ_Raster* raster);
inline uint8_t* QZ_RasterRow(const SQZ_Raster* raster, uint32_t y)
{
    return raster->pixels + static_cast<size_t>(y) * raster->width * 4;
}

struct SQZ_ByteBuffer {
    uint8_t* data;
    size_t size;
    size_t capacity;
};

// False when memory runs out; the buffer then keeps what it had.
bool QZ_AppendBytes(SQZ_ByteBuffer* buffer, const void* bytes, size_t count);
bool QZ_AppendWord(SQZ_ByteBuffer* buffer, uint32_t value);  // 16 bits, low byte first
bool QZ_AppendDWord(SQZ_ByteBuffer* buffer, uint32_t value); // 32 bits, low byte first
void QZ_FreeBytes(SQZ_ByteBuffer* buffer);

// Frees a raster and a byte buffer at the end of the scope that owns them.
class CQZ_PictureMemory
{
public:
    CQZ_PictureMemory() : mRaster(), mBytes() {}
    ~CQZ_PictureMemory()
    {
        QZ_FreeRaster(&mRaster);
        QZ_FreeBytes(&mBytes);
    }
    CQZ_PictureMemory(const CQZ_PictureMemory&) = delete;
    CQZ_PictureMemory& operator=(const CQZ_PictureMemory&) = delete;

    SQZ_Raster* Raster() { return &mRaster; }
    SQZ_ByteBuffer* Bytes() { return &mBytes; }

private:
    SQZ_Raster mRaster;
    SQZ_ByteBuffer mBytes;
};

#endif
