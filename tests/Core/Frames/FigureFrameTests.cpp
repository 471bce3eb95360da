// Tests of the figure box: the children it takes, its picture's size, the relayout when the picture arrives, and overlays drawn over it.
#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "QP_Windows.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Figure.h"
#include "QZ_VLayoutPass.h"
#include "TestBitmapDevice.h"
#include "TestCachedPictures.h"
#include "TestRect.h"

namespace {

// SetUp puts the first two pictures into the cache. The third is left out, so that a test can
// watch a figure before and after its picture arrives.
constexpr const wchar_t* kPicture = L"http://figures.test/picture.gif";
constexpr const wchar_t* kOverlay = L"http://figures.test/overlay.gif";
constexpr const wchar_t* kLate = L"http://figures.test/late.gif";

CQZ_URL URL(const wchar_t* text)
{
    return CQZ_URL(text, false);
}

// Builds a figure with its "src", style and children. The caller gets a bare pointer and passes it
// to FrameOn, which takes it over.
CQZ_Content_S_Block* Figure(const wchar_t* source, CQZ_TestDeclarations style = {},
                            std::initializer_list<CQZ_Content*> children = {})
{
    CQZ_Content_S_Block* figure = QZ_Styled(QZ_TestBlock(kTypeFigure, children), style);
    figure->GetTag().SetAttributeText(L"src", source);
    return figure;
}

class FigureFrameTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    void SetUp() override
    {
        // Sizes are given in pixels and come out in points at three quarters: 100 by 50 pixels
        // make 75 by 37.5 points.
        QZ_TestAddCachedPicture(URL(kPicture), 100, 50);
        QZ_TestAddCachedPicture(URL(kOverlay), 20, 10);
    }
    void TearDown() override
    {
        // The cache is shared with other tests, so what was added has to go. kLate is in the list
        // for the one test that adds it.
        for (const wchar_t* url : {kPicture, kOverlay, kLate})
            QZ_TestForgetPicture(URL(url));
    }
    // Takes over the element and sizes a new frame on it, without a parent or a layout pass. The
    // reference holds until the next call, which replaces the frame.
    CQZ_VFrame_S_Box_S_Figure& FrameOn(CQZ_Content_S_Block* element)
    {
        mElement.reset(element);
        mFrame = std::make_unique<CQZ_VFrame_S_Box_S_Figure>();
        mFrame->SetContent(element);
        mFrame->ComputeSize(mContext);
        return *mFrame;
    }

    // The frame is declared after the element it points at, so it is destroyed first when the
    // fixture goes.
    std::unique_ptr<CQZ_Content_S_Block> mElement;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Figure> mFrame;
};

} // namespace

TEST_F(FigureFrameTest, OnlyACaptionAndACreditAreLaidOutInside)
{
    CQZ_VFrame_S_Box_S_Figure& figure = FrameOn(Figure(kPicture));
    struct Case
    {
        int32_t mType;
        bool mAccepted;
    } cases[] = {
        {kTypeCaption, true}, {kTypeCredit, true}, {kTypeDiv, false}, {kTypeFigure, false},
    };
    // The children are only offered, not added: the question is answered from the element alone,
    // and each one is deleted at the end of its pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        std::unique_ptr<CQZ_Content> child(QZ_TestBlock(c.mType));
        EXPECT_EQ(c.mAccepted, figure.AcceptsChildElement(child.get()));
    }
    std::unique_ptr<CQZ_Content> paragraph(QZ_TestParagraph(L"text"));
    EXPECT_FALSE(figure.AcceptsChildElement(paragraph.get()));
    EXPECT_TRUE(figure.HasFlag(CQZ_VFrame::kMovable));
}

TEST_F(FigureFrameTest, TheFigureTakesItsPicturesSizeUnlessCSSGivesOne)
{
    EXPECT_FLOAT_EQ(75, FrameOn(Figure(kPicture)).GetContentRect().GetWidth());
    EXPECT_FLOAT_EQ(37.5f, mFrame->GetContentRect().GetHeight());
    EXPECT_EQ(1, mFrame->GetPictureState());
    // With both sizes given, the picture's 75 by 37.5 no longer counts, not even for its
    // proportions.
    FrameOn(Figure(kPicture, {{L"width", L"30pt"}, {L"height", L"20pt"}}));
    EXPECT_FLOAT_EQ(30, mFrame->GetContentRect().GetWidth());
    EXPECT_FLOAT_EQ(20, mFrame->GetContentRect().GetHeight());
}

