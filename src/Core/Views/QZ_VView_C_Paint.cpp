// CQZ_VView: the paint cycle, drawing the pages, the caret, selection and feedback highlights, focus and the layout notices.
#include "QZ_VView.h"

#include "QZ_Clock.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_NamedColors.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VLayout.h"
#include "QZ_CSSUnits.h"
#include "QZ_VThreadLock.h"
#include "QZ_VViewWindow.h"

namespace {

// Every rectangle a collection may add: highlights are kept for the whole document, so a scroll shows
// the part that was out of sight.
// An update code that, like the background request, changes nothing the selection shows.
constexpr int32_t kNoSelectionChange = 13;

// CollectRangeHighlight sets this as its clip, so that no rectangle is cut off at the visible
// area.
const CQZ_Rect kEverywhere(-1.0e7f, -1.0e7f, 2.0e7f, 2.0e7f);

float PixelFactor()
{
    return static_cast<float>(QZ_GetPixel2PointFactor());
}

// While such a box is open the caret highlight stays in use even without the focus, as
// RefreshHighlights and OnFocusOut show. With no application the answer is false.
bool IsModalBoxOpen()
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->GetModalCount() > 0;
}

// MarkHighlightsOutOfDate sets this mark and CollectSelectionHighlight removes it once the
// rectangles are new.
bool IsOutOfDate(const CQZ_VHighlight& highlight)
{
    return highlight.HasState(CQZ_VHighlight::kStateMark);
}

// The document lock of the view's editor, held for one pass over the frame tree.
class CViewPass
{
public:
    explicit CViewPass(CQZ_VView& view) : mContext(view.GetThread(), view.GetUIDelegate())
    {
        if (CQZ_VEditor_S_Document* editor = view.GetEditor())
            mGuard.Bind(editor->GetDocumentLock());
        mGuard.Lock();
    }
    CQZ_DocumentContext& GetContext() { return mContext; }

private:
    // Declared before the guard, and members are destroyed in reverse order, so the lock is let go
    // while the context still exists.
    CQZ_DocumentContext mContext;
    CQZ_VThreadLockGuard mGuard;
};

} // namespace

// ---- Paint cycle ----

void CQZ_VView::Paint(bool whole, CQZ_Rect& drawn)
{
    // A missing or invalid layout counts as a request for everything, since the white drawn below
    // has to cover all that is visible.
    PrepareRefresh(whole || !moLayout || moLayout->HasOption(CQZ_VLayout::kInvalid));
    PreparePaint();
    // Copied out now because FinishPaint empties the dirty rectangle.
    drawn = moDirtyRect;
    if (!moLayout || moLayout->HasOption(CQZ_VLayout::kInvalid))
        DrawWhite(drawn);
    else if (!drawn.IsEmpty())
        DrawRect(drawn);
    // Runs even if nothing was drawn, because it ends the painting state that PreparePaint began
    // and brings the highlights back.
    FinishPaint();
}

CQZ_Rect CQZ_VView::GetNoticedRect()
{
    // The rectangle is copied under the lock because a layout may be adding to it. Unlike
    // TakeNotices, this leaves the notice in place.
    CQZ_VThreadLockHold hold(mNoticeLock);
    return moNoticedRect;
}

void CQZ_VView::PrepareRefresh(bool whole)
{
    // Comes first, since the test below asks whether the dirty rectangle is still empty once the
    // notices are in it.
    TakeNotices();
    // The flag holds for one refresh only. With it set, an empty dirty rectangle stays empty.
    // Without it, an empty one means that the whole visible area is drawn.
    const bool changesOnly = (mViewState & kChangesOnly) != 0;
    SetViewState(kChangesOnly, false);
    if (whole || (moDirtyRect.IsEmpty() && !changesOnly))
        moDirtyRect.Union(GetVisibleRect());
}

