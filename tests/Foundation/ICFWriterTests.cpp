// Tests of the intermediate-file writer: records, fields, characters, picture bytes and closing.
#include <gtest/gtest.h>

#include <string>

#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "TestParagraph.h"

namespace {

// Runs the writer against a memory stream and compares the complete text it produced. The fixture
// opens the stream before each test, a writer is built on it, and Bytes returns what has been
// written so far. GetDepth is checked where all records should have been closed again.
class ICFWriterTest : public ::testing::Test
{
protected:
    ICFWriterTest() { mStream.OpenMemory(); }

    std::string Bytes() { return QZ_TestICFText(mStream); }

    CQZ_Stream mStream;
};

} // namespace

TEST_F(ICFWriterTest, CharactersAbove127BecomeCharacterSetRecords)
{
    CQZ_ICFWriter writer(mStream);
    writer.WriteText(L"Caf\x00E9 \x20AC!");
    // U+00E9 gives two records, both holding e9, while U+20AC gives one record followed by a plain
    // question mark.
    EXPECT_EQ(Bytes(), "Caf{XCS819|e9|}{UCSe9|} {XCS9998|20ac|}?!");
    EXPECT_EQ(writer.GetDepth(), 0);
}

TEST_F(ICFWriterTest, NumberFieldsAndAlignmentFlags)
{
    CQZ_ICFWriter writer(mStream);
    writer.BeginRecord(L"BRA");
    writer.BeginRecord(L"BCA");
    EXPECT_EQ(writer.GetAlignmentFlagA(), 1u);
    EXPECT_EQ(writer.GetAlignmentFlagB(), 1u);
    writer.BeginRecord(L"ERJ");
    EXPECT_EQ(writer.GetAlignmentFlagA(), 0u);
    EXPECT_EQ(writer.GetAlignmentFlagB(), 0u);
    writer.BeginField(L"NUM");
    writer.WriteTwips(70);
    writer.WriteTenths(539);
    writer.WriteHex2(0x1AB);
    writer.WriteHex4(0x12345);
    writer.WriteTextField(L"x");
    writer.EndRecord();
    // 70 twips become 70 * 20 = 1400, and 539 tenths lose their remainder and give 53. The hex
    // writers keep only the low digits: 0x1AB gives ab and 0x12345 gives 2345. Only the record
    // begun with BeginField needs the EndRecord call.
    EXPECT_EQ(Bytes(), "{BRA}{BCA}{ERJ}{NUM1400|53|ab|2345|x|}");
}

TEST_F(ICFWriterTest, PictureBytesAreHexDigitsThenOneSeparator)
{
    CQZ_Stream picture;
    picture.OpenMemory();
    const uint8_t bytes[] = {1, 171, 255};
    picture.WriteBytes(bytes, 3);
    CQZ_ICFWriter writer(mStream);
    // The picture is not rewound by the test, yet all its bytes are expected, with 1 padded to two
    // digits.
    writer.WritePictureBytes(picture);
    EXPECT_EQ(Bytes(), "01abff|");
}

TEST_F(ICFWriterTest, CloseAllEndsOpenRecordsBeforeItsText)
{
    CQZ_ICFWriter writer(mStream);
    writer.BeginField(L"AAA");
    writer.BeginField(L"BBB");
    writer.CloseAll(L"t");
    EXPECT_EQ(Bytes(), "{AAA{BBB}}t");
    EXPECT_EQ(writer.GetDepth(), 0);
}

// The thirteen records as the converter's readers expect them; only the text area's margins depend on the
// export state.
TEST_F(ICFWriterTest, TheDocumentHeaderIsThirteenFixedRecordsAroundTheMargins)
{
    const std::string before =
        "{DID49|}"
        "{SSISubject|Author|Typist|Keywords|Comments|Account|CreationDate|ModificationDate|DescriptiveName|To|CC|"
        "From|ReplyTo|Time|42|4711|666|13|3|7|Title|}"
        "{FDT1|3|00|0|Helvetica|00|}{POR0|}{PGW83|11906|}{SFL0|0|70|58|16838|14004|}{STP0|6|1417|}{SBP6|1417|}";
    const std::string after = "{HTM3|720|}{FBM3|720|}{SPF12|0|12|0|200|Helvetica|1|0|}{SLG1053|}";
    struct Case
    {
        int32_t leftMargin;
        int32_t rightMargin;
        // A left margin of 30 raises 7 to 10 and 1400 by 30 * 20 to 2000; a right margin of 50
        // lowers 53 to 48 and 10600 by 50 * 20 to 9600.
        const char* margins;
    } cases[] = {
        {0, 0, "{RSM0|0|7|53|1400|10600|}"},
        {30, 50, "{RSM0|0|10|48|2000|9600|}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margins);
        // Opened anew for each case so that Bytes holds one header only.
        mStream.OpenMemory();
        CQZ_ICFExportContext state(nullptr);
        state.SetLeftMargin(c.leftMargin);
        state.SetRightMargin(c.rightMargin);
        state.OpenWriter(mStream);
        state.GetWriter()->WriteHeader(state);
        EXPECT_EQ(Bytes(), before + c.margins + after);
        EXPECT_EQ(state.GetWriter()->GetDepth(), 0);
    }
}
