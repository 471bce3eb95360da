// The GIF reader: screen, extensions, images with their colour tables and interlacing, and LZW decoding.
#include "QZ_VImageCodecGIF.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QZ_DebugPrint.h"
#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"

namespace {

constexpr int32_t kMaxCodeBits = 12;
constexpr int32_t kCodeLimit = 1 << kMaxCodeBits;
constexpr int32_t kTableEntries = 256;
// A few bytes describe a frame of any size, which is allocated and cleared before its data is read:
// an animation keeps at most this many frames, holding at most four of the largest pictures'
// pixels together (256 MB at a byte a pixel). Frames beyond either bound are left unread.
constexpr int32_t kMostFrames = 4096;
constexpr int64_t kMostFramePixels = 4 * CQZ_VImageBitmap::kMaxPixels;

// The bytes of an image's data sub-blocks (a size byte, then that many bytes, until a size of 0), read
// from the stream a block at a time.
class CSubBlockReader
{
public:
    explicit CSubBlockReader(CQZ_Stream& stream) : mStream(stream) {}

    // The next byte; -1 after the last block or at the end of the stream.
    int32_t Next()
    {
        if (mPosition == mSize && !Refill())
            return -1;
        return mBlock[mPosition++];
    }
    // Reads past the blocks not yet read, up to the terminator.
    void SkipRest()
    {
        while (Refill())
            mPosition = mSize;
    }

private:
    bool Refill()
    {
        const int32_t size = mEnded ? 0 : mStream.GetByte();
        mSize = size > 0 ? mStream.ReadBytes(mBlock, size) : 0;
        mPosition = 0;
        mEnded = mSize <= 0 || mSize < size;
        return mSize > 0;
    }

    CQZ_Stream& mStream;
    uint8_t mBlock[255];
    int32_t mSize = 0;
    int32_t mPosition = 0;
    bool mEnded = false;
};

// The frame's rows in the order the image data fills them, and the place of the next pixel. An
// interlaced image fills them in four passes: every 8th line from 0, every 8th from 4, every 4th
// from 2, every 2nd from 1.
class CRowCursor
{
public:
    CRowCursor(CQZ_VImageBitmap& frame, bool interlaced);

    int64_t GetWritten() const { return mWritten; }
    int64_t GetRoom() const { return int64_t(mWidth) * static_cast<int64_t>(mRows.size()) - mWritten; }
    // Where `length` pixels go when they fit the current row, which they then take; null otherwise.
    uint8_t* Take(int32_t length);
    // Pixels that may run on into the next rows.
    void Append(const uint8_t* pixels, int32_t length);

private:
    void Advance(int32_t length);

    std::vector<uint8_t*> mRows;
    int32_t mWidth;
    size_t mRow = 0;
    int32_t mColumn = 0;
    int64_t mWritten = 0;
};

CRowCursor::CRowCursor(CQZ_VImageBitmap& frame, bool interlaced) : mWidth(frame.GetWidth())
{
    static const int32_t kPassStart[] = {0, 4, 2, 1};
    static const int32_t kPassStep[] = {8, 8, 4, 2};
    mRows.reserve(static_cast<size_t>(frame.GetHeight()));
    for (int32_t pass = interlaced ? 0 : 3; pass < 4; ++pass) {
        const int32_t start = interlaced ? kPassStart[pass] : 0;
        const int32_t step = interlaced ? kPassStep[pass] : 1;
        for (int32_t line = start; line < frame.GetHeight(); line += step)
            mRows.push_back(frame.GetRow(line));
    }
}

void CRowCursor::Advance(int32_t length)
{
    mColumn += length;
    mWritten += length;
    if (mColumn == mWidth) {
        mColumn = 0;
        ++mRow;
    }
}

uint8_t* CRowCursor::Take(int32_t length)
{
    if (mColumn + length > mWidth)
        return nullptr;
    uint8_t* place = mRows[mRow] + mColumn;
    Advance(length);
    return place;
}

void CRowCursor::Append(const uint8_t* pixels, int32_t length)
{
    while (length > 0) {
        const int32_t part = std::min(length, mWidth - mColumn);
        std::memcpy(mRows[mRow] + mColumn, pixels, static_cast<size_t>(part));
        Advance(part);
        pixels += part;
        length -= part;
    }
}

// Grows a string table while codes arrive, and writes each code's string straight into the frame's
// rows. A string is written from its end along its prefixes, so no stack is needed; one that runs on
// into the next row goes through a scratch buffer.
class CLZWDecoder
{
public:
    // Decodes the data into the rows until they are full; the number of pixels the data gave.
    int64_t Decode(CSubBlockReader& data, int32_t minimumCodeSize, CRowCursor& rows);

private:
    void Reset();
    void WriteString(int32_t code, int32_t length, CRowCursor& rows);

