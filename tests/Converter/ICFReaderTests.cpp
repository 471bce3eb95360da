// The intermediate-file reader: fields, nested records, messages, end of file and progress.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ICFTestFile.h"
#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ICFReader.h"

namespace {

// Notes at which fetch each percentage arrives. The test advances mFetch itself, since the
// callback is told only the percentage.
class CProgressRecorder : public CQZ_ConverterCallback
{
public:
    int32_t Progress(int32_t percent) override
    {
        mReports.emplace_back(percent, mFetch);
        return mStop ? 0 : 1;
    }
    void Status(const wchar_t*) override {}
    void Error(const wchar_t*) override {}
    void Warning(const wchar_t*) override {}

    std::vector<std::pair<int32_t, int32_t>> mReports; // percentage, number of the fetch
    // Starts at 1 because the reader fetches its first symbol while it is being constructed,
    // before a test can move the counter.
    int32_t mFetch = 1;
    bool mStop = false;
};

std::string Number(uint32_t value)
{
    return std::to_string(value);
}

// Adds the length after a bar, so an empty text or an unexpected extra character shows in the
// comparison. Characters from 0x80 up become a question mark: "Caf?|4" is four characters, the
// last one not ASCII.
std::string Narrow(const CQZ_String& text)
{
    std::string bytes;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        bytes += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return bytes + "|" + Number(static_cast<uint32_t>(text.GetLength()));
}

// Runs one reading step over the bytes; the result describes what was read, what followed and
// the message when the reading failed.
using ReadStep = std::function<std::string(CQZ_ICFReader&)>;

// Turns success and failure alike into one string, so a table row needs a single expected value. A
// result beginning with "raised" carries the message and says nothing about position or depth.
std::string ReadOver(const std::string& bytes, const ReadStep& step)
{
    CICFTestFile file;
    std::FILE* stream = file.Open(bytes);
    if (!stream)
        return "<cannot open>";
    try {
        CQZ_ICFReader reader(stream, nullptr);
        // The step has its own statement so that it is finished before Peek and GetDepth are
        // asked; within one expression that order would be less plain.
        const std::string read = step(reader);
        return read + " next " + std::to_string(reader.Peek()) + " depth " + std::to_string(reader.GetDepth());
    } catch (const CICF_ConverterException& failure) {
        std::string message;
        for (int32_t i = 0; i < failure.GetMessage().GetLength(); ++i)
            message += static_cast<char>(failure.GetMessage()[i]);
        return "raised " + message;
    }
}

const ReadStep kUnsigned = [](CQZ_ICFReader& r) { return Number(r.ReadUnsigned()); };
const ReadStep kPoints = [](CQZ_ICFReader& r) { return Number(r.ReadPoints()); };
const ReadStep kHex = [](CQZ_ICFReader& r) { return Number(r.ReadHex()); };
const ReadStep kText = [](CQZ_ICFReader& r) {
    CQZ_String text;
    r.ReadText(text);
    return Narrow(text);
};
const ReadStep kTextRun = [](CQZ_ICFReader& r) {
    CQZ_String text;
    r.ReadTextRun(text);
    return Narrow(text);
};
const ReadStep kBytes = [](CQZ_ICFReader& r) {
    // ReadBytes has to write the ending zero within the capacity, so four bytes hold three
    // characters: "abcdef" is read as "abc". The filler makes a missing zero visible.
    char buffer[4] = {'#', '#', '#', '#'};
    r.ReadBytes(buffer, 4);
    return std::string(buffer);
};
const ReadStep kSkipField = [](CQZ_ICFReader& r) {
    r.SkipField();
    return std::string("skipped");
};
// The record loop's opening of a record, then the skip of the rest.
const ReadStep kRecord = [](CQZ_ICFReader& r) {
    r.Expect(kQZ_ICFEscape);
    r.Expect(kQZ_ICFGroup);
    char code[4];
    r.ReadCode(code);
    r.SkipRecord();
    return std::string(code);
};
// Unlike kRecord this reads a field after the code, so an end of file inside that field raises the
// message, where SkipRecord would end quietly.
const ReadStep kRecordThenUnsigned = [](CQZ_ICFReader& r) {
    r.Expect(kQZ_ICFEscape);
    r.Expect(kQZ_ICFGroup);
    char code[4];
    r.ReadCode(code);
    return std::string(code) + " " + Number(r.ReadUnsigned());
};

} // namespace

