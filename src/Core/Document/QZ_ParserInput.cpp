// CQZ_ParserInput: reading the rest of the stream in pieces, and handing the position back to it.
#include "QZ_ParserInput.h"

#include <climits>

#include "QZ_Stream.h"

namespace {

constexpr int32_t kPiece = 64 * 1024;

} // namespace

CQZ_ParserInput::CQZ_ParserInput(CQZ_Stream& stream)
    : mStream(stream), mLine(stream.GetLine()), mUnitSize(stream.IsEightBitInput() ? 1 : 2), mNoCommentEndFrom(INT_MAX)
{
    std::vector<uint8_t> bytes;
    uint8_t piece[kPiece];
    for (int32_t count; (count = stream.ReadBytes(piece, kPiece)) > 0;)
        bytes.insert(bytes.end(), piece, piece + count);
    const size_t units = bytes.size() / static_cast<size_t>(mUnitSize);
    mText.resize(units);
    for (size_t i = 0; i < units; ++i)
        mText[i] = mUnitSize == 1 ? bytes[i] : static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    mLength = static_cast<int32_t>(units);
    // An odd last byte of a 16-bit stream is no character; the stream keeps it unread.
    const int32_t unread = static_cast<int32_t>(bytes.size() - units * static_cast<size_t>(mUnitSize));
    if (unread)
        stream.SeekRelative(-unread);
}

CQZ_ParserInput::~CQZ_ParserInput()
{
    mStream.SeekRelative(-(mLength - mPosition) * mUnitSize);
    mStream.SetLine(mLine);
}

int32_t CQZ_ParserInput::PeekChars(wchar_t* buffer, int32_t count) const
{
    int32_t copied = 0;
    for (; copied < count && mPosition + copied < mLength; ++copied)
        buffer[copied] = mText[mPosition + copied];
    return copied;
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
