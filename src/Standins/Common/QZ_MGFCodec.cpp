// The mgf picture interchange file: a header record, pixel records and an end record.
#include "QZ_PictureCodecs.h"

#include <cstring>

namespace {

// Writes and reads a picture as a chain of records, each an opcode word, a length and its data.
// Encoding emits one header with the size, the raster's bytes cut into pixel records, and an empty
// end record. Decoding walks the chain, allocates the raster from the header, and copies pixel
// data in order until the end record or the end of the input. It succeeds only if the pixel
// records filled the raster exactly.
enum {
    kOpcodeEnd = 0,
    kOpcodeHeader = 1,
    kOpcodePixels = 2
};
const uint32_t kFormatRGBA = 1;
const size_t kLongLength = 255;
const size_t kMaxRecordData = 65535;
// Pixel records carry whole pixels.
const size_t kPixelChunk = 65532;

// A length below 255 takes one byte. From 255 up, that byte is 255 as a marker and a word with the
// real length follows: 300 is stored as 255, then 300.
bool AppendRecord(SQZ_ByteBuffer* output, uint32_t opcode, const uint8_t* data, size_t length)
{
    if (!QZ_AppendWord(output, opcode))
        return false;
    uint8_t shortLength = static_cast<uint8_t>(length < kLongLength ? length : kLongLength);
    if (!QZ_AppendBytes(output, &shortLength, 1))
        return false;
    if (length >= kLongLength && !QZ_AppendWord(output, static_cast<uint32_t>(length)))
        return false;
    return QZ_AppendBytes(output, data, length);
}

// Low byte first: 0x2C 0x01 gives 300.
uint32_t Word(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

} // namespace

bool QZ_EncodeMGF(const SQZ_Raster* raster, SQZ_ByteBuffer* output)
{
    // Each value is cut to 16 bits below, so a side must not exceed 65535.
    const uint32_t header[] = {kFormatRGBA, 0, 0, 0, raster->width, raster->height};
    uint8_t data[sizeof header / sizeof header[0] * 2];
    for (size_t i = 0; i < sizeof header / sizeof header[0]; ++i) {
        data[2 * i] = static_cast<uint8_t>(header[i]);
        data[2 * i + 1] = static_cast<uint8_t>(header[i] >> 8);
    }
    if (!AppendRecord(output, kOpcodeHeader, data, sizeof data))
        return false;
    size_t total = static_cast<size_t>(raster->width) * raster->height * 4;
    // A 200 by 100 picture has 80000 bytes and becomes records of 65532 and 14468.
    for (size_t done = 0; done < total; done += kPixelChunk) {
        size_t length = total - done < kPixelChunk ? total - done : kPixelChunk;
        if (!AppendRecord(output, kOpcodePixels, raster->pixels + done, length))
            return false;
    }
    return AppendRecord(output, kOpcodeEnd, nullptr, 0);
}

EQZ_DecodeResult QZ_DecodeMGF(const uint8_t* bytes, size_t size, SQZ_Raster* raster)
{
    size_t position = 0;
    size_t filled = 0;
    bool headerSeen = false;
    // The position never passes size, so the unsigned subtractions here cannot wrap. One or two
    // leftover bytes end the loop.
    while (size - position >= 3) {
        uint32_t opcode = Word(bytes + position);
        size_t length = bytes[position + 2];
        position += 3;
        if (length == kLongLength) {
            if (size - position < 2)
                return kQZ_DecodeInvalid;
            length = Word(bytes + position);
            position += 2;
        }
        if (length > size - position || length > kMaxRecordData)
            return kQZ_DecodeInvalid;
        const uint8_t* data = bytes + position;
        position += length;
        if (!headerSeen) {
            // The first record must be the header. Later records with an unknown opcode, or a
            // second header, are stepped over.
            if (opcode != kOpcodeHeader || length < 12 || Word(data) != kFormatRGBA)
                return kQZ_DecodeInvalid;
            // The size is a difference of unsigned words, so the order is checked before
            // subtracting.
            if (Word(data + 8) < Word(data + 4) || Word(data + 10) < Word(data + 6))
                return kQZ_DecodeInvalid;
            EQZ_DecodeResult result = QZ_AllocateRaster(raster, Word(data + 8) - Word(data + 4),
                                                        Word(data + 10) - Word(data + 6));
            if (result != kQZ_DecodeDone)
                return result;
            headerSeen = true;
        } else if (opcode == kOpcodePixels) {
            size_t total = static_cast<size_t>(raster->width) * raster->height * 4;
            // Since filled never exceeds total, this check keeps the copy inside the raster.
            if (length > total - filled)
                return kQZ_DecodeInvalid;
            memcpy(raster->pixels + filled, data, length);
            filled += length;
        } else if (opcode == kOpcodeEnd) {
            break;
        }
    }
    bool complete = headerSeen && filled == static_cast<size_t>(raster->width) * raster->height * 4;
    return complete ? kQZ_DecodeDone : kQZ_DecodeInvalid;
}
