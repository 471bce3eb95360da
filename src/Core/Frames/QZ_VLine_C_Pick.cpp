// CQZ_VLine: hit testing through its runs and the selection margin, and conversions between character indexes and x.
#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VLineScope.h"

namespace
{
// The selection margin ends this many device pixels before the line and reaches this many below it.
constexpr float kMarginGap = 5.0f;
constexpr float kMarginReach = 3.0f;

// Such a run has one width for all its characters, so positions inside it cannot be summed from
// advances. The kinds must match those in GetRunWidth.
bool HasStoredWidth(const CQZ_VRun& run)
{
    return run.GetKind() == CQZ_VRun::kKindTab || run.GetKind() == CQZ_VRun::kKindObject;
}
} // namespace

// Tries out-of-flow objects first, then the selection margin, then the runs in order; the first
// nonzero answer wins.
int32_t CQZ_VLine::HitTest(CQZ_VFrameContext_S_Pick& context)
{
    CQZ_VLineScope scope(*this, context);
    const int32_t count = GetRunCount();
    if (HasFlag(kHoldsOutOfFlow)) {
        int32_t answer = 0;
        ++context.mOutOfFlowLevel;
        for (int32_t i = 0; i < count && answer == 0; ++i)
            if (GetRun(i)->HasFlag(CQZ_VRun::kOutOfFlow))
                answer = GetRun(i)->Pick(context);
        // The level is lowered before the answer is tested, so a hit leaves the count balanced as
        // well.
        --context.mOutOfFlowLevel;
        if (answer != 0)
            return answer;
    }
    if (context.mLineSelectionMargin && !HasFlag(kNarrowedByFloats))
        if (const int32_t answer = PickSelectionMargin(context))
            return answer;
    // Out-of-flow objects stand in the line only as their glyphs.
    const bool glyphs = context.HasFlag(CQZ_VFrameContext::kShowGlyphs);
    float x = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VRun& run = *GetRun(i);
        // A skipped run adds nothing to x, so the runs after it are picked as if it took no room.
        if ((run.HasFlag(CQZ_VRun::kOutOfFlow) && !glyphs) || !run.IsPaintable(context))
            continue;
        // The scope has to stand at the run's own start before the run is picked; x counts from
        // the start of the line.
        scope.MoveTo(x);
        if (const int32_t answer = run.Pick(context))
            return answer;
        x += run.GetWidth(*this);
    }
    if (context.mPickMode != CQZ_VFrameContext_S_Pick::kPickWholeFrames)
        return 0;
    context.mResultPath = moFrame->GetContentPath();
    // When whole frames are picked, a miss on every run still answers with the line's last index:
    // first 20 and length 8 give 27.
    context.mResultPath.Append(mFirst + mLength - 1);
    return 1;
}

// The band lies left of the line, in its coordinates. With a pixel size of 1, a margin at 10, an
// origin at 60 and a height of 12, it runs from -50 to -5 and is 15 high.
CQZ_Rect CQZ_VLine::GetSelectionMarginBand(CQZ_VFrameContext_S_Pick& context) const
{
    const float pixel = QZ_GetPixelSize();
    const float left = context.mMarginX - context.GetOrigin().GetX();
    const float right = -kMarginGap * pixel;
    return CQZ_Rect(left, 0, right - left, mHeight + kMarginReach * pixel);
}

int32_t CQZ_VLine::PickSelectionMargin(CQZ_VFrameContext_S_Pick& context)
{
    const CQZ_Rect band = GetSelectionMarginBand(context);
    // The width is zero or negative when the margin begins inside the gap beside the line, and
    // then there is nothing to hit.
    if (band.GetWidth() <= 0.0f || !context.ContainsRect(band))
        return 0;
    // Feedback just registers the cursor zone; the selection range and result path stay untouched.
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback) {
        context.AddCursorZone(band, kCursorLineMargin, true, 0); // the line under the pointer may change
        return 1;
    }
    CQZ_IntArray first = moFrame->GetContentPath();
    CQZ_IntArray last = first;
    first.Append(mFirst);
    // The range ends on the line's last character, not one past it.
    last.Append(mFirst + mLength - 1);
    context.mLineSelectionRange.Set(first, last);
    const bool wholeParagraph = moFrame->HasFlag(CQZ_VFrame::kFirstFragment) &&
                                moFrame->HasFlag(CQZ_VFrame::kLastFragment) && moFrame->GetLines().GetSize() == 1;
    // A paragraph that is unsplit and has a single line is selected by its own range in place of
    // the line's first and last index.
    if (wholeParagraph && GetParagraph()) {
        GetParagraph()->GetRange(context.mParagraphRange);
        context.mLineSelectionRange = context.mParagraphRange;
    }
    context.mResultPath = first;
    return 1;
}

float CQZ_VLine::GetXOfIndex(int32_t index) const
{
    float x = mX;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (index >= run.mStart && index < run.mStart + run.mLength) {
            // Every index inside a tab or object maps to its left edge.
            if (HasStoredWidth(run))
                return x;
            return x + moFrame->GetAdvanceSum(run.mStart, index - run.mStart);
        }
        x += GetRunWidth(run);
    }
    // An index that no run holds falls back to the line's start, not its end.
    return mX;
}

// Compares x with the leading edge of each character. With mX 0 and characters 10 wide, x 14 is 4
// from the second edge and 6 from the third, so the second index is returned.
int32_t CQZ_VLine::GetIndexAtX(float x) const
{
    int32_t answer = mFirst;
    float best = x;
    float runStart = mX;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        // The paragraph's end is no place of the line's own; a caret goes there by other ways.
        if (run.GetKind() == CQZ_VRun::kKindNewline)
            continue;
        float position = runStart;
        for (int32_t j = 0; j < run.mLength; ++j) {
            const float distance = std::fabs(x - position);
            // The strict comparison keeps the earlier index on a tie, so a tab or object, whose
            // indexes share one position, answers with its first.
            if (distance < best) {
                best = distance;
                answer = run.mStart + j;
            }
            if (!HasStoredWidth(run))
                position += AdvanceAt(run.mStart + j);
        }
        // Advances by the run's full width, which also carries the position past tabs and objects
        // that the inner loop did not move over.
        runStart += GetRunWidth(run);
    }
    return answer;
}