void CQZ_VView::PreparePaint()
{
    // While this is set DrawRect leaves the highlights alone, as they are settled here and shown
    // again by FinishPaint.
    SetViewState(kPainting, true);
    // Taken a second time for what has arrived since PrepareRefresh. Notices already taken were
    // emptied and do not count twice.
    TakeNotices();
    const CQZ_Rect visible = GetVisibleRect();
    // The caret highlight's mark speaks for both highlights.
    const bool current = !IsOutOfDate(moCaretHighlight);
    for (CQZ_VHighlight* highlight : {&moCaretHighlight, &moSelectionHighlight}) {
        if (!highlight->HasState(CQZ_VHighlight::kShown))
            continue;
        CQZ_Rect bounds;
        highlight->GetBounds(bounds);
        const bool inSight = bounds.Intersects(visible);
        // A highlight that is up to date, in sight and clear of the dirty area keeps its pixels
        // and its shown state. Any other is dropped, and if in sight its area is redrawn. The
        // dirty area grows during the loop, so the second highlight is tested against what the
        // first one added.
        if (current && inSight && !bounds.Intersects(moDirtyRect))
            continue;
        // A highlight out of sight has no pixels to clear: taking it in would widen the drawing up to it.
        if (inSight)
            moDirtyRect.Union(bounds);
        highlight->SetState(CQZ_VHighlight::kShown, false);
    }
}

// The background's continuation changes no content: the caret and selection stay as they are shown unless
// what it laid out meets them (a cell whose content is centred in a growing row moves them).
void CQZ_VView::TakeNotices()
{
    CQZ_Rect noticed;
    bool whole = false;
    bool continuation = false;
    {
        // The notices are copied and cleared in one hold, so none that arrives in between is lost.
        // The lock is released before the highlights are touched.
        CQZ_VThreadLockHold hold(mNoticeLock);
        noticed = moNoticedRect;
        whole = mNoticedWhole;
        continuation = mNoticedContinuation;
        moNoticedRect.SetEmpty();
        mNoticedWhole = mNoticedContinuation = false;
    }
    // A notice without a rectangle stands for everything visible, and it is joined to the
    // rectangles noticed besides.
    if (whole)
        noticed.Union(GetVisibleRect());
    if (continuation) {
        CQZ_Rect shown;
        moCaretHighlight.GetBounds(shown);
        CQZ_Rect selection;
        moSelectionHighlight.GetBounds(selection);
        shown.Union(selection);
        if (whole || noticed.Intersects(shown)) {
            MarkHighlightsOutOfDate();
            SetViewState(kAnnounceAfterPaint, true);
        }
    }
    moDirtyRect.Union(noticed);
}

// Only marks them. The rectangles on the screen stay known, so they can still be cleared before
// the next collection replaces them.
void CQZ_VView::MarkHighlightsOutOfDate()
{
    moCaretHighlight.SetState(CQZ_VHighlight::kStateMark, true);
    moSelectionHighlight.SetState(CQZ_VHighlight::kStateMark, true);
    SetStale(0x3F);
}

void CQZ_VView::DrawWhite(const CQZ_Rect& area)
{
    if (!moWindow)
        return;
    HDC__* dc = moWindow->BeginWindowDrawing();
    {
        // The inner block destroys the drawing context before the device is given back. No
        // document context is passed, since filling with white reads no frames.
        CQZ_VFrameContext_S_Drawing context(nullptr, dc);
        context.SetScale(PixelFactor(), PixelFactor());
        context.FillRect(area, QZ_FindNamedColor(L"white"));
    }
    moWindow->EndWindowDrawing(dc);
}

