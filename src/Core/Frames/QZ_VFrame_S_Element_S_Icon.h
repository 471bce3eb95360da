// CQZ_VFrame_S_Element_S_Icon: the frame of a checkbox, a radio button and the like, shown as a bitmap.
#pragma once

#include <cstdint>

#include "QZ_VFrame_S_Element.h"

// Bitmaps are resource numbers; 0 for none. The pressed bitmap shows while the frame is pressed.
// Without a CSS size the frame takes the bitmap's.
class CQZ_VFrame_S_Element_S_Icon : public TQZ_FrameKind<kFrameKindIcon, CQZ_VFrame_S_Element>
{
public:
    int32_t GetBitmap() const { return mBitmap; }
    void SetBitmap(int32_t bitmap) { mBitmap = bitmap; }
    int32_t GetPressedBitmap() const { return mPressedBitmap; }
    void SetPressedBitmap(int32_t bitmap) { mPressedBitmap = bitmap; }

    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

private:
    int32_t mBitmap = 0;
    int32_t mPressedBitmap = 0;
};