    int32_t mClear = 0;
    int32_t mNext = 0;
    int32_t mCodeSize = 0;
    int32_t mMinimumCodeSize = 0;
    uint16_t mPrefix[kCodeLimit];
    uint8_t mSuffix[kCodeLimit];
    uint8_t mFirst[kCodeLimit];
    uint16_t mLength[kCodeLimit];
    uint8_t mScratch[kCodeLimit];
};

void CLZWDecoder::Reset()
{
    mNext = mClear + 2;
    mCodeSize = mMinimumCodeSize + 1;
}

// Writes the first `length` characters of the code's string: output past the raster is dropped.
void CLZWDecoder::WriteString(int32_t code, int32_t length, CRowCursor& rows)
{
    for (int32_t skipped = mLength[code]; skipped > length; --skipped)
        code = mPrefix[code];
    uint8_t* place = rows.Take(length);
    uint8_t* target = place ? place : mScratch;
    for (uint8_t* out = target + length - 1; out >= target; --out) {
        *out = mSuffix[code];
        code = mPrefix[code];
    }
    if (!place)
        rows.Append(mScratch, length);
}

int64_t CLZWDecoder::Decode(CSubBlockReader& data, int32_t minimumCodeSize, CRowCursor& rows)
{
    mMinimumCodeSize = minimumCodeSize;
    mClear = 1 << minimumCodeSize;
    const int32_t end = mClear + 1;
    for (int32_t code = 0; code < mClear; ++code) {
        mPrefix[code] = 0;
        mSuffix[code] = mFirst[code] = static_cast<uint8_t>(code);
        mLength[code] = 1;
    }
    Reset();
    int32_t previous = -1;
    uint32_t bits = 0;
    int32_t held = 0;
    for (;;) {
        while (held < mCodeSize) {
            // A full raster is the usual end: the end code's bits often never arrive in the same byte.
            if (rows.GetRoom() == 0)
                return rows.GetWritten();
            const int32_t byte = data.Next();
            if (byte < 0)
                return rows.GetWritten();
            bits |= static_cast<uint32_t>(byte) << held;
            held += 8;
        }
        const int32_t code = static_cast<int32_t>(bits & ((1u << mCodeSize) - 1));
        bits >>= mCodeSize;
        held -= mCodeSize;
        if (code == end)
            return rows.GetWritten();
        if (code == mClear) {
            Reset();
            previous = -1;
            continue;
        }
        // After a clear only a literal can come (clear and end are handled above); no code may pass
        // the next free one.
        if ((previous < 0 && code > mClear) || code > mNext) {
            QZ_DebugPrint(L"bad LZW code %d\n", code);
            return rows.GetWritten();
        }
        // The code not yet in the table stands for the previous string and its own first character.
        if (previous >= 0 && mNext < kCodeLimit) {
            mPrefix[mNext] = static_cast<uint16_t>(previous);
            mSuffix[mNext] = code < mNext ? mFirst[code] : mFirst[previous];
            mFirst[mNext] = mFirst[previous];
            mLength[mNext] = static_cast<uint16_t>(mLength[previous] + 1);
            ++mNext;
            if (mNext >= (1 << mCodeSize) && mCodeSize < kMaxCodeBits)
                ++mCodeSize;
        }
        const int64_t room = rows.GetRoom();
        if (room > 0)
            WriteString(code, static_cast<int32_t>(std::min<int64_t>(mLength[code], room)), rows);
        previous = code;
    }
}

// The state of one read: the logical screen, the global table and the latest graphic control values.
class CGIFReader
{
public:
    CGIFReader(CQZ_VImage& image, CQZ_Stream& stream) : mImage(image), mStream(stream) {}

