// CQZ_VView: moves while the button is held (outlines, edge lines, tracked frames, selection drags), the repeat, and what the three mouse slots share.
#include "QZ_VView.h"

#include <cmath>
#include <cstdlib>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_NavigationContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

// Resize outlines are clipped to this square (points).
constexpr float kFeedbackClip = 10000.0f;

// The factor counts pixels per point. At 4/3, 10 points are 13.33 pixels, rounded to 13, which
// gives 9.75 points.
float ToWholePixels(float points)
{
    const auto factor = static_cast<float>(QZ_GetPixel2PointFactor());
    return std::floor(points * factor + 0.5f) / factor;
}

CQZ_Rect Shifted(const CQZ_Rect& rect, float dx, float dy)
{
    return CQZ_Rect(rect.GetX() + dx, rect.GetY() + dy, rect.GetWidth(), rect.GetHeight());
}

// The container path is copied first, so the caller's path does not grow.
CQZ_IntArray PathAt(const CQZ_IntArray& container, int32_t index)
{
    CQZ_IntArray path(container);
    path.Append(index);
    return path;
}

} // namespace

// One move while the button is held.
class CQZ_VView::CMouseDrag
{
public:
    // Keeps references to all three arguments, so the object must not outlive the call that makes
    // it; Do_MouseMove holds it on the stack.
    CMouseDrag(CQZ_VView& view, CQZ_DocumentContext& context, const CQZ_VEvent& event)
        : mView(view), mContext(context), mEvent(event), mPoint(event.GetPosition())
    {
    }

    void Run();

private:
    void MoveObject();
    void ResizeObject();
    void DragEdge();
    void TrackFrame();
    void DragSelection();
    CQZ_ContentRange ExtendByCharacters(const CQZ_IntArray& position) const;

    CQZ_VView& mView;
    CQZ_DocumentContext& mContext;
    const CQZ_VEvent& mEvent;
    // The pointer in document coordinates, taken from the event when the object is made.
    CQZ_Point mPoint;
    // The pointer of the event before this one, set by Run; a tracked frame is told both places.
    CQZ_Point mPrevious;
};

// ---- The adapters and the slots ----

void CQZ_VView::MouseMove(CQZ_VEvent& event)
{
    // This gate lets tracked moves through; Do_MouseMove then asks for the held button as well, so
    // a tracked move without it changes nothing.
    if (IsInteractive() && (mMouseState & kTrackMoves))
        Do_MouseMove(event);
}

void CQZ_VView::MouseTimer()
{
    if (IsInteractive() && (mMouseState & kButtonHeld))
        Do_MouseTimer();
}

// Gives 1 when the move was carried out, and 0 when no button is held or the document lock could
// not be had.
int32_t CQZ_VView::Do_MouseMove(CQZ_VEvent& event)
{
    if (!(mMouseState & kButtonHeld))
        return 0;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    if (!guard.Lock())
        return 0;
    CMouseDrag drag(*this, context, event);
    drag.Run();
    return 1;
}

// The repeat never waits for the lock: a tick that finds it held elsewhere is skipped.
void CQZ_VView::Do_MouseTimer()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor)
        return;
    CQZ_VThreadLockGuard guard(editor->GetDocumentLock());
    // Asked before Lock, which could otherwise wait while another thread lays out the document.
    if (guard.IsLockedElsewhere()) {
        QZ_DebugPrint(L"Layout locked in Do_MouseTimer...\n");
        return;
    }
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    if (!guard.Lock())
        return;
    // The pointer may rest while the view scrolls beneath it, so its document position is worked
    // out again from the screen position at each tick.
    CQZ_Point point = moMouseEvent.GetScreenPosition();
    ScreenToDoc(point);
    moMouseEvent.SetPosition(point);
    ScrollPointIntoView(point);
    // Only a frame that asks for repeats gets the tick, with the same point as previous and
    // current place because the pointer itself has not moved.
    if (moTrackedFrame && moTrackedFrame->HasFlag(CQZ_VFrame::kRepeatsWhileHeld)) {
        SendTrackedFrame(context, CQZ_VFrameTrackingRecord::kActionTimerTick, point, point);
        Update();
    }
}

// ---- A move ----