TEST_F(FigureFrameTest, APictureArrivingWithAnotherSizeLaysTheFigureOutAgain)
{
    // The width is fixed and the height left open, so the height is what the arriving picture can
    // change.
    CQZ_VFrame_S_Box_S_Figure& figure = FrameOn(Figure(kLate, {{L"width", L"30pt"}}));
    ASSERT_EQ(nullptr, figure.GetPicture(mContext, false));
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &mContext;
    // Set by hand, as no full layout has run. The calls below show their effect by clearing the
    // flag or leaving it.
    figure.SetFlag(CQZ_VFrame::kValid, true);
    figure.UpdatePrefixFrame(pass);
    EXPECT_TRUE(figure.HasFlag(CQZ_VFrame::kValid)) << "still no picture";

    // 40 by 20 pixels are 30 by 15 points. The width agrees with the style already, but the height
    // is new, so the figure must be laid out again.
    QZ_TestAddCachedPicture(URL(kLate), 40, 20);
    figure.UpdatePrefixFrame(pass);
    EXPECT_FALSE(figure.HasFlag(CQZ_VFrame::kValid));

    figure.ComputeSize(mContext);
    ExpectRect(CQZ_Rect(0, 0, figure.GetContentRect().GetWidth(), figure.GetContentRect().GetHeight()), 0, 0, 30, 15);
    // The same call with the size already taken must leave the frame valid; otherwise each pass
    // would ask for another layout.
    figure.SetFlag(CQZ_VFrame::kValid, true);
    figure.UpdatePrefixFrame(pass);
    EXPECT_TRUE(figure.HasFlag(CQZ_VFrame::kValid)) << "the size it has";
}

// The overlay's picture (20 x 10 pixels, 15 x 7.5 points) at its "x" and "y", over the figure's.
TEST_F(FigureFrameTest, AnOverlayIsDrawnAtItsPicturesSizeWhereItsAttributesSay)
{
    CQZ_Content* overlay = QZ_CreateContent(kTypeOverlay);
    overlay->GetTag().SetAttributeText(L"src", kOverlay);
    overlay->GetTag().SetAttributeText(L"x", L"40");
    overlay->GetTag().SetAttributeText(L"y", L"30");
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"");
    // The overlay sits in a paragraph, which the figure does not lay out as a child; drawing has
    // to find it there all the same.
    paragraph->AppendElement(overlay);
    // The figure's own picture is not in the cache, so what shows on the white device is the
    // overlay.
    CQZ_VFrame_S_Box_S_Figure& figure = FrameOn(Figure(L"http://figures.test/none.gif", {{L"width", L"100pt"}, {L"height", L"100pt"}},
                                                      {paragraph}));
    CQZ_TestBitmapDevice device(120);
    CQZ_VFrameContext_S_Drawing context(&mDocumentContext, device.GetDC());
    figure.DrawContent(context);

    // The place is read back in points from the attributes, which keeps the test free of its own
    // unit conversion. The ASSERT below catches an attribute that yields nothing.
    const float x = overlay->GetTag().GetAttributePoints(L"x");
    const float y = overlay->GetTag().GetAttributePoints(L"y");
    ASSERT_GT(x, 0.0f);
    const int left = context.ToDeviceX(x);
    const int top = context.ToDeviceY(y);
    const int right = context.ToDeviceX(x + 15.0f);
    const int bottom = context.ToDeviceY(y + 7.5f);
    const COLORREF grey = RGB(0x80, 0x80, 0x80);
    // Samples lie one pixel inside the edges and two outside, which leaves room for rounding in
    // the conversion to device pixels.
    EXPECT_EQ(grey, device.At(left + 1, top + 1));
    EXPECT_EQ(grey, device.At(right - 1, bottom - 1));
    EXPECT_EQ(RGB(255, 255, 255), device.At(right + 2, top + 1));
    EXPECT_EQ(RGB(255, 255, 255), device.At(left + 1, bottom + 2));
    EXPECT_EQ(RGB(255, 255, 255), device.At(left - 2, top + 1));
}
