// Tests of column sub-frames: how many a frame gets, their widths, the balanced column height and the rules between them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "TestSupport.h"

namespace {

// Keeps the x of every vertical line drawn.
class CQZ_RuleRecorder : public CQZ_VFrameContext_S_Drawing
{
public:
    explicit CQZ_RuleRecorder(CQZ_DocumentContext* documentContext) : CQZ_VFrameContext_S_Drawing(documentContext)
    {
        SetPrinting(true);
    }
    // A line whose two x values differ fails the test. The heights and the color are ignored, and
    // each call adds one entry to all three lists, so equal indexes belong to the same line.
    void DrawLine(float x1, float, float x2, float, const CQZ_Color*, int32_t lineStyle, float lineWidth) override
    {
        EXPECT_FLOAT_EQ(x1, x2);
        mXs.push_back(x1);
        mStyles.push_back(lineStyle);
        mWidths.push_back(lineWidth);
    }

    std::vector<float> mXs;
    std::vector<int32_t> mStyles;
    std::vector<float> mWidths;
};

// A flow page frame of the given size for an element with the declarations, in a paged layout
// whose sheet holds the built-in definitions.
class CQZ_ColumnsTest
{
public:
    // With `words` the element is a paragraph of that many 16-letter words, one to a line of a column.
    CQZ_ColumnsTest(CQZ_TestDeclarations declarations, float width, float height, int32_t children = 0, int32_t words = 0)
        : mDocumentContext(nullptr, &mDelegate), mContext(&mDocumentContext)
    {
        // The document and its definitions have to be in place before BuildFrames, which looks up
        // the definition that each column gets.
        mDocumentContext.SetDocument(&mDocument);
        CQZ_CSSDefinitionSet& definitions = mDocument.GetStyleSheet()->GetDefinitions();
        definitions.AddBuiltInDefinitions();
        definitions.MarkDirty();
        mContext.SetLayoutOptionFlags(CQZ_VFrameContext::kPaged);
        mBody.reset(QZ_TestBlock(kTypeBody));
        CQZ_Content* element;
        // A word count above 0 takes precedence, and the number of children is then ignored.
        if (words > 0) {
            std::wstring text;
            for (int32_t i = 0; i < words; ++i)
                text += i ? L" abcdefghijklmnop" : L"abcdefghijklmnop";
            element = QZ_Styled(QZ_TestParagraph(text.c_str()), declarations);
        } else {
            CQZ_Content_S_Block* block = QZ_Styled(QZ_TestBlock(kTypeDiv), declarations);
            for (int32_t i = 0; i < children; ++i)
                block->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"10pt"}}));
            // The children are numbered once the list is complete, and the body is treated the
            // same way below.
            block->RenumberChildren();
            element = block;
        }
        mBody->AppendChild(element);
        mBody->RenumberChildren();
        mFrame.SetFlowPageFrame(true);
        mFrame.SetContent(element);
        mFrame.SetAvailableContentSize(CQZ_Point(width, height));
        // The content rectangle starts with height 0, and the limit is given only by the available
        // size. Any height found later was set by the build.
        mFrame.SetContentRect(CQZ_Rect(0, 0, width, 0));
        // This comes last because it reads the content, the sizes and the flow flag set above.
        mFrame.BuildFrames(mContext);
    }

    // The order matters: the document context is given the delegate and the layout context is
    // given the document context, so each must be built after what it points to. The frame is last
    // and is destroyed before the element it shows.
    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mDocumentContext;
    CQZ_VFrameContext_S_Layout mContext;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_VFrame_S_Box_S_PageFrame mFrame;
};

