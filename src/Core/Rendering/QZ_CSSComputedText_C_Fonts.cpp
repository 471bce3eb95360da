// The text record's fonts: finding, selecting and measuring them through a frame context.
#include "QZ_CSSComputedGroups.h"

#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext.h"

CQZ_VFont* CQZ_CSSComputedText::GetFont(CQZ_VFrameContext& context) const
{
    return context.GetFontTable().FindOrCreate(GetFontDescription(GetFontSize()));
}

void CQZ_CSSComputedText::SelectFont(CQZ_VFrameContext& context) const
{
    context.PushFont(GetFont(context));
}

void CQZ_CSSComputedText::SelectSmallCapsFont(CQZ_VFrameContext& context) const
{
    context.PushFont(context.GetFontTable().FindOrCreate(GetFontDescription(kReducedFactor * mFontSize)));
}

void CQZ_CSSComputedText::DeselectFont(CQZ_VFrameContext& context) const
{
    context.PopFont();
}

const CQZ_VFontMetrics& CQZ_CSSComputedText::GetMetrics(CQZ_VFrameContext& context) const
{
    return GetFont(context)->GetMetrics(context);
}

void CQZ_CSSComputedText::GetLineMetrics(CQZ_VFontMetrics& out, CQZ_VFrameContext& context) const
{
    CQZ_VFont* font = context.GetCurrentFont();
    out = (font ? font : GetFont(context))->GetMetrics(context);
    if (mLineHeight > 0.0f)
        out.mHeight = mLineHeight;
}
