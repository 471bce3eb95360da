// The GIF writer: one picture as GIF87a with a 256-entry global table, compressed by the hashing LZW encoder.
#include "QZ_VImageCodecGIF.h"

#include <cstring>

#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"

namespace {

constexpr int32_t kMinimumCodeSize = 8;
constexpr int32_t kClearCode = 1 << kMinimumCodeSize;
constexpr int32_t kEndCode = kClearCode + 1;
constexpr int32_t kFirstFreeCode = kClearCode + 2;
// The table is emptied when the next free code reaches this, so no code ever needs 13 bits.
constexpr int32_t kLastFreeCode = 4095;
constexpr int32_t kHashSize = 5003; // a prime above 4096 keeps the probe chains short
constexpr int32_t kHashShift = 4;
constexpr int32_t kPacketSize = 255;
constexpr int32_t kTableEntries = 256;

// The state of one write: the bit accumulator, the string table as a hash of (prefix code, pixel)
// keys, and the data sub-block being filled.
class CGIFWriter
{
public:
    CGIFWriter(const CQZ_VImageBitmap& picture, CQZ_Stream& stream) : mPicture(picture), mStream(stream) {}

    void Write();

private:
    void WriteWord(int32_t value);
    void WriteScreenAndTable();
    void WriteImageData();
    void ClearTable();
    int32_t FindSlot(int32_t key, int32_t slot) const;
    void AddPixel(int32_t pixel, int32_t& current);
    void WriteCode(int32_t code);
    void WriteByteToPacket(uint8_t byte);
    void FlushPacket();

    const CQZ_VImageBitmap& mPicture;
    CQZ_Stream& mStream;
    uint32_t mBits = 0;
    int32_t mHeld = 0;
    int32_t mCodeSize = kMinimumCodeSize + 1;
    int32_t mNextCode = kFirstFreeCode;
    int32_t mHashKeys[kHashSize];
    uint16_t mHashCodes[kHashSize];
    uint8_t mPacket[kPacketSize];
    int32_t mPacketLength = 0;
};

void CGIFWriter::WriteWord(int32_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    mStream.WriteBytes(bytes, 2);
}

void CGIFWriter::WriteScreenAndTable()
{
    mStream.WriteBytes("GIF87a", 6);
    WriteWord(mPicture.GetWidth());
    WriteWord(mPicture.GetHeight());
    const uint8_t screen[3] = {0xF7, 0, 0}; // a global table of 256 entries at 8 bits of colour resolution
    mStream.WriteBytes(screen, sizeof(screen));
    uint8_t table[kTableEntries * 3] = {};
    const SQZ_PaletteEntry* palette = mPicture.GetPalette();
    for (int32_t i = 0; i < mPicture.GetColorCount() && i < kTableEntries; ++i) {
        table[3 * i] = palette[i].mRed;
        table[3 * i + 1] = palette[i].mGreen;
        table[3 * i + 2] = palette[i].mBlue;
    }
    mStream.WriteBytes(table, sizeof(table));
}

void CGIFWriter::ClearTable()
{
    for (int32_t& key : mHashKeys)
        key = -1;
}

void CGIFWriter::FlushPacket()
{
    if (mPacketLength == 0)
        return;
    mStream.WriteByte(static_cast<uint8_t>(mPacketLength));
    mStream.WriteBytes(mPacket, mPacketLength);
    mPacketLength = 0;
}

void CGIFWriter::WriteByteToPacket(uint8_t byte)
{
    mPacket[mPacketLength++] = byte;
    if (mPacketLength == kPacketSize)
        FlushPacket();
}

// Codes go out least significant bit first; the code size grows once the next free code needs
// another bit.
void CGIFWriter::WriteCode(int32_t code)
{
    mBits |= static_cast<uint32_t>(code) << mHeld;
    mHeld += mCodeSize;
    for (; mHeld >= 8; mHeld -= 8, mBits >>= 8)
        WriteByteToPacket(static_cast<uint8_t>(mBits));
    if (mNextCode == (1 << mCodeSize))
        ++mCodeSize;
}

// The slot of the string (prefix code, pixel): its own slot when found, else the empty slot where it
// goes. The first probe hashes the pair; collisions step back through the table.
int32_t CGIFWriter::FindSlot(int32_t key, int32_t slot) const
{
    if (mHashKeys[slot] == key || mHashKeys[slot] < 0)
        return slot;
    const int32_t step = slot == 0 ? 1 : kHashSize - slot;
    do {
        slot -= step;
        if (slot < 0)
            slot += kHashSize;
    } while (mHashKeys[slot] >= 0 && mHashKeys[slot] != key);
    return slot;
}

// The string so far is extended pixel by pixel while the table knows it; a string it does not know
// writes the code of the string before it and takes the next free code.
void CGIFWriter::AddPixel(int32_t pixel, int32_t& current)
{
    const int32_t key = (pixel << 12) + current;
    const int32_t slot = FindSlot(key, (pixel << kHashShift) ^ current);
    if (mHashKeys[slot] == key) {
        current = mHashCodes[slot];
        return;
    }
    WriteCode(current);
    current = pixel;
    if (mNextCode < kLastFreeCode) {
        mHashCodes[slot] = static_cast<uint16_t>(mNextCode++);
        mHashKeys[slot] = key;
        return;
    }
    ClearTable();
    WriteCode(kClearCode);
    mNextCode = kFirstFreeCode;
    mCodeSize = kMinimumCodeSize + 1;
}

void CGIFWriter::WriteImageData()
{
    mStream.WriteByte(kMinimumCodeSize);
    ClearTable();
    WriteCode(kClearCode);
    const int32_t width = mPicture.GetWidth();
    int32_t current = mPicture.GetRow(0)[0];
    for (int32_t line = 0; line < mPicture.GetHeight(); ++line) {
        const uint8_t* row = mPicture.GetRow(line);
        for (int32_t x = line == 0 ? 1 : 0; x < width; ++x)
            AddPixel(row[x], current);
    }
    WriteCode(current);
    WriteCode(kEndCode);
    if (mHeld > 0)
        WriteByteToPacket(static_cast<uint8_t>(mBits));
    FlushPacket();
    mStream.WriteByte(0);
}

void CGIFWriter::Write()
{
    WriteScreenAndTable();
    mStream.WriteByte(',');
    WriteWord(0);
    WriteWord(0);
    WriteWord(mPicture.GetWidth());
    WriteWord(mPicture.GetHeight());
    mStream.WriteByte(0); // no local table, not interlaced
    WriteImageData();
    mStream.WriteByte(';');
}

} // namespace

bool CQZ_VImageCodecGIF::Write(const CQZ_VImage& image, CQZ_Stream& stream)
{
    const CQZ_VImageBitmap& picture = image.GetPicture();
    if (picture.IsEmpty())
        return false;
    const bool plainBytes = picture.GetBitCount() == 8 && picture.GetHeader()->mCompression == CQZ_VImageBitmap::kPlain;
    if (plainBytes) {
        CGIFWriter writer(picture, stream);
        writer.Write();
        return true;
    }
    CQZ_VImage cube;
    if (!cube.ConvertTo8Bit(image))
        return false;
    CGIFWriter writer(cube.GetPicture(), stream);
    writer.Write();
    return true;
}
