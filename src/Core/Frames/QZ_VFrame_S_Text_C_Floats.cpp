// CQZ_VFrame_S_Text: the float queries of the flow, answered for the floating object runs of the paragraph's lines.
#include "QZ_VFrame_S_Text.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VLayoutPass.h"

namespace {

// Text beside a float keeps this much room from it when the object sets no side margin.
constexpr float kFloatMarginPixels = 4.0f;
// A float that leaves more than this beside it does not push a clear below it.
constexpr float kClearRoom = 5.0f;

// The run must have an object, since it is dereferenced untested; callers check GetObject() first.
int32_t FloatSideOf(const CQZ_VRun& run, CQZ_VFrameContext& context)
{
    return run.GetObject()->GetContent()->GetComputedStyleFor(context).GetBox().mFloat.mSide;
}

// The run's object in frame coordinates, widened on both sides unless its style sets a side margin.
CQZ_Rect FloatMarginRect(const CQZ_VLine& line, const CQZ_VRun& run, CQZ_VFrameContext& context)
{
    // With a margin of 3 points, a run at x 50 and 100 wide becomes x 47 and 106 wide; top and
    // height stay. A nonzero margin on either side turns the widening off for both sides, and an
    // object without a box style is widened.
    CQZ_Rect rect = line.GetRunFrameRect(run);
    const CQZ_CSSComputedBox* box = run.GetObject()->GetBoxStyle(context);
    if (box && (box->mMargins.mLeft.mNumber != 0.0f || box->mMargins.mRight.mNumber != 0.0f))
        return rect;
    const float margin = QZ_PixelsToPoints(kFloatMarginPixels);
    return CQZ_Rect(rect.GetX() - margin, rect.GetY(), rect.GetWidth() + 2 * margin, rect.GetHeight());
}

bool IsFloatRun(const CQZ_VRun& run)
{
    return run.IsFloating() && run.GetObject();
}

// Sets the context's current line for one walk and puts the previous one back.
class CQZ_CurrentLineScope
{
public:
    // Remembers the line that was current on entry, so the destructor can restore it on every way
    // out, including the early returns inside the walks below.
    explicit CQZ_CurrentLineScope(CQZ_VFrameContext& context) : mContext(context), mSaved(context.GetCurrentLine()) {}
    // A copy would put the saved line back a second time, at the end of its own life.
    CQZ_CurrentLineScope(const CQZ_CurrentLineScope&) = delete;
    CQZ_CurrentLineScope& operator=(const CQZ_CurrentLineScope&) = delete;
    ~CQZ_CurrentLineScope() { mContext.SetCurrentLine(mSaved); }
    void Set(CQZ_VLine* line) { mContext.SetCurrentLine(line); }

private:
    CQZ_VFrameContext& mContext;
    CQZ_VLine* mSaved;
};

} // namespace

bool CQZ_VFrame_S_Text::BelongsToPlacing(const CQZ_VRun& run, const CQZ_VLayoutPass& pass) const
{
    // While the paragraph's own content is being placed, bound runs count as well; for another
    // element, only unbound ones do.
    return pass.mPlacingElement == GetContent() || !run.HasFlag(CQZ_VRun::kBoundToElement);
}

// Walks the lines down to and including pass.mLine and changes the band in place: a float with
// text beside it cuts the band's width, another moves its top down to the float's bottom.
void CQZ_VFrame_S_Text::FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band)
{
    // Packed lines hold no floats (QZ_VPackedLines.h): nothing to walk, and nothing to unpack.
    if (HoldsLinesPacked())
        return;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_VFrameContext& context = *pass.mLayoutContext;
    // Only floats that reach the top 10 points of the incoming band matter; one that starts lower
    // leaves it as it is.
    const CQZ_Rect test(band.GetX(), band.GetY(), band.GetWidth(), 10.0f);
    // When narrowing is off, a float with text beside it neither cuts nor lowers the band.
    const bool mayNarrow = !pass.HasPassFlag(CQZ_VLayoutPass::kNoNarrowing);
    CQZ_CurrentLineScope current(context);
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_VLine* line = lines.GetAt(i);
        current.Set(line);
        for (int32_t r = 0; line->HasFlag(CQZ_VLine::kHoldsFloats) && r < line->GetRunCount(); ++r) {
            const CQZ_VRun& run = *line->GetRun(r);
            if (!IsFloatRun(run))
                continue;
            CQZ_Rect rect = FloatMarginRect(*line, run, context);
            const int32_t side = FloatSideOf(run, context);
            // Stretches the float to the band's edge on its own side, so that no strip is left
            // behind it: with the band starting at x 0, a side 1 float from 20 to 120 is treated
            // as 0 to 120.
            if (side == 1 && test.GetX() < rect.GetX())
                rect = CQZ_Rect(test.GetX(), rect.GetY(), rect.GetRight() - test.GetX(), rect.GetHeight());
            else if (side == 2 && test.GetRight() > rect.GetRight())
                rect = CQZ_Rect(rect.GetX(), rect.GetY(), test.GetRight() - rect.GetX(), rect.GetHeight());
            if (!rect.Intersects(test))
                continue;
            if (run.HasFlag(CQZ_VRun::kBesideText) && BelongsToPlacing(run, pass)) {
                if (mayNarrow)
                    band.CutHorizontally(rect);
            } else {
                band = CQZ_Rect(band.GetX(), rect.GetBottom(), band.GetWidth(), band.GetHeight() - rect.GetBottom());
            }
            if (band.IsEmpty())
                break;
        }
        if (line == pass.mLine)
            break;
    }
}

