// The text record's fonts: finding, selecting and measuring them through a frame context.
#include "QZ_CSSComputedGroups.h"

#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext.h"

CQZ_VFont* CQZ_CSSComputedText::GetFont(CQZ_VFrameContext& context)
{
    float size = mFontSize;
    if (mReducedFlag & 1) {
        size = kReducedFactor * mFontSize;
        mReducedSize = size;
    }
    return context.GetFontTable().FindOrCreate(GetFontDescription(size));
}

void CQZ_CSSComputedText::SelectFont(CQZ_VFrameContext& context)
{
    mGroupFlags |= kFontSelected;
    context.PushFont(GetFont(context));
}

void CQZ_CSSComputedText::SelectSmallCapsFont(CQZ_VFrameContext& context)
{
    mReducedSize = kReducedFactor * mFontSize;
    context.PushFont(context.GetFontTable().FindOrCreate(GetFontDescription(mReducedSize)));
}

void CQZ_CSSComputedText::PopFont(CQZ_VFrameContext& context)
{
    context.PopFont();
}

void CQZ_CSSComputedText::DeselectFont(CQZ_VFrameContext& context)
{
    if (!(mGroupFlags & kFontSelected))
        return;
    context.PopFont();
    mGroupFlags &= static_cast<uint8_t>(~kFontSelected);
}

const CQZ_VFontMetrics& CQZ_CSSComputedText::GetMetrics(CQZ_VFrameContext& context)
{
    return GetFont(context)->GetMetrics(context);
}

void CQZ_CSSComputedText::GetLineMetrics(CQZ_VFontMetrics& out, CQZ_VFrameContext& context)
{
    CQZ_VFont* font = context.GetCurrentFont();
    out = (font ? font : GetFont(context))->GetMetrics(context);
    if (mLineHeight > 0.0f)
        out.mHeight = mLineHeight;
}