TEST(ICFReader, ReadsFieldsRecordsAndReportsItsMessages)
{
    // The bytes after a field show where the reader stopped: "next 55" is the 7 that follows it,
    // and -1 is the end of the file. In the messages that end appears as 4294967295, because it is
    // printed unsigned. Twips are divided by 20 and cut off, so 1440 gives 72 and 19 gives 0. An
    // end of file inside a skipped record raises nothing and leaves the depth at 2, one for each
    // record still open.
    const struct
    {
        const char* mWhat;
        std::string mBytes;
        ReadStep mStep;
        std::string mExpected;
    } cases[] = {
        {"empty decimal field", ICF_US "7", kUnsigned, "0 next 55 depth 0"},
        {"1440 twips", "1440" ICF_US, kPoints, "72 next -1 depth 0"},
        {"19 twips", "19" ICF_US, kPoints, "0 next -1 depth 0"},
        {"hex ff", "ff" ICF_US, kHex, "255 next -1 depth 0"},
        {"hex FF", "FF" ICF_US, kHex, "255 next -1 depth 0"},
        {"hex 0FF", "0FF" ICF_US, kHex, "255 next -1 depth 0"},
        {"empty hex", ICF_US, kHex, "0 next -1 depth 0"},
        {"hex skips other bytes", "f g-f" ICF_US, kHex, "255 next -1 depth 0"},
        {"character set escape with plain fallback",
         "Caf" ICF_OPEN "XCS819" ICF_US "e9" ICF_US ICF_RS "e" ICF_US, kText, "Caf?e|5 next -1 depth 0"},
        {"character set escape with UCS fallback",
         "Caf" ICF_OPEN "XCS819" ICF_US "e9" ICF_US ICF_RS ICF_OPEN "UCS" "e9" ICF_US ICF_RS ICF_US, kText,
         "Caf?|4 next -1 depth 0"},
        {"empty text field", ICF_US "x", kText, "|0 next 120 depth 0"},
        {"text run takes GS and RS as characters", "a" ICF_GS "b" ICF_RS ICF_OPEN, kTextRun,
         "a\x1d" "b\x1e|4 next 27 depth 0"},
        {"nested records in a skipped field",
         "a" ICF_OPEN "ABCx" ICF_OPEN "DEF1" ICF_US ICF_RS ICF_US ICF_RS "b" ICF_US "7", kSkipField,
         "skipped next 55 depth 0"},
        {"nested records in the rest of a record",
         ICF_OPEN "ABC1" ICF_US ICF_OPEN "XYZ" ICF_OPEN "UVW" ICF_RS ICF_RS "9" ICF_US ICF_RS "T", kRecord,
         "ABC next 84 depth 0"},
        {"bytes beyond the capacity are skipped", "abcdef" ICF_US "z", kBytes, "abc next 122 depth 0"},
        {"record opening without GS", ICF_ESC "A", kRecord,
         "raised Malformed intermediate file! Expected symbol 29, but found 65"},
        {"minus sign in a decimal field", "-5" ICF_US, kUnsigned,
         "raised Malformed intermediate file! Digit expected but found 45"},
        {"end of file after ESC", ICF_ESC, kRecord,
         "raised Malformed intermediate file! Expected symbol 29, but found 4294967295"},
        {"end of file in a decimal field", "12", kUnsigned, "raised Premature end of intermediate file"},
        {"end of file in a text field", "ab", kText, "raised Premature end of intermediate file"},
        {"end of file in a hex field", "ff", kHex, "raised Premature end of intermediate file"},
        {"end of file in a bytes field", "ab", kBytes, "raised Premature end of intermediate file"},
        {"end of file in a skipped field", "a" ICF_OPEN "X", kSkipField,
         "raised Premature end of intermediate file"},
        {"end of file in a record's first field", ICF_OPEN "ABC12", kRecordThenUnsigned,
         "raised Premature end of intermediate file"},
        {"end of file in a skipped record", ICF_OPEN "ABC12" ICF_OPEN "D", kRecord, "ABC next -1 depth 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(c.mExpected, ReadOver(c.mBytes, c.mStep));
    }
}

TEST(ICFReader, HexDataDecodesPairsSkippingOtherBytesAndDroppingALoneLastDigit)
{
    // In "4x8 6" the x and the space are passed over, 4 and 8 join to make the byte 0x48, which is
    // H, and the 6 has no partner and is dropped.
    const struct
    {
        std::string mField;
        std::string mBytes;
    } cases[] = {
        {"48656c6C6f" ICF_US, "Hello"},
        {"4x8 6" ICF_US, "H"},
        {ICF_US, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mField);
        CICFTestFile file;
        const std::wstring outputPath = file.GetFolder().PathOf(L"picture.bin");
        std::FILE* output = _wfopen(outputPath.c_str(), L"wb");
        ASSERT_NE(nullptr, output);
        // The exclamation mark after the field shows that ReadHexData consumed the field's end and
        // nothing beyond it.
        CQZ_ICFReader reader(file.Open(c.mField + "!"), nullptr);
        reader.ReadHexData(output);
        // Closing writes out what is still buffered; the file is opened again below to read back
        // the result.
        std::fclose(output);
        EXPECT_EQ('!', reader.Peek());
        std::FILE* input = _wfopen(outputPath.c_str(), L"rb");
        ASSERT_NE(nullptr, input);
        std::string written;
        for (int byte = std::fgetc(input); byte != EOF; byte = std::fgetc(input))
            written += static_cast<char>(byte);
        std::fclose(input);
        EXPECT_EQ(c.mBytes, written);
    }
}

TEST(ICFReader, SymbolsAreNeverSignExtendedAndHexDigitsTakeEitherCase)
{
    CICFTestFile file;
    // Were the byte FF taken as a signed char it would be -1, the same as the end symbol, and the
    // reader would stop at the first byte of this file.
    CQZ_ICFReader reader(file.Open("\xff\x80"), nullptr);
    EXPECT_EQ(255, reader.Peek());
    reader.Expect(255);
    EXPECT_EQ(128, reader.Peek());
    EXPECT_EQ(10, CQZ_ICFReader::HexDigitValue('a'));
    EXPECT_EQ(15, CQZ_ICFReader::HexDigitValue('F'));
    EXPECT_EQ(-1, CQZ_ICFReader::HexDigitValue('g'));
    // The end symbol must not count as a digit, since a caller may pass on whatever Peek returned.
    EXPECT_EQ(-1, CQZ_ICFReader::HexDigitValue(kQZ_ICFEnd));
}

TEST(ICFReader, ProgressOfAThousandByteFileRisesFrom51To100)
{
    CICFTestFile file;
    CProgressRecorder recorder;
    CQZ_ICFReader reader(file.Open(std::string(1000, 'a')), &recorder);
    // The counter moves before each Expect, so a report sent during that call is filed under the
    // right fetch. The thousand calls cover fetches 2 to 1001, and the last of them finds the end
    // of the file.
    for (recorder.mFetch = 2; recorder.mFetch <= 1001; ++recorder.mFetch)
        reader.Expect('a');
    EXPECT_EQ(kQZ_ICFEnd, reader.Peek());
    std::vector<std::pair<int32_t, int32_t>> expected;
    // A thousand bytes are spread over fifty percentage points, so each point takes 20 bytes: 51
    // arrives at fetch 21, 52 at 41 and 99 at 981. Each percentage is reported once.
    for (int32_t percent = 51; percent < 100; ++percent)
        expected.emplace_back(percent, 21 + (percent - 51) * 20);
    // The full hundred comes with the fetch that meets the end, not with the last byte.
    expected.emplace_back(100, 1001);
    EXPECT_EQ(expected, recorder.mReports);
}

TEST(ICFReader, ProgressAnsweredWithZeroRaisesAborted)
{
    CICFTestFile file;
    CProgressRecorder recorder;
    // The first report comes at fetch 21, so the zero answer stops the reader there.
    recorder.mStop = true;
    CQZ_ICFReader reader(file.Open(std::string(1000, 'a')), &recorder);
    CQZ_String text;
    try {
        reader.ReadTextRun(text);
        FAIL() << "no abort";
    } catch (const CICF_ConverterException& failure) {
        EXPECT_EQ(CQZ_String(L"Aborted"), failure.GetMessage());
    }
    // The 20 characters read before the abort remain in the caller's string: ReadTextRun fills it
    // as it goes and does not clear it when the exception passes through.
    EXPECT_EQ(20, text.GetLength());
}

TEST(ICFReader, AnEmptyFileHoldsNothingAndReportsNoProgress)
{
    CICFTestFile file;
    CProgressRecorder recorder;
    CQZ_ICFReader reader(file.Open(""), &recorder);
    EXPECT_EQ(kQZ_ICFEnd, reader.Peek());
    CQZ_String text;
    // At the end of the file both this call and SkipRecord return without raising, unlike the
    // field readers, which would report a premature end.
    reader.ReadTextRun(text);
    reader.SkipRecord();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(kQZ_ICFEnd, reader.Peek());
    // Not even the final 100 is sent for an empty file, so a caller cannot rely on that report to
    // learn that reading has finished.
    EXPECT_TRUE(recorder.mReports.empty());
}
