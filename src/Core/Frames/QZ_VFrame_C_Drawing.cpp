// CQZ_VFrame: drawing a frame and its subtree in a fixed order, its background, outline colour, border, layout grid and marker bitmaps, and what drawing reads of it.
#include "QZ_VFrame.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VMarkerGlyph.h"

namespace {

using Drawing = CQZ_VFrameContext_S_Drawing;

// Saves the context state a frame's drawing changes and puts it back on leaving.
class CQZ_DrawStateGuard
{
public:
    explicit CQZ_DrawStateGuard(Drawing& context)
        : mContext(context), mFlow(context.GetFlowLevel()), mFlowsApart(context.AreFlowsApart())
    {
    }
    ~CQZ_DrawStateGuard()
    {
        mContext.SetFlowLevel(mFlow);
        mContext.SetFlowsApart(mFlowsApart);
    }
    CQZ_DrawStateGuard(const CQZ_DrawStateGuard&) = delete;
    CQZ_DrawStateGuard& operator=(const CQZ_DrawStateGuard&) = delete;

private:
    Drawing& mContext;
    int32_t mFlow;
    bool mFlowsApart;
};

bool IsHeaderOrFooterLayer(int32_t layer)
{
    return layer == 2 || layer == 3;
}

// Grid lines at multiples of the spacing below `length`, from the first that can lie right of
// (or below) the clip's near edge to the clip's far edge; `near` and `far` are in the frame's
// content coordinates. Counted, so that a spacing far below the position still advances.
template <typename Line>
void DrawGridLines(float spacing, float length, float nearEdge, float farEdge, Line line)
{
    if (!(spacing > 1.0f) || !(length > 0.0f))
        return;
    const double first = std::max(0.0, std::floor(static_cast<double>(nearEdge) / spacing));
    for (int64_t i = static_cast<int64_t>(first);; ++i) {
        const double at = static_cast<double>(i) * spacing;
        if (at >= length || at >= farEdge)
            break;
        if (at > nearEdge)
            line(static_cast<float>(at));
    }
}

// The marker's record drawn with the origin at its frame's content.
void DrawMarkerGlyphAt(const CQZ_VMarkerGlyph& glyph, float x, float y, CQZ_VFrameContext_S_Drawing& context)
{
    context.MoveOrigin(x, y);
    glyph.Draw(context);
    context.MoveOrigin(-x, -y);
}

} // namespace

// The order is fixed; frame classes replace steps, never the order. The context comes back as it
// was: origin, clip, current flow and flows apart.
void CQZ_VFrame::Draw(CQZ_VFrameContext_S_Drawing& context)
{
    if (GetKind() == kFrameKindPlaceholder)
        return;
    CQZ_DrawStateGuard state(context);
    const int32_t layer = GetLayer();
    if (IsHeaderOrFooterLayer(layer)) {
        context.SetFlowLevel(layer);
        context.SetFlowsApart(false);
    }
    if (CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph(); glyph && !IsInlineOwned())
        glyph->Draw(context);
    DrawBehind(context);
    if (IsElement() && moElement)
        moElement->DrawHook(this);

    const float x = mRect.GetX();
    const float y = mRect.GetY();
    context.MoveOrigin(x, y);
    DrawDesignOutline(context);
    const CQZ_Point offset = GetContentOffset();
    const float contentX = offset.GetX();
    const float contentY = offset.GetY();
    context.MoveOrigin(contentX, contentY);
    CQZ_Rect savedClip;
    const bool narrowed = ApplyClip(context, savedClip);
    DrawOutOfFlow(context);
    const bool decorations = HasFlag(kStyled) && (context.HasOption(Drawing::kDrawAll) || IsVisible(context));
    if (decorations) {
        DrawBackground(context);
        DrawOutline(context);
    }
    if (ShowsLayoutGrid(context))
        DrawLayoutGrid(context);
    if (decorations)
        DrawPrefixFrame(context);
    DrawContent(context);
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this))
        table->DrawResizeRects(context);
    if (decorations)
        DrawBorder(context);
    if (narrowed)
        context.SetClipRect(savedClip);
    context.MoveOrigin(-contentX, -contentY);

    DrawAnchorGlyphBitmap(context);
    if (HasFlag(kOverflowing) && !context.HasNoMarker())
        DrawOverflowMarker(context);
    context.MoveOrigin(-x, -y);
}