void CQZ_VView::CMouseDrag::Run()
{
    // Must be read before CopyInputData below replaces the input stored from the last event.
    mPrevious = mView.moMouseEvent.GetPosition();
    mView.StartMouseRepeat();
    mView.moMouseEvent.CopyInputData(mEvent);
    mView.ScrollPointIntoView(mPoint);
    if (mView.mGestureFlags & kLinkPressed) {
        if (!mView.mDragMoved) {
            const float dx = std::fabs(mPoint.GetX() - mView.mPressPoint.GetX());
            const float dy = std::fabs(mPoint.GetY() - mView.mPressPoint.GetY());
            // A pressed link ignores moves that stay below the threshold in both directions, so a
            // slightly shaky click remains a click. Once mDragMoved is set the distance is not
            // tested again, even if the pointer comes back.
            if (dx < kLinkDragThreshold && dy < kLinkDragThreshold)
                return;
            mView.mDragMoved = true;
        }
    }
    // The order decides who gets the move: an object drag first, then a table edge, then a frame
    // that wants all moves. A tracked frame without that flag falls through to DragSelection,
    // which deals with it after a pick.
    if (mView.mDragState == kMoving)
        MoveObject();
    else if (mView.mDragState & kResizing)
        ResizeObject();
    else if (mView.mColumnDrag || mView.mRowDrag)
        DragEdge();
    else if (mView.moTrackedFrame && mView.moTrackedFrame->HasFlag(CQZ_VFrame::kReceivesAllMoves))
        TrackFrame();
    else
        DragSelection();
}

void CQZ_VView::CMouseDrag::MoveObject()
{
    const float dx = mPoint.GetX() - mView.mPressPoint.GetX();
    const float dy = mPoint.GetY() - mView.mPressPoint.GetY();
    // The mark is set once and not taken back, so the outline keeps following the pointer even
    // when it returns to the press point.
    if (std::fabs(dx) > kDragThreshold || std::fabs(dy) > kDragThreshold)
        mView.mDragMoved = true;
    if (!mView.mDragMoved)
        return;
    CQZ_VHighlight outline;
    // The outline is placed on whole pixels; this rounding is for the display only.
    outline.AddRect(mView.GetMovedRect(mPoint, true));
    outline.MakeOutline();
    mView.ReplaceDragFeedback(outline);
}

void CQZ_VView::CMouseDrag::ResizeObject()
{
    // GetResizedRect snaps to the grid only after mDragMoved is set, so the test below sees the
    // unsnapped size at first and a coarse grid cannot start the drag by itself.
    const CQZ_Rect resized = mView.GetResizedRect(mPoint, mView.IsControlDown(mEvent));
    const CQZ_Rect& pressed = mView.moDragRect;
    if (std::fabs(resized.GetWidth() - pressed.GetWidth()) > kDragThreshold ||
        std::fabs(resized.GetHeight() - pressed.GetHeight()) > kDragThreshold)
        mView.mDragMoved = true;
    if (!mView.mDragMoved)
        return;
    CQZ_VHighlight outline;
    QZ_AddGripHandles(resized, outline, CQZ_Rect(0, 0, kFeedbackClip, kFeedbackClip));
    mView.ReplaceDragFeedback(outline);
}

// The column or row keeps at least its minimum size.
void CQZ_VView::CMouseDrag::DragEdge()
{
    const float edge = mView.GetEdgeCentre();
    const bool column = mView.mColumnDrag;
    const float size = column ? mView.mColumnWidth : mView.mRowHeight;
    float at = column ? mPoint.GetX() : mPoint.GetY();
    // The far side of the column or row lies at edge - size. With the edge at 200 and a size of 80
    // it is at 120, and the dragged line stops kMinimumEdgeSize beyond that.
    const float least = edge - size + kMinimumEdgeSize;
    if (at < least)
        at = least;
    if (std::fabs(at - edge) > kDragThreshold)
        mView.mDragMoved = true;
    // The line is shown from the first move on, whether or not the threshold has been passed.
    mView.ShowEdgeFeedback(at);
}

void CQZ_VView::CMouseDrag::TrackFrame()
{
    // DragSelection takes this flag away when the pointer leaves the frame; setting it here
    // presses the frame again when the pointer comes back.
    mView.moTrackedFrame->SetFlag(CQZ_VFrame::kPressed, true);
    mView.SendTrackedFrame(mContext, CQZ_VFrameTrackingRecord::kActionPressOrMove, mPrevious, mPoint);
}

