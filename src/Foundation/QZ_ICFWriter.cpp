// The intermediate-file writer's records, fields and text, and its export context.
#include "QZ_ICFWriter.h"

#include <cwchar>

#include "QZ_Stream.h"

namespace {
// Writes a document as records of separated fields, framed by control bytes. A record opens with
// escape, group separator and a code, each field ends with a unit separator, and a record
// separator closes the record. The number and text methods all end in the same stream, and a depth
// counter tracks the records still open so that CloseAll can finish them. WriteHeader plays a
// fixed table through these methods, adding margins taken from the export context. That context
// owns the writer and must open it before use.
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

enum class EHeaderField : uint8_t { kUnsigned, kText, kHex2, kMargins };

// One field of the document header; a code begins a record, which runs to the next code.
struct SHeaderField
{
    const wchar_t* mCode;
    // Selects which of the two values below is written. The kMargins kind uses neither, as its
    // numbers come from the export context.
    EHeaderField mKind;
    uint32_t mNumber;
    const wchar_t* mText;
};

constexpr EHeaderField U = EHeaderField::kUnsigned;
constexpr EHeaderField T = EHeaderField::kText;
constexpr EHeaderField H = EHeaderField::kHex2;

// The order of the rows is the order of output. The first row must have a code, or its field would
// be written before any record is open.
constexpr SHeaderField kHeader[] = {
    {L"DID", U, 49, nullptr},
    {L"SSI", T, 0, L"Subject"}, {nullptr, T, 0, L"Author"}, {nullptr, T, 0, L"Typist"},
    {nullptr, T, 0, L"Keywords"}, {nullptr, T, 0, L"Comments"}, {nullptr, T, 0, L"Account"},
    {nullptr, T, 0, L"CreationDate"}, {nullptr, T, 0, L"ModificationDate"}, {nullptr, T, 0, L"DescriptiveName"},
    {nullptr, T, 0, L"To"}, {nullptr, T, 0, L"CC"}, {nullptr, T, 0, L"From"}, {nullptr, T, 0, L"ReplyTo"},
    {nullptr, T, 0, L"Time"}, {nullptr, T, 0, L"42"}, {nullptr, T, 0, L"4711"}, {nullptr, T, 0, L"666"},
    {nullptr, T, 0, L"13"}, {nullptr, T, 0, L"3"}, {nullptr, T, 0, L"7"}, {nullptr, T, 0, L"Title"},
    {L"FDT", U, 1, nullptr}, {nullptr, U, 3, nullptr}, {nullptr, H, 0, nullptr}, {nullptr, U, 0, nullptr},
    {nullptr, T, 0, L"Helvetica"}, {nullptr, H, 0, nullptr},
    {L"POR", U, 0, nullptr},
    {L"PGW", U, 83, nullptr}, {nullptr, U, 11906, nullptr},
    {L"SFL", U, 0, nullptr}, {nullptr, U, 0, nullptr}, {nullptr, U, 70, nullptr}, {nullptr, U, 58, nullptr},
    {nullptr, U, 16838, nullptr}, {nullptr, U, 14004, nullptr},
    {L"STP", U, 0, nullptr}, {nullptr, U, 6, nullptr}, {nullptr, U, 1417, nullptr},
    {L"SBP", U, 6, nullptr}, {nullptr, U, 1417, nullptr},
    {L"RSM", U, 0, nullptr}, {nullptr, U, 0, nullptr}, {nullptr, EHeaderField::kMargins, 0, nullptr},
    {L"HTM", U, 3, nullptr}, {nullptr, U, 720, nullptr},
    {L"FBM", U, 3, nullptr}, {nullptr, U, 720, nullptr},
    {L"SPF", U, 12, nullptr}, {nullptr, U, 0, nullptr}, {nullptr, U, 12, nullptr}, {nullptr, U, 0, nullptr},
    {nullptr, U, 200, nullptr}, {nullptr, T, 0, L"Helvetica"}, {nullptr, U, 1, nullptr}, {nullptr, U, 0, nullptr},
    {L"SLG", U, 1053, nullptr},
};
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
    // Each call needs a matching EndRecord; records may nest, as WriteCharacter opens its own
    // inside a text field.
    ++mDepth;
    WriteByte(kEscape);
    WriteByte(kGroupSeparator);
    mStream.WriteText(code);
}

