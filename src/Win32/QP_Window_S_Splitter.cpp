// CQP_Window_S_Splitter: its window class, the panes' layout, the bar hit test and the drag with its feedback bar.
#include "QP_Window_S_Splitter.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"
#include "QZ_CSSLength.h"
#include "QZ_CSSUnits.h"
#include "QZ_VSplitterSizeListener.h"
#include "QZ_VWaitCursor.h"

namespace {

// Lays out child windows in one row or column and lets the user drag the bar between two of them.
// The setters only store a pane's window, flags and size; Layout turns these into window
// positions, on each size change and after a drag. HitTest works from the placed windows, so it
// finds bars where the last Layout left them. A drag runs from OnLButtonDown through OnMouseMove
// to OnLButtonUp, which reads new sizes off the windows, tells the listener and lays out again.
constexpr int32_t kPaneGap = 7; // the bar and the 4 pixels a pane's window is longer than its size
// With panes at 0 to 198 and 201 to 400 a dragged bar may go from 6 to 394. The shrunken pane then
// has size 1 or 0, not a negative size, which would hide it.
constexpr int32_t kLimitInset = 6;
constexpr int32_t kDefaultSize = 100;

} // namespace

bool CQP_Window_S_Splitter::Create(HWND parent, int32_t columns, int32_t rows)
{
    mOrientation = columns == 1 ? kColumn : 0;
    mPaneCount = columns == 1 ? rows : columns;
    if (mPaneCount < 0)
        mPaneCount = 0;
    const size_t count = static_cast<size_t>(mPaneCount);
    mPaneWindows.assign(count, nullptr);
    mPaneSizes.assign(count, kDefaultSize);
    mPaneFlags.assign(count, 0);
    mDragState = 0;
    // Creating a window sends it messages before the call returns, so the vectors already hold the
    // mPaneCount entries that Layout indexes.
    QP_CreateWindowEx(0, kQP_SplitterClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                      0, 0, parent, nullptr, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

int32_t CQP_Window_S_Splitter::PaneIndex(int32_t column, int32_t row) const
{
    const int32_t pane = IsColumn() ? row : column;
    return pane >= 0 && pane < mPaneCount ? pane : -1;
}

void CQP_Window_S_Splitter::SetPaneWindow(int32_t column, int32_t row, HWND window)
{
    const int32_t pane = PaneIndex(column, row);
    if (pane >= 0)
        mPaneWindows[static_cast<size_t>(pane)] = window;
}

void CQP_Window_S_Splitter::SetPaneFlags(int32_t column, int32_t row, uint32_t flags)
{
    const int32_t pane = PaneIndex(column, row);
    if (pane >= 0)
        mPaneFlags[static_cast<size_t>(pane)] = flags;
}

void CQP_Window_S_Splitter::SetPaneSize(int32_t column, int32_t row, int32_t size)
{
    const int32_t pane = PaneIndex(column, row);
    if (pane >= 0)
        mPaneSizes[static_cast<size_t>(pane)] = size;
}

int32_t CQP_Window_S_Splitter::GetPaneSize(int32_t column, int32_t row) const
{
    const int32_t pane = PaneIndex(column, row);
    return pane >= 0 ? mPaneSizes[static_cast<size_t>(pane)] : 0;
}

// Shares of a total of 0 are 0 long: the last pane still takes the rest.
void CQP_Window_S_Splitter::Layout()
{
    if (!GetWindow() || mPaneCount == 0)
        return;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    const int32_t width = client.right;
    const int32_t height = client.bottom;
    // Each of the n windows is 4 pixels longer than its size and each of the n - 1 bars takes 3,
    // together 7n - 3. Two panes in a width of 400 share 400 - 14 + 3 = 389.
    int32_t free = (IsColumn() ? height : width) - kPaneGap * mPaneCount + kBar;
    int32_t total = 0;
    for (int32_t pane = 0; pane < mPaneCount; ++pane) {
        const int32_t size = mPaneSizes[static_cast<size_t>(pane)];
        if ((mPaneFlags[static_cast<size_t>(pane)] & kAbsolute) || size < 0)
            free -= size;
        else
            total += size;
    }
    int32_t p = 0;
    for (int32_t pane = 0; pane < mPaneCount - 1; ++pane) {
        HWND window = mPaneWindows[static_cast<size_t>(pane)];
        const int32_t size = mPaneSizes[static_cast<size_t>(pane)];
        if (size < 0) {
            if (window)
                MoveWindow(window, 0, 0, 0, 0, TRUE);
            continue;
        }
        int32_t length = size;
        // With 389 free and two shares of 100 the first length is 100 * 389 / 200 = 194: its
        // window is 198 wide, the bar covers 198 to 200 and the next pane starts at 201. The
        // 64-bit product cannot overflow.
        if (!(mPaneFlags[static_cast<size_t>(pane)] & kAbsolute))
            length = total > 0 ? static_cast<int32_t>(static_cast<int64_t>(size) * free / total) : 0;
        if (window) {
            if (IsColumn())
                MoveWindow(window, 0, p, width, length + 4, TRUE);
            else
                MoveWindow(window, p, 0, length + 4, height, TRUE);
        }
        p += length + kPaneGap;
    }
    // The last window reaches the client edge whatever its own size says, so it also gets the
    // pixels lost in rounding.
    if (HWND last = mPaneWindows[static_cast<size_t>(mPaneCount - 1)]) {
        if (IsColumn())
            MoveWindow(last, 0, p, width, height - p, TRUE);
        else
            MoveWindow(last, p, 0, width - p, height, TRUE);
    }
}

void CQP_Window_S_Splitter::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
}

RECT CQP_Window_S_Splitter::PaneRect(int32_t pane) const
{
    RECT rect = {};
    HWND window = mPaneWindows[static_cast<size_t>(pane)];
    if (!window || !GetWindowRect(window, &rect))
        return RECT{};
    MapWindowPoints(nullptr, GetWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A bar beside a hidden pane is not there to be hit.
int32_t CQP_Window_S_Splitter::HitTest(int32_t x, int32_t y) const
{
    RECT client = {};
    if (!GetWindow() || !GetClientRect(GetWindow(), &client))
        return -1;
    const POINT point = {x, y};
    if (!PtInRect(&client, point))
        return -1;
    const int32_t along = Along(x, y);
    for (int32_t bar = 0; bar < mPaneCount - 1; ++bar) {
        if (IsHidden(bar) || IsHidden(bar + 1) || !mPaneWindows[static_cast<size_t>(bar)])
            continue;
        const RECT pane = PaneRect(bar);
        const int32_t end = IsColumn() ? pane.bottom : pane.right;
        if (along >= end && along < end + kBar)
            return bar;
    }
    return -1;
}

// Tests for -1 first, so that a missed hit test does not index the flags. Any other bar must have
// a pane after it, as those from HitTest do.
bool CQP_Window_S_Splitter::CanMove(int32_t bar) const
{
    return bar >= 0 && !(mPaneFlags[static_cast<size_t>(bar)] & kFixed) &&
           !(mPaneFlags[static_cast<size_t>(bar + 1)] & kFixed);
}

int32_t CQP_Window_S_Splitter::Clamp(int32_t along) const
{
    if (along > mDragMaximum)
        along = mDragMaximum;
    // Tested last, so the minimum wins when the two panes are so short that the limits cross.
    if (along < mDragMinimum)
        along = mDragMinimum;
    return along;
}

// Inverting the same band twice restores the pixels, so a drawn bar is removed by a second call
// with the same coordinate. The coordinate is the middle of the 3 pixels: 250 covers 249 to 251.
void CQP_Window_S_Splitter::InvertFeedbackBar(int32_t along)
{
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    RECT band = client;
    if (IsColumn()) {
        band.top = along - 1;
        band.bottom = along - 1 + kBar;
    } else {
        band.left = along - 1;
        band.right = along - 1 + kBar;
    }
    QP_InvertTrackingBand(GetWindow(), band);
}

void CQP_Window_S_Splitter::OnLButtonDown(WPARAM, int32_t x, int32_t y)
{
    const int32_t bar = HitTest(x + 1, y + 1);
    if (!CanMove(bar))
        return;
    // With this style, drawing in the splitter is clipped where its child windows lie, and the
    // feedback bar has to cross them. OnLButtonUp sets it again.
    SetWindowLongPtrW(GetWindow(), GWL_STYLE, GetWindowLongPtrW(GetWindow(), GWL_STYLE) & ~WS_CLIPCHILDREN);
    SetCapture(GetWindow());
    const RECT before = PaneRect(bar);
    const RECT after = PaneRect(bar + 1);
    mDragMinimum = (IsColumn() ? before.top : before.left) + kLimitInset;
    mDragMaximum = (IsColumn() ? after.bottom : after.right) - kLimitInset;
    InvertFeedbackBar(Along(x, y));
    mLastDragPoint = POINT{x, y};
    mDraggedBar = bar;
    mDragState |= kDragging;
}

void CQP_Window_S_Splitter::OnMouseMove(WPARAM, int32_t x, int32_t y)
{
    if (IsDragging() || CanMove(HitTest(x, y))) {
        if (QZ_GetWaitCursorCount() == 0)
            SetCursor(LoadCursorW(nullptr, IsColumn() ? IDC_SIZENS : IDC_SIZEWE));
    } else {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    if (!IsDragging())
        return;
    const int32_t along = Clamp(Along(x, y));
    const int32_t last = Along(mLastDragPoint.x, mLastDragPoint.y);
    if (along == last)
        return;
    InvertFeedbackBar(last);
    InvertFeedbackBar(along);
    mLastDragPoint = IsColumn() ? POINT{x, along} : POINT{along, y};
}

void CQP_Window_S_Splitter::OnLButtonUp(WPARAM, int32_t x, int32_t y)
{
    if (!IsDragging())
        return;
    const int32_t along = Clamp(Along(x, y));
    // Removes the bar from where it was last drawn, which need not be the release point.
    InvertFeedbackBar(Along(mLastDragPoint.x, mLastDragPoint.y));
    mDragState &= static_cast<uint8_t>(~kDragging);
    ReleaseCapture();
    SetWindowLongPtrW(GetWindow(), GWL_STYLE, GetWindowLongPtrW(GetWindow(), GWL_STYLE) | WS_CLIPCHILDREN);
    // Measures the windows where they still stand, so it must run before Layout moves them.
    TakeSizesAfterDrag(along);
    TellSizeListener();
    Layout();
}

// Released at 250 between panes at 0 to 198 and 201 to 400, the lengths are 249 and 148 and the
// sizes 245 and 144. They add up to the 389 that Layout has free, so as shares they give the same
// pixels again. A window 0 long gives -4, which counts as hidden.
void CQP_Window_S_Splitter::TakeSizesAfterDrag(int32_t along)
{
    for (int32_t pane = 0; pane < mPaneCount; ++pane) {
        const RECT rect = PaneRect(pane);
        int32_t length = IsColumn() ? rect.bottom - rect.top : rect.right - rect.left;
        if (pane == mDraggedBar)
            length = along - (IsColumn() ? rect.top : rect.left) - 1;
        else if (pane == mDraggedBar + 1)
            length = (IsColumn() ? rect.bottom : rect.right) - along - 2;
        mPaneSizes[static_cast<size_t>(pane)] = length - 4;
    }
}

void CQP_Window_S_Splitter::TellSizeListener()
{
    if (!moSizeListener)
        return;
    std::vector<CQZ_CSSLength> sizes;
    // Adds the 4 back: the listener gets window lengths, and 0 for a size of -4.
    for (int32_t size : mPaneSizes)
        sizes.emplace_back(static_cast<float>(size + 4), QZ_CSS_VALUE_PX);
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    moSizeListener->OnPaneSizesChanged(sizes.data(), mPaneCount, IsColumn() ? client.bottom : client.right);
}

bool QP_RegisterSplitterClass()
{
    return QP_RegisterProgramClass(kQP_SplitterClassName, QP_WindowProc, 0, nullptr, nullptr);
}
