// The intermediate-file reader: symbols, records, fields, progress and the reader's messages.
#include "QZ_ICFReader.h"

#include <vector>

#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"

namespace {

// Reads an intermediate file symbol by symbol, with one symbol of look-ahead on which every
// decision rests. The constructor fetches the first symbol; after that the field readers look at
// mLookAhead, consume what they accept and finish by expecting the field end. Expect also keeps
// mDepth, the count of open records, which SkipRecord consults. NextSymbol reports progress as
// bytes are fetched, so a read can end in an abort as well as in a format error; both are thrown
// as CICF_ConverterException.
const wchar_t kPrematureEnd[] = L"Premature end of intermediate file";
const wchar_t kUnexpectedSymbol[] = L"Malformed intermediate file! Expected symbol %u, but found %u";
const wchar_t kDigitExpected[] = L"Malformed intermediate file! Digit expected but found %u";
const wchar_t kAborted[] = L"Aborted";
const char kCharacterSetEscape[] = "XCS";
constexpr size_t kHexDataFirstCapacity = 4096;

// The casts match the "%u" of the patterns. A pattern with a single "%u" leaves the second number
// unused.
[[noreturn]] void RaiseFormatted(const wchar_t* pattern, int32_t first, int32_t second = 0)
{
    CQZ_String message;
    message.Format(pattern, static_cast<uint32_t>(first), static_cast<uint32_t>(second));
    throw CICF_ConverterException(message);
}

bool IsDigit(int32_t symbol)
{
    return symbol >= '0' && symbol <= '9';
}

// Leaves the stream at its start, ready for the first fetch. A stream that cannot be measured
// counts as size 0, which turns progress reports off but not the reading.
int64_t MeasureSize(std::FILE* stream)
{
    if (_fseeki64(stream, 0, SEEK_END) != 0)
        return 0;
    const int64_t size = _ftelli64(stream);
    _fseeki64(stream, 0, SEEK_SET);
    return size > 0 ? size : 0;
}

} // namespace

CQZ_ICFReader::CQZ_ICFReader(std::FILE* stream, CQZ_ConverterCallback* callback)
    : mStream(stream), mCallback(callback), mSize(MeasureSize(stream)), mBytesRead(0), mLastPercent(0),
      mDepth(0), mAtEnd(false), mLookAhead(kQZ_ICFEnd)
{
    // Fetched in the body, when the members NextSymbol works with are set. This first fetch stands
    // at 0 percent and so does not call the callback.
    mLookAhead = NextSymbol();
}

// Once the end is met the stream is not asked again, so the percentage cannot pass 100.
int32_t CQZ_ICFReader::NextSymbol()
{
    if (mAtEnd)
        return kQZ_ICFEnd;
    ReportProgress();
    const int byte = std::fgetc(mStream);
    // A read error gives EOF too and ends the file like its real end.
    if (byte == EOF) {
        mAtEnd = true;
        return kQZ_ICFEnd;
    }
    return byte & 0xFF;
}

// An empty file has no percentage to report.
void CQZ_ICFReader::ReportProgress()
{
    // Counts the bytes fetched before this one, so the attempt that meets the end of a file of
    // unchanged size gives exactly 100.
    const int64_t fetched = mBytesRead++;
    if (mSize == 0)
        return;
    const int32_t percent = static_cast<int32_t>(fetched * 100 / mSize);
    // Reports come at steps of at least two percent. With 200 bytes, the fetch after 4 bytes is
    // the first to report, at 2 percent.
    if (percent <= mLastPercent + 1)
        return;
    mLastPercent = percent;
    // Reading fills the upper half of the whole progress: 2 percent is sent as 51 and 100 as 100.
    // A callback that returns 0 stops the conversion.
    if (mCallback && mCallback->Progress(percent / 2 + 50) == 0)
        throw CICF_ConverterException(kAborted);
}

void CQZ_ICFReader::Expect(int32_t symbol)
{
    if (symbol == kQZ_ICFEnd)
        throw CICF_ConverterException(kPrematureEnd);
    // The depth follows the escape and the record end, not the group symbol. It changes before the
    // comparison, so after a mismatch it no longer fits the input.
    if (symbol == kQZ_ICFEscape)
        ++mDepth;
    else if (symbol == kQZ_ICFRecordEnd)
        --mDepth;
    if (symbol != mLookAhead)
        RaiseFormatted(kUnexpectedSymbol, symbol, mLookAhead);
    Consume();
}

// The buffer needs room for the three letters and the closing zero.
void CQZ_ICFReader::ReadCode(char letters[4])
{
    for (int32_t i = 0; i < 3; ++i) {
        letters[i] = static_cast<char>(mLookAhead);
        Consume();
    }
    letters[3] = 0;
}

void CQZ_ICFReader::SkipRecord()
{
    if (mDepth == 0)
        return;
    // Starts at 1 for the record whose group symbol the caller has already consumed. The end of
    // the file stops the skipping without an error.
    int32_t open = 1;
    while (mLookAhead != kQZ_ICFEnd && open != 0) {
        if (mLookAhead == kQZ_ICFGroup)
            ++open;
        else if (mLookAhead == kQZ_ICFRecordEnd)
            --open;
        // Expecting the symbol that is already there cannot mismatch; it is used instead of
        // Consume so that mDepth follows nested records.
        Expect(mLookAhead);
    }
}

// The symbol that stops the run is left for the caller. Each byte becomes the character of the
// same number, so 0xE4 gives U+00E4.
void CQZ_ICFReader::ReadTextRun(CQZ_String& text)
{
    text.Empty();
    while (mLookAhead != kQZ_ICFEnd && mLookAhead != kQZ_ICFEscape && mLookAhead != kQZ_ICFFieldEnd) {
        text += static_cast<wchar_t>(mLookAhead);
        Consume();
    }
}

