// CQZ_VView: the release of the left button: ending moves, resizes and edge drags with their edits, tracked frames, clicks on objects, feature buttons and links.
#include "QZ_VView.h"

#include <cmath>

#include "QZ_Attribute_S_Link.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

// A visit-link event waits this long, so that it runs after the release has been handled.
constexpr uint32_t kVisitDelay = 1;

} // namespace

// One release; the document lock is held until an edit is handed on.
class CQZ_VView::CMouseRelease
{
public:
    // The context, the event and the guard are held by reference as locals of Do_MouseUp, so this
    // object must not outlive that call. The release point is copied once here, and every handler
    // measures from it.
    CMouseRelease(CQZ_VView& view, CQZ_DocumentContext& context, const CQZ_VEvent& event, CQZ_VThreadLockGuard& guard)
        : mView(view), mContext(context), mEvent(event), mGuard(guard), mPick(&context), mPoint(event.GetPosition())
    {
    }

    void Run();

private:
    void EndMove();
    void EndEdgeDrag();
    void EndResize();
    void Click();
    void ReleaseTrackedFrame();
    void ReleaseOnPositioned();
    void ReleaseOnLink();
    CQZ_Point GetLeftTop(const CQZ_Rect& rect) const;
    CQZ_VView::SStyleUnits GetUnits() const;
    // A drag that did not pass the threshold changes nothing.
    void Unmoved();

    CQZ_VView& mView;
    CQZ_DocumentContext& mContext;
    const CQZ_VEvent& mEvent;
    // Handlers unlock this before they call a view method that edits or opens something, so what
    // they need from the view or the pick has to be read before that.
    CQZ_VThreadLockGuard& mGuard;
    Pick mPick;
    CQZ_Point mPoint;
    // The position of the mouse event before this one. Run reads it before the stored event is
    // overwritten, and ReleaseTrackedFrame sends it together with the release point.
    CQZ_Point mPrevious;
};

// ---- The adapter and the slot ----

void CQZ_VView::MouseUp(CQZ_VEvent& event)
{
    if (IsInteractive())
        Do_MouseUp(event);
}

// Returns 0 when the lock is not obtained, and the gesture's state is then left as it was.
// Otherwise it returns 1, even if the release hit nothing.
int32_t CQZ_VView::Do_MouseUp(CQZ_VEvent& event)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    if (!guard.Lock())
        return 0;
    // Declared after the context and the guard, so it is destroyed before them and its references
    // stay valid throughout.
    CMouseRelease release(*this, context, event, guard);
    release.Run();
    return 1;
}

// The gesture ends as one that did not move: no edit, no click, a pressed frame let go and the feedback hidden.
void CQZ_VView::CancelMouseGesture()
{
    // With no button held there is no gesture to end, so calling this twice is harmless.
    if (!(mMouseState & kButtonHeld))
        return;
    // The state is reset before the lock is tried, so the gesture ends even when the lock cannot
    // be had. Only the frame's flag and the redrawing below depend on it.
    mMouseState = 0;
    mFlashLevel = 0;
    mDragState = 0;
    mColumnDrag = mRowDrag = false;
    mGestureFlags = static_cast<uint8_t>(mGestureFlags & ~kLinkPressed);
    // The frame is kept in a local because the member is cleared at once, while unpressing the
    // frame has to wait for the lock.
    CQZ_VFrame* frame = moTrackedFrame;
    moTrackedFrame = nullptr;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    if (!guard.Lock())
        return;
    if (frame) {
        frame->SetFlag(CQZ_VFrame::kPressed, false);
        AddDirtyRect(moTrackedFrameRect);
        Update();
    }
    HideDragFeedback();
    RedrawSelectionHighlight();
    MarkCursorZonesStale();
}

void CQZ_VView::ClickPagePart(CQZ_VFrame*)
{
    ResetStatus();
}

// ---- The release ----

