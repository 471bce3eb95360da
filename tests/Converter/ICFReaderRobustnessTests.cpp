// Robustness of the intermediate-file reader: thousands of mutated fixtures read the way the record
// loop reads them must each end normally or with one of the reader's four messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "ICFTestFile.h"
#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ICFReader.h"

namespace {

// With three fixtures this makes 3600 readings in a full run.
constexpr int32_t kMutationsPerFixture = 1200;

// Stops now and then, so that "Aborted" is among the endings.
class CStoppingCallback : public CQZ_ConverterCallback
{
public:
    explicit CStoppingCallback(bool stop) : mStop(stop) {}
    // A zero answer makes the reader raise "Aborted"; any report answered with 1 lets it go on.
    int32_t Progress(int32_t) override { return mStop ? 0 : 1; }
    void Status(const wchar_t*) override {}
    void Error(const wchar_t*) override {}
    void Warning(const wchar_t*) override {}

private:
    bool mStop;
};

// A fixed generator, so that a failure can be repeated from its seed.
class CByteMutator
{
public:
    explicit CByteMutator(uint32_t seed) : mState(seed) {}

    uint32_t Next(uint32_t bound)
    {
        // The unsigned product wraps at 32 bits, which is defined behaviour and part of the
        // generator. Changing either constant changes every mutation that a seed stands for.
        mState = mState * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after few steps, so they are shifted out
        // before the remainder is taken. The bound must not be zero.
        return (mState >> 8) % bound;
    }

    // Works on its own copy, so the caller's original serves again for the next mutation. Each
    // call makes one to four edits, each on the result of the one before.
    std::string Mutate(std::string bytes)
    {
        // The format's control symbols, then a minus sign and digits, so that inserted bytes often
        // hit the reader's decisions and not just its plain text.
        static const char kControls[] = "\x1b\x1d\x1e\x1f-0aF";
        for (uint32_t edits = 1 + Next(4); edits > 0; --edits) {
            // An earlier edit may have emptied the string. Position 0 then avoids a bound of zero
            // and is still valid for the insertion and the resize.
            const size_t at = bytes.empty() ? 0 : Next(static_cast<uint32_t>(bytes.size()));
            switch (Next(4)) {
            case 0:
                if (!bytes.empty())
                    bytes[at] = static_cast<char>(Next(256));
                break;
            // One less than the array size, so that the zero ending the literal is never chosen.
            case 1: bytes.insert(at, 1, kControls[Next(sizeof(kControls) - 1)]); break;
            case 2:
                if (!bytes.empty())
                    bytes.erase(at, 1);
                break;
            // Cuts the file at the chosen position, which is below the size, so it always gets
            // shorter. This brings the end of the file into the middle of fields and records.
            default: bytes.resize(at); break;
            }
        }
        return bytes;
    }

private:
    uint32_t mState;
};

// The fields that a record's handler would read, by code: u decimal, p twips, x hexadecimal,
// t text, b bytes, h hexadecimal data, s skipped.
const char* FieldsOf(const char code[4])
{
    static const struct
    {
        const char* mCode;
        const char* mFields;
    } kRecords[] = {
        {"DID", "ut"}, {"FNT", "utpp"}, {"XCS", "ux"}, {"UCS", "x"},  {"IPS", "pppp"}, {"PDS", "upp"},
        {"PCT", "h"},  {"FTN", "us"},   {"STY", "utus"}, {"BTC", "uupp"}, {"BCO", "up"}, {"SPF", "bbb"},
    };
    for (const auto& record : kRecords) {
        if (std::strcmp(record.mCode, code) == 0)
            return record.mFields;
    }
    // An unknown code has no fields to read, so the caller goes straight to SkipRecord and drops
    // the whole record.
    return "";
}

// The values are thrown away. What counts is that each kind consumes its field or raises one of
// the reader's messages.
void ReadField(CQZ_ICFReader& reader, char kind, std::FILE* pictures)
{
    CQZ_String text;
    char bytes[8];
    switch (kind) {
    case 'u': reader.ReadUnsigned(); break;
    case 'p': reader.ReadPoints(); break;
    case 'x': reader.ReadHex(); break;
    case 't': reader.ReadText(text); break;
    case 'b': reader.ReadBytes(bytes, sizeof(bytes)); break;
    case 'h': reader.ReadHexData(pictures); break;
    default: reader.SkipField(); break;
    }
}

// The record loop: text runs, records with their known fields, stray field ends dropped. Each
// turn consumes at least one symbol, so the turns are bounded by the size.
void ReadLikeTheDriver(CQZ_ICFReader& reader, size_t size, std::FILE* pictures)
{
    CQZ_String run;
    size_t turns = 0;
    while (reader.Peek() != kQZ_ICFEnd) {
        // The size is the bound because every turn should use up a symbol. The assertion only
        // returns from this function, so the test asks for a fatal failure afterwards.
        ASSERT_LE(++turns, size + 1) << "the reader stopped consuming";
        // Mutations can leave a field end outside any record. It has to be consumed here, or Peek
        // would return it for ever.
        if (reader.Peek() == kQZ_ICFFieldEnd) {
            reader.Expect(kQZ_ICFFieldEnd);
            continue;
        }
        if (reader.Peek() != kQZ_ICFEscape) {
            reader.ReadTextRun(run);
            continue;
        }
        reader.Expect(kQZ_ICFEscape);
        reader.Expect(kQZ_ICFGroup);
        char code[4];
        reader.ReadCode(code);
        // Fields are read only until the record's end shows up, so a record that lost fields does
        // not make the loop read into what follows it.
        for (const char* kind = FieldsOf(code); *kind && reader.Peek() != kQZ_ICFRecordEnd; ++kind)
            ReadField(reader, *kind, pictures);
        // Takes whatever the known fields left over, along with the record's end, so the next turn
        // starts outside this record.
        reader.SkipRecord();
    }
}

bool IsReaderMessage(const CQZ_String& message)
{
    static const wchar_t* const kFixed[] = {L"Premature end of intermediate file", L"Aborted"};
    for (const wchar_t* fixed : kFixed) {
        if (message == fixed)
            return true;
    }
    static const wchar_t* const kFormatted[] = {L"Malformed intermediate file! Expected symbol %u, but found %u",
                                                L"Malformed intermediate file! Digit expected but found %u"};
    for (const wchar_t* pattern : kFormatted) {
        // Compares the part before the percent sign and then asks for a digit at the end. "Digit
        // expected but found 45" passes with any number, while a message cut off before its number
        // fails.
        const CQZ_String prefix = CQZ_String(pattern).Left(CQZ_String(pattern).Find(L'%'));
        if (message.Left(prefix.GetLength()) == prefix && std::iswdigit(message[message.GetLength() - 1]))
            return true;
    }
    return false;
}

} // namespace

