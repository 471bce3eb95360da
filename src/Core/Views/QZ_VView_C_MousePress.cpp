// CQZ_VView: the press of the left button: the adapter, click counting, grabbing handles and grip bands, frames that take the mouse, and the selection cases of single, double and triple clicks.
#include "QZ_VView.h"

#include "QZ_Clock.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_GripFrame.h"
#include "QZ_HTMLDocument.h"
#include "QZ_NavigationContext.h"
#include "QZ_Rect.h"
#include "QZ_UIDelegate.h"
#include "QZ_VClickCounter.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

// The element `levels` above the position: from its path to the path after it; empty at the top level.
CQZ_ContentRange RangeAbove(const CQZ_IntArray& position, int32_t levels)
{
    // A path holds one index per level, and the range runs from the shortened path to its next
    // sibling. With path 0,3,1,5 and levels 2, the path is cut to 0,3 and the range is 0,3 to 0,4.
    CQZ_ContentRange range;
    // At least two indexes must remain after the cut. With path 0,3,1 and levels 2 only one would
    // remain, so the range stays empty and callers must test for that.
    if (position.GetSize() - levels < 2)
        return range;
    CQZ_IntArray start(position);
    start.Truncate(position.GetSize() - levels);
    CQZ_IntArray end(start);
    end[end.GetSize() - 1] += 1;
    range.Set(start, end);
    return range;
}

// The element whose path it is, as a range.
CQZ_ContentRange RangeOfPath(const CQZ_IntArray& path)
{
    CQZ_ContentRange range;
    // An empty or one-index path gives an empty range, which SelectBoxOnNothing takes as the
    // signal to try its next candidate.
    if (path.GetSize() < 2)
        return range;
    CQZ_IntArray end(path);
    end[end.GetSize() - 1] += 1;
    range.Set(path, end);
    return range;
}

bool IsOneOf(int32_t character, const wchar_t* set)
{
    // The terminator ends the loop before it is compared, so a character of 0 is in no set.
    for (; *set; ++set)
        if (character == *set)
            return true;
    return false;
}

// The two strings are parallel: the bracket at an index here closes with the one at the same index
// in kClosing. A new pair must go at the same place in both, since PartnerOf walks them with one
// counter.
constexpr wchar_t kOpening[] = L"([{<";
constexpr wchar_t kClosing[] = L")]}>";

// Works in both directions: '[' is found at index 1 of kOpening and gives ']', and ']' is found at
// index 1 of kClosing and gives '['. A character in neither string gives 0.
int32_t PartnerOf(int32_t character)
{
    for (int32_t i = 0; kOpening[i]; ++i) {
        if (kOpening[i] == character)
            return kClosing[i];
        if (kClosing[i] == character)
            return kOpening[i];
    }
    return 0;
}

} // namespace

// One press: the pick and the state the cases of the three click tables read.
class CQZ_VView::CMousePress
{
public:
    // The view's click count must be set before Run, which chooses its table by it. The object
    // keeps references to the view and the context, and the pick keeps the context's address, so
    // both must outlive it.
    CMousePress(CQZ_VView& view, CQZ_DocumentContext& context, const CQZ_VEvent& event)
        : mView(view), mContext(context), mPick(&context), mPoint(event.GetPosition()),
          mShift(view.IsShiftDown(event)), mControl(view.IsControlDown(event)),
          mBrowsing(view.IsBrowserMode()), mEditing(view.IsEditingAllowed())
    {
    }

    // Steps 6 to 10: what is under the point decides.
    void Run();

private:
    // A row of a click table: the first whose test passes runs; its action answers whether step 10 follows.
    struct SCase
    {
        bool (CMousePress::*mTest)();
        bool (CMousePress::*mAction)();
    };

