// CQZ_MGFReader: reads the picture size from the header record of an mgf file.
#pragma once

#include <cstdint>

class CQZ_Stream;

// Records are a 16-bit opcode, a length byte (255: a 16-bit length follows) and the data, all
// low byte first. The header, opcode 1, holds two words passed over and the box x1, y1, x2, y2; a
// header of fewer than those 12 bytes is refused, so that the box is never read from the next record.
class CQZ_MGFReader
{
public:
    static constexpr uint32_t kHeaderOpcode = 1;

    explicit CQZ_MGFReader(CQZ_Stream& stream) : mStream(stream) {}

    bool ReadPictureSize(int32_t& width, int32_t& height);
    // Rewinds and reads up to the wanted record's length; false when the file ends first.
    bool SeekRecord(uint32_t opcode);
    bool ReadWord(uint32_t& word);
    bool ReadLength(uint32_t& length);

private:
    CQZ_Stream& mStream;
};

// The size of the picture in an mgf stream: right minus left, bottom minus top of its box.
bool QZ_ReadMGFSize(CQZ_Stream& stream, int32_t& width, int32_t& height);