    bool Read();

private:
    bool ReadExact(void* buffer, int32_t count) { return mStream.ReadBytes(buffer, count) == count; }
    bool FileTooShort();
    bool ReadHeader();
    bool ReadScreen();
    bool ReadExtension();
    bool ReadApplicationExtension();
    void SkipSubBlocks();
    bool ReadImage();
    void ReadPixels(CQZ_VImageBitmap& frame, bool interlaced);
    static void SetPalette(CQZ_VImageBitmap& frame, const uint8_t* table, int32_t entries);

    CQZ_VImage& mImage;
    CQZ_Stream& mStream;
    int32_t mScreenWidth = 0;
    int32_t mScreenHeight = 0;
    bool mHasGlobalTable = false;
    int32_t mGlobalEntries = 0;
    uint8_t mGlobalTable[kTableEntries * 3] = {};
    int32_t mDelay = 0; // hundredths of a second
    int32_t mTransparentIndex = 0;
    bool mTransparent = false;
    int32_t mDisposal = 0;
    int32_t mLoopCount = CQZ_VImage::kNoLoopCount;
    int64_t mFramePixels = 0;
    bool mFramesFull = false;
    CLZWDecoder mDecoder;
};

bool CGIFReader::FileTooShort()
{
    QZ_DebugPrint(L"File to short");
    return false;
}

bool CGIFReader::ReadHeader()
{
    uint8_t header[6];
    if (!ReadExact(header, sizeof(header)))
        return FileTooShort();
    if (std::memcmp(header, "GIF", 3) != 0) {
        QZ_DebugPrint(L"Not a GIF");
        return false;
    }
    if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0) {
        QZ_DebugPrint(L"Unknown version");
        return false;
    }
    return true;
}

bool CGIFReader::ReadScreen()
{
    uint8_t screen[7];
    if (!ReadExact(screen, sizeof(screen)))
        return FileTooShort();
    mScreenWidth = screen[0] | (screen[1] << 8);
    mScreenHeight = screen[2] | (screen[3] << 8);
    mHasGlobalTable = (screen[4] & 0x80) != 0;
    if (mHasGlobalTable) {
        mGlobalEntries = 1 << ((screen[4] & 7) + 1);
        if (!ReadExact(mGlobalTable, mGlobalEntries * 3))
            return FileTooShort();
    }
    if (!mImage.GetPicture().Create(mScreenWidth, mScreenHeight, 8))
        return false;
    if (mHasGlobalTable)
        mImage.SetBackgroundIndex(screen[5]);
    return true;
}

void CGIFReader::SkipSubBlocks()
{
    uint8_t block[255];
    for (int32_t size; (size = mStream.GetByte()) > 0;) {
        if (!ReadExact(block, size))
            return;
    }
}

bool CGIFReader::ReadApplicationExtension()
{
    uint8_t identifier[12];
    if (!ReadExact(identifier, sizeof(identifier)))
        return FileTooShort();
    if (std::memcmp(identifier + 1, "NETSCAPE", 8) != 0) {
        SkipSubBlocks();
        return true;
    }
    const int32_t size = mStream.GetByte();
    uint8_t block[256];
    if (size < 0 || !ReadExact(block, size + 1))
        return FileTooShort();
    if (size >= 3 && block[0] == 1)
        mLoopCount = block[1] | (block[2] << 8);
    return true;
}

bool CGIFReader::ReadExtension()
{
    const int32_t label = mStream.GetByte();
    if (label == CQZ_Stream::kEnd)
        return FileTooShort();
    if (label == 0xF9) {
        uint8_t control[6];
        if (!ReadExact(control, sizeof(control)))
            return FileTooShort();
        mTransparent = (control[1] & 1) != 0;
        mDisposal = (control[1] >> 2) & 7;
        mDelay = control[2] | (control[3] << 8);
        mTransparentIndex = control[4];
        return true;
    }
    if (label == 0xFF)
        return ReadApplicationExtension();
    SkipSubBlocks();
    return true;
}

void CGIFReader::SetPalette(CQZ_VImageBitmap& frame, const uint8_t* table, int32_t entries)
{
    SQZ_PaletteEntry* palette = frame.GetPalette();
    for (int32_t i = 0; i < entries; ++i)
        palette[i] = {table[3 * i + 2], table[3 * i + 1], table[3 * i], 0};
}