    bool RunTable(const SCase* cases, size_t count);
    bool Hit() const;
    bool OnNothing() const { return mPick.HasResultFlag(Pick::kNearestUsed); }
    // The rows hold pointers to non-const methods, and the const OnNothing does not convert to
    // that type, hence this wrapper.
    bool OnNothingCase() { return OnNothing(); }
    const CQZ_IntArray& Q() const { return mPick.mResultPath; }
    // The character hit, where the bracket and quote cases start.
    const CQZ_IntArray& C() const { return mPick.mCharacterPath.IsEmpty() ? Q() : mPick.mCharacterPath; }
    bool IsFeatureButtonOnEmptySpace() const;
    bool PressPositioned();
    bool PressGripOfSelection();
    void PressTrackedFrame();
    void Track() { mView.mMouseState |= kTrackMoves; }
    void Select(const CQZ_ContentRange& range) { mView.SetSelection(range); }
    void AfterSelection();

    // Cases that the three tables share.
    bool HasGlyph() { return !GlyphRange().IsEmpty(); }
    bool SelectGlyph();
    // The range of the glyph's object wins over that of the glyph alone. An empty result means
    // that no glyph was hit, which is what HasGlyph tests.
    const CQZ_ContentRange& GlyphRange() const
    {
        return mPick.mGlyphObjectRange.IsEmpty() ? mPick.mGlyphRange : mPick.mGlyphObjectRange;
    }
    // Double click.
    // With Ctrl the pick selects whole elements: what it selects as one object is the Ctrl-click element.
    const CQZ_ContentRange& ControlElementRange() const { return mControlPicked ? mPick.mObjectSelectionRange : mNone; }
    // The first Ctrl-click has already selected the element, so a second or third one ends its
    // table at Stop and leaves the selection alone.
    bool HasControlElementAgain() { return !mBrowsing && mEditing && !ControlElementRange().IsEmpty(); }
    // Answering false keeps AfterSelection from running, so neither the anchor nor the selection
    // changes.
    bool Stop() { return false; }
    bool HasParagraphMargin() { return !mPick.mParagraphRange.IsEmpty(); }
    bool SelectMarginParagraph();
    bool SelectBoxOnNothing();
    bool IsOpeningBracket() { return IsOneOf(mPick.mHitCharacter, kOpening); }
    bool IsClosingBracket() { return IsOneOf(mPick.mHitCharacter, kClosing); }
    bool IsQuote() { return mPick.mHitCharacter == L'"' || mPick.mHitCharacter == L'\''; }
    bool SelectBracketPair(bool forward);
    bool SelectToClosing() { return SelectBracketPair(true); }
    bool SelectFromOpening() { return SelectBracketPair(false); }
    bool SelectQuoted();
    // This test and HasEditedTarget split on HasLinkAddress, so one link can satisfy only one of
    // them.
    bool HasEditedLink() { return !mBrowsing && mView.HasLinkAddress(mPick.mLink) && !mPick.mLinkRange.IsEmpty(); }
    bool SelectEditedLink();
    // A named anchor without an address.
    bool HasEditedTarget() { return !mBrowsing && mPick.mLink && !mView.HasLinkAddress(mPick.mLink) && !mPick.mLinkRange.IsEmpty(); }
    bool HasEditedElement() { return !mBrowsing && !mPick.mObjectRange.IsEmpty(); }
    bool SelectTarget();
    bool SelectElement();
    // Closes each table, so that a press which reaches a table always finds a row.
    bool Always() { return true; }
    bool SelectWord();
    // Triple click.
    bool SelectCellOnNothing();
    bool SelectParagraph();
    // Single click.
    bool HasColumnEdge() { return mEditing && mPick.mColumnIndex >= 0 && mPick.mTableFrame; }
    bool HasRowEdge() { return mEditing && mPick.mRowIndex >= 0 && mPick.mTableFrame; }
    bool StartColumnDrag();
    bool StartRowDrag();
    bool HasBrowsedLink();
    bool PressBrowsedLink();
    // False only for a Ctrl-click on an element while editing, without Shift. That leaves
    // SelectControlElement as the last row of the single-click table.
    bool IsPlainClick() { return mBrowsing || !mEditing || ControlElementRange().IsEmpty() || mShift; }
    bool PlaceCaret();
    bool SelectControlElement();

