// The bitmap file reader: the headers checked against the file, palettes widened, run-length rows decoded.
#include "QZ_VImageReaderBMP.h"

#include <cstring>
#include <vector>

#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"

namespace {

// Decodes a BMP stream into a CQZ_VImageBitmap. ReadHeaders turns the headers into one shared
// layout of size, depth, compression and file positions, and the later steps work from it. Read
// then creates the picture, and only after that can the palette and the rows be stored, because
// both go straight into the picture's own memory. Plain rows are copied whole, while run-length
// data is decoded pixel by pixel through Put. A step that fails ends the read with false.
constexpr int32_t kFileHeaderSize = 14;
constexpr int32_t kCoreHeaderSize = 12; // OS/2 1.x: 16-bit sides, 3-byte palette entries
constexpr int32_t kInfoHeaderSize = 40;
constexpr int32_t kOS2HeaderSize = 64; // OS/2 2.x, whose compression 3 is Huffman coding
constexpr int32_t kLargestHeaderSize = 124;
constexpr int32_t kHeaderSizes[] = {kCoreHeaderSize, kInfoHeaderSize, 52, 56, kOS2HeaderSize, 108, kLargestHeaderSize};
constexpr int32_t kMaskBytes = 12;

uint16_t Word(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The top byte is widened to unsigned before its shift, since a value of 0x80 or more would
// otherwise reach the sign bit of an int.
uint32_t DWord(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool IsHeaderSize(uint32_t size)
{
    for (int32_t known : kHeaderSizes) {
        if (size == static_cast<uint32_t>(known))
            return true;
    }
    return false;
}

// The facts of the file that decide where everything lies.
struct SBitmapLayout
{
    uint32_t headerSize = 0;
    int32_t width = 0;
    // Held in 64 bits so that even -2147483648 can be negated.
    int64_t height = 0; // negative for top-down rows
    int32_t bits = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {};
    int64_t tableStart = 0;
    // Palette entries stored in the file; above 8 bits they are counted only to find where the
    // pixels may start.
    int64_t entries = 0;
    int32_t entrySize = 4;
    int64_t pixelStart = 0;
};

class CBitmapFileReader
{
public:
    CBitmapFileReader(CQZ_VImageBitmap& picture, CQZ_Stream& stream)
        : mPicture(picture), mStream(stream), mLength(stream.GetByteLength())
    {
    }

    bool Read();

private:
    // A short read counts as a failure, so callers never go on with a half-filled buffer.
    bool ReadExact(void* buffer, int64_t count) { return mStream.ReadBytes(buffer, static_cast<int32_t>(count)) == count; }
    void SeekTo(int64_t position)
    {
        mStream.Rewind();
        mStream.SeekRelative(static_cast<int32_t>(position));
    }
    bool ReadHeaders();
    bool ReadTable();
    bool ReadPlainRows();
    bool ReadRunLengthRows();
    void Put(int64_t column, int64_t row, uint8_t value);

    CQZ_VImageBitmap& mPicture;
    CQZ_Stream& mStream;
    int64_t mLength;
    SBitmapLayout mLayout;
    uint8_t mTable[256 * 4] = {};
};

bool CBitmapFileReader::ReadHeaders()
{
    uint8_t file[kFileHeaderSize];
    uint8_t header[kLargestHeaderSize] = {};
    if (!ReadExact(file, kFileHeaderSize) || file[0] != 'B' || file[1] != 'M' || !ReadExact(header, 4))
        return false;
    SBitmapLayout& layout = mLayout;
    layout.headerSize = DWord(header);
    // The size must be a known one before the rest is read: that caps it at 124 bytes, the length
    // of the header buffer.
    if (!IsHeaderSize(layout.headerSize) || kFileHeaderSize + int64_t(layout.headerSize) > mLength ||
        !ReadExact(header + 4, layout.headerSize - 4))
        return false;
    // The short header has no compression or colour count, so both keep their zero defaults: plain
    // rows and a full palette.
    if (layout.headerSize == kCoreHeaderSize) {
        layout.width = Word(header + 4);
        layout.height = Word(header + 6);
        layout.bits = Word(header + 10);
        layout.entrySize = 3;
    } else {
        layout.width = static_cast<int32_t>(DWord(header + 4));
        layout.height = static_cast<int32_t>(DWord(header + 8));
        layout.bits = Word(header + 14);
        layout.compression = DWord(header + 16);
        layout.colorsUsed = DWord(header + 32);
    }
    const int64_t height = layout.height < 0 ? -layout.height : layout.height;
    // This header gives the bit-field value another meaning, so it is ruled out here; the format
    // check sees only depth and compression.
    if ((layout.headerSize == kOS2HeaderSize && layout.compression == CQZ_VImageBitmap::kBitFields) ||
        !CQZ_VImageBitmap::IsAllowedFormat(layout.bits, layout.compression) ||
        !CQZ_VImageBitmap::IsAllowedSize(layout.width, height))
        return false;
    layout.tableStart = kFileHeaderSize + int64_t(layout.headerSize);
    if (layout.compression == CQZ_VImageBitmap::kBitFields) {
        // An info header is followed by the masks; the later headers hold them.
        if (layout.headerSize == kInfoHeaderSize) {
            // The masks are read to offset 40 of the buffer, where the longer headers already have
            // them, so the loop below serves both cases. The table then starts at 54 + 12 = 66.
            if (!ReadExact(header + kInfoHeaderSize, kMaskBytes))
                return false;
            layout.tableStart += kMaskBytes;
        }
        for (int32_t i = 0; i < 3; ++i)
            layout.masks[i] = DWord(header + kInfoHeaderSize + 4 * i);
    }
    const int64_t mostColors = int64_t(1) << layout.bits;
    if (layout.colorsUsed > mostColors)
        return false;
    // Zero means a full palette up to 8 bits and none above. With 4 bits and zero, 16 entries of 4
    // bytes after a 40-byte header end at 54 + 64 = 118.
    layout.entries = layout.colorsUsed != 0 || layout.bits > 8 ? layout.colorsUsed : mostColors;
    const int64_t tableEnd = layout.tableStart + layout.entries * layout.entrySize;
    if (tableEnd > mLength)
        return false;
    const int64_t offset = DWord(file + 10);
    // An offset inside the headers or table, or at or past the file's end, is replaced by the
    // table's end.
    layout.pixelStart = offset >= tableEnd && offset < mLength ? offset : tableEnd;
    return true;
}

// Palette entries in the DIB's order; OS/2 1.x entries have no fourth byte.
bool CBitmapFileReader::ReadTable()
{
    // Deeper pictures need no palette; Read seeks to the pixels, which passes over whatever table
    // there is.
    if (mLayout.bits > 8)
        return true;
    uint8_t entry[4] = {};
    SQZ_PaletteEntry* palette = mPicture.GetPalette();
    for (int64_t i = 0; i < mLayout.entries; ++i) {
        if (!ReadExact(entry, mLayout.entrySize))
            return false;
        palette[i] = {entry[0], entry[1], entry[2], 0};
    }
    return true;
}

// A bottom-up file has its rows in the order the picture stores them, so one read takes them all.
// A top-down file is read row by row, with GetRow counting from the top.
bool CBitmapFileReader::ReadPlainRows()
{
    const int32_t stride = mPicture.GetStride();
    if (mLayout.height > 0)
        return ReadExact(mPicture.GetPixels(), int64_t(stride) * mPicture.GetHeight());
    for (int32_t line = 0; line < mPicture.GetHeight(); ++line) {
        if (!ReadExact(mPicture.GetRow(line), stride))
            return false;
    }
    return true;
}

// `row` counts rows in the file's order.
void CBitmapFileReader::Put(int64_t column, int64_t row, uint8_t value)
{
    const int64_t height = mPicture.GetHeight();
    if (column >= mPicture.GetWidth() || row >= height)
        return;
    // The first row of a bottom-up file is the lowest: with a height of 10, row 0 goes to
    // GetRow(9).
    uint8_t* line = mPicture.GetRow(static_cast<int32_t>(mLayout.height < 0 ? row : height - 1 - row));
    if (mLayout.compression == CQZ_VImageBitmap::kRLE8) {
        line[column] = value;
        return;
    }
    // Two pixels share a byte, the left one in the high half, and the other half is kept. Column 5
    // changes the low half of byte 2.
    uint8_t& pair = line[column / 2];
    pair = column % 2 == 0 ? static_cast<uint8_t>((pair & 0x0F) | (value << 4))
                           : static_cast<uint8_t>((pair & 0xF0) | (value & 0x0F));
}

// Pairs of a count and a value, or an escape: 0 ends the line, 1 the bitmap, 2 moves by the next
// two bytes, more is a literal run padded to an even number of bytes. Pixels past the picture are dropped.
bool CBitmapFileReader::ReadRunLengthRows()
{
    std::vector<uint8_t> data(static_cast<size_t>(mLength - mLayout.pixelStart));
    if (!ReadExact(data.data(), static_cast<int64_t>(data.size())))
        return false;
    const bool fourBits = mLayout.compression == CQZ_VImageBitmap::kRLE4;
    // In 4-bit data the halves alternate from the start of the run, whatever the column: byte 0x5A
    // with a count of 3 gives 5, 10, 5.
    auto pixelOf = [fourBits](uint8_t byte, int32_t i) {
        return fourBits ? static_cast<uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte;
    };
    const size_t size = data.size();
    int64_t x = 0;
    int64_t row = 0;
    // Data that stops early just ends the loop, and the rows decoded so far still count as
    // success.
    for (size_t at = 0; row < mPicture.GetHeight() && at + 1 < size;) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int32_t i = 0; i < count; ++i)
                Put(x + i, row, pixelOf(value, i));
            // A run never wraps: x may pass the width, and Put drops those pixels until an escape
            // starts a new line.
            x += count;
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 1 >= size)
                break;
            x += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes, and the padding makes the step 4.
            const size_t bytes = fourBits ? (value + 1) / 2 : value;
            for (int32_t i = 0; i < value && at + (fourBits ? i / 2 : i) < size; ++i)
                Put(x + i, row, pixelOf(data[at + (fourBits ? i / 2 : i)], i));
            x += value;
            at += bytes + (bytes & 1);
        }
    }
    return true;
}