bool CGIFReader::ReadImage()
{
    uint8_t descriptor[9];
    if (!ReadExact(descriptor, sizeof(descriptor)))
        return FileTooShort();
    const int32_t left = descriptor[0] | (descriptor[1] << 8);
    const int32_t top = descriptor[2] | (descriptor[3] << 8);
    const int32_t width = descriptor[4] | (descriptor[5] << 8);
    const int32_t height = descriptor[6] | (descriptor[7] << 8);
    const uint8_t packed = descriptor[8];
    if (left + width > mScreenWidth || top + height > mScreenHeight)
        return false;
    const bool hasLocalTable = (packed & 0x80) != 0;
    if (!hasLocalTable && !mHasGlobalTable) {
        QZ_DebugPrint(L"No colormap");
        return false;
    }
    if (mImage.GetFrameCount() >= kMostFrames || mFramePixels + int64_t(width) * height > kMostFramePixels) {
        QZ_DebugPrint(L"Too many frames: the rest are left unread\n");
        mFramesFull = true;
        return true;
    }
    mFramePixels += int64_t(width) * height;
    auto* frame = new CQZ_VImageBitmap;
    if (!frame->Create(width, height, 8)) {
        delete frame;
        return false;
    }
    frame->SetPosition(left, top);
    frame->SetDelay(mDelay * 10);
    frame->SetTransparentIndex(mTransparentIndex);
    frame->SetTransparent(mTransparent);
    frame->SetDisposal(mDisposal);
    mImage.AddFrame(frame);
    if (hasLocalTable) {
        QZ_DebugPrint(L"Warning, local colormaps not fully supported\n");
        const int32_t entries = 1 << ((packed & 7) + 1);
        uint8_t table[kTableEntries * 3];
        if (!ReadExact(table, entries * 3))
            return FileTooShort();
        SetPalette(*frame, table, entries);
    } else {
        SetPalette(*frame, mGlobalTable, mGlobalEntries);
    }
    ReadPixels(*frame, (packed & 0x40) != 0);
    return true;
}

// Decodes the image's data into the frame's rows and reads past what is left of it.
void CGIFReader::ReadPixels(CQZ_VImageBitmap& frame, bool interlaced)
{
    const int32_t minimumCodeSize = mStream.GetByte();
    CSubBlockReader data(mStream);
    CRowCursor rows(frame, interlaced);
    const int64_t count = rows.GetRoom();
    if (minimumCodeSize >= 1 && minimumCodeSize <= 8)
        mDecoder.Decode(data, minimumCodeSize, rows);
    if (minimumCodeSize >= 0)
        data.SkipRest();
    if (rows.GetWritten() != count) {
        QZ_DebugPrint(L"warning: wrong rastersize: %ld bytes\n", static_cast<long>(rows.GetWritten()));
        QZ_DebugPrint(L"         instead of %ld bytes\n", static_cast<long>(count));
    }
}

bool CGIFReader::Read()
{
    if (!ReadHeader() || !ReadScreen())
        return false;
    for (int32_t c; (c = mStream.GetByte()) != CQZ_Stream::kEnd && c != ';';) {
        if (c == 0)
            continue;
        if (c == '!') {
            if (!ReadExtension())
                return false;
            mImage.SetLoopCount(mLoopCount);
        } else if (c == ',') {
            if (!ReadImage())
                return false;
            if (mFramesFull)
                break;
        } else {
            QZ_DebugPrint(L"Unknown block type %02x\n", c);
            break;
        }
    }
    // A file that ends before its first image is no picture, however large its screen.
    if (mImage.GetFrameCount() == 0) {
        QZ_DebugPrint(L"No image in the file\n");
        return false;
    }
    // Each frame keeps its own transparent colour at index 0, where drawing and composing look.
    for (int32_t i = 0; i < mImage.GetFrameCount(); ++i) {
        CQZ_VImageBitmap* frame = mImage.GetFrame(i);
        if (frame->IsTransparent())
            frame->SwapColors(0, static_cast<uint8_t>(frame->GetTransparentIndex()));
    }
    mImage.ResetAnimation();
    return true;
}

} // namespace

bool CQZ_VImageCodecGIF::Read(CQZ_VImage& image, CQZ_Stream& stream)
{
    CGIFReader reader(image, stream);
    return reader.Read();
}
