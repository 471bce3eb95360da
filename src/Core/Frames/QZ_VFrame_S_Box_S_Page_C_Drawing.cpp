// CQZ_VFrame_S_Box_S_Page: how a page looks on screen behind its content: paper and shadow when paged, a silver outline when not, and its background; the end marks it keeps.
#include "QZ_VFrame_S_Box_S_Page.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VPageHost.h"

namespace {

// The shadow is this many device pixels wide, and starts as far from the page's corner.
constexpr float kShadowPixels = 4.0f;

} // namespace

void CQZ_VFrame_S_Box_S_Page::DrawBehind(CQZ_VFrameContext_S_Drawing& context)
{
    if (context.IsPrinting() || !context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawPageDecorations))
        return;
    CQZ_Rect page = GetRect();
    context.SnapRectToPixels(page, page);
    if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
        static const CQZ_Color* const silver = QZ_FindNamedColor(L"silver");
        context.DrawRectOutline(page, silver, CQZ_VFrameContext_S_Drawing::kLineSolid, 0);
        return;
    }
    const CQZ_Color* shadow = QZ_FindNamedColor(L"3DShadow");
    context.FillRect(page, QZ_FindNamedColor(L"Window"));
    const float across = kShadowPixels / (context.GetScaleX() > 0 ? context.GetScaleX() : 1.0f);
    const float down = kShadowPixels / (context.GetScaleY() > 0 ? context.GetScaleY() : 1.0f);
    context.FillRect(CQZ_Rect(page.GetRight(), page.GetY() + down, across, page.GetHeight()), shadow);
    context.FillRect(CQZ_Rect(page.GetX() + across, page.GetBottom(), page.GetWidth(), down), shadow);
    context.DrawRectOutline(page, shadow, CQZ_VFrameContext_S_Drawing::kLineSolid, 0);
}

void CQZ_VFrame_S_Box_S_Page::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VFrame_S_Box::DrawContent(context);
    if (!context.HasFlag(CQZ_VFrameContext::kShowFormattingMarks))
        return;
    for (const CQZ_VMarkerGlyph* mark = moEndMarks; mark; mark = mark->GetNext())
        mark->Draw(context);
}

// Unpaged, the page stays bare unless the html element has a background of its own.
void CQZ_VFrame_S_Box_S_Page::GetBackground(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& background)
{
    if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
        CQZ_CSSComputedStyle* html = moHost ? moHost->GetHTMLStyle(context) : nullptr;
        if (!html || !html->HasColorProperties())
            return;
        const CQZ_CSSBackgroundValue& own = html->GetColor().mBackground;
        if (!own.mColor && !own.mImageURL)
            return;
    }
    CQZ_VFrame_S_Box::GetBackground(context, background);
}
