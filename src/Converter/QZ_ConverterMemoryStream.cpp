// The converter's growing memory stream of characters.
#include "QZ_ConverterMemoryStream.h"

#include <cstdlib>

namespace {

// Collects characters in a heap block that starts at this many bytes and doubles when full, until
// CopyTo replays them into an output file. Text passes from Write through WriteChar, which asks
// Reserve for room before it stores a unit. After a failed allocation the stream drops all later
// characters, so the result is complete only if Failed is still false at the end.
constexpr int32_t kFirstCapacity = 1024;

} // namespace

CQZ_ConverterMemoryStream::CQZ_ConverterMemoryStream(EQZ_ConverterTextWidth width)
    : mBytes(static_cast<unsigned char*>(std::malloc(kFirstCapacity))), mSize(0),
      mCapacity(kFirstCapacity), mWidth(width), mFailed(false)
{
    if (!mBytes) {
        mCapacity = 0;
        mFailed = true;
    }
}

CQZ_ConverterMemoryStream::~CQZ_ConverterMemoryStream()
{
    std::free(mBytes);
}

void CQZ_ConverterMemoryStream::Write(const wchar_t* text)
{
    for (; text && *text; ++text)
        WriteChar(*text);
}

void CQZ_ConverterMemoryStream::WriteChar(wchar_t unit)
{
    const int32_t count = mWidth == kQZ_Text16Bit ? 2 : 1;
    if (!Reserve(count))
        return;
    // Low byte first, the order CopyTo relies on: 0x20AC is stored as AC 20, and in 8-bit width as
    // AC alone.
    mBytes[mSize++] = static_cast<unsigned char>(unit & 0xFF);
    if (count == 2)
        mBytes[mSize++] = static_cast<unsigned char>((unit >> 8) & 0xFF);
}

void CQZ_ConverterMemoryStream::CopyTo(CQZ_ConverterOutputFile& file) const
{
    if (mWidth == kQZ_Text16Bit) {
        for (int32_t i = 0; i + 1 < mSize; i += 2)
            file.WriteChar(static_cast<wchar_t>(mBytes[i] | (mBytes[i + 1] << 8)));
    } else {
        for (int32_t i = 0; i < mSize; ++i)
            file.WriteChar(static_cast<wchar_t>(mBytes[i]));
    }
}

bool CQZ_ConverterMemoryStream::Reserve(int32_t extra)
{
    if (mFailed)
        return false;
    if (mSize + extra <= mCapacity)
        return true;
    // Keeps the doubling within int32_t, so the block stops at 2^30 bytes. One doubling is enough
    // because extra is at most 2.
    if (mCapacity > INT32_MAX / 2) {
        mFailed = true;
        return false;
    }
    // The result goes into its own pointer because a failed realloc leaves the old block
    // allocated. mBytes still owns it and its content can be copied.
    auto* grown = static_cast<unsigned char*>(std::realloc(mBytes, static_cast<size_t>(mCapacity) * 2));
    if (!grown) {
        mFailed = true;
        return false;
    }
    mBytes = grown;
    mCapacity *= 2;
    return true;
}