void CQZ_ICFReader::ReadText(CQZ_String& text)
{
    text.Empty();
    CQZ_String run;
    while (mLookAhead != kQZ_ICFFieldEnd) {
        RequireInField();
        if (mLookAhead == kQZ_ICFEscape) {
            ReadNestedRecordInto(text);
            continue;
        }
        // The look-ahead is none of the stopping symbols here, so the run takes at least one and
        // the loop moves on.
        ReadTextRun(run);
        text += run;
    }
    Expect(kQZ_ICFFieldEnd);
}

// A character-set escape gives its code as the character; every other record (such as the UCS
// fallback) gives nothing. A code that is no UTF-16 unit, or 0, is dropped.
void CQZ_ICFReader::ReadNestedRecordInto(CQZ_String& text)
{
    // Expecting the escape raises mDepth, without which the closing SkipRecord could return at
    // once.
    Expect(kQZ_ICFEscape);
    Expect(kQZ_ICFGroup);
    char code[4];
    ReadCode(code);
    if (code[0] == kCharacterSetEscape[0] && code[1] == kCharacterSetEscape[1] &&
        code[2] == kCharacterSetEscape[2]) {
        // The first field is read only to get past it; the second holds the character, for example
        // "20AC" for U+20AC.
        ReadUnsigned();
        const uint32_t character = ReadHex();
        if (character != 0 && character <= 0xFFFF)
            text += static_cast<wchar_t>(character);
    }
    // Passes whatever is left of the record, including its end, so that the surrounding text goes
    // on behind it.
    SkipRecord();
}

uint32_t CQZ_ICFReader::ReadUnsigned()
{
    uint32_t value = 0;
    while (mLookAhead != kQZ_ICFFieldEnd) {
        // Tested before the digit, so a file cut off within a number is reported as a premature
        // end and not as a wrong digit.
        RequireInField();
        if (!IsDigit(mLookAhead))
            RaiseFormatted(kDigitExpected, mLookAhead);
        // An empty field gives 0, and a value beyond 32 bits wraps around: 4294967297 becomes 1.
        value = value * 10 + static_cast<uint32_t>(mLookAhead - '0');
        Consume();
    }
    Expect(kQZ_ICFFieldEnd);
    return value;
}

// Bytes that are no hexadecimal digit are passed over.
uint32_t CQZ_ICFReader::ReadHex()
{
    uint32_t value = 0;
    while (mLookAhead != kQZ_ICFFieldEnd) {
        RequireInField();
        const int32_t digit = HexDigitValue(mLookAhead);
        // Both "1F" and "1 F" give 31, and an empty field gives 0.
        if (digit >= 0)
            value = value * 16 + static_cast<uint32_t>(digit);
        Consume();
    }
    Expect(kQZ_ICFFieldEnd);
    return value;
}

void CQZ_ICFReader::ReadBytes(char* buffer, int32_t capacity)
{
    int32_t count = 0;
    while (mLookAhead != kQZ_ICFFieldEnd) {
        RequireInField();
        // One place is kept for the closing zero: with capacity 4, "ABCDE" is stored as "ABC". The
        // rest is still consumed, so the reader always leaves the field complete.
        if (count + 1 < capacity)
            buffer[count++] = static_cast<char>(mLookAhead);
        Consume();
    }
    if (capacity > 0)
        buffer[count] = 0;
    Expect(kQZ_ICFFieldEnd);
}

// Nested records are passed whole; a stray record end cannot hide the field's end.
void CQZ_ICFReader::SkipField()
{
    int32_t open = 0;
    // A field end inside a nested record belongs to that record and does not stop the loop while
    // open is above 0.
    while (mLookAhead != kQZ_ICFFieldEnd || open > 0) {
        RequireInField();
        if (mLookAhead == kQZ_ICFGroup)
            ++open;
        else if (mLookAhead == kQZ_ICFRecordEnd)
            --open;
        Expect(mLookAhead);
    }
    Expect(kQZ_ICFFieldEnd);
}

// Bytes that are no hexadecimal digit are passed over, and a lone last digit is dropped.
void CQZ_ICFReader::ReadHexData(std::FILE* output)
{
    // The bytes are gathered first and written after the field end, so a field that breaks off
    // leaves nothing in the output.
    std::vector<unsigned char> bytes;
    bytes.reserve(kHexDataFirstCapacity);
    // Holds the first digit of a pair, or -1 when none is waiting. "4A6" gives the single byte
    // 0x4A, and the 6 is dropped.
    int32_t high = -1;
    while (mLookAhead != kQZ_ICFFieldEnd) {
        RequireInField();
        const int32_t digit = HexDigitValue(mLookAhead);
        Consume();
        if (digit < 0)
            continue;
        if (high < 0) {
            high = digit;
            continue;
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + digit));
        high = -1;
    }
    Expect(kQZ_ICFFieldEnd);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), output);
}

int32_t CQZ_ICFReader::HexDigitValue(int32_t symbol)
{
    if (symbol >= '0' && symbol <= '9')
        return symbol - '0';
    if (symbol >= 'a' && symbol <= 'f')
        return symbol - 'a' + 10;
    if (symbol >= 'A' && symbol <= 'F')
        return symbol - 'A' + 10;
    return -1;
}

// Loops that wait for a field end call this on each round; NextSymbol repeats the end for ever, so
// without the exception they would not stop on a cut-off file.
void CQZ_ICFReader::RequireInField() const
{
    if (mLookAhead == kQZ_ICFEnd)
        throw CICF_ConverterException(kPrematureEnd);
}