void CQZ_ICFWriter::BeginRecord(const wchar_t* code)
{
    // Keeps the two alignment flags in step with the codes sent: BRA and BCA each set one, and
    // both stay set until ERJ clears them.
    if (std::wcscmp(code, L"ERJ") == 0)
        mAlignmentA = mAlignmentB = 0;
    else if (std::wcscmp(code, L"BRA") == 0)
        mAlignmentA = 1;
    else if (std::wcscmp(code, L"BCA") == 0)
        mAlignmentB = 1;
    // The record is opened and closed at once, so it has no fields and leaves the depth unchanged.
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
    // The text goes out unencoded; WriteTextField is the variant that passes each character
    // through WriteCharacter.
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
    // Integer division drops the remainder: 725 gives 72.
    WriteUnsigned(static_cast<uint32_t>(n / 10));
}

void CQZ_ICFWriter::WriteHex2(uint32_t n)
{
    CQZ_String digits;
    // Only the low byte is kept, so the field has exactly two digits, in lower case.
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
    // Codes below 128 are written as they are. Code 233 becomes an XCS record with 819 and e9,
    // then a UCS record with e9.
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
        // Code 0x20AC becomes an XCS record with 9998 and 20ac, followed by a question mark
        // outside the record as the plain substitute.
        BeginField(L"XCS");
        WriteUnsigned(kCodeCarryingSet);
        WriteHex4(code);
        EndRecord();
        WriteByte(kPlainFallback);
    }
}

void CQZ_ICFWriter::WriteText(const wchar_t* text)
{
    // Null is treated as empty text. The mask keeps the low 16 bits, which is what four hex digits
    // can carry.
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
    // The whole picture is sent from its start, wherever the stream stood before.
    picture.Rewind();
    uint8_t chunk[kPictureChunk];
    // Reading in chunks keeps memory use independent of the picture's size. A count of zero or
    // less ends the loop.
    for (int32_t count; (count = picture.ReadBytes(chunk, kPictureChunk)) > 0;) {
        CQZ_String digits;
        for (int32_t i = 0; i < count; ++i) {
            // Room for two digits and the terminator.
            wchar_t pair[3];
            std::swprintf(pair, 3, L"%02x", chunk[i]);
            digits += pair;
        }
        mStream.WriteString(digits);
    }
    // One separator follows all chunks, so the picture is a single field; an empty picture gives
    // an empty field.
    WriteByte(kUnitSeparator);
}

void CQZ_ICFWriter::CloseAll(const wchar_t* text)
{
    // EndRecord lowers the depth, which ends the loop. The text therefore lands outside every
    // record counted as open.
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
    // The context owns one writer at a time. Opening another destroys the earlier one, so pointers
    // to it must not be kept.
    delete moWriter;
    moWriter = new CQZ_ICFWriter(stream);
    moWriter->SetExportContext(this);
}

// The text area's margins: its edges moved in by the current margins, in tenths and in twips.
void CQZ_ICFWriter::WriteHeader(const CQZ_ICFExportContext& state)
{
    const int32_t left = state.GetLeftEdge() + state.GetLeftMargin();
    const int32_t right = state.GetRightEdge() - state.GetRightMargin();
    // Stays false until the first code, so that no record is closed before one has been opened.
    bool open = false;
    for (const SHeaderField& field : kHeader) {
        if (field.mCode) {
            if (open)
                EndRecord();
            BeginField(field.mCode);
            open = true;
        }
        switch (field.mKind) {
        case EHeaderField::kUnsigned: WriteUnsigned(field.mNumber); break;
        case EHeaderField::kText: WriteTextField(field.mText); break;
        case EHeaderField::kHex2: WriteHex2(field.mNumber); break;
        case EHeaderField::kMargins:
            // This single row writes four fields: both margins in one unit, then both again in the
            // other.
            WriteTenths(left);
            WriteTenths(right);
            WriteTwips(left);
            WriteTwips(right);
            break;
        }
    }
    // The loop closes a record only when the next code arrives, so the last one is closed here.
    EndRecord();
}
