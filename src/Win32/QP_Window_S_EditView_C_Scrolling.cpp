// CQP_Window_S_EditView: the scroll bars, the document size and zoom, the page commands and scrolling rectangles into view.
#include "QP_Window_S_EditView.h"

#include <algorithm>

#include "QP_Window_S_EditFrame.h"

// Every move goes through the frame, which clamps it, moves the pixels and the buffer and stores the position.
void CQP_Window_S_EditView::ScrollVerticallyTo(int32_t position)
{
    if (moFrame)
        moFrame->OnVScroll(mVerticalScrollBar, SB_THUMBPOSITION, position);
    else
        SetScrollPosition(mScrollX, std::max(0, std::min(position, GetMaxScrollY())));
}

void CQP_Window_S_EditView::ScrollHorizontallyTo(int32_t position)
{
    if (moFrame)
        moFrame->OnHScroll(moFrame->GetHorizontalScrollBar(), SB_THUMBPOSITION, position);
    else
        SetScrollPosition(std::max(0, std::min(position, GetMaxScrollX())), mScrollY);
}

void CQP_Window_S_EditView::SetScrollPosition(int32_t x, int32_t y)
{
    mScrollX = x;
    mScrollY = y;
}

namespace {

bool IsBarDisabled(HWND bar)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof info;
    return !IsWindowEnabled(bar) ||
           (GetScrollBarInfo(bar, OBJID_CLIENT, &info) && (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE));
}

// Each change of a bar's state draws it at once: only a change is made.
void EnableBar(HWND bar, bool enabled)
{
    if (IsBarDisabled(bar) == enabled)
        EnableScrollBar(bar, SB_CTL, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

} // namespace

// The bar takes its new range now and shows it with the next paint, as a scroll does with its position: an
// edit that changes the document's length does not wait for the bar to be drawn.
bool CQP_Window_S_EditView::LayOutBar(HWND bar, int32_t maximum, int32_t clientLength)
{
    if (!bar)
        return maximum != 0;
    if (maximum == 0) {
        EnableBar(bar, false);
        return false;
    }
    EnableBar(bar, true);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = clientLength + maximum;
    info.nPage = static_cast<UINT>(clientLength);
    SetScrollInfo(bar, SB_CTL, &info, FALSE);
    InvalidateRect(bar, nullptr, FALSE);
    return true;
}

// A position beyond a new maximum goes back to it first, and one left over from a longer document to 0.
void CQP_Window_S_EditView::Layout()
{
    if (!GetWindow())
        return;
    const SIZE client = GetClientSize();
    const int32_t maxX = GetMaxScrollX();
    if (mScrollX > maxX)
        ScrollHorizontallyTo(maxX);
    LayOutBar(moFrame ? moFrame->GetHorizontalScrollBar() : nullptr, maxX, client.cx);
    const int32_t maxY = GetMaxScrollY();
    if (mScrollY > maxY)
        ScrollVerticallyTo(maxY);
    LayOutBar(mVerticalScrollBar, maxY, client.cy);
}

bool CQP_Window_S_EditView::OnCommand(int32_t, WPARAM wParam, HWND, void*)
{
    const int32_t page = GetClientSize().cy;
    switch (LOWORD(wParam)) {
    case kPageDownCommand:
        ScrollVerticallyTo(std::min(mScrollY + page, GetMaxScrollY()));
        return false;
    case kPageUpCommand:
        ScrollVerticallyTo(mScrollY - page);
        return false;
    case kHomeCommand:
        ScrollVerticallyTo(0);
        return false;
    case kEndCommand:
        ScrollVerticallyTo(GetMaxScrollY());
        return false;
    default:
        return true;
    }
}

void CQP_Window_S_EditView::SetDocumentSize(float width, float height)
{
    mDocumentWidth = width;
    mDocumentHeight = height;
    Layout();
}

void CQP_Window_S_EditView::SetZoom(float x, float y)
{
    mZoomX = x;
    mZoomY = y;
    if (GetWindow())
        InvalidateRect(GetWindow(), nullptr, FALSE);
    OnZoomChanged(x, y);
    DropBackBuffer();
    Layout();
}

void CQP_Window_S_EditView::SyncHorizontalScrollBar()
{
    if (HWND bar = moFrame ? moFrame->GetHorizontalScrollBar() : nullptr)
        SetScrollPos(bar, SB_CTL, mScrollX, TRUE);
}

// An edge counts as inside when it lies within the visible pixels.
void CQP_Window_S_EditView::ScrollRectIntoView(const CQZ_Rect& rect)
{
    const RECT edges = DocumentToClientRect(rect);
    const SIZE client = GetClientSize();
    const auto inside = [](int32_t value, int32_t length) { return value >= 0 && value <= length; };
    if (edges.top < 0 && !inside(edges.bottom, client.cy))
        ScrollVerticallyTo(mScrollY + edges.top - kScrollMargin);
    else if (edges.bottom > client.cy && !inside(edges.top, client.cy))
        ScrollVerticallyTo(mScrollY + edges.bottom - client.cy + kScrollMargin);
    if (edges.left < 0 && !inside(edges.right, client.cx))
        ScrollHorizontallyTo(mScrollX + edges.left - kScrollMargin);
    else if (edges.right > client.cx && !inside(edges.left, client.cx))
        ScrollHorizontallyTo(mScrollX + edges.right - client.cx + kScrollMargin);
}

void CQP_Window_S_EditView::ScrollToRect(const CQZ_Rect& rect)
{
    const RECT edges = DocumentToClientRect(rect);
    ScrollVerticallyTo(mScrollY + edges.top - kTopMargin);
    if (edges.left < 0)
        ScrollHorizontallyTo(mScrollX + edges.left);
}