void CQZ_VView::DrawRect(const CQZ_Rect& area)
{
    const CQZ_Rect visible = GetVisibleRect();
    if (!moWindow || !moLayout || !visible.Intersects(area)) {
        // Nothing can be drawn, so the dirty area is dropped and does not linger for the next
        // paint.
        moDirtyRect.SetEmpty();
        return;
    }
    // Holds the document lock until the end of the method, over all the drawing from the frames.
    CViewPass pass(*this);
    HDC__* dc = moWindow->BeginWindowDrawing();
    {
        CQZ_VFrameContext_S_Drawing context(&pass.GetContext(), dc);
        context.SetScale(PixelFactor(), PixelFactor());
        context.SetAreaRect(visible);
        SetUpContext(context);
        context.PrepareDevice();
        // Only the visible part reaches the window: a layout update may mark everything below an edit.
        CQZ_Rect shown(area);
        shown.IntersectWith(visible);
        context.SetClipRect(shown);
        DrawPages(context);
        DrawFlash(context);
        // Outside the paint cycle the pages have just covered a highlight that counts as shown, so
        // it is inverted again. The clip keeps this to the redrawn area: inverting pixels that
        // still carry the highlight would erase it.
        if (!context.IsPrinting() && !(mViewState & kPainting)) {
            const bool focused = (mViewState & kFocused) != 0;
            if (focused && moCaretHighlight.HasState(CQZ_VHighlight::kShown))
                moCaretHighlight.InvertAll(context);
            else if (!focused && moSelectionHighlight.HasState(CQZ_VHighlight::kShown))
                moSelectionHighlight.InvertAll(context);
        }
        // Records whether this drawing met moving pictures or blinking content, replacing what an
        // earlier drawing found.
        mAnimationFlags = static_cast<uint8_t>((context.GetPictureCount() > 0 ? kMetAnimation : 0) |
                                               (context.GetBlinkCount() > 0 ? kMetBlinking : 0));
        context.SetClipRect(CQZ_Rect());
    }
    moWindow->EndWindowDrawing(dc);
    MarkCursorZonesStale();
}

void CQZ_VView::DrawFlash(CQZ_VFrameContext_S_Drawing& context)
{
    if (mFlashLevel <= 0 || mFlashRect.IsEmpty())
        return;
    CQZ_Rect rect(mFlashRect);
    // Level 1 inverts the rectangle itself. A higher level inverts one that is larger by the
    // border, as a negative inset widens it.
    if (mFlashLevel > 1)
        rect.Inset(-kFlashBorder);
    context.InvertRect(rect);
}

// Sets the drawing options from the display flags, then draws the pages that meet the clip. It
// uses the layout without a test, so callers check it first, as DrawRect and RedrawUnder do.
void CQZ_VView::DrawPages(CQZ_VFrameContext_S_Drawing& context)
{
    using D = CQZ_VFrameContext_S_Drawing;
    const bool browsing = IsBrowserMode();
    const bool editing = !browsing;
    // The grid and the outlines are editing aids and stay off in browser mode whatever the flags
    // say. Hidden frames and picture overlays follow their flags in both modes.
    context.SetOption(D::kShowLayoutGrid, editing && HasDisplayFlag(kShowLayoutGrid));
    context.SetOption(D::kDrawFrameOutlines, editing && HasDisplayFlag(kShowBlockFrames));
    context.SetOption(D::kDrawDesignOutlines, editing && HasDisplayFlag(kShowStaticFrames));
    context.SetOption(D::kShowTableGuides, editing && HasDisplayFlag(kShowNonBorderedCells));
    context.SetOption(D::kDrawAll, HasDisplayFlag(kShowHiddenFrames));
    context.SetOption(D::kDrawPictureOverlays, HasDisplayFlag(kShowHotzones));
    // In page layout the decorations follow a flag of their own and appear in browser mode too.
    // Otherwise they follow the page frames flag and need editing.
    if (moLayout->HasOption(CQZ_VLayout::kPaged))
        context.SetOption(D::kDrawPageDecorations, HasDisplayFlag(kShowPageLayoutFrames));
    else
        context.SetOption(D::kDrawPageDecorations, editing && HasDisplayFlag(kShowPageFrames));
    context.SetVariables(&moLayout->GetVariables());
    context.SetFlowLevel(1);
    moLayout->FindPagesInRect(context);
    // A negative last page means that no page was found. NoteShownPages below is still told, so
    // the pages shown before count as left.
    if (context.GetLastPage() >= 0)
        moLayout->DrawPages(context);
    if (moLayout->HasOption(CQZ_VLayout::kPaged))
        NoteShownPages(context.GetFirstPage(), context.GetLastPage());
}

