// GIF pictures: the first image of a file in, one image out.
// The picture out keeps its colours exactly up to 256 of them, else it maps them to a colour cube.
#include "QZ_PictureCodecs.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "QZ_GIFLZW.h"

namespace {

// Decodes the first image of a GIF into a raster of four bytes a pixel, and encodes a raster as a
// GIF with one image. Decoding walks the blocks with one SQZ_GIFReader, whose position the helpers
// move on, while an SQZ_GIFFrame gathers the global palette and transparent index before
// DecodeFrame adds the descriptor, unpacks the indexes and paints them. Encoding settles the
// palette first, exact or cube, then maps each pixel to an index, and last writes the header, the
// LZW data in sub-blocks and the trailer.
const uint8_t kExtensionIntroducer = 0x21;
const uint8_t kImageSeparator = 0x2C;
const uint8_t kTrailer = 0x3B;
const uint8_t kGraphicControlLabel = 0xF9;
const uint32_t kMaxColors = 256;
const int kCubeLevels = 6;

struct SQZ_GIFReader {
    const uint8_t* bytes;
    size_t size;
    size_t position;

    // Relies on position never passing size, as the unsigned subtraction would wrap; position +
    // count is avoided because it could overflow.
    bool Has(size_t count) const { return count <= size - position; }
    // Low byte first. It neither checks the bounds nor moves position, so the caller must have
    // made sure of two bytes.
    uint32_t Word() const { return bytes[position] | (bytes[position + 1] << 8); }
};

// Skips data sub-blocks through their terminator; false when the file ends first.
bool SkipSubBlocks(SQZ_GIFReader& reader)
{
    while (reader.Has(1)) {
        uint8_t length = reader.bytes[reader.position++];
        if (length == 0)
            return true;
        if (!reader.Has(length))
            return false;
        reader.position += length;
    }
    return false;
}

// Joins the image's data sub-blocks; false when the file ends first.
bool CollectSubBlocks(SQZ_GIFReader& reader, SQZ_ByteBuffer* data)
{
    while (reader.Has(1)) {
        uint8_t length = reader.bytes[reader.position++];
        if (length == 0)
            return true;
        if (!reader.Has(length) || !QZ_AppendBytes(data, reader.bytes + reader.position, length))
            return false;
        reader.position += length;
    }
    return true; // a missing terminator at the very end is tolerated
}

struct SQZ_GIFFrame {
    uint32_t left, top, width, height;
    bool interlaced;
    // Three bytes per colour, pointing into the file's bytes and not owned, so those bytes must
    // outlive the frame.
    const uint8_t* palette;
    uint32_t colors;
    // -1 for none, which no index from 0 to 255 can equal.
    int transparent;
};

// Rows of an interlaced image come in four passes.
uint32_t InterlacedRow(uint32_t index, uint32_t height)
{
    static const uint32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // The rows this pass holds, rounded up. With height 10 the passes hold 2, 1, 2 and 5 rows,
        // so index 4 becomes 2, then 1, and lands in the third pass on row 2 + 1 * 4 = 6.
        uint32_t rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (index < rows)
            return kStart[pass] + index * kStep[pass];
        index -= rows;
    }
    return 0;
}

// Paints only what lies inside the raster, since a frame may reach beyond the screen size.
// Transparent indexes leave the pixel below as it was.
void PaintFrame(const SQZ_GIFFrame& frame, const uint8_t* indexes, SQZ_Raster* raster)
{
    for (uint32_t row = 0; row < frame.height; ++row) {
        uint32_t y = frame.top + (frame.interlaced ? InterlacedRow(row, frame.height) : row);
        if (y >= raster->height)
            continue;
        uint8_t* out = QZ_RasterRow(raster, y);
        for (uint32_t column = 0; column < frame.width; ++column) {
            uint32_t x = frame.left + column;
            uint32_t index = indexes[static_cast<size_t>(row) * frame.width + column];
            if (x >= raster->width || static_cast<int>(index) == frame.transparent)
                continue;
            uint8_t* pixel = out + x * 4;
            // An index past the palette must not be read from it; such a pixel becomes opaque but
            // keeps the colour bytes it had.
            if (index < frame.colors)
                memcpy(pixel, frame.palette + index * 3, 3);
            pixel[3] = 255;
        }
    }
}