bool CBitmapFileReader::Read()
{
    mStream.Rewind();
    if (!ReadHeaders())
        return false;
    const SBitmapLayout& layout = mLayout;
    const int32_t height = static_cast<int32_t>(layout.height < 0 ? -layout.height : layout.height);
    const bool runLength = layout.compression == CQZ_VImageBitmap::kRLE8 || layout.compression == CQZ_VImageBitmap::kRLE4;
    // Only plain rows have a size known in advance. A row is rounded up to 4 bytes: 5 pixels of 24
    // bits are 120 bits, which take 16 bytes.
    if (!runLength) {
        const int64_t stride = ((int64_t(layout.width) * layout.bits + 31) / 32) * 4;
        if (layout.pixelStart + stride * height > mLength)
            return false;
    }
    const bool made = layout.compression == CQZ_VImageBitmap::kBitFields
                          ? mPicture.CreateWithBitFields(layout.width, height, layout.bits, layout.masks)
                          : mPicture.Create(layout.width, height, layout.bits);
    if (!made)
        return false;
    SeekTo(layout.tableStart);
    if (!ReadTable())
        return false;
    // A second seek is needed because the pixels need not follow the table directly.
    SeekTo(layout.pixelStart);
    return runLength ? ReadRunLengthRows() : ReadPlainRows();
}

} // namespace

// A new reader for each call starts from a default layout, which the short header relies on.
bool CQZ_VImageReaderBMP::Read(CQZ_VImage& image, CQZ_Stream& stream)
{
    CBitmapFileReader reader(image.GetPicture(), stream);
    return reader.Read();
}