void CQZ_VView::NoteShownPages(int32_t first, int32_t last)
{
    // The former range is saved before it is overwritten. The new one is stored first, so the view
    // already reports it while the layout packs the pages that were left.
    const int32_t leftFirst = mShownFirst;
    const int32_t leftLast = mShownLast;
    mShownFirst = first;
    mShownLast = last;
    if (moLayout && (first != leftFirst || last != leftLast))
        moLayout->PackPagesLeft(leftFirst, leftLast);
}

// Gives drawing and highlight contexts the same flags, so that highlights are collected for the
// same layout that is drawn.
void CQZ_VView::SetUpContext(CQZ_VFrameContext& context)
{
    const bool browsing = IsBrowserMode();
    context.SetWindow(GetHWND());
    context.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, !browsing && HasDisplayFlag(kShowSpace));
    context.SetFlag(CQZ_VFrameContext::kBrowserMode, browsing);
    if (moLayout) {
        context.SetFlag(CQZ_VFrameContext::kPaged, moLayout->HasOption(CQZ_VLayout::kPaged));
        context.SetFlag2(CQZ_VFrameContext::kPageWidthFromStyle, moLayout->HasOption(CQZ_VLayout::kPageWidthFromStyle));
        context.SetFlag(CQZ_VFrameContext::kPositioning, moLayout->HasOption(CQZ_VLayout::kPositioning));
        context.SetFlag(CQZ_VFrameContext::kShowGlyphs, moLayout->HasOption(CQZ_VLayout::kShowGlyphs));
    }
    context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons,
                        HasDisplayFlag(kShowFeatureButtons) && !browsing && !context.IsPrinting());
    // The resize rectangles are only switched off here, never on. They need editing, the focus and
    // a view that is not browsing.
    if (browsing || !IsEditingAllowed() || !(mViewState & kFocused)) {
        context.SetViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns, false);
        context.SetViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows, false);
    }
}

void CQZ_VView::PrepareContext(CQZ_VFrameContext& context)
{
    context.SetAreaRect(GetVisibleRect());
    // This context has no window device, so it makes one of its own. CollectRangeHighlight gives
    // it back through ReleaseContextDC.
    context.CreateDisplayDC();
    SetUpContext(context);
}

void CQZ_VView::FinishPaint()
{
    // Ended before the highlights come back, so that any drawing from here on counts as outside
    // the paint.
    SetViewState(kPainting, false);
    moDirtyRect.SetEmpty();
    // An editing view gets a caret at the start of the document if it has no selection, but not
    // while a flash is under way.
    if (mFlashDepth == 0 && !IsBrowserMode() && moSelection.IsEmpty())
        PutFirstCaret();
    RefreshHighlights();
    if (mViewState & kAnnounceAfterPaint) {
        // Cleared before the notification, so that a request raised during it is kept for the next
        // paint.
        SetViewState(kAnnounceAfterPaint, false);
        NotifySelectionChanged(true, 12);
        ShowCaretNow();
        if (!moSelection.IsEmpty())
            RememberDesiredX();
        return;
    }
    ShowCaretNow();
}

void CQZ_VView::PutFirstCaret()
{
    CQZ_Content* root = moLayout ? moLayout->GetContentRoot() : nullptr;
    if (!root)
        return;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_IntArray path;
    // Both ends of the selection get the same path, which makes it a caret. An empty path means
    // that no position was found, and the selection stays empty.
    root->GetFirstCaretPosition(path, &context);
    if (!path.IsEmpty())
        SetSelectionPaths(path, path);
}

// ---- Highlights ----

void CQZ_VView::CollectRangeHighlight(const CQZ_ContentRange& range, bool showGrips, CQZ_VHighlight& highlight)
{
    // Needs a layout, which both callers test before they come here. The range is collected under
    // the lock, into whatever the highlight already holds.
    CViewPass pass(*this);
    CQZ_VFrameContext_S_Highlight context(&pass.GetContext());
    PrepareContext(context);
    context.SetClipRect(kEverywhere);
    CQZ_ContentSelection selection(range);
    context.SetSelection(&selection);
    context.SetTarget(&highlight);
    context.SetShowGrips(showGrips);
    moLayout->CollectHighlight(context);
    moLayout->ReleaseContextDC(context);
}