EQZ_DecodeResult DecodeFrame(SQZ_GIFReader& reader, SQZ_GIFFrame& frame, SQZ_Raster* raster)
{
    // Nine descriptor bytes and at least one more, which starts the local palette or is the code
    // size.
    if (!reader.Has(10))
        return kQZ_DecodeInvalid;
    const uint8_t* descriptor = reader.bytes + reader.position;
    frame.left = descriptor[0] | (descriptor[1] << 8);
    frame.top = descriptor[2] | (descriptor[3] << 8);
    frame.width = descriptor[4] | (descriptor[5] << 8);
    frame.height = descriptor[6] | (descriptor[7] << 8);
    uint8_t flags = descriptor[8];
    frame.interlaced = (flags & 0x40) != 0;
    reader.position += 9;
    if (flags & 0x80) {
        // A local palette replaces the global one for this image. The low three bits give 2
        // colours for 0 and 256 for 7.
        frame.colors = 2u << (flags & 7);
        if (!reader.Has(frame.colors * 3))
            return kQZ_DecodeInvalid;
        frame.palette = reader.bytes + reader.position;
        reader.position += frame.colors * 3;
    }
    if (!reader.Has(1) || frame.width == 0 || frame.height == 0)
        return kQZ_DecodeInvalid;
    int minimumCodeSize = reader.bytes[reader.position++];
    // Still without a size when the screen's width or height was 0, provided the caller passed in
    // an empty raster; the image's own size then serves.
    if (raster->width == 0) {
        EQZ_DecodeResult made = QZ_AllocateRaster(raster, frame.width, frame.height);
        if (made != kQZ_DecodeDone)
            return made;
    }
    SQZ_ByteBuffer data = {};
    size_t count = static_cast<size_t>(frame.width) * frame.height;
    // Zeroed because QZ_DecodeLZW leaves unreached entries alone, so a picture cut short is filled
    // up with index 0.
    uint8_t* indexes = static_cast<uint8_t*>(calloc(count, 1));
    // Stands when calloc fails, as both branches below need indexes.
    EQZ_DecodeResult result = kQZ_DecodeOutOfMemory;
    if (indexes && CollectSubBlocks(reader, &data)) {
        result = QZ_DecodeLZW(data.data, data.size, minimumCodeSize, indexes, count) ? kQZ_DecodeDone
                                                                                    : kQZ_DecodeInvalid;
        if (result == kQZ_DecodeDone)
            PaintFrame(frame, indexes, raster);
    } else if (indexes) {
        result = kQZ_DecodeInvalid;
    }
    free(indexes);
    QZ_FreeBytes(&data);
    return result;
}

// Makes the palette of the picture; false when it has more colours than a palette holds.
bool ExactPalette(const SQZ_Raster* raster, std::unordered_map<uint32_t, uint8_t>& indexOf,
                  std::vector<uint32_t>& palette, bool& transparent)
{
    size_t count = static_cast<size_t>(raster->width) * raster->height;
    transparent = false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = raster->pixels + i * 4;
        // Alpha is cut at the middle: below 128 a pixel is fully transparent and its colour takes
        // no place in the palette.
        if (pixel[3] < 128) {
            transparent = true;
            continue;
        }
        uint32_t color = (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
        if (indexOf.count(color))
            continue;
        // Once a transparent pixel has been seen, one entry is held back for it, which leaves room
        // for 255 colours.
        if (palette.size() + (transparent ? 1 : 0) >= kMaxColors)
            return false;
        indexOf[color] = static_cast<uint8_t>(palette.size());
        palette.push_back(color);
    }
    // Catches a first transparent pixel that comes after the 256th colour: 256 + 1 entries no
    // longer fit.
    return palette.size() + (transparent ? 1 : 0) <= kMaxColors;
}

