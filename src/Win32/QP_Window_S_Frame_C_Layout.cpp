// CQP_Window_S_Frame: the layout of the children and the docks, the sunken edge, and dragging the bar above the log.
#include "QP_Window_S_Frame.h"

#include "QP_Window_S_Dock.h"
#include "QP_WindowDrawing.h"
#include "QZ_VWaitCursor.h"

namespace {

// A bit in mDragFlags, set on button down and cleared in EndLogBarDrag.
constexpr uint8_t kDraggingLogBar = 0x01;

void Place(HWND window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A child whose window does not exist yet is passed over.
    if (window)
        MoveWindow(window, x, y, width, height, TRUE);
}

void ShowChild(HWND window, bool shown)
{
    // SW_SHOWNA shows the window without activating it, so a layout does not take the focus from
    // where the user is typing.
    if (window)
        ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

} // namespace

// Works from the outside in: the status bar, the docks and the log each take their share of one
// rectangle, and the MDI client gets the rest. The order of the steps therefore decides which part
// borders on which.
void CQP_Window_S_Frame::Layout()
{
    if (!GetWindow())
        return;
    RECT rect = {};
    GetClientRect(GetWindow(), &rect);
    const bool maximized = IsZoomed(GetWindow()) != FALSE;
    if (IsStatusbarShown()) {
        Place(mStatusbar.GetWindow(), 0, rect.bottom - kStatusbarHeight, rect.right, kStatusbarHeight);
        ShowChild(mStatusbar.GetWindow(), true);
        // A maximized window is not sized by its corner, so the grip is hidden. Otherwise it goes
        // to the top of the Z order, because it shares the corner with the status bar.
        if (!maximized) {
            SetWindowPos(mSizeGrip, HWND_TOP, rect.right - kSizeGripSize, rect.bottom - kSizeGripSize, kSizeGripSize,
                         kSizeGripSize, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            ShowChild(mSizeGrip, false);
        }
        rect.bottom -= kStatusbarHeight;
        mStatusbar.Layout();
    } else {
        ShowChild(mStatusbar.GetWindow(), false);
        ShowChild(mSizeGrip, false);
    }
    LayoutDocks(rect);
    if (IsLogShown()) {
        Place(mLogSplitter.GetWindow(), rect.left, rect.bottom - mLogHeight, rect.right - rect.left, mLogHeight);
        ShowChild(mLogSplitter.GetWindow(), true);
        // The log window covers only mLogHeight; the further kLogBar rows stay free of children.
        // There the frame itself gets the mouse messages that start a drag.
        rect.bottom -= mLogHeight + kLogBar;
    } else {
        ShowChild(mLogSplitter.GetWindow(), false);
    }
    Place(mMDIClient.GetWindow(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// An empty dock takes no room: the rectangle only shrinks by a dock that has rows.
void CQP_Window_S_Frame::LayoutDocks(RECT& rect)
{
    // Unless the frame is maximized, one column on each side stays free for the edge that OnPaint
    // draws. A rectangle 800 wide gives docks 798 wide, or 800 when maximized.
    const int32_t inset = GetWindow() && IsZoomed(GetWindow()) ? 0 : 1;
    const int32_t width = rect.right - rect.left - 2 * inset;
    if (CQP_Window_S_Dock* top = moDocks[CQP_Window_S_Dock::kTop]) {
        const int32_t thickness = top->GetThickness();
        Place(top->GetWindow(), rect.left + inset, rect.top + 1, width, thickness + 1);
        // With a thickness of 30 and a top of 0, the rectangle now starts at 31; with a thickness
        // of 0 it stays at 0.
        if (thickness > 0)
            rect.top += thickness + 1;
    }
    if (CQP_Window_S_Dock* bottom = moDocks[CQP_Window_S_Dock::kBottom]) {
        const int32_t thickness = bottom->GetThickness();
        Place(bottom->GetWindow(), rect.left + inset, rect.bottom - 1 - (thickness + 1), width, thickness + 1);
        if (thickness > 0)
            rect.bottom -= thickness + 1;
    }
    // Taken after the top and bottom docks have shrunk the rectangle, so the side docks stand
    // between them. A top of 31 and a bottom of 549 leave 516.
    const int32_t height = rect.bottom - 1 - (rect.top + 1);
    if (CQP_Window_S_Dock* left = moDocks[CQP_Window_S_Dock::kLeft]) {
        const int32_t thickness = left->GetThickness();
        Place(left->GetWindow(), rect.left + inset, rect.top + 1, thickness, height);
        if (thickness > 0)
            rect.left += thickness + 1;
    }
    if (CQP_Window_S_Dock* right = moDocks[CQP_Window_S_Dock::kRight]) {
        const int32_t thickness = right->GetThickness();
        Place(right->GetWindow(), rect.right - inset - thickness, rect.top + 1, thickness, height);
        if (thickness > 0)
            rect.right -= thickness + 1;
    }
    // This is the area after the docks but before the log is taken off. HitTestLogBar and
    // ClampLogBar measure from it, so it has to be renewed by each layout.
    mDockedClient = rect;
}

void CQP_Window_S_Frame::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(GetWindow(), &paint);
    if (!dc)
        return;
    RECT rect = {};
    GetClientRect(GetWindow(), &rect);
    // The edge runs around the area above the status bar, not around the whole client area.
    if (IsStatusbarShown())
        rect.bottom -= kStatusbarHeight;
    QP_DrawFrameRect(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    EndPaint(GetWindow(), &paint);
}

// The bar lies above the log only while the log is shown.
bool CQP_Window_S_Frame::HitTestLogBar(int32_t, int32_t y) const
{
    if (!IsLogShown())
        return false;
    int32_t start = mDockedClient.bottom - mLogHeight - kLogBar;
    // A log taller than the area would put the bar out of reach above it. With a top of 31, a
    // bottom of 549 and a log height of 600, the start is negative and becomes 35.
    if (start < mDockedClient.top + 4)
        start = mDockedClient.top + 4;
    return y >= start && y <= start + kLogBar;
}

int32_t CQP_Window_S_Frame::ClampLogBar(int32_t y) const
{
    if (y > mDockedClient.bottom - 4)
        y = mDockedClient.bottom - 4;
    // The upper limit is checked last and so wins when the area is too low for both. A top of 31
    // and a bottom of 549 allow 38 to 545; a top of 100 and a bottom of 105 give 107.
    if (y < mDockedClient.top + 7)
        y = mDockedClient.top + 7;
    return y;
}

// Callers rely on a second call with the same position taking the line off again, so each line
// drawn needs exactly one matching call.
void CQP_Window_S_Frame::InvertTrackingLine(int32_t y)
{
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    QP_InvertTrackingBand(GetWindow(), RECT{client.left, y - 1, client.right, y - 1 + kLogBar});
}

void CQP_Window_S_Frame::MoveTrackingLine(int32_t y)
{
    // Inverting twice at one position would wipe the line out, so an unmoved mouse changes
    // nothing.
    if (y == mTrackerPosition)
        return;
    // A negative position means no line is on the screen, as before the first move of a drag.
    if (mTrackerPosition >= 0)
        InvertTrackingLine(mTrackerPosition);
    InvertTrackingLine(y);
    mTrackerPosition = y;
}

void CQP_Window_S_Frame::OnLButtonDown(WPARAM, int32_t x, int32_t y)
{
    if (!HitTestLogBar(x, y))
        return;
    mDragFlags |= kDraggingLogBar;
    // Capture keeps the moves and the button's release coming to the frame when the mouse is over
    // a child or outside the window.
    SetCapture(GetWindow());
    MoveTrackingLine(ClampLogBar(y));
}

void CQP_Window_S_Frame::OnMouseMove(WPARAM, int32_t x, int32_t y)
{
    if (mDragFlags & kDraggingLogBar) {
        MoveTrackingLine(ClampLogBar(y));
        return;
    }
    // A running wait cursor takes precedence over the sizing cursor above the bar.
    if (QZ_GetWaitCursorCount() > 0)
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else
        SetCursor(LoadCursorW(nullptr, HitTestLogBar(x, y) ? IDC_SIZENS : IDC_ARROW));
}

void CQP_Window_S_Frame::OnLButtonUp(WPARAM, int32_t, int32_t y)
{
    if (!(mDragFlags & kDraggingLogBar))
        return;
    EndLogBarDrag(ClampLogBar(y));
}

void CQP_Window_S_Frame::EndLogBarDrag(int32_t y)
{
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, and by then the drag has to count
    // as over.
    mDragFlags &= static_cast<uint8_t>(~kDraggingLogBar);
    ReleaseCapture();
    // The line comes off before Layout moves the windows beneath it; afterwards the inversion
    // would meet different pixels.
    if (mTrackerPosition >= 0)
        InvertTrackingLine(mTrackerPosition);
    mTrackerPosition = -1;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    mLogHeight = client.bottom - (IsStatusbarShown() ? kStatusbarHeight + 2 : 0) - y;
    Layout();
}