// Picks what lies under the pointer, builds a range from the anchor in moLastSelectedRange to it
// by lines, words, paragraphs or characters, and lets SelectWholeElements apply it. While a frame
// is tracked the selection is left alone.
void CQZ_VView::CMouseDrag::DragSelection()
{
    Pick pick(&mContext);
    const bool editing = mView.IsEditingAllowed() && !mView.IsBrowserMode();
    // Control picks whole elements only where the document can be edited; in browser mode it has
    // no effect on the drag.
    const bool control = editing && mView.IsControlDown(mEvent);
    uint8_t options = static_cast<uint8_t>(kPickExtend | kPickLineMargin | mView.GetTrackingPickOptions(mEvent));
    if (control)
        options |= kPickControlElement;
    const int32_t answer = mView.RunPick(pick, mPoint, options);
    if (CQZ_VFrame* tracked = mView.moTrackedFrame) {
        if (pick.mCaptureFrame != tracked) {
            // Leaving a pressed button unpresses it.
            if (tracked->HasFlag(CQZ_VFrame::kPressed)) {
                tracked->SetFlag(CQZ_VFrame::kPressed, false);
                mView.AddDirtyRect(mView.moTrackedFrameRect);
                mView.Update();
            }
        } else if (tracked->HasFlag(CQZ_VFrame::kReceivesMovesInside)) {
            TrackFrame();
        }
        return;
    }
    const CQZ_IntArray& position = pick.mResultPath;
    // A usable position has at least a container and an offset within it.
    if (answer == 0 || position.GetSize() < 2)
        return;
    // A Ctrl-selected element stays selected.
    if (control && !pick.mObjectSelectionRange.IsEmpty() && pick.mObjectSelectionRange.IsEqual(mView.moSelection))
        return;
    // A place that is merely the nearest one to a point in the margin zone, with no object or box
    // hit, does not change the selection.
    if (pick.mMarginZoneFrame && pick.HasResultFlag(Pick::kNearestUsed) && !pick.mObjectElement &&
        pick.mHitBoxPath.IsEmpty())
        return;
    const CQZ_ContentRange& anchor = mView.moLastSelectedRange;
    CQZ_ContentRange result;
    if (pick.mLineSelectionRange.IsEmpty()) {
        if (mView.mSelectionUnit & (kByWords | kByParagraphs)) {
            result = mView.ExtendByUnit(position, mView.mSelectionUnit);
        } else {
            const CQZ_ContentRange at = CQZ_ContentRange::ConstructCollapsed(position);
            // While the pointer stays within moCellRange the selection is left as it is.
            if (!mView.moCellRange.IsEmpty() && mView.moCellRange.Contains(at))
                return;
            // Once the drag belongs to a table, positions outside that table are ignored.
            if (!mView.moTableRange.IsEmpty() && !mView.moTableRange.Contains(at))
                return;
            result = ExtendByCharacters(position);
        }
    } else if (!pick.mLineSelectionRange.IsEqual(anchor)) {
        // Lines picked in the margin are joined with the anchor, so what was selected first stays
        // selected. If they begin before the anchor, the ends are swapped below to put the moving
        // end first.
        result.SetUnion(anchor.IsEmpty() ? pick.mLineSelectionRange : anchor, pick.mLineSelectionRange);
        if (!anchor.IsEmpty() && pick.mLineSelectionRange.GetStart().IsLess(anchor.GetStart()))
            result.Set(result.GetEnd(), result.GetStart());
    } else {
        // The pointer is still at the lines that form the anchor, so there is nothing to extend.
        return;
    }
    const CQZ_ContentRange before = mView.moSelection;
    const bool backwards = !anchor.IsEmpty() && position.IsLess(anchor.GetStart());
    mView.SelectWholeElements(mContext, result, backwards);
    // Many moves end in the same selection; comparing first spares a redraw for each of them.
    if (!mView.moSelection.IsEqual(before))
        mView.RedrawSelectionHighlight();
}