void CQZ_VView::CollectSelectionHighlight(CQZ_VHighlight& highlight)
{
    // Emptied first, so a view with no layout, no selection or no interaction ends with an empty
    // highlight that still counts as up to date.
    highlight.Clear();
    if (IsInteractive() && !moSelection.IsEmpty() && moLayout) {
        CollectRangeHighlight(moSelection, IsEditingAllowed(), highlight);
        // Showing works by inversion, so a pixel covered by two rectangles would be inverted twice
        // and look unselected.
        highlight.MakeDisjoint();
    }
    // The caret's rectangle rides with the highlight until the next collection empties it.
    CQZ_Rect caret;
    for (int32_t i = 0; i < highlight.GetRectCount(); ++i)
        caret.Union(highlight.GetRect(i));
    // Set on every collection: a caret stores the union of its rectangles, and an extended
    // selection stores an empty one that replaces any former caret.
    highlight.SetExtraRect2(moSelection.IsCollapsed() ? caret : CQZ_Rect());
    highlight.SetState(CQZ_VHighlight::kStateMark, false);
}

CQZ_Rect CQZ_VView::GetCaretRect() const
{
    // A stale highlight gives an empty rectangle rather than an old position, so callers must be
    // ready for none.
    if (moSelection.IsEmpty() || IsOutOfDate(moCaretHighlight))
        return CQZ_Rect();
    return moCaretHighlight.GetExtraRect2();
}

void CQZ_VView::ShowHighlight(CQZ_VHighlight& highlight, bool noRestore)
{
    // The flag is turned round on the way: with noRestore the highlight is inverted over what is
    // there, without it the pages beneath are redrawn first.
    InvertOnBuffer(highlight, !noRestore, true);
}

void CQZ_VView::HideHighlight(CQZ_VHighlight& highlight)
{
    // Hiding inverts again, so doing it to a highlight that is not shown would make it appear.
    if (highlight.HasState(CQZ_VHighlight::kShown))
        InvertOnBuffer(highlight, false, false);
}

void CQZ_VView::ShowFeedback(CQZ_VHighlight& highlight)
{
    // Works as a toggle: a highlight that is shown is hidden and a hidden one shown, each time
    // without redrawing the pages.
    const bool shown = highlight.HasState(CQZ_VHighlight::kShown);
    InvertOnBuffer(highlight, false, !shown);
}

void CQZ_VView::InvertOnBuffer(CQZ_VHighlight& highlight, bool redrawFirst, bool show)
{
    CQZ_Rect bounds;
    highlight.GetBounds(bounds);
    // Out of sight (or empty) it changes no pixel, so no device is opened for it.
    if (!moWindow || !bounds.Intersects(GetVisibleRect())) {
        // The state is still recorded, so that later calls know whether the highlight counts as
        // shown.
        highlight.SetState(CQZ_VHighlight::kShown, show);
        return;
    }
    CViewPass pass(*this);
    // The change is made in the buffer, and ending the drawing is given only the highlight's
    // bounds.
    HDC__* dc = moWindow->BeginBufferDrawing();
    {
        CQZ_VFrameContext_S_Drawing context(&pass.GetContext(), dc);
        context.SetScale(PixelFactor(), PixelFactor());
        context.SetAreaRect(GetVisibleRect());
        SetUpContext(context);
        context.PrepareDevice();
        if (redrawFirst && !bounds.IsEmpty())
            RedrawUnder(context, bounds);
        if (show)
            highlight.Show(context);
        else
            highlight.Hide(context);
    }
    moWindow->EndBufferDrawing(dc, bounds);
}

void CQZ_VView::RedrawUnder(CQZ_VFrameContext_S_Drawing& context, const CQZ_Rect& area)
{
    if (!moLayout || moLayout->HasOption(CQZ_VLayout::kInvalid))
        return;
    context.SetClipRect(area);
    DrawPages(context);
    // The clip is lifted again before the highlight itself is drawn with the same context.
    context.SetClipRect(CQZ_Rect());
}

void CQZ_VView::CollectCaretIfStale()
{
    if (IsOutOfDate(moCaretHighlight))
        CollectSelectionHighlight(moCaretHighlight);
}