// The background lies under the border too.
void CQZ_VFrame::DrawBackground(CQZ_VFrameContext_S_Drawing& context)
{
    if (!HasFlag(kHasBackground) || !GetColorStyle(context))
        return;
    CQZ_CSSBackgroundValue background;
    GetBackground(context, background);
    if (!background.mColor) {
        CQZ_DocumentContext* documentContext = context.GetDocumentContext();
        if (!background.mImageURL || !documentContext ||
            !documentContext->GetImageDocument(*background.mImageURL, false))
            return;
    }
    CQZ_Rect area;
    GetPaddingRect(context, area);
    context.SnapRectToPixels(area, area);
    if (HasFlag(kHasBorder))
        ExpandByBorder(context, area);
    context.FillBackground(area, background, nullptr, true);
}

void CQZ_VFrame::DrawOutline(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_CSSBackgroundValue outline;
    GetOutline(context, outline);
    if (!outline.mColor)
        return;
    CQZ_Rect area;
    GetPaddingRect(context, area);
    context.SnapRectToPixels(area, area);
    context.FillRectSnapped(area, outline.mColor);
}

void CQZ_VFrame::DrawBorder(CQZ_VFrameContext_S_Drawing& context)
{
    if (!HasFlag(kHasBorder))
        return;
    CQZ_CSSBorderBox border;
    GetBorder(context, border);
    KeepFragmentBorderSides(border);
    const CQZ_CSSComputedColor* colors = GetColorStyle(context);
    if (colors && colors->mTextColor)
        for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i)
            if (!border.GetSide(i).mColor)
                border.GetSide(i).SetColor(colors->mTextColor->Clone());
    CQZ_Rect padding;
    GetPaddingRect(context, padding);
    context.DrawBorder3DVertical(border, 0, padding, 0);
    context.DrawBorder3DVertical(border, 1, padding, 0);
    context.DrawBorder3D(border, 0, padding, 0);
    context.DrawBorder3D(border, 1, padding, 0);
}

// The grid shows where positioned frames snap: on page frames that hold the flow and on
// positioned boxes that hold positioned children.
bool CQZ_VFrame::ShowsLayoutGrid(CQZ_VFrameContext_S_Drawing& context) const
{
    if (!context.HasOption(Drawing::kShowLayoutGrid) || IsFlowPageFrame() || IsElement())
        return false;
    const bool pageFrame = IsPageFrame();
    if (pageFrame && IsHeaderOrFooterLayer(GetLayer()))
        return false;
    const auto* box = IsBox() ? static_cast<const CQZ_VFrame_S_Box*>(this) : nullptr;
    if (!pageFrame && box && box->GetBackList().GetSize() == 0 && box->GetFrontList().GetSize() == 0)
        return false;
    const bool holdsFlow = pageFrame && !(box && box->HasBoxFlag(CQZ_VFrame_S_Box::kSubFrameChildren));
    return IsPositioned() || holdsFlow;
}

