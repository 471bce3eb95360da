// QZ_DrawsOnlyContent, QZ_IsPlainRun: the tests the layout asks before it keeps less than a frame's full drawing.
#include "QZ_VPlainDrawing.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_VFrame.h"
#include "QZ_VLine.h"

// Two tests refuse at the first sign of drawing beyond the content and say yes only when every
// check has passed. The frame's flags and hanging parts are read first, its outline, which must be
// fetched from the context, last.
bool QZ_DrawsOnlyContent(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    if (frame.HasFlag(CQZ_VFrame::kHasBackground) || frame.HasFlag(CQZ_VFrame::kHasBorder) ||
        frame.HasFlag(CQZ_VFrame::kOverflowing) || frame.HasFlag(CQZ_VFrame::kPressed) || frame.GetAnchorGlyph() ||
        frame.GetPrefixFrame() || frame.GetMarkerGlyph() || frame.GetLayoutStyle(context))
        return false;
    CQZ_CSSBackgroundValue outline;
    frame.GetOutline(context, outline);
    return !outline.mColor;
}

// The run's line must be the context's current line: without one GetDrawingStyle gives null, and
// the run counts as not plain.
bool QZ_IsPlainRun(const CQZ_VRun& run, CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = run.GetDrawingStyle(context);
    if (!style || run.HasFlag(CQZ_VRun::kOutOfFlow) || (run.mKindBits & CQZ_VRun::kSmallCaps) ||
        style->IsRelativelyPositioned())
        return false;
    if (style->HasColorProperties() && style->GetColor().mBackground.mColor)
        return false;
    return style->GetText().mBoxStyle == 0;
}
