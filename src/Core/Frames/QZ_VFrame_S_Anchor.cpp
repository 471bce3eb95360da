// CQZ_VFrame_S_Anchor: the anchor glyph's own style, its size from CSS or its bitmap, and its drawing.
#include "QZ_VFrame_S_Anchor.h"

#include "QZ_VFrameContext_S_Drawing.h"

CQZ_VFrame_S_Anchor::CQZ_VFrame_S_Anchor()
{
    // The glyph is a single piece, so it is its own first and last fragment.
    SetFlag(kFirstFragment, true);
    SetFlag(kLastFragment, true);
    SetFlag(kPointerTarget, false);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_Anchor::GetStyle(CQZ_VFrameContext&)
{
    // The computed style is rebuilt only when marked stale, and cleared first so that a
    // declaration since removed leaves nothing behind.
    if (moElementStyle.IsComputedStale()) {
        CQZ_CSSComputedStyle& computed = moElementStyle.GetComputedStyle();
        computed.Clear();
        computed.AddProperties(moElementStyle.GetDeclarations());
        moElementStyle.SetComputedStale(false);
    }
    return &moElementStyle.GetComputedStyle();
}

void CQZ_VFrame_S_Anchor::ComputeSize(CQZ_VFrameContext& context)
{
    // Marked before anything else, so the next GetStyle works from the declarations as they now
    // stand.
    moElementStyle.SetComputedStale(true);
    UpdateHasBorder(context);
    UpdateHasBackground(context);
    CQZ_Point size;
    ComputeContentSize(context, size, 0);
    // One missing side is enough to take both from the bitmap: a CSS width of 20 without a height
    // gives the bitmap's own width, not 20.
    if (size.GetX() <= 0.0f || size.GetY() <= 0.0f) {
        CQZ_Point bitmap;
        context.GetBitmapSize(mBitmapId, bitmap);
        if (bitmap.GetX() > 0.0f && bitmap.GetY() > 0.0f)
            size = bitmap;
    }
    SetContentRect(CQZ_Rect(GetContentRect().GetX(), GetContentRect().GetY(), size.GetX(), size.GetY()));
    ComputeBorderBox(context);
}

void CQZ_VFrame_S_Anchor::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_Rect rect(0, 0, GetContentRect().GetWidth(), GetContentRect().GetHeight());
    context.DrawBitmapResource(mBitmapId, CQZ_CSSTextAlignValue::kCenter, CQZ_CSSVerticalAlignValue::kCenter, rect);
}
