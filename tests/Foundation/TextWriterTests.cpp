// Tests of the plain-text writer: line ends, paragraph spacing, wrapping, symbols and rules.
#include <gtest/gtest.h>

#include <string>

#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_TextWriter.h"
#include "TestSupport.h"

namespace {

// A writer over a fresh memory stream.
class TextWriterTest : public ::testing::Test
{
protected:
    // The writer keeps using the stream after this call, so the stream is opened first and must
    // outlive it.
    TextWriterTest()
    {
        mStream.OpenMemory();
        mWriter.SetStream(&mStream);
    }

    CQZ_String Text()
    {
        CQZ_String text;
        mStream.ReadAll(text);
        return text;
    }

    // Declared before the writer so that it is destroyed after it.
    CQZ_Stream mStream;
    CQZ_TextWriter mWriter;
};

} // namespace

TEST_F(TextWriterTest, StartsWithWidth80DoubleSpacingAndCRLF)
{
    EXPECT_EQ(80, mWriter.GetLineWidth());
    EXPECT_EQ(80, mWriter.GetRuleWidth());
    EXPECT_TRUE(mWriter.IsDoubleSpacing());
    EXPECT_TRUE(mWriter.IsCRLF());
}

TEST_F(TextWriterTest, ParagraphEndLeavesAnEmptyLineOnlyWithDoubleSpacing)
{
    mWriter.WriteText(L"one");
    mWriter.NewLine();
    mWriter.SetDoubleSpacing(false);
    mWriter.WriteText(L"two");
    mWriter.NewLine();
    mWriter.SetCRLF(false);
    mWriter.WriteString(L"three");
    mWriter.NewLine();
    EXPECT_EQ(Text(), L"one\r\n\r\ntwo\r\nthree\n");
    // Four line ends were written, but the empty line that double spacing added is not counted.
    EXPECT_EQ(3, mWriter.GetLineCount());
    EXPECT_EQ(0, mWriter.GetColumn());
}

TEST_F(TextWriterTest, SpacesBreakTheLineOnceTheColumnReachesTheWidth)
{
    // "alpha", a space and "beta" make column 10, so the next space becomes a line end. "gamma
    // delta" runs to 11 because a word is never moved down: only a space breaks the line, and it
    // does so with a single line end even under double spacing.
    mWriter.SetLineWidth(10);
    for (const wchar_t* word : {L"alpha", L"beta", L"gamma", L"delta"}) {
        mWriter.WriteText(word);
        mWriter.WriteSymbol(CQZ_TextWriter::kSymbolSpace);
    }
    EXPECT_EQ(Text(), L"alpha beta\r\ngamma delta\r\n");
}

TEST_F(TextWriterTest, WidthZeroNeverWraps)
{
    // 50 words of five characters make 250, well past the default width of 80.
    mWriter.SetLineWidth(0);
    std::wstring expected;
    for (int i = 0; i < 50; ++i) {
        mWriter.WriteText(L"word");
        mWriter.WriteSpace();
        expected += L"word ";
    }
    EXPECT_EQ(Text(), expected.c_str());
}

TEST_F(TextWriterTest, SymbolsBecomeSpacesLineEndsNothingOrThemselves)
{
    struct Case
    {
        int32_t mKind;
        const wchar_t* mExpected;
    };
    const Case cases[] = {
        {1, L" "}, {32, L" "}, {2, L"\r\n"}, {13, L"\r\n"}, {10, L""}, {-1, L""}, {L'x', L"x"}, {9, L"\t"}, {0x00e9, L"\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        // Each case gets its own stream and writer, so the text read back is the output of that
        // one symbol.
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_TextWriter writer;
        writer.SetStream(&stream);
        writer.WriteSymbol(c.mKind);
        CQZ_String text;
        stream.ReadAll(text);
        EXPECT_EQ(text, c.mExpected);
    }
}

TEST_F(TextWriterTest, RuleTitleFillsWithDashesToTheRuleWidth)
{
    // Three dashes, the five letters of "Index" and twelve more dashes make 20; a null title gives
    // 20 dashes. Double spacing leaves an empty line after each rule.
    mWriter.SetRuleWidth(20);
    mWriter.WriteRuleTitle(L"Index");
    mWriter.WriteRuleTitle(nullptr);
    EXPECT_EQ(Text(), L"---Index------------\r\n\r\n--------------------\r\n\r\n");
}