    CQZ_VView& mView;
    CQZ_DocumentContext& mContext;
    Pick mPick;
    CQZ_Point mPoint;
    bool mShift;
    bool mControl;
    bool mBrowsing;
    bool mEditing;
    // Set in Run before the pick. While it is false, ControlElementRange is empty even if the pick
    // filled its object range for another reason.
    bool mControlPicked = false;
    int32_t mAnswer = 0;
    // Stays empty. It exists so that ControlElementRange can return a reference when there is no
    // element.
    CQZ_ContentRange mNone;
};

// ---- The adapter and the slot ----

void CQZ_VView::MouseDown(CQZ_VEvent& event)
{
    // Counted before the test below, so presses on a view that is not interactive count too.
    ++mInputCount;
    if (!IsInteractive())
        return;
    if (!HasFocus())
        SetFocus();
    Do_MouseDown(event);
}

int32_t CQZ_VView::Do_MouseDown(CQZ_VEvent& event)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    // A failed lock returns before any gesture state is touched, so the fields of the previous
    // gesture stay as they were.
    if (!guard.Lock())
        return 0;
    mLeftUnit = mWidthUnit = mTopUnit = mHeightUnit = mResizeUnit;
    // An assignment, not an OR: it drops what the last gesture left, above all kTrackMoves, which
    // each branch must set again if it wants moves.
    mMouseState = kButtonHeld;
    mGestureFlags = static_cast<uint8_t>(mGestureFlags & ~kLinkPressed);
    moMouseEvent.CopyInputData(event);
    StartMouseRepeat();
    mPressPoint = event.GetPosition();
    // The count starts at zero: 0 is a single click, 1 a double and 2 a triple.
    const int32_t count = CQZ_VClickCounter::GetShared().Count(mPressPoint, QZ_GetTickTime(), QZ_GetDoubleClickTime());

    mFlashLevel = 0;
    mGestureFlags = static_cast<uint8_t>(mGestureFlags & ~kKeepAspect);
    moTrackedFrame = nullptr;
    // Each press takes its count afresh from the click counter. The cases below may therefore set
    // mClickCount to 0 for the release without stopping the next press from being a triple click.
    mClickCount = count;
    mRowDrag = mColumnDrag = false;
    mDragState = 0;
    moEdgeTablePath.RemoveAll();
    mResizeHandle = kNoHandle;
    mDragMoved = false;
    moTableRange.Clear();
    moCellRange.Clear();
    moDragFeedback.Clear();
    CQZ_VSelectionProperties& current = GetCurrentContext();

    // Only a first click without Shift may grab. Later clicks of a series and Shift-clicks go on
    // to the pick, where they select or extend.
    const bool grabbing = !IsBrowserMode() && IsEditingAllowed() && mClickCount == 0 && !IsShiftDown(event);
    // The handles of the selected object start a resize.
    const CQZ_Rect handles = current.mMovableBounds;
    // Handles are tested before the grip bands, so where the two overlap the press resizes instead
    // of moving.
    const int32_t handle = grabbing && !handles.IsEmpty() ? handles.HitTestGripHandle(mPressPoint) : kNoHandle;
    if (handle != kNoHandle) {
        mResizeHandle = handle;
        mMouseState |= kTrackMoves;
        if (current.mFrameFacts & CQZ_VSelectionProperties::kImage)
            mGestureFlags |= kKeepAspect;
        mDragState = kResizing;
        moDragRect = handles;
        moDragContentRect = current.mMovableClip;
        TakeDragValues(current);
        // A positioned object carries both states, resizing and moving; any other object only
        // resizes.
        if (!current.mPositionedBounds.IsEmpty())
            mDragState |= kMoving;
        OnGestureChanged(mPressPoint);
        // The gesture is complete without a pick, so the selection stays as it is.
        return 1;
    }
    moDragRect.SetEmpty();
    // Its grip bands, or its inside with Ctrl, start a move.
    const CQZ_Rect& grip = current.mPositionedBounds;
    // With Ctrl the whole rectangle grabs; without it only the bands along the edge do, so that a
    // plain press inside can still reach the content.
    if (grabbing && !grip.IsEmpty() &&
        ((IsControlDown(event) && grip.ContainsPoint(mPressPoint)) ||
         CQZ_GripFrame(grip).HitTestEdge(mPressPoint) != kQZ_EdgeNone)) {
        StartMove(current);
        OnGestureChanged(mPressPoint);
        return 1;
    }
    CMousePress press(*this, context, event);
    press.Run();
    return 1;
}