uint32_t CubeLevel(uint8_t channel)
{
    // Rounds to the nearest level from 0 to 5: 127 gives (635 + 127) / 255 = 2, and 128 gives (640
    // + 127) / 255 = 3.
    return (channel * (kCubeLevels - 1) + 127) / 255;
}

// Makes 216 colours with blue changing fastest, the order on which the index formula in
// QZ_EncodeGIF depends: levels 1, 2, 3 stand at 1 * 36 + 2 * 6 + 3 = 51. Steps of 51 take level 5
// to exactly 255.
void CubePalette(std::vector<uint32_t>& palette)
{
    // ExactPalette leaves the colours it had gathered when it gave up.
    palette.clear();
    for (int r = 0; r < kCubeLevels; ++r)
        for (int g = 0; g < kCubeLevels; ++g)
            for (int b = 0; b < kCubeLevels; ++b)
                palette.push_back(((r * 51) << 16) | ((g * 51) << 8) | (b * 51));
}

bool AppendSubBlocks(SQZ_ByteBuffer* output, const SQZ_ByteBuffer& data)
{
    for (size_t done = 0; done < data.size;) {
        // One byte holds the length, so 600 bytes go out as blocks of 255, 255 and 90 before the
        // zero that ends them.
        uint8_t length = static_cast<uint8_t>(data.size - done < 255 ? data.size - done : 255);
        if (!QZ_AppendBytes(output, &length, 1) || !QZ_AppendBytes(output, data.data + done, length))
            return false;
        done += length;
    }
    uint8_t terminator = 0;
    return QZ_AppendBytes(output, &terminator, 1);
}

bool WriteHeader(SQZ_ByteBuffer* output, const SQZ_Raster* raster, const std::vector<uint32_t>& palette,
                 int tableBits, int transparentIndex)
{
    // The top bit announces a global table, and the low three bits give its size as tableBits - 1:
    // 8 colours have tableBits 3 and give 0xA2.
    uint8_t screenFlags = static_cast<uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1));
    uint8_t zero[2] = {0, 0};
    bool ok = QZ_AppendBytes(output, "GIF89a", 6) && QZ_AppendWord(output, raster->width) &&
              QZ_AppendWord(output, raster->height) && QZ_AppendBytes(output, &screenFlags, 1) &&
              QZ_AppendBytes(output, zero, 2);
    // A reader expects as many entries as the flags announce, so the table is filled up with
    // black: 5 colours are followed by 3 black ones.
    for (uint32_t i = 0; ok && i < (1u << tableBits); ++i) {
        uint32_t color = i < palette.size() ? palette[i] : 0;
        uint8_t rgb[3] = {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                          static_cast<uint8_t>(color)};
        ok = QZ_AppendBytes(output, rgb, 3);
    }
    if (ok && transparentIndex >= 0) {
        // Four data bytes, the first of which, 1, marks the transparent index as valid. The
        // extension must come before the image it applies to.
        uint8_t control[8] = {kExtensionIntroducer, kGraphicControlLabel, 4, 1, 0, 0,
                              static_cast<uint8_t>(transparentIndex), 0};
        ok = QZ_AppendBytes(output, control, sizeof control);
    }
    uint8_t separator = kImageSeparator, imageFlags = 0;
    return ok && QZ_AppendBytes(output, &separator, 1) && QZ_AppendWord(output, 0) && QZ_AppendWord(output, 0) &&
           QZ_AppendWord(output, raster->width) && QZ_AppendWord(output, raster->height) &&
           QZ_AppendBytes(output, &imageFlags, 1);
}

} // namespace