// From the anchor to the point, whichever side of the anchor the point lies.
CQZ_ContentRange CQZ_VView::CMouseDrag::ExtendByCharacters(const CQZ_IntArray& position) const
{
    const CQZ_ContentRange& anchor = mView.moLastSelectedRange;
    if (anchor.IsEmpty())
        return CQZ_ContentRange::ConstructCollapsed(position);
    // Before the anchor, the range starts from the anchor's end so that the anchor stays covered.
    // With an anchor from 5 to 8, a point at 3 gives 8 to 3 and a point at 10 gives 5 to 10.
    // Inside the anchor the range shrinks: a point at 6 gives 5 to 6.
    if (position.IsLess(anchor.GetStart()))
        return CQZ_ContentRange::ConstructFromPaths(anchor.GetEnd(), position);
    return CQZ_ContentRange::ConstructFromPaths(anchor.GetStart(), position);
}

// ---- What the slots share ----

int32_t CQZ_VView::RunPick(CQZ_VFrameContext_S_Pick& pick, const CQZ_Point& point, uint8_t options)
{
    // Without a layout the answer is 0, which DragSelection treats as nothing hit.
    if (!moLayout)
        return 0;
    PrepareContext(pick);
    pick.mPickPoint = point;
    pick.mLineSelectionMargin = (options & kPickLineMargin) != 0;
    pick.mLookUpLinks = (options & kPickLinks) != 0;
    pick.mSelectWholePositioned = (options & kPickControlElement) != 0;
    pick.SetPassFlag(Pick::kMarginZoneOption, (options & kPickFeatureButtons) != 0);
    return moLayout->HitTest(pick);
}

// An inline image is selected as one object too, but only a positioned object is moved and flashed.
bool CQZ_VView::HitsPositionedObject(const CQZ_VFrameContext_S_Pick& pick)
{
    return !pick.mObjectSelectionRange.IsEmpty() && pick.mObjectFrame && pick.mObjectFrame->IsAbsolute();
}

// Links are looked up only while browsing without Shift; in the other cases no option is added.
uint8_t CQZ_VView::GetTrackingPickOptions(const CQZ_VEvent& event) const
{
    return IsBrowserMode() && !IsShiftDown(event) ? kPickLinks : 0;
}

// Keeps what the end of a drag needs to write lengths. The containing block's width and height
// become the horizontal and vertical reference.
void CQZ_VView::TakeDragValues(const CQZ_VSelectionProperties& context)
{
    const CQZ_Rect& bounds = context.mMovableBounds;
    const CQZ_Rect& container = context.mContainingRect;
    moDragOrigin = CQZ_Point(bounds.GetX() + container.GetX(), bounds.GetY() + container.GetY());
    moDragReference = CQZ_Point(container.GetWidth(), container.GetHeight());
    // A unit of 0 means that the context gives none, and the view's unit stays as it was; the
    // other three follow the same rule.
    if (context.mLeftUnit != 0)
        mLeftUnit = context.mLeftUnit;
    if (context.mWidthUnit != 0)
        mWidthUnit = context.mWidthUnit;
    if (context.mTopUnit != 0)
        mTopUnit = context.mTopUnit;
    if (context.mHeightUnit != 0)
        mHeightUnit = context.mHeightUnit;
}

// The rectangle is kept as it was at the press, because GetMovedRect shifts it by the whole
// distance from there at each move. Without kTrackMoves MouseMove would not pass the moves on.
void CQZ_VView::StartMove(const CQZ_VSelectionProperties& context)
{
    moDragRect = context.mPositionedBounds;
    TakeDragValues(context);
    mDragState = kMoving;
    mMouseState |= kTrackMoves;
}

void CQZ_VView::OnGestureChanged(const CQZ_Point& point)
{
    // Marked before the cursor update, which rebuilds stale zones before it searches them;
    // otherwise the cursor would follow the zones of the previous gesture.
    MarkCursorZonesStale();
    UpdateMouseCursor(point);
}

// moTrackedFrame must be set; callers test it first. The frame answers through the record, which
// carries back the area to repaint and whether the selection is affected.
void CQZ_VView::SendTrackedFrame(CQZ_DocumentContext& context, int32_t action, const CQZ_Point& previous,
                                 const CQZ_Point& current)
{
    CQZ_VFrameTrackingRecord record(&context, this, moTrackedFrame);
    record.mAction = action;
    record.mPrevious = previous;
    record.mPointer = current;
    record.mGrabOffset = mTrackedFrameOffset;
    moTrackedFrame->HandleMouse(record);
    TakeFrameAnswer(moTrackedFrameRect, record.mRect, record.HasFlag(CQZ_VFrameTrackingRecord::kReportedBack));
}

