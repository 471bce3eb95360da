// CQZ_MGFReader: the walk over the records to the header and its bounding box.
#include "QZ_MGFReader.h"

#include "QZ_Stream.h"

namespace {

constexpr uint32_t kLongLength = 255;
// Two words passed over and the box of four: a shorter header ends before the box does.
constexpr uint32_t kHeaderBytes = 12;

} // namespace

bool CQZ_MGFReader::ReadWord(uint32_t& word)
{
    uint8_t bytes[2];
    if (mStream.ReadBytes(bytes, 2) != 2)
        return false;
    word = bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8);
    return true;
}

bool CQZ_MGFReader::ReadLength(uint32_t& length)
{
    uint8_t byte = 0;
    if (mStream.ReadBytes(&byte, 1) != 1)
        return false;
    if (byte != kLongLength) {
        length = byte;
        return true;
    }
    return ReadWord(length);
}

bool CQZ_MGFReader::SeekRecord(uint32_t opcode)
{
    mStream.Rewind();
    uint32_t read = 0;
    if (!ReadWord(read))
        return false;
    while (read != opcode) {
        uint32_t length = 0;
        if (!ReadLength(length))
            return false;
        mStream.SeekRelative(static_cast<int32_t>(length));
        if (!ReadWord(read))
            return false;
    }
    return true;
}

bool CQZ_MGFReader::ReadPictureSize(int32_t& width, int32_t& height)
{
    uint32_t length = 0, passed = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!SeekRecord(kHeaderOpcode) || !ReadLength(length) || length < kHeaderBytes)
        return false;
    if (!ReadWord(passed) || !ReadWord(passed))
        return false;
    if (!ReadWord(x1) || !ReadWord(y1) || !ReadWord(x2) || !ReadWord(y2))
        return false;
    width = static_cast<int32_t>(x2) - static_cast<int32_t>(x1);
    height = static_cast<int32_t>(y2) - static_cast<int32_t>(y1);
    return true;
}

bool QZ_ReadMGFSize(CQZ_Stream& stream, int32_t& width, int32_t& height)
{
    return CQZ_MGFReader(stream).ReadPictureSize(width, height);
}