void CQZ_VFrame::DrawLayoutGrid(CQZ_VFrameContext_S_Drawing& context)
{
    static const CQZ_Color* const white = QZ_FindNamedColor(L"White");
    static const CQZ_Color* const lines = QZ_FindNamedColor(L"Scrollbar");
    float width = mContentSize.GetX();
    float height = mContentSize.GetY();
    const CQZ_Rect& clip = context.GetClipRect();
    const auto* box = IsBox() ? static_cast<const CQZ_VFrame_S_Box*>(this) : nullptr;
    const bool holdsFlow = IsPageFrame() && !(box && box->HasBoxFlag(CQZ_VFrame_S_Box::kSubFrameChildren));
    if (holdsFlow && !context.HasFlag(CQZ_VFrameContext::kPaged)) {
        width = std::max(width, clip.GetWidth());
        height = context.GetAreaRect().GetHeight() - context.GetOrigin().GetY();
    }
    context.FillRect(CQZ_Rect(0, 0, width, height), white);
    // Without a clip the view's area bounds the lines, so that a vast frame stays quick to draw.
    CQZ_Rect bounds = clip.IsEmpty() ? context.GetAreaRect() : clip;
    const CQZ_Point& origin = context.GetOrigin();
    float left = bounds.GetX() - origin.GetX();
    float right = bounds.IsEmpty() ? width : bounds.GetRight() - origin.GetX();
    float top = bounds.GetY() - origin.GetY();
    float bottom = bounds.IsEmpty() ? height : bounds.GetBottom() - origin.GetY();
    if (bounds.IsEmpty())
        left = top = -1.0f;
    DrawGridLines(context.GetGridSpacingX(), width, left, right,
                  [&](float x) { context.DrawLine(x, 0, x, height, lines, Drawing::kLineSolid, 0); });
    DrawGridLines(context.GetGridSpacingY(), height, top, bottom,
                  [&](float y) { context.DrawLine(0, y, width, y, lines, Drawing::kLineSolid, 0); });
}

// The prefix (a list marker or a template prefix) is drawn with the body's flow and without
// design outlines, and only while it shows the element's current prefix block. A marker whose
// record stands for its frame draws from the record alone.
void CQZ_VFrame::DrawPrefixFrame(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VFrame* prefix = GetPrefixFrame();
    const CQZ_VMarkerGlyph* glyph = GetMarkerGlyph();
    if (!prefix) {
        if (glyph && (context.HasOption(Drawing::kDrawAll) || glyph->IsVisible()))
            DrawMarkerGlyphAt(*glyph, glyph->GetFrameRect().GetX() + glyph->GetContentX(),
                              glyph->GetFrameRect().GetY() + glyph->GetContentY(), context);
        return;
    }
    if (!moElement || prefix->GetContent() != moElement->GetPrefixBlock())
        return;
    const bool flowsApart = context.AreFlowsApart();
    const bool outlines = context.HasOption(Drawing::kDrawDesignOutlines);
    context.SetFlowsApart(false);
    context.SetOption(Drawing::kDrawDesignOutlines, false);
    prefix->Draw(context);
    if (glyph && (context.HasOption(Drawing::kDrawAll) || prefix->IsVisible(context)))
        DrawMarkerGlyphAt(*glyph, prefix->GetRect().GetX() + prefix->GetContentRect().GetX(),
                          prefix->GetRect().GetY() + prefix->GetContentRect().GetY(), context);
    context.SetFlowsApart(flowsApart);
    context.SetOption(Drawing::kDrawDesignOutlines, outlines);
}

// Kind 2 marks a frame that starts a flow, names frames or breaks pages; the scroll view makes
// kinds 1 and 3.
int32_t CQZ_VFrame::GetAnchorGlyphKind(CQZ_VFrameContext& context)
{
    if (!context.HasViewFlag(CQZ_VFrameContext::kShowFeatureButtons) || !IsContentFrame() || !HasFlag(kStyled) ||
        HasFlag(kWhole))
        return 0;
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    if (!layout)
        return 0;
    auto breaks = [](int32_t code) {
        return code == CQZ_CSSComputedLayout::kBreakAlways || code == CQZ_CSSComputedLayout::kBreakLeft ||
               code == CQZ_CSSComputedLayout::kBreakRight;
    };
    const bool named = layout->mFlow != 0 || !layout->mFrame.GetName().IsEmpty() || layout->mFrames.GetSize() > 0;
    return named || breaks(layout->mPageBreakBefore) || breaks(layout->mPageBreakAfter) ? 2 : 0;
}

void CQZ_VFrame::GetAnchorGlyphRect(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    const int32_t kind = GetAnchorGlyphKind(context);
    if (kind < 1 || kind > 3) {
        rect.SetEmpty();
        return;
    }
    CQZ_Point size;
    context.GetBitmapSize(kAnchorGlyphBitmapBase + 10 * kind, size);
    CQZ_Rect bounds;
    GetBounds(bounds);
    rect = CQZ_Rect(bounds.GetWidth() - size.GetX() - 1.0f, 1.0f, size.GetX(), size.GetY());
}