void CQZ_VView::TakeFrameAnswer(const CQZ_Rect& area, const CQZ_Rect& answer, bool selectionAffected)
{
    CQZ_Rect dirty(area);
    if (!answer.IsEmpty())
        dirty.Union(answer);
    AddDirtyRect(dirty);
    // With nothing to repaint the call ends here, and selectionAffected has no effect.
    if (dirty.IsEmpty())
        return;
    SetViewState(kAnnounceAfterPaint, selectionAffected);
    if (selectionAffected) {
        // The highlights are marked and the contexts dropped before Update, so that the repaint
        // does not work from the old ones.
        moCaretHighlight.SetState(CQZ_VHighlight::kStateMark, true);
        moSelectionHighlight.SetState(CQZ_VHighlight::kStateMark, true);
        InvalidateContexts(false);
    }
    Update();
}

// A drag that started in a table stays in it.
void CQZ_VView::SelectWholeElements(CQZ_DocumentContext& context, const CQZ_ContentRange& range, bool reorient)
{
    CQZ_ContentRange whole;
    range.ExpandToTableCells(context, whole);
    // An empty result means that no table cells had to be taken whole, so the range is used as
    // given.
    if (whole.IsEmpty())
        whole = range;
    // Turns the range round for a backward drag, so that the end under the pointer remains the
    // moving one.
    if (reorient && !whole.IsFocusFirst())
        whole.Set(whole.GetEnd(), whole.GetStart());
    if (!whole.IsEqual(moSelection))
        SetSelection(whole);
    // The table of the new selection becomes the limit that DragSelection tests. Without a table
    // the earlier range stays.
    if (CQZ_Content* table = GetSelectionContext().moTable)
        table->GetRange(moTableRange);
}

// The point is treated as a spot of 1 by 1, and nothing scrolls while that spot is fully visible.
void CQZ_VView::ScrollPointIntoView(const CQZ_Point& point)
{
    const CQZ_Rect spot(point.GetX(), point.GetY(), 1, 1);
    if (!GetVisibleRect().ContainsRect(spot))
        ScrollRectIntoView(spot, false);
}

// Grows the anchor by whole words or paragraphs towards the position; paragraphs win if both bits
// are set. Without an anchor the position itself serves as one.
CQZ_ContentRange CQZ_VView::ExtendByUnit(const CQZ_IntArray& position, uint8_t unit)
{
    const CQZ_ContentRange at = CQZ_ContentRange::ConstructCollapsed(position);
    const CQZ_ContentRange anchor = moLastSelectedRange.IsEmpty() ? at : moLastSelectedRange;
    CQZ_ContentRange result;
    if (unit & kByParagraphs) {
        CQZ_ContentRange paragraph;
        // Outside a paragraph only the bare position is joined to the anchor.
        result.SetUnion(anchor, GetParagraphRange(position, paragraph) ? paragraph : at);
        return result;
    }
    CQZ_NavigationContext word(this, position);
    if (position.IsLess(anchor.GetStart())) {
        if (unit & kByWords)
            word.MoveWordBackward();
        // Starts from the anchor's far end, as ExtendByCharacters does, so that the unit selected
        // first stays covered when the drag turns back past it.
        return CQZ_ContentRange::ConstructFromPaths(anchor.GetEnd(), word.GetPath());
    }
    if (anchor.GetEnd().IsLess(position)) {
        if (unit & kByWords)
            word.MoveWordForward();
        return CQZ_ContentRange::ConstructFromPaths(anchor.GetStart(), word.GetPath());
    }
    // Within the anchor the anchor itself is the answer, so the word selected first never shrinks.
    return anchor;
}