EQZ_DecodeResult QZ_DecodeGIF(const uint8_t* bytes, size_t size, SQZ_Raster* raster)
{
    SQZ_GIFReader reader = {bytes, size, 0};
    // Six signature bytes and seven of screen description. The length test has to come first, as
    // memcmp reads the bytes.
    if (!reader.Has(13) || (memcmp(bytes, "GIF87a", 6) != 0 && memcmp(bytes, "GIF89a", 6) != 0))
        return kQZ_DecodeInvalid;
    reader.position = 6;
    uint32_t screenWidth = reader.Word();
    reader.position += 2;
    uint32_t screenHeight = reader.Word();
    uint8_t flags = bytes[10];
    reader.position = 13;
    SQZ_GIFFrame frame = {};
    frame.transparent = -1;
    if (flags & 0x80) {
        frame.colors = 2u << (flags & 7);
        if (!reader.Has(frame.colors * 3))
            return kQZ_DecodeInvalid;
        frame.palette = bytes + reader.position;
        reader.position += frame.colors * 3;
    }
    if (screenWidth && screenHeight) {
        EQZ_DecodeResult made = QZ_AllocateRaster(raster, screenWidth, screenHeight);
        if (made != kQZ_DecodeDone)
            return made;
    }
    while (reader.Has(1)) {
        uint8_t block = bytes[reader.position++];
        // Returns with the first image, so whatever follows it is not read.
        if (block == kImageSeparator)
            return DecodeFrame(reader, frame, raster);
        // The trailer ends up here too: reaching it means that no image was found.
        if (block != kExtensionIntroducer || !reader.Has(1))
            return kQZ_DecodeInvalid;
        uint8_t label = bytes[reader.position++];
        // Only looks ahead: position stays on the length byte so that SkipSubBlocks can pass over
        // the whole extension. Counted from there, 1 is the flags and 4 the transparent index.
        if (label == kGraphicControlLabel && reader.Has(5) && bytes[reader.position] >= 4)
            frame.transparent = (bytes[reader.position + 1] & 1) ? bytes[reader.position + 4] : -1;
        if (!SkipSubBlocks(reader))
            return kQZ_DecodeInvalid;
    }
    return kQZ_DecodeInvalid;
}

bool QZ_EncodeGIF(const SQZ_Raster* raster, SQZ_ByteBuffer* output)
{
    std::unordered_map<uint32_t, uint8_t> indexOf;
    std::vector<uint32_t> palette;
    bool transparent = false;
    bool exact = ExactPalette(raster, indexOf, palette, transparent);
    if (!exact)
        CubePalette(palette);
    // The entry right after the last colour: with 3 colours it is index 3.
    int transparentIndex = transparent ? static_cast<int>(palette.size()) : -1;
    size_t used = palette.size() + (transparent ? 1 : 0);
    int tableBits = 1;
    // Finds the smallest power of two that holds the entries; 5 of them need tableBits 3.
    while ((1u << tableBits) < used)
        ++tableBits;
    size_t count = static_cast<size_t>(raster->width) * raster->height;
    uint8_t* indexes = static_cast<uint8_t*>(malloc(count));
    if (!indexes)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* pixel = raster->pixels + i * 4;
        if (pixel[3] < 128)
            indexes[i] = static_cast<uint8_t>(transparentIndex);
        else if (exact)
            indexes[i] = indexOf[(pixel[0] << 16) | (pixel[1] << 8) | pixel[2]];
        else
            indexes[i] = static_cast<uint8_t>((CubeLevel(pixel[0]) * kCubeLevels + CubeLevel(pixel[1])) * kCubeLevels +
                                              CubeLevel(pixel[2]));
    }
    // A table of two colours would give 1, but GIF codes start from 2 bits, and QZ_DecodeLZW
    // refuses less.
    int minimumCodeSize = tableBits < 2 ? 2 : tableBits;
    SQZ_ByteBuffer data = {};
    uint8_t codeSize = static_cast<uint8_t>(minimumCodeSize), trailer = kTrailer;
    // The order of the calls is the order in the file. The chain stops at the first failure, so
    // after false the output may hold part of a file.
    bool ok = WriteHeader(output, raster, palette, tableBits, transparentIndex) &&
              QZ_AppendBytes(output, &codeSize, 1) && QZ_EncodeLZW(indexes, count, minimumCodeSize, &data) &&
              AppendSubBlocks(output, data) && QZ_AppendBytes(output, &trailer, 1);
    free(indexes);
    QZ_FreeBytes(&data);
    return ok;
}