// ---- The press ----

void CQZ_VView::CMousePress::Run()
{
    uint8_t options = 0;
    if (!mBrowsing && mView.mClickCount == 0 && mEditing)
        options |= kPickLineMargin;
    // Shift asks the pick to extend and leaves out kPickLinks, so the two options are never
    // requested together.
    if (mShift)
        options |= kPickExtend;
    else
        options |= kPickLinks;
    mControlPicked = mControl && mEditing;
    if (mControlPicked)
        options |= kPickControlElement;
    if (!mBrowsing && mEditing && mView.HasDisplayFlag(kShowFeatureButtons))
        options |= kPickFeatureButtons;
    // Fills mPick, which all the tests below read; the options must be complete by now.
    mAnswer = mView.RunPick(mPick, mPoint, options);

    // From here the order is a priority: a positioned object, the selected object's grip
    // rectangle, a feature button, a frame that takes the mouse, and only then the click tables.
    if (HitsPositionedObject(mPick)) {
        PressPositioned();
        return;
    }
    if (PressGripOfSelection())
        return;
    if (IsFeatureButtonOnEmptySpace())
        return;
    if (mPick.mCaptureFrame) {
        PressTrackedFrame();
        return;
    }
    if (!Hit()) {
        // A miss beeps, except in a margin zone, where the press passes silently.
        if (!mPick.mMarginZoneFrame)
            if (CQZ_UIDelegate* delegate = mContext.GetUIDelegate())
                delegate->Beep();
        return;
    }
    bool after = false;
    if (mView.mClickCount == 1) {
        // Order decides between cases that overlap. Brackets and quotes come before links, so a
        // double click on '(' inside a link selects the bracketed text and not the link. The word
        // is what remains when nothing else fits.
        static const SCase kDoubleClick[] = {
            {&CMousePress::HasControlElementAgain, &CMousePress::Stop},
            {&CMousePress::HasGlyph, &CMousePress::SelectGlyph},
            {&CMousePress::HasParagraphMargin, &CMousePress::SelectMarginParagraph},
            {&CMousePress::OnNothingCase, &CMousePress::SelectBoxOnNothing},
            {&CMousePress::IsOpeningBracket, &CMousePress::SelectToClosing},
            {&CMousePress::IsClosingBracket, &CMousePress::SelectFromOpening},
            {&CMousePress::IsQuote, &CMousePress::SelectQuoted},
            {&CMousePress::HasEditedLink, &CMousePress::SelectEditedLink},
            {&CMousePress::HasEditedTarget, &CMousePress::SelectTarget},
            {&CMousePress::HasEditedElement, &CMousePress::SelectElement},
            {&CMousePress::Always, &CMousePress::SelectWord},
        };
        after = RunTable(kDoubleClick, sizeof kDoubleClick / sizeof kDoubleClick[0]);
    } else if (mView.mClickCount == 2) {
        static const SCase kTripleClick[] = {
            {&CMousePress::HasControlElementAgain, &CMousePress::Stop},
            {&CMousePress::OnNothingCase, &CMousePress::SelectCellOnNothing},
            {&CMousePress::Always, &CMousePress::SelectParagraph},
        };
        after = RunTable(kTripleClick, sizeof kTripleClick / sizeof kTripleClick[0]);
    } else {
        // If the pick reports a column edge and a row edge together, the column wins because its
        // row comes first.
        static const SCase kSingleClick[] = {
            {&CMousePress::HasGlyph, &CMousePress::SelectGlyph},
            {&CMousePress::HasColumnEdge, &CMousePress::StartColumnDrag},
            {&CMousePress::HasRowEdge, &CMousePress::StartRowDrag},
            {&CMousePress::HasBrowsedLink, &CMousePress::PressBrowsedLink},
            {&CMousePress::IsPlainClick, &CMousePress::PlaceCaret},
            {&CMousePress::Always, &CMousePress::SelectControlElement},
        };
        after = RunTable(kSingleClick, sizeof kSingleClick / sizeof kSingleClick[0]);
    }
    // Actions answer true when they changed the selection and want the anchor and notification
    // steps. Those that start an edge drag or press a browsed link answer false.
    if (after)
        AfterSelection();
}