// Drops the offset from the position to find its container. For {0, 3, 7} that is {0, 3}; with 12
// characters in the paragraph the range runs from {0, 3, 0} to {0, 3, 12}. On false the range is
// left untouched.
bool CQZ_VView::GetParagraphRange(const CQZ_IntArray& position, CQZ_ContentRange& range)
{
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || position.GetSize() < 2)
        return false;
    CQZ_IntArray container(position);
    container.Truncate(position.GetSize() - 1);
    CQZ_ContentPathCursor cursor(container);
    CQZ_Content* content = document->FindContentAtPath(cursor);
    if (!content || !content->IsParagraph())
        return false;
    const int32_t count = static_cast<CQZ_Content_S_Paragraph*>(content)->GetCharacterCount();
    range.Set(PathAt(container, 0), PathAt(container, count));
    return true;
}

// ---- Feedback ----

float CQZ_VView::GetEdgeCentre() const
{
    // The middle of the grabbed strip, rounded to a whole point: a strip at 99.2 with width 2 has
    // its middle at 100.2 and gives 100. DragEdge measures the drag from here.
    if (mColumnDrag)
        return std::floor(moDragRect.GetX() + moDragRect.GetWidth() / 2 + 0.5f);
    return std::floor(moDragRect.GetY() + moDragRect.GetHeight() / 2 + 0.5f);
}

// A line two pixels wide along the dragged edge.
void CQZ_VView::ShowEdgeFeedback(float at)
{
    // Two pixels expressed in points; with 4/3 pixels to the point the line is 1.5 points wide.
    const auto width = static_cast<float>(2.0 / QZ_GetPixel2PointFactor());
    CQZ_VHighlight line;
    if (mColumnDrag)
        line.AddRect(CQZ_Rect(at, moDragRect.GetY(), width, moDragRect.GetHeight()));
    else
        line.AddRect(CQZ_Rect(moDragRect.GetX(), at, moDragRect.GetWidth(), width));
    ReplaceDragFeedback(line);
}

void CQZ_VView::ReplaceDragFeedback(const CQZ_VHighlight& feedback)
{
    // The old outline must be taken off while moDragFeedback still describes it; after the
    // assignment its place would be lost.
    HideDragFeedback();
    moDragFeedback = feedback;
    // The new outline is not on the screen yet, whatever state was copied with it.
    moDragFeedback.SetState(CQZ_VHighlight::kShown, false);
    ShowFeedback(moDragFeedback);
}

void CQZ_VView::HideDragFeedback()
{
    // Calling ShowFeedback on an outline that is already shown takes it off again, so one that is
    // not shown must be skipped or it would appear.
    if (moDragFeedback.HasState(CQZ_VHighlight::kShown))
        ShowFeedback(moDragFeedback);
    moDragFeedback.Clear();
}

CQZ_Rect CQZ_VView::GetMovedRect(const CQZ_Point& point, bool toPixels) const
{
    CQZ_Point at(point);
    CQZ_Point press(mPressPoint);
    // Both points are snapped, so the shift is the distance between two grid places. Snapping the
    // pointer alone would add the press point's own distance from the grid and make the object
    // jump.
    SnapToGrid(at);
    SnapToGrid(press);
    const CQZ_Rect moved =
        Shifted(moDragRect, at.GetX() - press.GetX(), at.GetY() - press.GetY());
    if (!toPixels)
        return moved;
    // Only the position is rounded; the size stays exact, so the outline does not change size
    // while it moves.
    return CQZ_Rect(ToWholePixels(moved.GetX()), ToWholePixels(moved.GetY()), moved.GetWidth(), moved.GetHeight());
}

CQZ_Rect CQZ_VView::GetResizedRect(const CQZ_Point& point, bool control) const
{
    CQZ_Point at(point);
    // Before a real move the point is not snapped, or merely pressing a handle that lies off the
    // grid would resize the object.
    if (mDragMoved)
        SnapToGrid(at);
    // Control reverses the gesture's setting: it frees the proportions where they are kept and
    // keeps them where they are free.
    const bool keepAspect = ((mGestureFlags & kKeepAspect) != 0) != control;
    CQZ_Rect resized;
    moDragRect.ResizeByGripHandle(at, resized, keepAspect, mResizeHandle);
    return resized;
}

// Only a missing href counts as no address; an empty one passes. A null link gives false.
bool CQZ_VView::HasLinkAddress(const CQZ_Attribute_S_Link* link) const
{
    return link && link->GetHref() != nullptr;
}
