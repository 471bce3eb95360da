// CQZ_ICFWriter and CQZ_ICFExportContext: the writer of intermediate-file records for conversion export.
#pragma once

#include <cstdint>

#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_Stream;

// A record is ESC GS, a three-letter code, its fields each ended by US, and RS. The stream is
// written one byte per character.
class CQZ_ICFWriter
{
public:
    explicit CQZ_ICFWriter(CQZ_Stream& stream);
    CQZ_ICFWriter(const CQZ_ICFWriter&) = delete;
    CQZ_ICFWriter& operator=(const CQZ_ICFWriter&) = delete;

    void BeginField(const wchar_t* code);
    // A whole record of the code with no fields.
    void BeginRecord(const wchar_t* code);
    void EndRecord();
    void WriteField(const wchar_t* text);
    void WriteUnsigned(uint32_t n);
    void WriteHex2(uint32_t n);
    // Each character by its low 8 bits; a byte of 128 or more becomes an XCS and a UCS record.
    void WriteText(const wchar_t* text);

    int32_t GetDepth() const { return mDepth; }

private:
    void WriteByte(uint32_t b);

    CQZ_Stream& mStream;
    int32_t mDepth = 0;
};

class CQZ_ICFExportContext
{
public:
    explicit CQZ_ICFExportContext(CQZ_DocumentContext* context) : moContext(context) {}
    ~CQZ_ICFExportContext();
    CQZ_ICFExportContext(const CQZ_ICFExportContext&) = delete;
    CQZ_ICFExportContext& operator=(const CQZ_ICFExportContext&) = delete;

    void OpenWriter(CQZ_Stream& stream);
    CQZ_ICFWriter* GetWriter() const { return moWriter; }
    CQZ_DocumentContext* GetContext() const { return moContext; }

private:
    CQZ_ICFWriter* moWriter = nullptr;
    CQZ_DocumentContext* moContext;
};
