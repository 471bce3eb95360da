// CQZ_VFrame_S_Anchor: the glyph that marks where a positioned or floating frame is anchored in the flow.
#pragma once

#include <cstdint>

#include "QZ_CSSElementStyle.h"
#include "QZ_VFrame.h"

// Owned by the auxiliary record of the frame it marks; it shows no content of its own. Its style
// is its own declarations alone (it belongs to no element); without a CSS size it is as large as
// its bitmap, with one the bitmap is stretched into it.
class CQZ_VFrame_S_Anchor : public TQZ_FrameKind<kFrameKindAnchorGlyph, CQZ_VFrame>
{
public:
    static constexpr int32_t kGlyphBitmap = 10410;

    CQZ_VFrame_S_Anchor();

    bool IsContentFrame() const override { return false; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    void ComputeSize(CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

    CQZ_CSSElementStyle& GetElementStyle() { return moElementStyle; }
    int32_t GetBitmap() const { return mBitmapId; }

private:
    CQZ_CSSElementStyle moElementStyle;
    int32_t mBitmapId = kGlyphBitmap;
};