void CQZ_VView::CMouseRelease::Run()
{
    // Must come before CopyInputData, which replaces the stored event with this release.
    mPrevious = mView.moMouseEvent.GetPosition();
    mView.mMouseState = static_cast<uint8_t>(mView.mMouseState & ~kButtonHeld);
    mView.moMouseEvent.CopyInputData(mEvent);
    mView.mFlashLevel = 0;
    // The move is tested by equality and the resize by its bit. A state with both bits set
    // therefore goes on to EndResize, which reads the remaining move bit as a sign that the
    // position counts too.
    if (mView.mDragState == kMoving)
        EndMove();
    else if (mView.mColumnDrag || mView.mRowDrag)
        EndEdgeDrag();
    else if (mView.mDragState & kResizing)
        EndResize();
    else
        Click();
}

void CQZ_VView::CMouseRelease::Unmoved()
{
    mView.HideDragFeedback();
    mView.RedrawSelectionHighlight();
}

void CQZ_VView::CMouseRelease::EndMove()
{
    mView.mDragState = 0;
    const CQZ_Rect moved = mView.GetMovedRect(mPoint, false);
    mView.OnGestureChanged(mPoint);
    if (!mView.mDragMoved) {
        Unmoved();
        return;
    }
    // The style text is finished while the lock is held and the drag fields still stand. After the
    // unlock only this text is needed.
    const CQZ_String style = FormatMoveStyle(GetLeftTop(moved), GetUnits());
    mView.HideDragFeedback();
    mGuard.Unlock();
    mView.ApplyStyleToSelection(style);
}

// A column or row measured 0 wide at the press (or a table 0 wide) cannot be resized by a share of it.
void CQZ_VView::CMouseRelease::EndEdgeDrag()
{
    // Copied because the flags are cleared before the direction is needed again. If both flags
    // were set, the column would win.
    const bool column = mView.mColumnDrag;
    // The edge's centre is read along the dragged direction, which the flags still tell.
    const float edge = mView.GetEdgeCentre();
    mView.mColumnDrag = mView.mRowDrag = false;
    mView.OnGestureChanged(mPoint);
    // Signed distance from the edge's centre to the release: an edge at 100 released at 130 gives
    // 30, released at 80 gives -20.
    const float delta = column ? mPoint.GetX() - edge : mPoint.GetY() - edge;
    SEdgeDrag drag;
    // Only a column has a share of the table, so a row passes 0 for the table's size, and the row
    // edit below takes no share.
    const bool measured = column ? ComputeEdgeDrag(delta, mView.mColumnWidth, mView.mTableWidth, true, drag)
                                 : ComputeEdgeDrag(delta, mView.mRowHeight, 0.0f, false, drag);
    if (!mView.mDragMoved || !measured) {
        Unmoved();
        return;
    }
    mView.HideDragFeedback();
    // A copy, since the member is emptied before the edit runs. The table pointer and the index
    // are read here for the same reason.
    const CQZ_IntArray path = mView.moEdgeTablePath;
    CQZ_VFrame* table = mView.moEdgeTable;
    const int32_t index = column ? mView.mColumnIndex : mView.mRowIndex;
    mView.moEdgeTablePath.RemoveAll();
    mView.mColumnIndex = -1;
    mView.mRowIndex = -1;
    mGuard.Unlock();
    if (column)
        mView.ChangeTableColumnLayout(path, index, drag.mShare, drag.mRatio, drag.mNewSize, table);
    else
        mView.ChangeTableRowLayout(path, index, drag.mRatio, drag.mNewSize, table);
}

void CQZ_VView::CMouseRelease::EndResize()
{
    // Only the resize bit goes. The move bit must survive until it has been read into positioned
    // below.
    mView.mDragState = static_cast<uint8_t>(mView.mDragState & ~kResizing);
    mView.OnGestureChanged(mPoint);
    // Here the move bit is dropped as well, so that no half of the gesture is left for the next
    // release.
    if (!mView.mDragMoved) {
        mView.mDragState = 0;
        Unmoved();
        return;
    }
    const CQZ_Rect resized = mView.GetResizedRect(mPoint, mView.IsControlDown(mEvent));
    const CQZ_Point size = ComputeContentSize(resized, mView.moDragRect, mView.moDragContentRect);
    // Decides whether the style gets a position: with the move bit the new left and top are passed
    // on, without it a null pointer stands for none.
    const bool positioned = (mView.mDragState & kMoving) != 0;
    mView.mDragState = 0;
    const CQZ_Point leftTop = GetLeftTop(resized);
    const CQZ_String style = FormatResizeStyle(mView.mResizeHandle, size, positioned ? &leftTop : nullptr, GetUnits());
    mView.HideDragFeedback();
    mGuard.Unlock();
    mView.ApplyStyleToSelection(style);
}

