// Tests of the intermediate-file writer: records, fields, characters, picture bytes and closing.
#include <gtest/gtest.h>

#include <string>

#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "TestParagraph.h"

namespace {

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
    EXPECT_EQ(Bytes(), "{BRA}{BCA}{ERJ}{NUM1400|53|ab|2345|x|}");
}

TEST_F(ICFWriterTest, PictureBytesAreHexDigitsThenOneSeparator)
{
    CQZ_Stream picture;
    picture.OpenMemory();
    const uint8_t bytes[] = {1, 171, 255};
    picture.WriteBytes(bytes, 3);
    CQZ_ICFWriter writer(mStream);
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
