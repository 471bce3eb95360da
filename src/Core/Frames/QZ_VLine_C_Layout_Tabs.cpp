// CQZ_VLine::LayoutTabs: the widths of a line's tab runs from the paragraph's tab stops.
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VTabStop.h"

namespace
{
// Line ends add nothing to the text measured behind a tab.
bool IsLineEnd(const CQZ_VRun& run)
{
    return run.GetKind() == CQZ_VRun::kKindBreak || run.GetKind() == CQZ_VRun::kKindNewline;
}
} // namespace

// Walks the runs from left to right with a running x, since each stop is looked up from where the
// previous runs end. With x 30, a stop at 200 and 50 of content after the tab, a right stop gives
// 120 and a centre stop 145.
void CQZ_VLine::LayoutTabs(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    float x = pass.mLineBox[CQZ_VLayoutPass::kStartX] + pass.mLineBox[CQZ_VLayoutPass::kLeftOffset];
    const float limit = pass.mLineBox[CQZ_VLayoutPass::kTabLimit];
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        CQZ_VTabStop stop;
        if (run.GetKind() == CQZ_VRun::kKindTab && moFrame->GetTabStop(context, x, stop)) {
            // A stop beyond the limit leaves this tab and every later one as filling made them.
            if (stop.mPosition > limit)
                return;
            // Stays negative for a stop type not handled below, which then leaves the tab's width
            // alone.
            float width = -1.0f;
            switch (stop.mType) {
            case CQZ_VTabStop::kLeft:
                width = stop.mPosition - x;
                break;
            case CQZ_VTabStop::kRight:
                // Measures to the end of the line, past later tabs, which count with the widths
                // they have at this moment.
                width = stop.mPosition - x - GetWidthAfter(i, false);
                break;
            case CQZ_VTabStop::kCenter:
                width = stop.mPosition - x - GetWidthAfter(i, false) / 2;
                break;
            case CQZ_VTabStop::kDecimal:
                // The tab ends short of the stop by the width before the decimal character, so
                // that character starts at the stop. A stop that names none uses a full stop.
                width = stop.mPosition - x - GetDecimalOffset(i, stop.mDecimalCharacter ? stop.mDecimalCharacter : L'.');
                break;
            default:
                break;
            }
            // Content too wide for the room gives zero or less, and the tab keeps its earlier
            // width.
            if (width > 0.0f)
                run.GetExtra().mWidth = width;
            // A normal leader is written just where an extra exists, to replace an older leader; a
            // plain tab needs no extra for it.
            if (stop.mLeader != CQZ_VTabStop::kNormal || run.moExtra)
                run.GetExtra().mLeader = stop.mLeader;
        }
        // Uses the width stored just above, so the next tab is measured from the new position.
        if (run.IsVisible())
            x += GetRunWidth(run);
    }
}

float CQZ_VLine::GetWidthAfter(int32_t index, bool toNextTab) const
{
    float width = 0.0f;
    for (int32_t i = index + 1; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        // With toNextTab set, the sum ends before the next tab; otherwise it runs through to the
        // last run.
        if (toNextTab && run.GetKind() == CQZ_VRun::kKindTab)
            break;
        if (run.IsVisible() && !IsLineEnd(run))
            width += GetRunWidth(run);
    }
    return width;
}

// Returns the width from the tab to the decimal character, without that character's own advance.
// If none turns up before the next tab or the line's end, the full width is returned and the text
// aligns as at a right stop.
float CQZ_VLine::GetDecimalOffset(int32_t index, wchar_t decimal) const
{
    const CQZ_Content_S_Paragraph* paragraph = moFrame->GetParagraph();
    float offset = 0.0f;
    for (int32_t i = index + 1; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (run.GetKind() == CQZ_VRun::kKindTab)
            break;
        if (run.GetKind() == CQZ_VRun::kKindText) {
            for (int32_t j = 0; j < run.mLength; ++j) {
                if (paragraph->GetCharAt(run.mStart + j) == decimal)
                    return offset;
                offset += AdvanceAt(run.mStart + j);
            }
        } else if (run.IsVisible() && !IsLineEnd(run)) {
            offset += GetRunWidth(run);
        }
    }
    return offset;
}
