// CQZ_VLine: the passes that hand its runs to the drawing, update and highlight contexts, and the re-placing of its objects.
#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VLineScope.h"

// The initializer list takes the old line and origin before the body changes either, so a scope
// opened inside another puts back exactly what it found. The context is held by reference and must
// outlive the scope.
CQZ_VLineScope::CQZ_VLineScope(CQZ_VLine& line, CQZ_VFrameContext& context)
    : mContext(context), mSavedLine(context.GetCurrentLine()), mSavedOrigin(context.GetOrigin())
{
    context.SetCurrentLine(&line);
    context.MoveOrigin(line.GetX(), line.GetY());
    // Read after the move, so it is the old origin plus the line's own position; MoveTo measures
    // from here.
    mLineOrigin = context.GetOrigin();
}

CQZ_VLineScope::~CQZ_VLineScope()
{
    mContext.SetCurrentLine(mSavedLine);
    mContext.SetOrigin(mSavedOrigin);
}

// The x is counted from the line's origin and not from the last position, so calls do not add up:
// with the line at 10, MoveTo(30) and then MoveTo(50) leaves the origin at 60, not at 90.
void CQZ_VLineScope::MoveTo(float x)
{
    mContext.SetOrigin(CQZ_Point(mLineOrigin.GetX() + x, mLineOrigin.GetY()));
}

// Without a document context there is nothing to cancel and the pass goes on.
bool CQZ_VLineScope::IsAborted() const
{
    const CQZ_DocumentContext* documentContext = mContext.GetDocumentContext();
    return documentContext && documentContext->IsCancelled();
}

CQZ_Content_S_Paragraph* CQZ_VLine::GetParagraph() const
{
    return moFrame->GetParagraph();
}

// The index counts characters of the paragraph, as a run's mStart does, not characters of this
// line.
const float* CQZ_VLine::GetAdvances(int32_t index) const
{
    return &moFrame->AdvanceAt(index);
}

bool CQZ_VLine::BelongsTo(const CQZ_VFrame* frame) const
{
    return frame && (moFrame == frame || moFrame->IsDescendantOf(frame));
}

void CQZ_VLine::Draw(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VLineScope scope(*this, context);
    if (IsFrameFirstLine())
        context.ClearFallbackDecorationColor();
    SetFlag(kDrawing, true);
    // The walk is a method of its own so that its early returns, on an abort or an unseen line,
    // still come back here and kDrawing is cleared.
    DrawRuns(context, scope);
    SetFlag(kDrawing, false);
}

void CQZ_VLine::DrawRuns(CQZ_VFrameContext_S_Drawing& context, CQZ_VLineScope& scope)
{
    // A line that starts left of its frame needs background beyond the frame's own. With mX at -20
    // and a content width of 300 the rectangle is 320 wide, and so still ends at the content's
    // right edge.
    if (mX < 0.0f) {
        CQZ_CSSBackgroundValue background;
        moFrame->GetBackground(context, background);
        const float width = moFrame->GetContentRect().GetWidth() - mX;
        context.FillBackground(CQZ_Rect(0, 0, width, mHeight), background, nullptr, false);
    }
    const int32_t count = GetRunCount();
    // Objects out of flow are painted at the line's origin and before the visibility test, because
    // that test covers only the band of the line itself and says nothing of where they stand.
    if (HasFlag(kHoldsOutOfFlow)) {
        for (int32_t i = 0; i < count; ++i) {
            CQZ_VRun& run = *GetRun(i);
            if (!run.HasFlag(CQZ_VRun::kOutOfFlow) || !run.IsPaintable(context))
                continue;
            if (scope.IsAborted())
                return;
            run.Paint(context);
        }
    }
    // The band takes the wider of the frame's previous width and the text's natural width, so text
    // that overflows the frame still counts as visible. Printing and kDrawAll skip the test.
    const float bandWidth = std::max(moFrame->GetPreviousRect().GetWidth(), mNaturalWidth);
    if (!context.IsPrinting() && !context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawAll) &&
        !context.IsRectVisible(CQZ_Rect(0, 0, bandWidth, mHeight)))
        return;
    const bool glyphs = context.HasFlag(CQZ_VFrameContext::kShowGlyphs);
    float x = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VRun& run = *GetRun(i);
        const bool outOfFlow = run.HasFlag(CQZ_VRun::kOutOfFlow);
        if (!run.IsPaintable(context) || (outOfFlow && !glyphs))
            continue;
        if (scope.IsAborted())
            return;
        // The runs store no x: each one's place is the sum of the widths before it, which is why x
        // grows only after the run is painted.
        scope.MoveTo(x);
        if (outOfFlow)
            run.DrawObjectInline(context);
        else
            run.Paint(context);
        x += run.GetWidth(*this);
    }
    scope.MoveTo(0.0f);
    DrawBarTabs(context, scope);
    // Boxes and marks get a second walk from the start of the line, so they land on top of what
    // all the runs and the bar tabs have painted.
    x = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) || !run.IsPaintable(context))
            continue;
        if (scope.IsAborted())
            return;
        scope.MoveTo(x);
        run.PaintBoxAndMarks(context);
        x += run.GetWidth(*this);
    }
}

