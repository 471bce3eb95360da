// CQZ_VFrame: what drawing reads of a frame: its background, outline colour, bounds and extent, and the early fetch of its pictures.
#include "QZ_VFrame.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_DocumentContext.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrame_S_Anchor.h"

void CQZ_VFrame::GetBackground(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& background)
{
    if (CQZ_CSSComputedColor* color = GetColorStyle(context))
        background = color->mBackground;
}

// The outline of a table-internal frame is a fill under its content.
void CQZ_VFrame::GetOutline(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& outline)
{
    CQZ_CSSComputedTable* table = GetTableStyle(context);
    if (table && table->mBackground.mColor)
        outline = table->mBackground;
}

void CQZ_VFrame::GetBounds(CQZ_Rect& rect)
{
    if (GetKind() == kFrameKindPlaceholder) {
        rect.SetEmpty();
        return;
    }
    rect = mRect;
    const bool plain = !IsElement() && !IsAbsolute() && !HasFlag(kFloating) && !HasFlag(kHasBorder) &&
                       !HasFlag(kHasBackground) && mPreferredContentSize.GetX() == 0.0f &&
                       mPreferredContentSize.GetY() == 0.0f;
    if (plain && mAvailableSize.GetX() > 0.0f)
        rect = CQZ_Rect(rect.GetX(), rect.GetY(), mAvailableSize.GetX(), rect.GetHeight());
}

void CQZ_VFrame::PrefetchBackgroundImages(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    if (!documentContext)
        return;
    if (CQZ_CSSComputedColor* color = GetColorStyle(context))
        if (color->mBackground.mImageURL)
            documentContext->GetImageDocument(*color->mBackground.mImageURL, true);
    if (CQZ_CSSComputedTable* table = GetTableStyle(context))
        if (table->mBackground.mImageURL)
            documentContext->GetImageDocument(*table->mBackground.mImageURL, true);
}

void CQZ_VFrame::GetExtent(CQZ_VFrameContext&, CQZ_Rect& extent)
{
    GetBounds(extent);
    CQZ_Rect own = mRect;
    if (mAvailableSize.GetX() > own.GetWidth())
        own = CQZ_Rect(own.GetX(), own.GetY(), mAvailableSize.GetX(), own.GetHeight());
    own.Inset(-1.0f);
    extent.Union(own);
    if (CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph())
        extent.Union(glyph->GetRect());
    extent.RoundOut();
}