// Without the focus a caret shows nothing and a selection shows the caret highlight's rectangles.
void CQZ_VView::TakeCaretRects()
{
    // Cleared before the tests, so that with a caret or no selection the highlight is left empty.
    moSelectionHighlight.Clear();
    if (moSelection.IsCollapsed() || moSelection.IsEmpty())
        return;
    CollectCaretIfStale();
    for (int32_t i = 0; i < moCaretHighlight.GetRectCount(); ++i)
        moSelectionHighlight.AddRect(moCaretHighlight.GetRect(i));
    moSelectionHighlight.MakeDisjoint();
}

void CQZ_VView::RedrawSelectionHighlight()
{
    if (IsModalBoxOpen()) {
        // The copy to the window is suspended over these steps, so that the state with neither
        // highlight is not shown in between.
        SuspendWindowCopy();
        HideHighlight(moCaretHighlight);
        HideHighlight(moSelectionHighlight);
        CollectCaretIfStale();
        ShowHighlight(moCaretHighlight, true);
        FlushWindowCopy();
        ResumeWindowCopy();
        return;
    }
    const bool focused = (mViewState & kFocused) != 0;
    // With the focus the caret highlight is the one on the screen, without it the selection
    // highlight. Only that one is compared and replaced.
    CQZ_VHighlight& used = focused ? moCaretHighlight : moSelectionHighlight;
    CQZ_VHighlight fresh;
    if (focused)
        CollectSelectionHighlight(fresh);
    else if (!moSelection.IsCollapsed() && !moSelection.IsEmpty())
        CollectSelectionHighlight(fresh);
    if (!used.HasState(CQZ_VHighlight::kShown)) {
        used = fresh;
        ShowHighlight(used, true);
        return;
    }
    // Only the difference is inverted, which avoids flicker: if the old highlight covers 10 to 50
    // and the new one 10 to 80, just 50 to 80 changes.
    CQZ_VHighlight change(used);
    change.ExclusiveCombine(fresh);
    // The copy took over the shown state, but the difference itself is not on the screen yet.
    change.SetState(CQZ_VHighlight::kShown, false);
    ShowHighlight(change, true);
    // The new rectangles replace the old ones, and the state is set by hand because they were
    // never shown as a whole.
    used = fresh;
    used.SetState(CQZ_VHighlight::kShown, true);
}

// A highlight still shown is one the paint left on the screen.
void CQZ_VView::RefreshHighlights()
{
    if (!IsInteractive())
        return;
    // The caret highlight is also the one in use while a modal box is open, although the view may
    // have lost the focus to it.
    if ((mViewState & kFocused) || IsModalBoxOpen()) {
        CollectCaretIfStale();
        if (!moCaretHighlight.HasState(CQZ_VHighlight::kShown))
            ShowHighlight(moCaretHighlight, true);
        return;
    }
    if (moSelectionHighlight.HasState(CQZ_VHighlight::kShown))
        return;
    TakeCaretRects();
    ShowHighlight(moSelectionHighlight, true);
}

// ---- Focus ----

void CQZ_VView::OnFocusIn()
{
    // A second call would count the input and hide and show the highlights again for nothing.
    if (mViewState & kFocused)
        return;
    ++mInputCount;
    SetViewState(kFocused, true);
    mLastCaretBlink = QZ_GetTickTime();
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->SetFocusedView(this);
    SuspendWindowCopy();
    // Must come before the collection, because the old rectangles are needed to clear what is on
    // the screen.
    HideHighlight(moCaretHighlight);
    CollectCaretIfStale();
    HideHighlight(moSelectionHighlight);
    ShowHighlight(moCaretHighlight, true);
    ResumeWindowCopy();
    FlushWindowCopy();
    NotifySelectionChanged(false, 11);
}

bool CQZ_VView::TakeCaretScrollRequest()
{
    // Only the view's own edit, noted by OnSelectionUpdated, raises this request, and it is
    // answered once. Without the focus it is left standing.
    if (!(mViewState & kFocused) || !(mViewState & kOwnEdit))
        return false;
    SetViewState(kOwnEdit, false);
    return true;
}