CQZ_Point CQZ_VView::CMouseRelease::GetLeftTop(const CQZ_Rect& rect) const
{
    // Makes the position relative to the drag's origin: a rectangle at 150, 90 with the origin at
    // 100, 50 gives 50, 40.
    return CQZ_Point(rect.GetX() - mView.moDragOrigin.GetX(), rect.GetY() - mView.moDragOrigin.GetY());
}

CQZ_VView::SStyleUnits CQZ_VView::CMouseRelease::GetUnits() const
{
    // The braces fill the struct by position, so the order left, width, top, height, reference has
    // to match its declaration.
    return SStyleUnits{mView.mLeftUnit, mView.mWidthUnit, mView.mTopUnit, mView.mHeightUnit, mView.moDragReference};
}

// Settles the release by the first case that applies: a pressed frame, a positioned object, a page
// part, and last the content or link under the pointer. The click count is 0 for a single click, 1
// for a double and 2 for a triple one.
void CQZ_VView::CMouseRelease::Click()
{
    mView.HideDragFeedback();
    const bool browsing = mView.IsBrowserMode();
    uint8_t options = mView.GetTrackingPickOptions(mEvent);
    if (mView.IsShiftDown(mEvent))
        options |= kPickExtend;
    if (!browsing && mView.HasDisplayFlag(kShowFeatureButtons))
        options |= kPickFeatureButtons;
    // Fills mPick, from which every case below reads. The options are complete by now: Shift
    // extends, and feature buttons are looked for only outside browser mode.
    const int32_t answer = mView.RunPick(mPick, mPoint, options);
    mView.RememberDesiredX();
    if (mView.moTrackedFrame) {
        ReleaseTrackedFrame();
        return;
    }
    if (HitsPositionedObject(mPick)) {
        ReleaseOnPositioned();
        return;
    }
    // A result path of one entry or none does not count as a hit, even if the pick gave an answer.
    const bool hit = answer != 0 && mPick.mResultPath.GetSize() > 1;
    CQZ_VFrame* button = mPick.mMarginZoneFrame;
    // A page part takes the click only if nothing better was met: no hit, or one found merely as
    // the nearest, and neither an object nor a hit box.
    if (mView.IsEditingAllowed() && button && (!hit || mPick.HasResultFlag(Pick::kNearestUsed)) &&
        !mPick.mObjectElement && mPick.mHitBoxPath.IsEmpty()) {
        // Read before the unlock, so that the choice rests on the count this release was handled
        // with.
        const int32_t clicks = mView.mClickCount;
        mGuard.Unlock();
        if (clicks == 0)
            mView.ClickPagePart(button);
        else if (clicks == 1)
            mView.EditPagePart(button);
        return;
    }
    if (!hit)
        return;
    mView.NotifySelectionChanged(true, 11);
    // Links are followed only in browser mode and on a single click. Later clicks of a series go
    // on to the double and triple cases.
    if (browsing && mView.mClickCount == 0 && mView.HasLinkAddress(mPick.mLink)) {
        ReleaseOnLink();
        return;
    }
    // A count of 0 matches neither case below: the pick and the notification were all that a
    // single click needs.
    const int32_t clicks = mView.mClickCount;
    mGuard.Unlock();
    if (clicks == 1)
        mView.EditSelection();
    else if (clicks == 2)
        mView.OnTripleClick();
}

