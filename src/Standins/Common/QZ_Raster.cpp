// A picture in memory as 8-bit RGBA rows and a growing byte buffer.
#include "QZ_Raster.h"

#include <cstdlib>
#include <cstring>

// Manages the memory of two plain C structures with calloc, realloc and free. Allocating a raster
// first frees the one it held, so the structure must be zeroed or hold an earlier allocation. A
// failed allocation leaves it empty, with a null pointer and sides of 0. The byte buffer grows on
// demand, and the word writers build on the byte writer.
EQZ_DecodeResult QZ_AllocateRaster(SQZ_Raster* raster, uint32_t width, uint32_t height)
{
    QZ_FreeRaster(raster);
    if (width == 0 || height == 0 || width > kQZ_MaxPictureSide || height > kQZ_MaxPictureSide)
        return kQZ_DecodeInvalid;
    uint64_t pixels = static_cast<uint64_t>(width) * height;
    // A picture of 8192 by 8192 has exactly 67108864 pixels and still passes; its four bytes per
    // pixel take 256 MB.
    if (pixels > kQZ_MaxPicturePixels)
        return kQZ_DecodeOutOfMemory;
    // Zeroed memory makes each pixel transparent black until it is written.
    raster->pixels = static_cast<uint8_t*>(calloc(static_cast<size_t>(pixels), 4));
    if (!raster->pixels)
        return kQZ_DecodeOutOfMemory;
    raster->width = width;
    raster->height = height;
    return kQZ_DecodeDone;
}

void QZ_FreeRaster(SQZ_Raster* raster)
{
    free(raster->pixels);
    raster->pixels = nullptr;
    raster->width = raster->height = 0;
}

bool QZ_AppendBytes(SQZ_ByteBuffer* buffer, const void* bytes, size_t count)
{
    // Comparing with the free space avoids size + count, which could wrap.
    if (count > buffer->capacity - buffer->size) {
        size_t capacity = buffer->capacity ? buffer->capacity : 4096;
        // Doubles until the new bytes fit: with 4000 of 4096 bytes used and 5000 to add, capacity
        // goes to 8192 and then 16384.
        while (capacity - buffer->size < count) {
            if (capacity > SIZE_MAX / 2)
                return false;
            capacity *= 2;
        }
        // The result stays in its own pointer because a failed realloc leaves the old block alive
        // and still owned by the buffer.
        uint8_t* grown = static_cast<uint8_t*>(realloc(buffer->data, capacity));
        if (!grown)
            return false;
        buffer->data = grown;
        buffer->capacity = capacity;
    }
    if (count)
        memcpy(buffer->data + buffer->size, bytes, count);
    buffer->size += count;
    return true;
}

bool QZ_AppendWord(SQZ_ByteBuffer* buffer, uint32_t value)
{
    uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return QZ_AppendBytes(buffer, bytes, 2);
}

bool QZ_AppendDWord(SQZ_ByteBuffer* buffer, uint32_t value)
{
    // The low half goes first, so 0x12345678 is stored as 78 56 34 12.
    return QZ_AppendWord(buffer, value & 0xFFFF) && QZ_AppendWord(buffer, value >> 16);
}

void QZ_FreeBytes(SQZ_ByteBuffer* buffer)
{
    free(buffer->data);
    buffer->data = nullptr;
    buffer->size = buffer->capacity = 0;
}
