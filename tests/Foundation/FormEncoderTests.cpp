// Tests of form URL encoding: blanks, reserved characters, bytes 128-255, characters above 255, pairs.
#include <gtest/gtest.h>

#include <cstring>

#include "QZ_FormEncoder.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "TestSupport.h"

namespace {

class FormEncoderTest : public ::testing::Test
{
protected:
    FormEncoderTest() : mEncoder(nullptr, &mStream) { mStream.OpenMemory(); }

    CQZ_String Text()
    {
        CQZ_String text;
        mStream.ReadAll(text);
        return text;
    }

    CQZ_Stream mStream;
    CQZ_FormEncoder mEncoder;
};

} // namespace

TEST_F(FormEncoderTest, EncodesEachCharacter)
{
    struct Case
    {
        const wchar_t* mText;
        const wchar_t* mExpected;
    };
    const Case cases[] = {
        {L"a b", L"a+b"},
        {L"AZaz09", L"AZaz09"},
        {L"R&D", L"R%26D"},
        {L"-_.*", L"%2D%5F%2E%2A"},
        {L"a=b+c/d?e#f%g", L"a%3Db%2Bc%2Fd%3Fe%23f%25g"},
        {L"line\r\nnext", L"line%0D%0Anext"},
        {L"\u00e9\u0080\u00ff", L"%E9%80%FF"},
        {L"\u2013", L"%26%238211%3B"},
        {L"\u20ac 5", L"%26%238364%3B+5"},
        {L"\U0001F600", L"%26%23128512%3B"},
        {L"\xD800x", L"%26%2355296%3Bx"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_FormEncoder encoder(nullptr, &stream);
        encoder.WriteEncoded(c.mText);
        CQZ_String text;
        stream.ReadAll(text);
        EXPECT_EQ(text, c.mExpected);
    }
}

TEST_F(FormEncoderTest, PairsNeedBothNameAndValue)
{
    mEncoder.AddPair(L"name", L"Jo Smith");
    mEncoder.WriteSeparator();
    mEncoder.AddPair(L"empty", L"");
    mEncoder.WriteSeparator();
    mEncoder.AddPair(L"absent", nullptr);
    mEncoder.AddPair(nullptr, L"value");
    mEncoder.WriteEncoded(nullptr);
    mEncoder.WriteRaw(nullptr);
    mEncoder.WriteRaw(L"x=1&y");
    EXPECT_EQ(Text(), L"name=Jo+Smith&empty=&x=1&y");
}

TEST_F(FormEncoderTest, EightBitOutputHoldsTheSameText)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    stream.SetEightBitOutput(true);
    CQZ_FormEncoder encoder(nullptr, &stream);
    encoder.AddPair(L"q", L"caf\u00e9 \u2013");
    EXPECT_EQ(stream.GetByteLength(), 22);
    EXPECT_EQ(0, memcmp(stream.GetMemoryBuffer(), "q=caf%E9+%26%238211%3B", 22));
}