// Leaving a pressed frame before the release unpresses it without a message.
void CQZ_VView::CMouseRelease::ReleaseTrackedFrame()
{
    CQZ_VFrame* frame = mView.moTrackedFrame;
    // The capture frame comes from the pick Click has just made at the release point, so this
    // compares where the button went up with where it went down.
    if (mPick.mCaptureFrame != frame) {
        frame->SetFlag(CQZ_VFrame::kPressed, false);
        mView.AddDirtyRect(mView.moTrackedFrameRect);
        mView.Update();
    } else if (frame->HasFlag(CQZ_VFrame::kPressed)) {
        // The message goes out while the frame still counts as pressed, and the flag is cleared
        // only afterwards. A frame that takes no click is just marked for redrawing.
        if (frame->HasFlag(CQZ_VFrame::kReceivesClick)) {
            mView.SendTrackedFrame(mContext, CQZ_VFrameTrackingRecord::kActionRelease, mPrevious, mPoint);
        } else {
            mView.AddDirtyRect(mView.moTrackedFrameRect);
            mView.Update();
        }
        frame->SetFlag(CQZ_VFrame::kPressed, false);
    }
    mView.moTrackedFrame = nullptr;
}

void CQZ_VView::CMouseRelease::ReleaseOnPositioned()
{
    const CQZ_ContentRange object = mPick.mObjectSelectionRange;
    // Shift extends from the last selected range to this object. With no earlier range the object
    // stands in for it, and the union is then the object alone.
    if (mView.IsShiftDown(mEvent)) {
        if (mView.moLastSelectedRange.IsEmpty())
            mView.moLastSelectedRange = object;
        CQZ_ContentRange both;
        both.SetUnion(mView.moLastSelectedRange, object);
        mView.SelectRange(both, false);
        return;
    }
    // From the second click on, the object's properties are opened instead of selecting it again,
    // provided that editing is allowed.
    if (mView.mClickCount > 0 && mView.IsEditingAllowed()) {
        mGuard.Unlock();
        mView.EditProperties();
        return;
    }
    mView.SelectFlashedObject(mPick);
}

// A link pressed and released in place is visited; a link to a target of this document selects it.
void CQZ_VView::CMouseRelease::ReleaseOnLink()
{
    CQZ_Attribute_S_Link* link = mPick.mLink;
    // If the selection is anything but exactly the link's range, such as text dragged out across
    // it, the release visits nothing.
    if (!mView.moSelection.IsEqual(mPick.mLinkRange))
        return;
    const CQZ_String href(link->GetHref());
    // The length is tested before the first character is read. For "#top" the target passed on is
    // "top".
    if (href.GetLength() > 0 && href[0] == L'#') {
        mView.GoToTarget(href.GetText() + 1);
        return;
    }
    CQZ_URL url;
    if (!link->ResolveURL(&mContext, url) || url.GetText().IsEmpty())
        return;
    // The kind test is what makes the cast below valid. The position is added only for an image
    // whose element carries ismap: a click at 12.4, 30.6 gives the query "12,31".
    if (mPick.mObjectFrame && mPick.mObjectFrame->GetKind() == kFrameKindImage && mPick.mObjectElement &&
        mPick.mObjectElement->GetTag().HasAttribute(L"ismap")) {
        const auto* image = static_cast<CQZ_VFrame_S_Element_S_Image*>(mPick.mObjectFrame);
        // Only the two rounded numbers of the click go into the query.
        CQZ_String query;
        query.Format(L"%.0f,%.0f", static_cast<double>(image->GetClickX()), static_cast<double>(image->GetClickY()));
        url.SetQuery(query.GetText());
    }
    mView.SetSelection(CQZ_ContentRange());
    mGuard.Unlock();
    // Tested before the event is created, so that nothing is allocated when there is no thread to
    // queue it on.
    CQZ_VThread* thread = mView.GetThread();
    if (!thread)
        return;
    // The pointer is handed to the thread's queue and not deleted here.
    auto* visit = new CQZ_VEvent_S_VisitLink(url, CQZ_String(), CQZ_VEvent_S_VisitLink::kGet, CQZ_String());
    visit->SetDeadline(kVisitDelay);
    visit->WillQueue();
    thread->QueueEvent(visit, true);
}
