// Tests of the anchor glyph frame: its size from its bitmap or its own CSS size, and the bitmap stretched into it.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "QP_Windows.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Anchor.h"
#include "TestBitmapDevice.h"

namespace {

int32_t CountBlack(const CQZ_TestBitmapDevice& device, int x, int y, int width, int height)
{
    int32_t count = 0;
    for (COLORREF pixel : device.Area(x, y, width, height))
        count += pixel == RGB(0, 0, 0) ? 1 : 0;
    return count;
}

} // namespace

// A CSS size stretches the frame; the bitmap is drawn centred in it.
TEST(AnchorGlyphFrame, WithoutACSSSizeTheGlyphIsAsLargeAsItsBitmapAndWithOneItTakesThatSize)
{
    CQZ_TestLayoutContext layout;
    CQZ_Point bitmap;
    layout.mContext.GetBitmapSize(CQZ_VFrame_S_Anchor::kGlyphBitmap, bitmap);
    ASSERT_GT(bitmap.GetX(), 0.0f) << "the program's bitmap 10410";
    struct Case
    {
        const char* mName;
        CQZ_TestDeclarations mStyle;
        float mWidth, mHeight;
    } cases[] = {
        {"no size", {}, bitmap.GetX(), bitmap.GetY()},
        {"a width alone", {{L"width", L"30pt"}}, bitmap.GetX(), bitmap.GetY()},
        {"a size", {{L"width", L"30pt"}, {L"height", L"20pt"}}, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame_S_Anchor glyph;
        QZ_AddDeclarations(glyph.GetElementStyle(), c.mStyle);
        glyph.ComputeSize(layout.mContext);
        EXPECT_FLOAT_EQ(c.mWidth, glyph.GetContentRect().GetWidth());
        EXPECT_FLOAT_EQ(c.mHeight, glyph.GetContentRect().GetHeight());
        EXPECT_FALSE(glyph.IsContentFrame());

        CQZ_TestBitmapDevice device(60);
        CQZ_VFrameContext_S_Drawing context(&layout.mDocumentContext, device.GetDC());
        glyph.DrawContent(context);
        const int width = static_cast<int>(c.mWidth);
        const int height = static_cast<int>(c.mHeight);
        EXPECT_GT(CountBlack(device, 0, 0, width, height), 0);
        EXPECT_EQ(0, CountBlack(device, width + 1, 0, 60 - width - 1, 60));
        EXPECT_EQ(0, CountBlack(device, 0, height + 1, 60, 60 - height - 1));
        if (width > 20) {
            EXPECT_EQ(0, CountBlack(device, 0, 0, 8, height)) << "centred";
            EXPECT_EQ(0, CountBlack(device, width - 5, 0, 5, height)) << "centred";
        }
    }
}
