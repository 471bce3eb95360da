// The intermediate-file writer's records, fields and text, and its export context.
#include "QZ_ICFWriter.h"

#include <cwchar>

#include "QZ_Stream.h"

namespace {
constexpr uint32_t kEscape = 27;
constexpr uint32_t kGroupSeparator = 29;
constexpr uint32_t kRecordSeparator = 30;
constexpr uint32_t kUnitSeparator = 31;
constexpr uint32_t kLatin1CodePage = 819;
// The set whose field carries the character's own code.
constexpr uint32_t kCodeCarryingSet = 9998;
constexpr uint32_t kFirstHighByte = 128;
constexpr uint32_t kLastByte = 255;
constexpr wchar_t kPlainFallback = L'?';
constexpr int32_t kTwipsPerPoint = 20;
constexpr int32_t kPictureChunk = 4096;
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
    if (std::wcscmp(code, L"ERJ") == 0)
        mAlignmentA = mAlignmentB = 0;
    else if (std::wcscmp(code, L"BRA") == 0)
        mAlignmentA = 1;
    else if (std::wcscmp(code, L"BCA") == 0)
        mAlignmentB = 1;
    BeginField(code);
    EndRecord();
}

void CQZ_ICFWriter::EndRecord()
{
    --mDepth;
    WriteByte(kRecordSeparator);
}

void CQZ_ICFWriter::WriteRaw(const wchar_t* text)
{
    mStream.WriteText(text);
}

void CQZ_ICFWriter::WriteField(const wchar_t* text)
{
    mStream.WriteText(text);
    WriteByte(kUnitSeparator);
}

void CQZ_ICFWriter::WriteNarrowField(const char* text)
{
    WriteField(CQZ_String(text));
}

void CQZ_ICFWriter::WriteUnsigned(uint32_t n)
{
    CQZ_String digits;
    digits.Format(L"%u", n);
    WriteField(digits);
}

void CQZ_ICFWriter::WriteTwips(int32_t n)
{
    WriteUnsigned(static_cast<uint32_t>(n * kTwipsPerPoint));
}

void CQZ_ICFWriter::WriteTenths(int32_t n)
{
    WriteUnsigned(static_cast<uint32_t>(n / 10));
}

void CQZ_ICFWriter::WriteHex2(uint32_t n)
{
    CQZ_String digits;
    digits.Format(L"%02x", n & 0xFF);
    WriteField(digits);
}

void CQZ_ICFWriter::WriteHex4(uint32_t n)
{
    CQZ_String digits;
    digits.Format(L"%04x", n & 0xFFFF);
    WriteField(digits);
}

void CQZ_ICFWriter::WriteSigned(int32_t n)
{
    CQZ_String digits;
    digits.Format(L"%d", n);
    WriteField(digits);
}

void CQZ_ICFWriter::WriteCharacter(uint32_t code)
{
    if (code < kFirstHighByte) {
        WriteByte(code);
    } else if (code <= kLastByte) {
        BeginField(L"XCS");
        WriteUnsigned(kLatin1CodePage);
        WriteHex2(code);
        EndRecord();
        BeginField(L"UCS");
        WriteHex2(code);
        EndRecord();
    } else {
        BeginField(L"XCS");
        WriteUnsigned(kCodeCarryingSet);
        WriteHex4(code);
        EndRecord();
        WriteByte(kPlainFallback);
    }
}

void CQZ_ICFWriter::WriteText(const wchar_t* text)
{
    for (const wchar_t* p = text ? text : L""; *p; ++p)
        WriteCharacter(static_cast<uint32_t>(*p) & 0xFFFF);
}

void CQZ_ICFWriter::WriteTextField(const wchar_t* text)
{
    WriteText(text);
    WriteByte(kUnitSeparator);
}

void CQZ_ICFWriter::WritePictureBytes(CQZ_Stream& picture)
{
    picture.Rewind();
    uint8_t chunk[kPictureChunk];
    for (int32_t count; (count = picture.ReadBytes(chunk, kPictureChunk)) > 0;) {
        CQZ_String digits;
        for (int32_t i = 0; i < count; ++i) {
            wchar_t pair[3];
            std::swprintf(pair, 3, L"%02x", chunk[i]);
            digits += pair;
        }
        mStream.WriteString(digits);
    }
    WriteByte(kUnitSeparator);
}

void CQZ_ICFWriter::CloseAll(const wchar_t* text)
{
    while (mDepth > 0)
        EndRecord();
    WriteText(text);
}

CQZ_ICFExportContext::~CQZ_ICFExportContext()
{
    delete moWriter;
}

void CQZ_ICFExportContext::OpenWriter(CQZ_Stream& stream)
{
    delete moWriter;
    moWriter = new CQZ_ICFWriter(stream);
    moWriter->SetExportContext(this);
}