// One column needs no sub-frame, so the count is 0. A width of 120 points goes into 400 three
// whole times, and a huge count is held at 1000.
TEST(ColumnFrames, TheColumnCountOrWidthGivesTheSubFrames)
{
    struct Case
    {
        const wchar_t* mColumns;
        float mWidth;
        int32_t mSubFrames;
    } cases[] = {
        {L"1", 400, 0}, {L"3", 400, 3}, {L"120pt", 400, 3}, {L"1000000000", 400, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mColumns));
        CQZ_ColumnsTest test({{L"columns", c.mColumns}}, c.mWidth, 500);
        EXPECT_EQ(c.mSubFrames, test.mFrame.GetChildCount());
        for (int32_t i = 0; i < test.mFrame.GetChildCount(); ++i) {
            auto* column = static_cast<CQZ_VFrame_S_Box_S_PageFrame*>(test.mFrame.GetChild(i));
            ASSERT_NE(nullptr, column->GetFrameDefinition());
            EXPECT_EQ(std::wstring(L"column"), column->GetFrameDefinition()->GetName().GetText());
            // Only the last column may take its height from its content; for the ones before it
            // the flag must be off.
            EXPECT_EQ(i + 1 == test.mFrame.GetChildCount(), column->HasBoxFlag(CQZ_VFrame_S_Box::kHeightFollowsContent));
        }
    }
}

// Two gaps of 10 leave 280 points for three columns, and 93.33 each comes out as 94. There is one
// rule fewer than there are columns, and the rules stand one column and one gap apart: 204 - 100 =
// 94 + 10.
TEST(ColumnFrames, ThreeColumnsShareTheWidthAndRulesStandInTheGaps)
{
    CQZ_ColumnsTest test({{L"columns", L"3 10pt"}, {L"column-rule", L"1pt solid black"}}, 300, 500, 4);
    ASSERT_EQ(3, test.mFrame.GetChildCount());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(94, test.mFrame.GetChild(i)->GetRect().GetWidth()) << i;
    CQZ_RuleRecorder drawing(&test.mDocumentContext);
    test.mFrame.DrawFrameRules(drawing);
    EXPECT_EQ((std::vector<float>{100, 204}), drawing.mXs);
    EXPECT_EQ((std::vector<int32_t>{CQZ_VFrameContext_S_Drawing::kLineSolid, CQZ_VFrameContext_S_Drawing::kLineSolid}),
              drawing.mStyles);
    EXPECT_EQ((std::vector<float>{1, 1}), drawing.mWidths);
}

// Either cause is enough by itself: a style of none with a real width, or a solid style with width
// 0. No line call may reach the recorder.
TEST(ColumnFrames, AnInvisibleRuleDrawsNothing)
{
    for (const wchar_t* rule : {L"1pt none black", L"0pt solid black"}) {
        SCOPED_TRACE(QZ_TestNarrow(rule));
        CQZ_ColumnsTest test({{L"columns", L"3 10pt"}, {L"column-rule", rule}}, 300, 500, 4);
        CQZ_RuleRecorder drawing(&test.mDocumentContext);
        test.mFrame.DrawFrameRules(drawing);
        EXPECT_TRUE(drawing.mXs.empty());
    }
}

// Ten 10-point lines in two columns: 100 points in 10 lines grow by ceil(2 x 100 / 10 - 1) = 19,
// and each column is floor(119 / 2 + 0.5) = 60 high.
TEST(ColumnFrames, BalancingSpreadsTheLinesOverTheColumns)
{
    // The font size and line height fix each line at 10 points, and the zero margin keeps the
    // paragraph from adding to the total of 100 that the numbers above start from.
    const CQZ_TestDeclarations declarations = {{L"columns", L"2 10pt"}, {L"font-size", L"10pt"}, {L"line-height", L"10pt"}, {L"margin", L"0"}};
    CQZ_ColumnsTest test(declarations, 300, 500, 0, 10);
    ASSERT_EQ(2, test.mFrame.GetChildCount());
    EXPECT_FLOAT_EQ(60, test.mFrame.GetPreferredContentSize().GetY());
    // The build must also carry the balanced height over to the content rectangle, which started
    // at 0.
    EXPECT_FLOAT_EQ(60, test.mFrame.GetContentRect().GetHeight());

    // One line of 10: 10 + ceil(2 x 10 / 1 - 1) = 29, and floor(29 / 2 + 0.5) = 15 is above the 12 there are.
    CQZ_ColumnsTest low(declarations, 300, 12, 0, 1);
    EXPECT_FLOAT_EQ(12, low.mFrame.GetPreferredContentSize().GetY()) << "never above the available height";
}

} // namespace
