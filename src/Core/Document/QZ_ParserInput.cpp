// CQZ_ParserInput: taking the rest of a stream in place or reading it at once, and handing the position back.
#include "QZ_ParserInput.h"

#include <climits>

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
    constexpr int32_t kPiece = 64;
    wchar_t piece[kPiece];
    int32_t filled = 0;
    for (wchar_t c; mPosition < mLength && !stops.Has(c = At(mPosition));) {
        ++mPosition;
        if (c == L'\n')
            ++mLine;
        piece[filled++] = c;
        if (filled == kPiece) {
            text.AppendUnits(piece, filled);
            filled = 0;
        }
    }
    if (filled > 0)
        text.AppendUnits(piece, filled);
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
