// Tests of text lines in a text frame: line filling, breaks, alignment, tabs and justification, with fixed glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "QZ_ContentTypes.h"
#include "QZ_VFrameDump.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// A paragraph laid out alone in a text frame; at 12 points a character is 6 wide, a blank 3.
class TextLineTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    CQZ_VFrame_S_Text& LayOut(CQZ_Content_S_Paragraph* paragraph, float width, float height = 1000)
    {
        mFrame.reset();
        mBody.reset(QZ_TestBlock(kTypeBody, {paragraph}));
        mParagraph = paragraph;
        mFrame.reset(QZ_FrameOn(new CQZ_VFrame_S_Text, paragraph));
        mFrame->SetAvailableContentSize(CQZ_Point(width, height));
        mContext.PushElement(paragraph);
        mPass.mLayoutContext = &mContext;
        mLaidOut = mFrame->Layout(mPass);
        return *mFrame;
    }
    CQZ_VFrame_S_Text& LayOut(const wchar_t* text, float width, CQZ_TestDeclarations style = {})
    {
        return LayOut(QZ_Styled(QZ_TestParagraph(text), style), width);
    }
    CQZ_String Dump() const
    {
        CQZ_TestExportContext out;
        QZ_DumpFrameTree(*mFrame, out);
        return out.GetText();
    }
    const CQZ_VLine& Line(int32_t index) const { return *mFrame->GetLines().GetAt(index); }
    int32_t LineCount() const { return mFrame->GetLines().GetSize(); }
    float Advance(int32_t index) const { return mFrame->AdvanceAt(index); }
    // The line's characters as text.
    std::string LineText(int32_t index) const
    {
        std::string text;
        const CQZ_VLine& line = Line(index);
        for (int32_t i = line.GetFirst(); i < line.GetFirst() + line.GetLength(); ++i)
            text += static_cast<char>(mParagraph->GetCharAt(i) < 128 ? mParagraph->GetCharAt(i) : '~');
        return text;
    }

    std::unique_ptr<CQZ_Content> mBody;
    CQZ_Content_S_Paragraph* mParagraph = nullptr;
    std::unique_ptr<CQZ_VFrame_S_Text> mFrame;
    CQZ_VLayoutPass mPass;
    bool mLaidOut = false;
};

} // namespace

TEST_F(TextLineTest, LinesBreakAsTheirDumpsShow)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        float mWidth;
        bool mPaged;
    } cases[] = {
        {"words", L"aaaa bbbb cccc dddd", 80, false},
        {"words-paged", L"aaaa bbbb cccc dddd", 80, true},
        {"long-word", L"abcdefghijkl", 30, false},
        {"hanging-blanks", L"aaaa    bbbb", 30, false},
        {"hyphen", L"aaaa-bbbb", 40, false},
        {"no-break-space", L"aaaa\u00A0bbbb", 40, false},
        {"soft-hyphen-breaks", L"aaaa\u00ADbbbb", 40, false},
        {"soft-hyphen-fits", L"aaaa\u00ADbbbb", 60, false},
        {"empty", L"", 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mContext.SetFlag(CQZ_VFrameContext::kPaged, c.mPaged);
        LayOut(c.mText, c.mWidth);
        EXPECT_TRUE(mLaidOut);
        const std::string name = c.mName;
        QZ_DumpCase fixture = {name, L"", QZ_TestDataPath((L"dumps/lines/" + std::wstring(name.begin(), name.end()) + L".expected").c_str())};
        QZ_ExpectDumpMatches(fixture, Dump());
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, AlignmentMovesTheLineInItsBox)
{
    struct Case
    {
        const wchar_t* mAlign;
        float mX;
    } cases[] = {{L"left", 0}, {L"center", 18}, {L"right", 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mAlign));
        LayOut(L"aaaa", 60, {{L"text-align", c.mAlign}});
        EXPECT_FLOAT_EQ(c.mX, Line(0).GetX());
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, JustificationWidensOnlyTheInnerBlanksOfTheLastTabSection)
{
    LayOut(L"aa bb cc dd", 30, {{L"text-align", L"justify"}});
    ASSERT_EQ(2, LineCount());
    EXPECT_EQ("aa bb ", LineText(0));
    EXPECT_FLOAT_EQ(6, Advance(2)) << "the inner blank takes the extra width";
    EXPECT_FLOAT_EQ(3, Advance(5)) << "the trailing blank stays";
    EXPECT_FLOAT_EQ(3, Advance(8)) << "the last line is not stretched";
    mContext.PopElement();

    LayOut(L"a b\u00A0c dd", 26, {{L"text-align", L"justify"}});
    EXPECT_FLOAT_EQ(4, Advance(1)) << "the blank shares the extra 2 with the no-break space";
    EXPECT_FLOAT_EQ(3, Advance(3)) << "the no-break space keeps its width";
    mContext.PopElement();

    LayOut(L"aa bb\tcc dd", 30, {{L"text-align", L"justify"}});
    EXPECT_EQ("aa bb\t", LineText(0));
    EXPECT_FLOAT_EQ(3, Advance(2)) << "nothing before the last tab stretches";
    mContext.PopElement();
}

TEST_F(TextLineTest, TabsTakeTheirWidthFromTheNextStop)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        const wchar_t* mStops;
        int32_t mTabRun;
        float mWidth;
    } cases[] = {
        {"left stop after a letter", L"a\tb", L"tab-stop(left, normal, 36pt)", 1, 30},
        {"right stop", L"\tabc", L"tab-stop(right, normal, 60pt)", 0, 42},
        {"centre stop", L"\tabc", L"tab-stop(center, normal, 60pt)", 0, 51},
        {"decimal stop at the point", L"\t12.5", L"tab-stop(decimal, normal, 60pt)", 0, 48},
        {"decimal stop without a point", L"\t125", L"tab-stop(decimal, normal, 60pt)", 0, 42},
        {"a stop beyond the limit leaves the estimate", L"a\tb", L"tab-stop(left, normal, 300pt)", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        LayOut(c.mText, 100, {{L"text-tab-stops", c.mStops}});
        ASSERT_EQ(CQZ_VRun::kKindTab, Line(0).GetRun(c.mTabRun)->GetKind());
        EXPECT_FLOAT_EQ(c.mWidth, Line(0).GetRunWidth(*Line(0).GetRun(c.mTabRun)));
        mContext.PopElement();
    }
}