void CQZ_VLine::DrawBarTabs(CQZ_VFrameContext_S_Drawing& context, CQZ_VLineScope& scope)
{
    const CQZ_CSSComputedBox* box = moFrame->GetBoxStyle(context);
    if (!box || !box->mTabStops.HasBarStops())
        return;
    const float width = moFrame->GetAvailableContentSize().GetX();
    // Stops are placed in the frame's coordinates while the origin is the line's, hence the
    // subtraction of mX below: a stop at 120 on a line with mX 15 is drawn at 105.
    for (const CQZ_VTabStop& stop : box->mTabStops.Place(moFrame->GetEmSize(context), width)) {
        if (stop.mType != CQZ_VTabStop::kBar)
            continue;
        if (scope.IsAborted())
            return;
        const float x = stop.mPosition - mX;
        context.DrawLine(x, 0, x, mHeight, nullptr, CQZ_VFrameContext_S_Drawing::kLineSolid, 0.0f);
    }
}

// Objects out of flow are updated first, with the origin at the line's start, then the runs in
// flow at their running x. Both walks stop as soon as the context reports that it is done.
int32_t CQZ_VLine::Update(CQZ_VFrameContext_S_Update& context)
{
    CQZ_VLineScope scope(*this, context);
    const int32_t count = GetRunCount();
    if (HasFlag(kHoldsOutOfFlow)) {
        for (int32_t i = 0; i < count && !context.IsDone(); ++i)
            if (GetRun(i)->HasFlag(CQZ_VRun::kOutOfFlow))
                GetRun(i)->Update(context);
    }
    float x = 0.0f;
    for (int32_t i = 0; i < count && !context.IsDone(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow))
            continue;
        scope.MoveTo(x);
        run.Update(context);
        x += run.GetWidth(*this);
    }
    return 0;
}

void CQZ_VLine::CollectHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_VLineScope scope(*this, context);
    context.AddRect(CQZ_Rect(0, 0, mAvailableWidth, mHeight));
    if (!HasFlag(kHoldsOutOfFlow))
        return;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) && run.IsPaintable(context))
            run.CollectObjectHighlight(context);
    }
}

int32_t CQZ_VLine::CollectSelectionHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_VLineScope scope(*this, context);
    const int32_t count = GetRunCount();
    CQZ_ContentSelection* selection = context.GetSelection();
    auto done = [selection] { return selection && selection->HasFlag(CQZ_ContentSelection::kDone); };
    // Stays at the run count when no run is asked; otherwise the last run asked gives the answer.
    int32_t answer = count;
    if (HasFlag(kHoldsOutOfFlow)) {
        // An object out of flow that holds the selection's end must not end the walk before the
        // text in front of it: the in-flow pass meets the same run and marks the end there.
        const bool wasDone = done();
        context.ChangeDepth(1);
        for (int32_t i = 0; i < count; ++i)
            if (GetRun(i)->HasFlag(CQZ_VRun::kOutOfFlow))
                answer = GetRun(i)->CollectSelectionHighlight(context);
        context.ChangeDepth(-1);
        if (selection)
            selection->SetFlag(CQZ_ContentSelection::kDone, wasDone);
    }
    float x = 0.0f;
    for (int32_t i = 0; i < count && !done(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (!run.IsPaintable(context))
            continue;
        scope.MoveTo(x);
        answer = run.CollectSelectionHighlight(context);
        // An object out of flow takes room in the row only while glyphs are shown, the same
        // condition under which DrawRuns draws it inline.
        if (!run.HasFlag(CQZ_VRun::kOutOfFlow) || context.HasFlag(CQZ_VFrameContext::kShowGlyphs))
            x += run.GetWidth(*this);
    }
    return answer;
}

// Does work only when the layout update says that pictures were resized; any other pass answers
// true at once. False means that an object could not be refreshed in place, and the remaining runs
// are then left untouched.
bool CQZ_VLine::FinishLayout(CQZ_VLayoutPass& pass)
{
    const CQZ_LayoutUpdate* update = pass.mLayoutContext ? pass.mLayoutContext->GetLayoutUpdate() : nullptr;
    if (!update || update->GetCode() != CQZ_LayoutUpdate::kPicturesResized)
        return true;
    CQZ_VLineScope scope(*this, *pass.mLayoutContext);
    float x = 0.0f;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) || !run.IsPaintable(*pass.mLayoutContext))
            continue;
        scope.MoveTo(x);
        if (run.GetKind() == CQZ_VRun::kKindObject && !run.RefreshObject(pass))
            return false;
        x += run.GetWidth(*this);
    }
    // Objects out of flow are refreshed after those in flow and from the line's own origin, since
    // the running x does not apply to them.
    scope.MoveTo(0.0f);
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) && run.GetKind() == CQZ_VRun::kKindObject && !run.RefreshObject(pass))
            return false;
    }
    return true;
}