bool CQZ_VView::CMousePress::RunTable(const SCase* cases, size_t count)
{
    // The first passing test settles the matter: if its action answers false, for example after a
    // beep, the later rows are not tried.
    for (size_t i = 0; i < count; ++i)
        if ((this->*cases[i].mTest)())
            return (this->*cases[i].mAction)();
    return false;
}

// A path of the top-level list alone is no hit, unless a table edge was found.
bool CQZ_VView::CMousePress::Hit() const
{
    if (mAnswer == 0)
        return false;
    return Q().GetSize() > 1 || mPick.mColumnIndex >= 0 || mPick.mRowIndex >= 0;
}

// That click belongs to the release.
bool CQZ_VView::CMousePress::IsFeatureButtonOnEmptySpace() const
{
    return mPick.mMarginZoneFrame && (!Hit() || OnNothing()) && !mPick.mObjectElement && mPick.mHitBoxPath.IsEmpty();
}

bool CQZ_VView::CMousePress::PressPositioned()
{
    // Later clicks and Shift-clicks on a positioned object select nothing and only report the
    // gesture.
    if (mView.mClickCount == 0 && !mShift) {
        mView.SelectRange(mPick.mObjectSelectionRange, false);
        // Taken after SelectRange, because the bounds tested and moved must belong to the object
        // just selected.
        CQZ_VSelectionProperties& current = mView.GetCurrentContext();
        if (!current.mPositionedBounds.IsEmpty())
            mView.StartMove(current);
    }
    mView.OnGestureChanged(mPoint);
    return false;
}

// A press on empty space inside the selected object's grip rectangle moves it.
bool CQZ_VView::CMousePress::PressGripOfSelection()
{
    // OnNothing is required so that a press on text inside the rectangle places the caret instead
    // of moving the object.
    if (mBrowsing || !mEditing || mView.mClickCount != 0 || mShift || !OnNothing())
        return false;
    CQZ_VSelectionProperties& current = mView.GetCurrentContext();
    if (!current.moMovableFrame || !current.mPositionedBounds.ContainsPoint(mPoint))
        return false;
    mView.StartMove(current);
    mView.OnGestureChanged(mPoint);
    return true;
}

void CQZ_VView::CMousePress::PressTrackedFrame()
{
    CQZ_VFrame* frame = mPick.mCaptureFrame;
    // The frame handles the press itself, so the release must not take it for a double click.
    mView.mClickCount = 0;
    mView.moTrackedFrame = frame;
    // Set before the repaint below, so the frame is drawn pressed before its action runs.
    frame->SetFlag(CQZ_VFrame::kPressed, true);
    mView.moTrackedFrameRect = mPick.mCaptureRect;
    mView.mTrackedFrameOffset = mPick.mCaptureOffset;
    if (frame->HasFlag(CQZ_VFrame::kReceivesMovesInside))
        Track();
    mView.AddDirtyRect(mView.moTrackedFrameRect);
    mView.Update();
    // A frame that does not receive presses is sent no record here, but it stays tracked and
    // pressed.
    if (!frame->HasFlag(CQZ_VFrame::kReceivesPress))
        return;
    mView.SendTrackedFrame(mContext, CQZ_VFrameTrackingRecord::kActionPressOrMove, mPoint, mPoint);
    // A frame that wants neither moves nor repeats is finished after this one action, so its
    // pressed flag is dropped at once. The others keep it while the button is held.
    if (!frame->HasFlag(CQZ_VFrame::kReceivesMovesInside) && !frame->HasFlag(CQZ_VFrame::kRepeatsWhileHeld))
        frame->SetFlag(CQZ_VFrame::kPressed, false);
}

