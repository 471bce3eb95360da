// Windows bitmaps: 1 to 32 bits per pixel in, uncompressed or with bit fields; 24 bits out.
#include "QZ_PictureCodecs.h"

namespace {

const size_t kFileHeaderSize = 14;
const uint32_t kCoreHeaderSize = 12;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kCompressionNone = 0;
const uint32_t kCompressionRLE8 = 1;
const uint32_t kCompressionRLE4 = 2;
const uint32_t kCompressionBitFields = 3;
const uint32_t kPixelsPerMetre = 2835; // 72 per inch

uint32_t Read16(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

uint32_t Read32(const uint8_t* bytes)
{
    return Read16(bytes) | (Read16(bytes + 2) << 16);
}

struct SQZ_BitmapLayout {
    uint32_t width;
    uint32_t height;
    bool topDown;
    uint32_t bitsPerPixel;
    uint32_t compression;
    uint32_t masks[3];
    const uint8_t* palette;
    uint32_t paletteEntries;
    uint32_t paletteEntrySize;
    const uint8_t* pixels;
    const uint8_t* end;
    size_t stride;
};

bool IsRunLength(const SQZ_BitmapLayout& layout)
{
    return layout.compression == kCompressionRLE8 || layout.compression == kCompressionRLE4;
}

// One channel from a masked pixel value, widened to 8 bits by repeating its bits.
uint8_t MaskedChannel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    int bits = 0;
    while (bits + shift < 32 && ((mask >> (shift + bits)) & 1))
        ++bits;
    uint32_t channel = (value & mask) >> shift;
    if (bits >= 8)
        return static_cast<uint8_t>(channel >> (bits - 8));
    uint32_t wide = channel << (8 - bits);
    for (int filled = bits; filled < 8; filled *= 2)
        wide |= wide >> filled;
    return static_cast<uint8_t>(wide);
}

bool ReadLayout(const uint8_t* bytes, size_t size, SQZ_BitmapLayout& layout)
{
    if (size < kFileHeaderSize + kCoreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    uint32_t offset = Read32(bytes + 10);
    uint32_t headerSize = Read32(bytes + 14);
    const uint8_t* header = bytes + kFileHeaderSize;
    if (headerSize < kCoreHeaderSize || headerSize > size - kFileHeaderSize)
        return false;
    int32_t height;
    layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    if (headerSize == kCoreHeaderSize) {
        layout.width = Read16(header + 4);
        height = static_cast<int16_t>(Read16(header + 6));
        layout.bitsPerPixel = Read16(header + 10);
        layout.compression = kCompressionNone;
        layout.paletteEntries = 0;
        layout.paletteEntrySize = 3;
    } else {
        if (headerSize < kInfoHeaderSize)
            return false;
        int32_t width = static_cast<int32_t>(Read32(header + 4));
        if (width <= 0)
            return false;
        layout.width = static_cast<uint32_t>(width);
        height = static_cast<int32_t>(Read32(header + 8));
        layout.bitsPerPixel = Read16(header + 14);
        layout.compression = Read32(header + 16);
        layout.paletteEntries = Read32(header + 32);
        layout.paletteEntrySize = 4;
        if (layout.compression == kCompressionBitFields) {
            // The masks follow a plain information header, or sit inside a longer one.
            if (size - kFileHeaderSize < kInfoHeaderSize + 12)
                return false;
            for (int i = 0; i < 3; ++i)
                layout.masks[i] = Read32(header + kInfoHeaderSize + 4 * i);
        }
    }
    if (height == 0 || height == INT32_MIN || layout.width == 0)
        return false;
    layout.topDown = height < 0;
    layout.height = static_cast<uint32_t>(height < 0 ? -height : height);
    if (layout.width > kQZ_MaxPictureSide || layout.height > kQZ_MaxPictureSide)
        return false;
    switch (layout.bitsPerPixel) {
    case 4: case 8:
        if (layout.compression == (layout.bitsPerPixel == 8 ? kCompressionRLE8 : kCompressionRLE4))
            break;
        if (layout.compression != kCompressionNone)
            return false;
        break;
    case 1: case 2: case 24:
        if (layout.compression != kCompressionNone)
            return false;
        break;
    case 16: case 32:
        if (layout.compression != kCompressionNone && layout.compression != kCompressionBitFields)
            return false;
        if (layout.compression == kCompressionNone && layout.bitsPerPixel == 32)
            layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
        break;
    default:
        return false;
    }
    if (layout.bitsPerPixel <= 8) {
        uint32_t most = 1u << layout.bitsPerPixel;
        if (layout.paletteEntries == 0 || layout.paletteEntries > most)
            layout.paletteEntries = most;
        size_t paletteStart = kFileHeaderSize + headerSize;
        size_t available = (size - paletteStart) / layout.paletteEntrySize;
        if (available < layout.paletteEntries)
            layout.paletteEntries = static_cast<uint32_t>(available);
        layout.palette = bytes + paletteStart;
    }
    uint64_t stride = (static_cast<uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    // Run-length data is read up to the end of the file; plain rows must all be there.
    uint64_t needed = IsRunLength(layout) ? 0 : stride * layout.height;
    if (offset > size || needed > size - offset)
        return false;
    layout.end = bytes + size;
    layout.stride = static_cast<size_t>(stride);
    layout.pixels = bytes + offset;
    return true;
}

void ReadPaletteEntry(const SQZ_BitmapLayout& layout, uint32_t index, uint8_t* out)
{
    out[3] = 255;
    if (index >= layout.paletteEntries) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    const uint8_t* entry = layout.palette + index * layout.paletteEntrySize;
    out[0] = entry[2], out[1] = entry[1], out[2] = entry[0];
}

void ReadPixel(const SQZ_BitmapLayout& layout, const uint8_t* row, uint32_t x, uint8_t* out)
{
    out[3] = 255;
    uint32_t bits = layout.bitsPerPixel;
    if (bits <= 8) {
        uint32_t bit = x * bits;
        ReadPaletteEntry(layout, (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1), out);
    } else if (bits == 24) {
        out[0] = row[x * 3 + 2], out[1] = row[x * 3 + 1], out[2] = row[x * 3];
    } else {
        uint32_t value = bits == 16 ? Read16(row + x * 2) : Read32(row + x * 4);
        for (int i = 0; i < 3; ++i)
            out[i] = MaskedChannel(value, layout.masks[i]);
    }
}

// Stores one index of run-length data at x of the stored row y, counted from the bottom.
void PutRunLengthIndex(const SQZ_BitmapLayout& layout, SQZ_Raster* raster, uint32_t x, uint32_t y, uint32_t index)
{
    if (x < raster->width && y < raster->height)
        ReadPaletteEntry(layout, index, QZ_RasterRow(raster, raster->height - 1 - y) + x * 4);
}

// The index of the i-th pixel in run-length bytes: whole bytes, or two per byte, high half first.
uint32_t RunLengthIndex(const SQZ_BitmapLayout& layout, const uint8_t* data, uint32_t i)
{
    if (layout.bitsPerPixel == 8)
        return data[i];
    return i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 15;
}

// Runs, literal stretches, line ends and jumps; pixels the data never reaches stay opaque black.
void ReadRunLength(const SQZ_BitmapLayout& layout, SQZ_Raster* raster)
{
    size_t count = static_cast<size_t>(raster->width) * raster->height;
    for (size_t i = 0; i < count; ++i)
        raster->pixels[i * 4 + 3] = 255;
    const uint8_t* data = layout.pixels;
    uint32_t x = 0, y = 0;
    while (layout.end - data >= 2 && y < raster->height) {
        uint32_t first = data[0], second = data[1];
        data += 2;
        if (first > 0) {
            uint8_t pair[2] = {static_cast<uint8_t>(second), static_cast<uint8_t>(second)};
            for (uint32_t i = 0; i < first; ++i)
                PutRunLengthIndex(layout, raster, x++, y, RunLengthIndex(layout, pair, i % 2));
        } else if (second == 0) {
            x = 0, ++y;
        } else if (second == 1) {
            return;
        } else if (second == 2) {
            if (layout.end - data < 2)
                return;
            x += data[0], y += data[1];
            data += 2;
        } else {
            size_t bytes = layout.bitsPerPixel == 8 ? second : (second + 1) / 2;
            if (static_cast<size_t>(layout.end - data) < bytes)
                return;
            for (uint32_t i = 0; i < second; ++i)
                PutRunLengthIndex(layout, raster, x++, y, RunLengthIndex(layout, data, i));
            data += (bytes + 1) / 2 * 2;
            if (data > layout.end)
                return;
        }
        if (x > raster->width)
            x = raster->width; // a run past the row's end is cut there
    }
}

} // namespace

EQZ_DecodeResult QZ_DecodeBMP(const uint8_t* bytes, size_t size, SQZ_Raster* raster)
{
    SQZ_BitmapLayout layout = {};
    if (!ReadLayout(bytes, size, layout))
        return kQZ_DecodeInvalid;
    EQZ_DecodeResult result = QZ_AllocateRaster(raster, layout.width, layout.height);
    if (result != kQZ_DecodeDone)
        return result;
    if (IsRunLength(layout)) {
        ReadRunLength(layout, raster);
        return kQZ_DecodeDone;
    }
    for (uint32_t y = 0; y < layout.height; ++y) {
        uint32_t stored = layout.topDown ? y : layout.height - 1 - y;
        const uint8_t* row = layout.pixels + stored * layout.stride;
        uint8_t* out = QZ_RasterRow(raster, y);
        for (uint32_t x = 0; x < layout.width; ++x)
            ReadPixel(layout, row, x, out + x * 4);
    }
    return kQZ_DecodeDone;
}

bool QZ_EncodeBMP(const SQZ_Raster* raster, SQZ_ByteBuffer* output)
{
    uint32_t stride = (raster->width * 3 + 3) / 4 * 4;
    uint32_t imageSize = stride * raster->height;
    uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    bool ok = QZ_AppendBytes(output, "BM", 2) && QZ_AppendDWord(output, offset + imageSize) &&
              QZ_AppendDWord(output, 0) && QZ_AppendDWord(output, offset) &&
              QZ_AppendDWord(output, kInfoHeaderSize) && QZ_AppendDWord(output, raster->width) &&
              QZ_AppendDWord(output, raster->height) && QZ_AppendWord(output, 1) && QZ_AppendWord(output, 24) &&
              QZ_AppendDWord(output, kCompressionNone) && QZ_AppendDWord(output, imageSize) &&
              QZ_AppendDWord(output, kPixelsPerMetre) && QZ_AppendDWord(output, kPixelsPerMetre) &&
              QZ_AppendDWord(output, 0) && QZ_AppendDWord(output, 0);
    uint8_t padding[3] = {0, 0, 0};
    for (uint32_t y = raster->height; ok && y-- > 0;) {
        const uint8_t* in = QZ_RasterRow(raster, y);
        for (uint32_t x = 0; ok && x < raster->width; ++x) {
            uint8_t pixel[3] = {in[x * 4 + 2], in[x * 4 + 1], in[x * 4]};
            ok = QZ_AppendBytes(output, pixel, 3);
        }
        ok = ok && QZ_AppendBytes(output, padding, stride - raster->width * 3);
    }
    return ok;
}
