// CQZ_ICFReader: reads an intermediate file symbol by symbol: records, fields and progress.
//
// CQZ_ICFReader never reads past a field's end or the file's end: the end of the file inside a field is "Premature
// end of intermediate file", and an empty file reads as nothing, without progress. Output files write in binary mode
// and make CR LF themselves, so that a 16-bit file's units are never split by the C library's line-end translation.
#pragma once

#include <cstdint>
#include <cstdio>

#include "QZ_String.h"

class CQZ_ConverterCallback;

// The control bytes of the intermediate file, and the symbol at its end.
enum EQZ_ICFSymbol : int32_t {
    kQZ_ICFEnd = -1,
    kQZ_ICFEscape = 27,
    kQZ_ICFGroup = 29,
    kQZ_ICFRecordEnd = 30,
    kQZ_ICFFieldEnd = 31
};

// One symbol of look-ahead over a binary C stream that the caller opened and owns. Every failure
// throws CICF_ConverterException. No field read ever passes the field's end or the file's end.
class CQZ_ICFReader
{
public:
    // Measures the file and fetches the first symbol. The callback, when given, receives the
    // second half of the conversion's progress (51 to 100).
    CQZ_ICFReader(std::FILE* stream, CQZ_ConverterCallback* callback);
    CQZ_ICFReader(const CQZ_ICFReader&) = delete;
    CQZ_ICFReader& operator=(const CQZ_ICFReader&) = delete;

    int32_t NextSymbol();
    int32_t Peek() const { return mLookAhead; }
    int32_t GetDepth() const { return mDepth; }
    void Expect(int32_t symbol);
    // The next three symbols, whatever they are, and a terminating zero.
    void ReadCode(char letters[4]);
    void SkipRecord();

    void ReadTextRun(CQZ_String& text);
    void ReadText(CQZ_String& text);
    uint32_t ReadUnsigned();
    uint32_t ReadPoints() { return ReadUnsigned() / 20; }
    uint32_t ReadHex();
    void ReadBytes(char* buffer, int32_t capacity);
    void SkipField();
    // Decodes pairs of hexadecimal digits into the binary output stream, in one write.
    void ReadHexData(std::FILE* output);

    static int32_t HexDigitValue(int32_t symbol);

private:
    void Consume() { mLookAhead = NextSymbol(); }
    void RequireInField() const;
    void ReportProgress();
    void ReadNestedRecordInto(CQZ_String& text);

    std::FILE* mStream;
    CQZ_ConverterCallback* mCallback;
    int64_t mSize;
    int64_t mBytesRead;
    int32_t mLastPercent;
    int32_t mDepth;
    bool mAtEnd;
    int32_t mLookAhead;
};
