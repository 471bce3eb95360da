// The GIF reader: screen, extensions, images with their colour tables and interlacing, and LZW decoding.
#include "QZ_VImageCodecGIF.h"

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

// Grows a string table while codes arrive, and writes each code's string straight into the pixels.
// A code's string is written from its end, along its prefixes, so no stack is needed.
class CLZWDecoder
{
public:
    // Decodes the data into at most `count` pixels; the number of pixels the data gave.
    int64_t Decode(const uint8_t* data, size_t size, int32_t minimumCodeSize, uint8_t* pixels, int64_t count);

private:
    void Reset();
    void WriteString(int32_t code, uint8_t* pixels, int64_t room) const;

    int32_t mClear = 0;
    int32_t mNext = 0;
    int32_t mCodeSize = 0;
    int32_t mMinimumCodeSize = 0;
    uint16_t mPrefix[kCodeLimit];
    uint8_t mSuffix[kCodeLimit];
    uint8_t mFirst[kCodeLimit];
    uint16_t mLength[kCodeLimit];
};

void CLZWDecoder::Reset()
{
    mNext = mClear + 2;
    mCodeSize = mMinimumCodeSize + 1;
}

// Writes the last `room` characters of the string only when it is longer: output past the raster is dropped.
void CLZWDecoder::WriteString(int32_t code, uint8_t* pixels, int64_t room) const
{
    int64_t length = mLength[code];
    for (; length > room; --length)
        code = mPrefix[code];
    for (uint8_t* out = pixels + length - 1; out >= pixels; --out) {
        *out = mSuffix[code];
        code = mPrefix[code];
    }
}

int64_t CLZWDecoder::Decode(const uint8_t* data, size_t size, int32_t minimumCodeSize, uint8_t* pixels,
                            int64_t count)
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
    int64_t written = 0;
    uint32_t bits = 0;
    int32_t held = 0;
    size_t position = 0;
    for (;;) {
        while (held < mCodeSize) {
            if (written >= count) {
                QZ_DebugPrint(L"raster full before eoi code\n");
                return written;
            }
            if (position >= size)
                return written;
            bits |= static_cast<uint32_t>(data[position++]) << held;
            held += 8;
        }
        const int32_t code = static_cast<int32_t>(bits & ((1u << mCodeSize) - 1));
        bits >>= mCodeSize;
        held -= mCodeSize;
        if (code == end) {
            QZ_DebugPrint(L"found eoi code\n");
            return written;
        }
        if (code == mClear) {
            Reset();
            previous = -1;
            continue;
        }
        // After a clear only a literal can come (clear and end are handled above); no code may pass
        // the next free one.
        if ((previous < 0 && code > mClear) || code > mNext) {
            QZ_DebugPrint(L"bad LZW code %d\n", code);
            return written;
        }
        if (previous < 0) {
            if (written < count)
                pixels[written++] = static_cast<uint8_t>(code);
            previous = code;
            continue;
        }
        // The code not yet in the table stands for the previous string and its own first character.
        const uint8_t first = code < mNext ? mFirst[code] : mFirst[previous];
        if (mNext < kCodeLimit) {
            mPrefix[mNext] = static_cast<uint16_t>(previous);
            mSuffix[mNext] = first;
            mFirst[mNext] = mFirst[previous];
            mLength[mNext] = static_cast<uint16_t>(mLength[previous] + 1);
            ++mNext;
            if (mNext >= (1 << mCodeSize) && mCodeSize < kMaxCodeBits)
                ++mCodeSize;
        }
        const int64_t room = count - written;
        if (room > 0) {
            WriteString(code, pixels + written, room);
            written += mLength[code] < room ? mLength[code] : room;
        }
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

// Gathers the image's data sub-blocks, decodes them and lays the lines into the frame, in the
// four passes of an interlaced image (every 8th line from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1) or top to bottom.
void CGIFReader::ReadPixels(CQZ_VImageBitmap& frame, bool interlaced)
{
    const int32_t minimumCodeSize = mStream.GetByte();
    std::vector<uint8_t> data;
    uint8_t block[255];
    for (int32_t size; minimumCodeSize >= 0 && (size = mStream.GetByte()) > 0;) {
        const int32_t read = mStream.ReadBytes(block, size);
        data.insert(data.end(), block, block + read);
        if (read < size)
            break;
    }
    const int32_t width = frame.GetWidth();
    const int32_t height = frame.GetHeight();
    const int64_t count = int64_t(width) * height;
    std::vector<uint8_t> pixels(static_cast<size_t>(count));
    int64_t decoded = 0;
    if (minimumCodeSize >= 1 && minimumCodeSize <= 8)
        decoded = mDecoder.Decode(data.data(), data.size(), minimumCodeSize, pixels.data(), count);
    if (decoded != count) {
        QZ_DebugPrint(L"warning: wrong rastersize: %ld bytes\n", static_cast<long>(decoded));
        QZ_DebugPrint(L"         instead of %ld bytes\n", static_cast<long>(count));
    }
    static const int32_t kPassStart[] = {0, 4, 2, 1};
    static const int32_t kPassStep[] = {8, 8, 4, 2};
    const uint8_t* source = pixels.data();
    for (int32_t pass = interlaced ? 0 : 3; pass < 4; ++pass) {
        const int32_t start = interlaced ? kPassStart[pass] : 0;
        const int32_t step = interlaced ? kPassStep[pass] : 1;
        for (int32_t line = start; line < height; line += step, source += width)
            std::memcpy(frame.GetRow(line), source, static_cast<size_t>(width));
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
        } else {
            QZ_DebugPrint(L"Unknown block type %02x\n", c);
            break;
        }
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