// Step 10: the anchor, whole elements and the table the drag stays in.
void CQZ_VView::CMousePress::AfterSelection()
{
    // With Shift the old anchor stays, so that the next extension starts from the same place. It
    // is stored before SelectWholeElements runs, so it holds the range as the case chose it.
    if (!mShift)
        mView.moLastSelectedRange = mView.moSelection;
    mView.SelectWholeElements(mContext, mView.moSelection, false);
    mView.RedrawSelectionHighlight();
    mView.NotifySelectionChanged(true, 11);
}

// ---- Cases ----

bool CQZ_VView::CMousePress::SelectGlyph()
{
    Select(GlyphRange());
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectMarginParagraph()
{
    Select(mPick.mParagraphRange);
    mView.mClickCount = 0;
    // Clears a word or paragraph unit left by an earlier click, which a later Shift-click would
    // otherwise extend by.
    mView.mSelectionUnit = 0;
    Track();
    return true;
}

// Only a double click on a grabbed object's grip bands keeps its count, and opens the designer at the release.
bool CQZ_VView::CMousePress::SelectBoxOnNothing()
{
    // Three candidates in order: the box hit, the movable box, then the element two levels above
    // the position. With position 0,2,1,4 the last one is 0,2 to 0,3.
    CQZ_ContentRange range = RangeOfPath(mPick.mHitBoxPath);
    if (range.IsEmpty())
        range = RangeOfPath(mPick.mMovableBoxPath);
    if (range.IsEmpty())
        range = RangeAbove(Q(), 2);
    const CQZ_Rect& grabbed = mView.moDragRect;
    if (grabbed.IsEmpty() || CQZ_GripFrame(grabbed).HitTestEdge(mPoint) == kQZ_EdgeNone)
        mView.mClickCount = 0;
    if (range.IsEmpty())
        return false;
    Select(range);
    // Kept apart from the selection as the cell range of this gesture; Do_MouseDown clears it at
    // the next press.
    mView.moCellRange = range;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectBracketPair(bool forward)
{
    const int32_t character = mPick.mHitCharacter;
    CQZ_NavigationContext navigation(&mView, C());
    const bool found = forward ? navigation.FindMatchingForward(PartnerOf(character), character)
                               : navigation.FindMatchingBackward(PartnerOf(character), character);
    // Without a partner the old selection stays, and the double click does not fall back to
    // selecting the word.
    if (!found) {
        if (CQZ_UIDelegate* delegate = mContext.GetUIDelegate())
            delegate->Beep();
        return false;
    }
    // The search leaves the path on the partner itself, and a range ends after its last character.
    // With '(' at 4 and ')' at 7, a click on either selects 4 to 8: forward moves the partner from
    // 7 to 8, backward moves the clicked end from 7 to 8.
    CQZ_IntArray partner(navigation.GetPath());
    CQZ_IntArray afterClicked(C());
    afterClicked[afterClicked.GetSize() - 1] += 1;
    if (forward) {
        partner[partner.GetSize() - 1] += 1;
        Select(CQZ_ContentRange::ConstructFromPaths(C(), partner));
    } else {
        Select(CQZ_ContentRange::ConstructFromPaths(partner, afterClicked));
    }
    mView.mClickCount = 0;
    Track();
    return true;
}

// The pair must lie in one line of text: a line break between the quotes ends the search.
bool CQZ_VView::CMousePress::SelectQuoted()
{
    CQZ_NavigationContext navigation(&mView, C());
    const bool found = navigation.FindMatchingQuote(mPick.mHitCharacter);
    CQZ_IntArray start(C());
    CQZ_IntArray end(navigation.GetPath());
    // A found search ends just after the partner. With quotes at 3 and 8, a click on 3 ends at 9
    // and the range 3 to 9 is ready. A click on 8 ends at 4, so the partner is 4 - 1 = 3, and the
    // swap gives 3 to 9 again.
    if (found && end.GetLast() <= start.GetLast()) {
        // The partner lies before the quote clicked.
        const int32_t partner = end.GetLast() - 1;
        end = start;
        end[end.GetSize() - 1] += 1;
        start[start.GetSize() - 1] = partner;
    }
    bool broken = !found;
    // Walks each character from the first quote up to the end and stops at the first line break. A
    // failed search skips the walk.
    for (CQZ_NavigationContext at(&mView, start); !broken && at.GetPath().GetLast() < end.GetLast();) {
        const int32_t character = at.GetCharacter();
        broken = character == L'\n' || character == L'\r' || character == 0x2028;
        CQZ_IntArray next(at.GetPath());
        next[next.GetSize() - 1] += 1;
        at.SetPath(next);
    }
    if (broken) {
        if (CQZ_UIDelegate* delegate = mContext.GetUIDelegate())
            delegate->Beep();
        return false;
    }
    Select(CQZ_ContentRange::ConstructFromPaths(start, end));
    mView.mClickCount = 0;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectEditedLink()
{
    Select(mPick.mLinkRange);
    // Marks the link as pressed for the release. SelectTarget sets no such flag, since its anchor
    // has no address to follow.
    mView.mGestureFlags |= kLinkPressed;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectTarget()
{
    Select(mPick.mLinkRange);
    Track();
    return true;
}

// The count stays 1, so that the release opens the element's designer.
bool CQZ_VView::CMousePress::SelectElement()
{
    Select(mPick.mObjectRange);
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectWord()
{
    // The unit outlives this press: a later Shift-click in PlaceCaret passes it to ExtendByUnit
    // and so grows the selection by whole words.
    mView.mSelectionUnit = kByWords;
    // Two separate walks from the same position, one to each side, give the two ends of the word.
    CQZ_NavigationContext start(&mView, Q());
    start.MoveWordBackward();
    CQZ_NavigationContext end(&mView, Q());
    end.MoveWordForward();
    const CQZ_ContentRange word = CQZ_ContentRange::ConstructFromPaths(start.GetPath(), end.GetPath());
    Select(word);
    // Needed for a double click with Shift, because AfterSelection stores the anchor only without
    // Shift.
    mView.moLastSelectedRange = word;
    mView.mClickCount = 0;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectCellOnNothing()
{
    const CQZ_ContentRange range = RangeAbove(Q(), 2);
    if (range.IsEmpty())
        return false;
    // The third click arrives with a count of 2. It is set to 1, not to 0 as in SelectParagraph,
    // and only once there is an element to select.
    mView.mClickCount = 1;
    Select(range);
    mView.moCellRange = range;
    Track();
    return true;
}

// At a paragraph's first position a triple click selects nothing new.
bool CQZ_VView::CMousePress::SelectParagraph()
{
    // This navigator serves only as a test; the range comes from GetParagraphRange.
    CQZ_NavigationContext start(&mView, Q());
    if (!start.MoveToParagraphStart())
        return false;
    CQZ_ContentRange paragraph;
    if (!mView.GetParagraphRange(Q(), paragraph))
        return false;
    // Set after both early returns, so a triple click that selects nothing leaves the previous
    // unit in force.
    mView.mSelectionUnit = kByParagraphs;
    Select(paragraph);
    mView.moLastSelectedRange = paragraph;
    mView.mClickCount = 0;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::StartColumnDrag()
{
    mView.mColumnDrag = true;
    Track();
    // Do_MouseDown emptied this rectangle before the pick; for this drag it holds the column edge.
    mView.moDragRect = mPick.mColumnRect;
    mView.moEdgeTable = mPick.mTableFrame;
    mView.moEdgeTablePath = mPick.mTablePath;
    mView.mColumnIndex = mPick.mColumnIndex;
    mView.mColumnWidth = mPick.mColumnWidth;
    mView.mTableWidth = mPick.mTableWidth;
    // Comes last, when the edge's rectangle, table and index are already stored.
    mView.ShowEdgeFeedback(mView.GetEdgeCentre());
    // The selection has not changed, so AfterSelection is not wanted.
    return false;
}

bool CQZ_VView::CMousePress::StartRowDrag()
{
    // The same steps as StartColumnDrag, with the row's rectangle, index and height; no size of
    // the whole table is stored here.
    mView.mRowDrag = true;
    Track();
    mView.moDragRect = mPick.mRowRect;
    mView.moEdgeTable = mPick.mTableFrame;
    mView.moEdgeTablePath = mPick.mTablePath;
    mView.mRowIndex = mPick.mRowIndex;
    mView.mRowHeight = mPick.mRowHeight;
    mView.ShowEdgeFeedback(mView.GetEdgeCentre());
    return false;
}

bool CQZ_VView::CMousePress::HasBrowsedLink()
{
    return mBrowsing && mPick.mLink && !mPick.mLinkRange.IsEmpty() && mView.HasLinkAddress(mPick.mLink);
}

// The link looks pressed until the release.
bool CQZ_VView::CMousePress::PressBrowsedLink()
{
    Select(mPick.mLinkRange);
    mView.moDragFeedback.Clear();
    // Must follow Select, since it gathers the highlight of the current selection, here the link's
    // range.
    mView.CollectSelectionHighlight(mView.moDragFeedback);
    mView.ShowFeedback(mView.moDragFeedback);
    mView.mGestureFlags |= kLinkPressed;
    Track();
    return false;
}

bool CQZ_VView::CMousePress::PlaceCaret()
{
    // Hit lets a one-index path through when a table edge was found. Without editing the edge
    // cases are skipped, so such a press ends here, with no text position for a caret.
    if (Q().GetSize() == 1)
        return false;
    if (mPick.mLineSelectionRange.IsEmpty()) {
        if (mShift) {
            mView.SetSelection(mView.ExtendByUnit(Q(), mView.mSelectionUnit));
        } else {
            // Both ends are the same path, which makes the selection a caret.
            mView.SetSelectionPaths(Q(), Q());
            mView.mSelectionUnit = 0;
        }
        Track();
        return true;
    }
    const CQZ_ContentRange& line = mPick.mLineSelectionRange;
    if (mShift) {
        // A Shift-click in the line margin without an anchor makes the clicked line the anchor.
        if (mView.moLastSelectedRange.IsEmpty())
            mView.moLastSelectedRange = line;
        CQZ_ContentRange both;
        both.SetUnion(mView.moLastSelectedRange, line);
        Select(both);
    } else {
        Select(line);
        mView.moLastSelectedRange = line;
    }
    mView.mSelectionUnit = 0;
    Track();
    return true;
}

bool CQZ_VView::CMousePress::SelectControlElement()
{
    mView.SelectRange(ControlElementRange(), false);
    CQZ_VSelectionProperties& current = mView.GetCurrentContext();
    // A positioned element starts moving with the same press; any other is only selected.
    if (!current.mPositionedBounds.IsEmpty()) {
        mView.StartMove(current);
        mView.mClickCount = 0;
    }
    mView.OnGestureChanged(mPoint);
    // SelectRange has done the selecting, so the anchor step is skipped and moLastSelectedRange is
    // not set here.
    return false;
}