void CQZ_VFrame::DrawAnchorGlyphBitmap(CQZ_VFrameContext_S_Drawing& context)
{
    const int32_t kind = GetAnchorGlyphKind(context);
    if (kind < 1 || kind > 3)
        return;
    CQZ_Rect rect;
    GetAnchorGlyphRect(context, rect);
    context.DrawBitmapResource(kAnchorGlyphBitmapBase + 10 * kind + context.GetGlyphOffset(),
                               CQZ_CSSTextAlignValue::kCenter, CQZ_CSSVerticalAlignValue::kCenter, rect);
}

void CQZ_VFrame::DrawOverflowMarker(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_Point size;
    context.GetBitmapSize(kOverflowMarkerBitmap, size);
    CQZ_Rect bounds;
    GetBounds(bounds);
    const CQZ_Rect rect(bounds.GetWidth() - size.GetX() - 1.0f, bounds.GetHeight() - size.GetY() - 1.0f, size.GetX(),
                        size.GetY());
    context.DrawBitmapResource(kOverflowMarkerBitmap, CQZ_CSSTextAlignValue::kCenter,
                               CQZ_CSSVerticalAlignValue::kCenter, rect);
}

void CQZ_VFrame::GetBackground(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& background)
{
    if (const CQZ_CSSComputedColor* color = GetColorStyle(context))
        background = color->mBackground;
}

// The outline of a table-internal frame is a fill under its content.
void CQZ_VFrame::GetOutline(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& outline)
{
    const CQZ_CSSComputedTable* table = GetTableStyle(context);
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
    // The flags first: most frames fail them, and the preferred size is a virtual call.
    if (IsElement() || IsAbsolute() || HasFlag(kFloating) || HasFlag(kHasBorder) || HasFlag(kHasBackground) ||
        mAvailableSize.GetX() <= 0.0f)
        return;
    const CQZ_Point preferred = GetPreferredContentSize();
    if (preferred.GetX() == 0.0f && preferred.GetY() == 0.0f)
        rect = CQZ_Rect(rect.GetX(), rect.GetY(), mAvailableSize.GetX(), rect.GetHeight());
}

void CQZ_VFrame::PrefetchBackgroundImages(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    if (!documentContext)
        return;
    if (const CQZ_CSSComputedColor* color = GetColorStyle(context))
        if (color->mBackground.mImageURL)
            documentContext->GetImageDocument(*color->mBackground.mImageURL, true);
    if (const CQZ_CSSComputedTable* table = GetTableStyle(context))
        if (table->mBackground.mImageURL)
            documentContext->GetImageDocument(*table->mBackground.mImageURL, true);
}

// The glyph bitmap is drawn at the frame's position, the prefix frame in its content coordinates.
void CQZ_VFrame::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    GetBounds(extent);
    CQZ_Rect own = mRect;
    if (mAvailableSize.GetX() > own.GetWidth())
        own = CQZ_Rect(own.GetX(), own.GetY(), mAvailableSize.GetX(), own.GetHeight());
    own.Inset(-1.0f);
    extent.Union(own);
    if (CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph())
        extent.Union(glyph->GetRect());
    CQZ_Rect bitmap;
    GetAnchorGlyphRect(context, bitmap);
    if (!bitmap.IsEmpty())
        extent.Union(CQZ_Rect(bitmap.GetX() + mRect.GetX(), bitmap.GetY() + mRect.GetY(), bitmap.GetWidth(),
                              bitmap.GetHeight()));
    CQZ_Rect prefix;
    if (GetPrefixRect(prefix)) {
        const CQZ_Point offset = GetContentOffset();
        extent.Union(CQZ_Rect(prefix.GetX() + mRect.GetX() + offset.GetX(),
                              prefix.GetY() + mRect.GetY() + offset.GetY(), prefix.GetWidth(), prefix.GetHeight()));
    }
    extent.RoundOut();
}