TEST(ICFReaderRobustness, MutatedFixturesEndNormallyOrWithAReaderMessage)
{
    const wchar_t* const fixtures[] = {L"Converter\\letter.icf", L"Converter\\picture.icf",
                                       L"Converter\\table.icf"};
    CICFTestFile file;
    // One file takes the picture data of all the mutations; its content is never checked.
    std::FILE* pictures = _wfopen(file.GetFolder().PathOf(L"pictures.bin").c_str(), L"wb");
    ASSERT_NE(nullptr, pictures);
    int32_t endings[2] = {0, 0};
    for (uint32_t f = 0; f < sizeof(fixtures) / sizeof(fixtures[0]); ++f) {
        const std::string original = QZ_ReadWholeFile(QZ_TestDataPath(fixtures[f]));
        ASSERT_FALSE(original.empty());
        // The state runs on from one mutation to the next. To repeat mutation 500 of a fixture,
        // the ones before it have to be generated too.
        CByteMutator mutator(0x1CF0u + f);
        for (int32_t m = 0; m < kMutationsPerFixture; ++m) {
            const std::string bytes = mutator.Mutate(original);
            SCOPED_TRACE(testing::Message() << "fixture " << f << " mutation " << m);
            // True for m = 0, 97, 194 and so on up to 1164, which makes 13 stopping callbacks for
            // each fixture.
            CStoppingCallback callback(m % 97 == 0);
            try {
                CQZ_ICFReader reader(file.Open(bytes), &callback);
                ReadLikeTheDriver(reader, bytes.size(), pictures);
                ++endings[0];
            } catch (const CICF_ConverterException& failure) {
                EXPECT_TRUE(IsReaderMessage(failure.GetMessage())) << QZ_TestNarrow(failure.GetMessage());
                ++endings[1];
            }
            if (HasFatalFailure())
                break;
        }
    }
    std::fclose(pictures);
    // Both kinds of ending must occur. If every mutation failed, or none did, the run would have
    // tested only half of what it claims.
    EXPECT_GT(endings[0], 0);
    EXPECT_GT(endings[1], 0);
}
