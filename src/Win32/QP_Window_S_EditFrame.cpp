// CQP_Window_S_EditFrame: its views, their weights and handles, and the split and sizer drags.
#include "QP_Window_S_EditFrame.h"

#include <algorithm>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowDrawing.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QP_Window_S_Ruler.h"
#include "QZ_VWaitCursor.h"

// Deleting a view destroys its window, its scroll bar and its ruler.
CQP_Window_S_EditFrame::~CQP_Window_S_EditFrame()
{
    for (CQP_Window_S_EditView_S_Document* view : mViews)
        delete view;
}

// Without an owner frame the result is null, so callers must test it before use.
CQZ_VEditor* CQP_Window_S_EditFrame::GetEditor()
{
    return moOwnerFrame ? moOwnerFrame->GetEditor() : nullptr;
}

// Any index outside the list gives null, including the -1 that mActiveView holds when there is no
// view. Callers therefore pass an index on unchecked and test only the pointer.
CQP_Window_S_EditView_S_Document* CQP_Window_S_EditFrame::GetView(int32_t index) const
{
    return index >= 0 && index < GetViewCount() ? mViews[static_cast<size_t>(index)] : nullptr;
}

// A window that is not in mViews matches nothing and leaves the active index as it was.
void CQP_Window_S_EditFrame::SetActiveView(CQP_Window* view)
{
    for (int32_t i = 0; i < GetViewCount(); ++i)
        if (mViews[static_cast<size_t>(i)] == view)
            mActiveView = i;
}

int32_t CQP_Window_S_EditFrame::GetViewWeight(int32_t index) const
{
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    return view ? view->GetHeightWeight() : 0;
}

void CQP_Window_S_EditFrame::SetViewWeight(int32_t index, int32_t weight)
{
    if (CQP_Window_S_EditView_S_Document* view = GetView(index))
        view->SetHeightWeight(weight);
}

HWND CQP_Window_S_EditFrame::GetViewScrollBar(int32_t index) const
{
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    return view ? view->GetVerticalScrollBar() : nullptr;
}

// From here on mViews owns the view: RemoveView or the destructor deletes it. An index out of
// range appends, and index is corrected first because it also becomes the active one.
void CQP_Window_S_EditFrame::InsertView(int32_t index, CQP_Window_S_EditView_S_Document* view)
{
    if (index < 0 || index > GetViewCount())
        index = GetViewCount();
    view->SetHeightWeight(CQP_Window_S_EditView::kDefaultWeight);
    mViews.insert(mViews.begin() + index, view);
    mActiveView = index;
}

void CQP_Window_S_EditFrame::RemoveView(int32_t index)
{
    if (index < 0 || index >= GetViewCount())
        return;
    CQP_Window_S_EditView_S_Document* view = mViews[static_cast<size_t>(index)];
    // Taken out of the list before it is deleted, so that no lookup by index can reach the view
    // while its window is being destroyed.
    mViews.erase(mViews.begin() + index);
    delete view;
    // GetViewCount() is already the new count here. With four views and view 2 active, removing
    // view 0 moves the active index to 1, so it still names the same view; removing view 2 itself
    // makes view 0 active, and removing the last remaining view gives -1.
    if (mActiveView == index || mActiveView >= GetViewCount())
        mActiveView = GetViewCount() > 0 ? 0 : -1;
    else if (mActiveView > index)
        --mActiveView;
}

CQP_Window_S_Ruler* CQP_Window_S_EditFrame::GetViewRuler(int32_t index) const
{
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    return view ? &view->GetVerticalRuler() : nullptr;
}

