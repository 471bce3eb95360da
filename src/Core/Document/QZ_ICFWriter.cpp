// The intermediate-file writer's records, fields and text, and its export context.
#include "QZ_ICFWriter.h"

#include "QZ_Stream.h"

namespace {
// Writes nested records to a stream, with control bytes marking where records and fields begin and
// end. BeginField raises the depth and EndRecord lowers it, so every BeginField needs its
// EndRecord, while BeginRecord does both. The export context owns the writer, which merely refers
// to its stream, so the stream must outlive it.
constexpr uint32_t kEscape = 27;
constexpr uint32_t kGroupSeparator = 29;
constexpr uint32_t kRecordSeparator = 30;
constexpr uint32_t kUnitSeparator = 31;
constexpr uint32_t kLatin1CodePage = 819;
} // namespace

CQZ_ICFWriter::CQZ_ICFWriter(CQZ_Stream& stream) : mStream(stream)
{
    mStream.SetEightBitOutput(true);
}

void CQZ_ICFWriter::WriteByte(uint32_t b)
{
    mStream.WriteChar(static_cast<wchar_t>(b & 0xFF));
}

void CQZ_ICFWriter::BeginField(const wchar_t* code)
{
    ++mDepth;
    WriteByte(kEscape);
    WriteByte(kGroupSeparator);
    mStream.WriteText(code);
}

void CQZ_ICFWriter::BeginRecord(const wchar_t* code)
{
    BeginField(code);
    EndRecord();
}

void CQZ_ICFWriter::EndRecord()
{
    --mDepth;
    WriteByte(kRecordSeparator);
}

void CQZ_ICFWriter::WriteField(const wchar_t* text)
{
    mStream.WriteText(text);
    WriteByte(kUnitSeparator);
}

void CQZ_ICFWriter::WriteUnsigned(uint32_t n)
{
    CQZ_String digits;
    digits.Format(L"%u", n);
    WriteField(digits);
}

void CQZ_ICFWriter::WriteHex2(uint32_t n)
{
    CQZ_String digits;
    digits.Format(L"%02x", n & 0xFF);
    WriteField(digits);
}

// A null text counts as empty. Byte 0xE9 goes out as an XCS record with the fields 819 and e9,
// then a UCS record with the field e9.
void CQZ_ICFWriter::WriteText(const wchar_t* text)
{
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        uint32_t b = *p & 0xFF;
        if (b < 128) {
            WriteByte(b);
            continue;
        }
        BeginField(L"XCS");
        WriteUnsigned(kLatin1CodePage);
        WriteHex2(b);
        EndRecord();
        BeginField(L"UCS");
        WriteHex2(b);
        EndRecord();
    }
}

CQZ_ICFExportContext::~CQZ_ICFExportContext()
{
    delete moWriter;
}

void CQZ_ICFExportContext::OpenWriter(CQZ_Stream& stream)
{
    // Pointers got from GetWriter before this call are dead after it.
    delete moWriter;
    moWriter = new CQZ_ICFWriter(stream);
}
