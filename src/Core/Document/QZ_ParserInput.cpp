// CQZ_ParserInput: taking the rest of a stream in place or reading it at once, and handing the position back.
#include "QZ_ParserInput.h"

#include <climits>
#include <cstdint>

#include "QZ_Stream.h"
#include "QZ_String.h"

namespace {

constexpr int32_t kPiece = 64 * 1024;

} // namespace

CQZ_ParserInput::CQZ_ParserInput(CQZ_Stream& stream)
    : mStream(stream), mWide(!stream.IsEightBitInput()), mInPlace(stream.IsMemory() && stream.GetMemoryBuffer()),
      mLine(stream.GetLine()), mNoCommentEndFrom(INT_MAX)
{
    const int32_t unit = mWide ? 2 : 1;
    if (mInPlace) {
        const int32_t start = stream.GetPosition();
        mBytes = stream.GetMemoryBuffer() + start;
        mLength = (stream.GetByteLength() - start) / unit;
        return;
    }
    std::vector<uint8_t> piece(kPiece);
    for (int32_t count; (count = stream.ReadBytes(piece.data(), kPiece)) > 0;)
        mRead.insert(mRead.end(), piece.begin(), piece.begin() + count);
    mBytes = mRead.data();
    mLength = static_cast<int32_t>(mRead.size()) / unit;
    // An odd last byte of a 16-bit stream is no character; the stream keeps it unread.
    if (static_cast<int32_t>(mRead.size()) % unit)
        stream.SeekRelative(-1);
}

CQZ_ParserInput::~CQZ_ParserInput()
{
    const int32_t unit = mWide ? 2 : 1;
    mStream.SeekRelative(mInPlace ? mPosition * unit : -(mLength - mPosition) * unit);
    mStream.SetLine(mLine);
}

int32_t CQZ_ParserInput::PeekChars(wchar_t* buffer, int32_t count) const
{
    int32_t copied = 0;
    for (; copied < count && mPosition + copied < mLength; ++copied)
        buffer[copied] = At(mPosition + copied);
    return copied;
}

void CQZ_ParserInput::ReadRun(CQZ_String& text, const CQZ_Stream::CStops& stops)
{
    const int32_t start = mPosition;
    if (mWide)
        mPosition = RunEnd<true>(stops);
    else
        mPosition = RunEnd<false>(stops);
    if (mPosition == start)
        return;
    if (!stops.HasLineFeed())
        for (int32_t i = start; i < mPosition; ++i)
            mLine += At(i) == L'\n';
    if (!mWide) {
        text.AppendEightBit(mBytes + start, mPosition - start);
        return;
    }
    // UTF-16 of this machine's order, on a unit boundary, is taken as it lies.
    if (reinterpret_cast<uintptr_t>(mBytes) % alignof(wchar_t) == 0) {
        text.AppendUnits(reinterpret_cast<const wchar_t*>(mBytes) + start, mPosition - start);
        return;
    }
    constexpr int32_t kPiece = 64;
    wchar_t piece[kPiece];
    for (int32_t at = start; at < mPosition;) {
        int32_t filled = 0;
        for (; filled < kPiece && at < mPosition; ++filled, ++at)
            piece[filled] = At(at);
        text.AppendUnits(piece, filled);
    }
}

// Where the run from the position ends: one loop for each unit size, that tests a flag per unit.
template <bool kWide>
int32_t CQZ_ParserInput::RunEnd(const CQZ_Stream::CStops& stops) const
{
    int32_t end = mPosition;
    while (end < mLength && !stops.Has(UnitAt<kWide>(end)))
        ++end;
    return end;
}

int32_t CQZ_ParserInput::ReadText(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse,
                                  int32_t& last)
{
    return mWide ? ReadTextOf<true>(out, capacity, stops, collapse, last)
                 : ReadTextOf<false>(out, capacity, stops, collapse, last);
}

template <bool kWide>
int32_t CQZ_ParserInput::ReadTextOf(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse,
                                    int32_t& last)
{
    int32_t count = 0;
    int32_t position = mPosition;
    int32_t previous = last;
    for (; count < capacity && position < mLength; ++position) {
        const wchar_t c = UnitAt<kWide>(position);
        if (c < 256 && stops.mStops[c])
            break;
        if (c == L' ' && previous == L' ' && collapse)
            continue;
        out[count++] = c;
        previous = c;
    }
    mPosition = position;
    last = previous;
    return count;
}

bool CQZ_ParserInput::Follows(const wchar_t* lower) const
{
    for (int32_t i = 0; lower[i]; ++i) {
        if (mPosition + i >= mLength)
            return false;
        wchar_t c = At(mPosition + i);
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

bool CQZ_ParserInput::SkipIfFollows(const wchar_t* lower)
{
    if (!Follows(lower))
        return false;
    for (; *lower; ++lower)
        Get();
    return true;
}

void CQZ_ParserInput::ReadUpTo(const wchar_t* lowerEnd, CQZ_String& text)
{
    while (!AtEnd()) {
        if (Peek() == lowerEnd[0] && SkipIfFollows(lowerEnd))
            return;
        text.AppendChar(static_cast<wchar_t>(Get()));
    }
}

void CQZ_ParserInput::Skip(int32_t count)
{
    for (int32_t i = 0; i < count && Get() != kEnd; ++i) {
    }
}

void CQZ_ParserInput::SkipWhite()
{
    while (IsWhite(Peek()))
        Get();
}

void CQZ_ParserInput::SkipLineEnd()
{
    for (int32_t c; IsWhite(c = Peek());) {
        Get();
        if (c == L'\n')
            return;
        if (c == L'\r') {
            if (Peek() == L'\n')
                Get();
            return;
        }
    }
}