// A missing view, a view without a window or a failed query gives an empty rectangle at 0, 0, not
// an error.
RECT CQP_Window_S_EditFrame::ViewRect(int32_t index) const
{
    RECT rect = {};
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    if (!view || !view->GetWindow() || !GetWindowRect(view->GetWindow(), &rect))
        return RECT{};
    // GetWindowRect answers in screen coordinates; the null source window stands for the screen,
    // and the rectangle is converted as its two corner points.
    MapWindowPoints(nullptr, GetWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// View 0 can speak for all the views because the layout gives them a common right edge.
int32_t CQP_Window_S_EditFrame::GetViewsRight() const
{
    return GetViewCount() > 0 ? ViewRect(0).right : 0;
}

// The unit depends on the branch: document units with an active view, pixels without one. A caller
// that needs document units must make sure that a view is active.
void CQP_Window_S_EditFrame::GetViewSize(float& width, float& height) const
{
    if (CQP_Window_S_EditView_S_Document* view = GetView(mActiveView)) {
        const CQZ_Rect size = view->GetClientDocumentSize();
        width = size.GetWidth();
        height = size.GetHeight();
        return;
    }
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    width = static_cast<float>(client.right);
    height = static_cast<float>(client.bottom);
}

void CQP_Window_S_EditFrame::RefreshViews()
{
    for (CQP_Window_S_EditView_S_Document* view : mViews)
        view->Refresh();
}

bool CQP_Window_S_EditFrame::FindScrollTarget(int32_t code, int32_t position, int32_t current, int32_t page,
                                              int32_t maximum, int32_t& target)
{
    switch (code) {
    case SB_LINEUP:
        target = current - kLineStep;
        break;
    case SB_LINEDOWN:
        target = current + kLineStep;
        break;
    case SB_PAGEUP:
        target = current - page;
        break;
    case SB_PAGEDOWN:
        target = current + page;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = maximum;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = position;
        break;
    default:
        return false;
    }
    // The lower bound is applied last, so a negative maximum still yields 0. At position 995 of
    // 1000 a line down asks for 1005 and gets 1000; the next one gets 1000 again, equals the
    // current position and returns false, which spares the caller a redraw.
    target = std::max(0, std::min(target, maximum));
    return target != current;
}

// The bar takes its position now and shows it with the next paint, so that quick steps share one redraw of
// the bar. On a long document most line steps move the thumb by less than a pixel: then nothing is redrawn.
void CQP_Window_S_EditFrame::SetBarPosition(HWND bar, int32_t position)
{
    SCROLLBARINFO before = {};
    before.cbSize = sizeof before;
    const bool known = GetScrollBarInfo(bar, OBJID_CLIENT, &before);
    SetScrollPos(bar, SB_CTL, position, FALSE);
    SCROLLBARINFO after = {};
    after.cbSize = sizeof after;
    // If either query fails the thumb's movement is unknown, and the bar is redrawn to be on the
    // safe side.
    if (known && GetScrollBarInfo(bar, OBJID_CLIENT, &after) && after.xyThumbTop == before.xyThumbTop &&
        after.xyThumbBottom == before.xyThumbBottom)
        return;
    InvalidateRect(bar, nullptr, FALSE);
}

// The bar, the view's position, its pixels and its back buffer move together; then the ruler follows.
void CQP_Window_S_EditFrame::ScrollView(int32_t index, bool vertical, int32_t code, int32_t position)
{
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    if (!view || !view->GetWindow())
        return;
    RECT client = {};
    GetClientRect(view->GetWindow(), &client);
    const int32_t current = vertical ? view->GetScrollY() : view->GetScrollX();
    // A page is the full client height or width, with no overlap between one page and the next.
    const int32_t page = vertical ? client.bottom : client.right;
    const int32_t maximum = vertical ? view->GetMaxScrollY() : view->GetMaxScrollX();
    int32_t target = 0;
    if (!FindScrollTarget(code, position, current, page, maximum, target))
        return;
    SetBarPosition(vertical ? view->GetVerticalScrollBar() : mHorizontalScrollBar, target);
    // The pixels move against the scroll position: going from 100 to 110 gives dy = -10, which
    // shifts the picture up by 10. One of dx and dy is 0, and the other is not, since
    // FindScrollTarget has turned away a target equal to the current position.
    const int32_t dx = vertical ? 0 : current - target;
    const int32_t dy = vertical ? current - target : 0;
    // The position has to be set before the window is updated below, because the strip that
    // ScrollWindow uncovers is painted from the new position.
    view->SetScrollPosition(vertical ? view->GetScrollX() : target, vertical ? target : view->GetScrollY());
    ScrollWindow(view->GetWindow(), dx, dy, &client, &client);
    view->ScrollBackBuffer(dx, dy, client);
    // While the view redraws itself (its copy to the window held back) it paints the scrolled picture too.
    if (view->GetCopySuspension() == 0)
        UpdateWindow(view->GetWindow());
    OnViewScrolled(index, dx, dy);
}

void CQP_Window_S_EditFrame::OnVScroll(HWND scrollBar, int32_t code, int32_t position)
{
    // The bar's handle tells which view to scroll, so a view can be scrolled without being the
    // active one.
    for (int32_t i = 0; i < GetViewCount(); ++i)
        if (GetViewScrollBar(i) == scrollBar) {
            ScrollView(i, true, code, position);
            return;
        }
    MarkUnhandled();
}

void CQP_Window_S_EditFrame::OnHScroll(HWND scrollBar, int32_t code, int32_t position)
{
    // The views share one horizontal bar, and it acts on the active view; without one there is
    // nothing to scroll.
    if (scrollBar != mHorizontalScrollBar || mActiveView < 0) {
        MarkUnhandled();
        return;
    }
    ScrollView(mActiveView, false, code, position);
}

void CQP_Window_S_EditFrame::DrawHandles(HDC dc)
{
    const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
    for (int32_t i = 0; i < GetViewCount(); ++i) {
        // The handle fills the gap that the layout leaves between the view's top and the start of
        // its scroll bar. It has no window of its own, so the frame draws it.
        const RECT view = ViewRect(i);
        RECT handle = {view.right, view.top, view.right + barWidth - 1, view.top + kHandleHeight - 1};
        QP_DrawFrameRect(dc, handle, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
        QP_DeflateRect(handle, 1, 1);
        FillRect(dc, &handle, GetSysColorBrush(COLOR_BTNFACE));
        QP_DrawFrameRect(dc, handle, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
}

int32_t CQP_Window_S_EditFrame::HitTestSizer(int32_t, int32_t y) const
{
    // The last view has no sizer, hence i + 1. The test is half-open: with a view's bottom at 200,
    // rows 200 to 202 hit, and 203 belongs to the next view.
    for (int32_t i = 0; i + 1 < GetViewCount(); ++i) {
        const int32_t bottom = ViewRect(i).bottom;
        if (y >= bottom && y < bottom + kSizerHeight)
            return i;
    }
    return -1;
}

int32_t CQP_Window_S_EditFrame::HitTestHandle(int32_t x, int32_t y) const
{
    for (int32_t i = 0; i < GetViewCount(); ++i) {
        const RECT view = ViewRect(i);
        if (y >= view.top && y < view.top + kHandleHeight && x >= view.right)
            return i;
    }
    return -1;
}

// The minimum is applied last and wins when the limits cross, as they do for a view under 12
// pixels high: a split of a view from 100 to 110 has the limits 106 and 104, and every y becomes
// 106.
int32_t CQP_Window_S_EditFrame::Clamp(int32_t y) const
{
    if (y > mDragMaximum)
        y = mDragMaximum;
    if (y < mDragMinimum)
        y = mDragMinimum;
    return y;
}

// One pixel where a release would merge views or split none, else three.
void CQP_Window_S_EditFrame::InvertFeedbackLine(int32_t y)
{
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    // These are the same conditions by which EndSizerDrag merges and EndSplitDrag gives up, so the
    // line's thickness foretells the result; keep them in step. With limits 106 and 294 the line
    // is thick from 116 to 284.
    const bool nearLimit = y - kMergeDistance < mDragMinimum || y + kMergeDistance > mDragMaximum;
    const RECT line = nearLimit ? RECT{0, y, client.right, y + 1} : RECT{0, y - 1, client.right, y + 2};
    QP_InvertTrackingBand(GetWindow(), line);
}

void CQP_Window_S_EditFrame::BeginDrag(uint8_t state, int32_t index, int32_t minimum, int32_t maximum, int32_t y)
{
    // The feedback line is drawn in the frame but has to run across the views, which are child
    // windows, so clipping them is off until OnLButtonUp puts the style back.
    SetWindowLongPtrW(GetWindow(), GWL_STYLE, GetWindowLongPtrW(GetWindow(), GWL_STYLE) & ~WS_CLIPCHILDREN);
    SetCapture(GetWindow());
    // Clamp and InvertFeedbackLine both read the limits, so these must be set before the first
    // line is drawn.
    mDragMinimum = minimum;
    mDragMaximum = maximum;
    mDragPoint = POINT{0, Clamp(y)};
    InvertFeedbackLine(mDragPoint.y);
    mDraggedIndex = index;
    mDragState = state;
}

void CQP_Window_S_EditFrame::OnLButtonDown(WPARAM, int32_t x, int32_t y)
{
    // A sizer moves between the far ends of its two views, a split only within its own view. With
    // views at 0 to 100 and 103 to 203 the sizer's limits are 6 and 197. The index sizer + 1
    // exists because HitTestSizer leaves out the last view.
    if (const int32_t sizer = HitTestSizer(x, y); sizer >= 0)
        BeginDrag(kDraggingSizer, sizer, ViewRect(sizer).top + kLimitInset, ViewRect(sizer + 1).bottom - kLimitInset, y);
    else if (const int32_t handle = HitTestHandle(x, y); handle >= 0)
        BeginDrag(kDraggingSplit, handle, ViewRect(handle).top + kLimitInset, ViewRect(handle).bottom - kLimitInset, y);
}

void CQP_Window_S_EditFrame::OnMouseMove(WPARAM, int32_t x, int32_t y)
{
    // A wait cursor on show is not replaced, but a drag in progress goes on being tracked.
    if (QZ_GetWaitCursorCount() == 0) {
        const bool sizing = mDragState || HitTestSizer(x, y) >= 0 || HitTestHandle(x, y) >= 0;
        SetCursor(LoadCursorW(nullptr, sizing ? IDC_SIZENS : IDC_ARROW));
    }
    if (!mDragState)
        return;
    const int32_t clamped = Clamp(y);
    if (clamped == mDragPoint.y)
        return;
    // Inverting the old line a second time removes it, so mDragPoint.y must always hold the row
    // that was last drawn.
    InvertFeedbackLine(mDragPoint.y);
    InvertFeedbackLine(clamped);
    mDragPoint.y = clamped;
}

void CQP_Window_S_EditFrame::OnLButtonUp(WPARAM, int32_t, int32_t y)
{
    if (!mDragState)
        return;
    const uint8_t state = mDragState;
    const int32_t clamped = Clamp(y);
    ReleaseCapture();
    // The line is erased where it was last drawn, not where the button was released, and while the
    // children are still unclipped.
    InvertFeedbackLine(mDragPoint.y);
    mDragState = 0;
    SetWindowLongPtrW(GetWindow(), GWL_STYLE, GetWindowLongPtrW(GetWindow(), GWL_STYLE) | WS_CLIPCHILDREN);
    if (state == kDraggingSizer)
        EndSizerDrag(clamped);
    else
        EndSplitDrag(clamped);
    Layout();
}

// After this the weights are pixels, which lets the drag's end compute new weights directly from
// mouse positions.
void CQP_Window_S_EditFrame::TakeHeightsAsWeights()
{
    for (int32_t i = 0; i < GetViewCount(); ++i) {
        const RECT view = ViewRect(i);
        SetViewWeight(i, view.bottom - view.top);
    }
}

// Released within reach of a limit, the sizer merges the two views into the one that stays.
void CQP_Window_S_EditFrame::EndSizerDrag(int32_t y)
{
    TakeHeightsAsWeights();
    const int32_t upper = mDraggedIndex;
    const int32_t both = GetViewWeight(upper) + GetViewWeight(upper + 1);
    if (y + kMergeDistance > mDragMaximum) {
        // PrepareRemoveView needs the view in place, so it comes before RemoveView. The view that
        // stays also gains the vanished sizer's 3 pixels: two views of 100 become one of 203.
        PrepareRemoveView(upper + 1);
        RemoveView(upper + 1);
        SetViewWeight(upper, both + kSizerHeight);
    } else if (y - kMergeDistance < mDragMinimum) {
        PrepareRemoveView(upper);
        RemoveView(upper);
        // The lower view has moved up to index upper, so this sets the weight of the one that
        // stays.
        SetViewWeight(upper, both + kSizerHeight);
    } else {
        // The release point is the middle row of the 3-pixel sizer, so the upper view ends one row
        // above it. With the top at 0, two heights of 100 and a release at 120, the upper view
        // gets 119 and the lower 81.
        const int32_t weight = y - ViewRect(upper).top - 1;
        SetViewWeight(upper, weight);
        SetViewWeight(upper + 1, both - weight);
    }
}

// A new view goes above the split one, unless the release lies within reach of an edge.
void CQP_Window_S_EditFrame::EndSplitDrag(int32_t y)
{
    if (y < mDragMinimum + kMergeDistance || y > mDragMaximum - kMergeDistance)
        return;
    TakeHeightsAsWeights();
    const int32_t index = mDraggedIndex;
    // The top and the height are read before AddView, which puts the new view at this index and
    // moves the split one to index + 1.
    const int32_t top = ViewRect(index).top;
    const int32_t old = GetViewWeight(index);
    AddView(index);
    const int32_t weight = y - top - 1;
    SetViewWeight(index, weight);
    // The new view, the sizer and the old view together fill the former height: 300 pixels split
    // at 100 below the top give 99, 3 and 198.
    SetViewWeight(index + 1, old - weight - kSizerHeight);
}