void CQZ_VView::OnFocusOut()
{
    if (!(mViewState & kFocused))
        return;
    SetViewState(kFocused, false);
    ++mInputCount;
    if (moLayout) {
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            if (application->GetFocusedView() == this)
                application->SetFocusedView(nullptr);
        // With a modal box open the caret highlight stays on the screen. Otherwise it is hidden
        // first, and its rectangles are then taken over by the selection highlight.
        if (!IsModalBoxOpen()) {
            SuspendWindowCopy();
            HideHighlight(moCaretHighlight);
            TakeCaretRects();
            ShowHighlight(moSelectionHighlight, true);
            ResumeWindowCopy();
            FlushWindowCopy();
        }
    }
    ShowTagList(false);
}

// ---- Layout notifications ----

void CQZ_VView::OnSelectionUpdated(CQZ_LayoutUpdate& update)
{
    // Stays set until OnLayoutUpdated ends it, even when the empty range below makes this method
    // return early.
    SetViewState(kUpdating, true);
    SetStale(0x3F);
    const CQZ_ContentRange& range = update.GetStartPosition().GetRange();
    if (range.IsEmpty())
        return;
    if (mIssuedLastOperation) {
        // The update reaches over what changed; the view's own edit left the selection it told it.
        const CQZ_ContentRange& taken = mSelectionAfterOperation.IsEmpty() ? range : mSelectionAfterOperation;
        SetViewState(kOwnEdit, true);
        moSelection = taken;
        moLastSelectedRange = taken;
    } else {
        // The change came from elsewhere, so the old paths may no longer fit the content and both
        // ranges are dropped. An editing view then gets a first caret in FinishPaint.
        moSelection.Clear();
        moLastSelectedRange.Clear();
    }
}

void CQZ_VView::OnLayoutUpdated(CQZ_LayoutUpdate& update)
{
    SetViewState(kUpdating, false);
    MarkCursorZonesStale();
    // Only marked here, since what blinks may have moved with the new layout.
    moBlinkHighlight.SetState(CQZ_VHighlight::kStateMark, true);
    const CQZ_Rect& dirty = update.GetDirtyRect();
    const int32_t code = update.GetCode();
    // What the background laid out is weighed against the highlights by the next paint, on the thread
    // that owns them.
    const bool continuation = code == CQZ_LayoutUpdate::kBackgroundContinuation && !dirty.IsEmpty();
    {
        CQZ_VThreadLockHold hold(mNoticeLock);
        // An update without a rectangle tells nothing of where it changed, so it asks for the
        // whole view. Rectangles of several updates are joined until the next paint takes them.
        if (dirty.IsEmpty())
            mNoticedWhole = true;
        else
            moNoticedRect.Union(dirty);
        // Once set it stays until TakeNotices clears it, even if other updates follow.
        mNoticedContinuation = mNoticedContinuation || continuation;
    }
    // The two excluded codes and the continuation leave the highlights valid, so they are not
    // collected again without need.
    if (code >= 1 && code <= 16 && code != CQZ_LayoutUpdate::kBackgroundRequest && code != kNoSelectionChange &&
        !continuation)
        MarkHighlightsOutOfDate();
    // After such a layout the earlier findings no longer hold, and the next DrawRect records them
    // anew.
    if (code == CQZ_LayoutUpdate::kFullLayout || code == CQZ_LayoutUpdate::kPaneRequest ||
        code == CQZ_LayoutUpdate::kStylesChanged)
        mAnimationFlags = 0;
    if (!continuation)
        SetViewState(kAnnounceAfterPaint, true);
}

// ---- Services of other layers ----

void CQZ_VView::GetRangeBounds(const CQZ_ContentRange& range, CQZ_Rect& rect)
{
    // With no layout or an empty range the caller's rectangle is left unchanged, and likewise
    // below when the highlight has no rectangles.
    if (!moLayout || range.IsEmpty())
        return;
    CQZ_VHighlight highlight;
    CollectRangeHighlight(range, false, highlight);
    // Only the highlight's first rectangle is returned, not a union of all.
    if (highlight.GetRectCount() > 0)
        rect = highlight.GetRect(0);
}