void CQZ_VFrame_S_Text::ApplyClear(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_Rect& band,
                                   const CQZ_CSSClearValue& clear)
{
    // A paragraph placed as a whole, with no line or run under way, is not pushed below its own
    // floats.
    if (HoldsLinesPacked() || (pass.mPlacingElement == GetContent() && !pass.mRun && !pass.mLine))
        return;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_VFrameContext& context = *pass.mLayoutContext;
    const float extra = QZ_ConvertToPoints(clear.mDistance.mNumber, clear.mDistance.mUnit);
    // Moves down together with the rectangle, so each later float is tested against the new
    // position. With a distance of 6, a float ending at 80 moves both to 86; a later one ending at
    // 70 no longer counts, but one from 60 to 120 moves them to 126.
    CQZ_Rect ownBand = band;
    CQZ_CurrentLineScope current(context);
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_VLine* line = lines.GetAt(i);
        // When a whole line is being placed, its own floats don't count; when a run is, the walk
        // enters the line and stops at that run.
        if (!pass.mRun && line == pass.mLine)
            return;
        current.Set(line);
        // Only lines marked as holding floats have any to clear; the run being placed is on
        // pass.mLine, which ends the walk below.
        for (int32_t r = 0; line->HasFlag(CQZ_VLine::kHoldsFloats) && r < line->GetRunCount(); ++r) {
            const CQZ_VRun& run = *line->GetRun(r);
            if (&run == pass.mRun)
                return;
            if (!IsFloatRun(run))
                continue;
            const CQZ_Rect floatRect = FloatMarginRect(*line, run, context);
            bool counts = floatRect.Intersects(ownBand);
            // In a band 200 wide, a float that takes 197 leaves 3 and must be cleared; one that
            // takes 150 leaves 50 and is passed over. A float without text beside it counts as
            // soon as it meets the band.
            if (counts && run.HasFlag(CQZ_VRun::kBesideText)) {
                CQZ_Rect cut = ownBand;
                cut.CutHorizontally(floatRect);
                counts = cut.GetWidth() <= kClearRoom;
            }
            if (counts && clear.mSide >= 1 && clear.mSide <= 3) {
                const float y = floatRect.GetBottom() + extra;
                rect = CQZ_Rect(rect.GetX(), y, rect.GetWidth(), rect.GetHeight());
                ownBand = CQZ_Rect(ownBand.GetX(), y, ownBand.GetWidth(), ownBand.GetHeight());
            }
        }
        if (line == pass.mLine)
            return;
    }
}

void CQZ_VFrame_S_Text::PlaceFloat(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue)
{
    // Packed lines hold no floats (QZ_VPackedLines.h): nothing to walk, and nothing to unpack.
    if (HoldsLinesPacked())
        return;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_VFrameContext& context = *pass.mLayoutContext;
    CQZ_CurrentLineScope current(context);
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_VLine* line = lines.GetAt(i);
        // The line being placed is entered even without the mark: skipping it would also skip the
        // check that ends the walk there, and lines below it would be read.
        if (line != pass.mLine && !line->HasFlag(CQZ_VLine::kHoldsFloats))
            continue;
        current.Set(line);
        for (int32_t r = 0; r < line->GetRunCount(); ++r) {
            const CQZ_VRun& run = *line->GetRun(r);
            if (&run == pass.mRun)
                return;
            // The object test must stay ahead of FloatSideOf, which needs the object. Floats on
            // the other side don't move the rectangle.
            if (!run.HasFlag(CQZ_VRun::kOutOfFlow) || !run.GetObject() || !BelongsToPlacing(run, pass) ||
                FloatSideOf(run, context) != floatValue.mSide)
                continue;
            const CQZ_Rect floatRect = FloatMarginRect(*line, run, context);
            if (!floatRect.Intersects(rect))
                continue;
            if (floatValue.mSide == 1) {
                // The moved rectangle is what the next float is tested against, so floats on one
                // side line up one after another.
                rect = CQZ_Rect(floatRect.GetRight(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
            } else if (floatValue.mSide == 2) {
                // A rectangle 60 wide beside a float at x 40 would start at -20, so it stays where
                // it is.
                const float x = floatRect.GetX() - rect.GetWidth();
                if (x > 0.0f)
                    rect = CQZ_Rect(x, rect.GetY(), rect.GetWidth(), rect.GetHeight());
            }
        }
        if (line == pass.mLine)
            return;
    }
}

void CQZ_VFrame_S_Text::CollectFloatRects(CQZ_Rect& rect)
{
    // A frame without floats answers with an empty rectangle, and the flag is read before
    // GetLines() so that its packed lines stay packed.
    rect.SetEmpty();
    if (!HasFlag(kHoldsFloats))
        return;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        if (!line.HasFlag(CQZ_VLine::kHoldsFloats))
            continue;
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            const CQZ_VRun& run = *line.GetRun(r);
            // Absolute runs and those placed by the flow root are left out, and the union takes
            // the bare run rectangles, without the margin the other queries add.
            if (run.HasFlag(CQZ_VRun::kOutOfFlow) && !run.HasFlag(CQZ_VRun::kAbsolute) &&
                !run.HasFlag(CQZ_VRun::kPlacedByFlowRoot))
                rect.Union(line.GetRunFrameRect(run));
        }
    }
}
