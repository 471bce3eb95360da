// CQZ_ConverterMemoryStream: a growing block of characters that is later copied into an output file.
#pragma once

#include <cstdint>

#include "QZ_ConverterOutputFile.h"

// Characters are stored by the stream's width, with no line-end translation; the output file makes
// the line ends when the stream is copied into it.
class CQZ_ConverterMemoryStream
{
public:
    explicit CQZ_ConverterMemoryStream(EQZ_ConverterTextWidth width);
    ~CQZ_ConverterMemoryStream();
    CQZ_ConverterMemoryStream(const CQZ_ConverterMemoryStream&) = delete;
    CQZ_ConverterMemoryStream& operator=(const CQZ_ConverterMemoryStream&) = delete;

    // True when the block could not be made or grown.
    bool Failed() const { return mFailed; }
    void Write(const wchar_t* text);
    void WriteChar(wchar_t unit);
    // Number of bytes written.
    int32_t GetSize() const { return mSize; }
    // Every character, in order, through the file's WriteChar; the stream keeps its content.
    void CopyTo(CQZ_ConverterOutputFile& file) const;

private:
    bool Reserve(int32_t extra);

    unsigned char* mBytes;
    int32_t mSize;
    int32_t mCapacity;
    EQZ_ConverterTextWidth mWidth;
    bool mFailed;
};
