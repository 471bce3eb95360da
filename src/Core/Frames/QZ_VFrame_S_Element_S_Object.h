// CQZ_VFrame_S_Element_S_Object: the frame of an "object" element, shown as a bitmap and its name.
#pragma once

#include <cstdint>

#include "QZ_VFrame_S_Element.h"

// Without a CSS size the frame takes its bitmap's.
class CQZ_VFrame_S_Element_S_Object : public TQZ_FrameKind<kFrameKindObject, CQZ_VFrame_S_Element>
{
public:
    // A 16 x 15 pixel bitmap resource.
    static constexpr int32_t kObjectBitmap = 410;

    int32_t GetBitmap() const { return mBitmap; }
    int32_t GetPressedBitmap() const { return mPressedBitmap; }

    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

private:
    int32_t mBitmap = kObjectBitmap;
    int32_t mPressedBitmap = kObjectBitmap;
};
