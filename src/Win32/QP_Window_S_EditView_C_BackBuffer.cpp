// CQP_Window_S_EditView: the back buffer, the drawing targets and the copies from the buffer to the window.
#include "QP_Window_S_EditView.h"

#include <algorithm>

#include "QP_GDIGuards.h"

namespace {

// The window extent over which the zoom maps; the viewport is the zoom times this, rounded.
constexpr int32_t kMappingExtent = 100;

} // namespace

void CQP_Window_S_EditView::SetViewMapping(HDC dc)
{
    // The mode comes first, because Windows ignores the extents in MM_TEXT.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kMappingExtent, kMappingExtent, nullptr);
    // Zoom 1.5 maps 100 logical units to 150 pixels; zoom 1.234 becomes 123, so drawing follows
    // the zoom in whole hundredths. The pixel factor is not part of this mapping: logical
    // coordinates must already be document units times that factor.
    SetViewportExtEx(dc, RoundPixel(GetZoomX() * kMappingExtent), RoundPixel(GetZoomY() * kMappingExtent), nullptr);
    SetViewportOrgEx(dc, -mScrollX, -mScrollY, nullptr);
}

HDC CQP_Window_S_EditView::GetDrawingDC()
{
    // The window's context is fetched once and handed out again until ReleaseDrawingDC gives it
    // back.
    if (!UsesBackBuffer()) {
        if (!mWindowDC && GetWindow())
            mWindowDC = GetDC(GetWindow());
        return mWindowDC;
    }
    if (mDrawingDC)
        return mDrawingDC;
    // A memory context for the screen with no bitmap of the view selected: it serves for
    // measuring, and nothing drawn on it reaches the window. It lives until the destructor.
    if (!mDisplayDC)
        mDisplayDC = CreateCompatibleDC(nullptr);
    return mDisplayDC;
}

void CQP_Window_S_EditView::ReleaseDrawingDC(HDC dc)
{
    // A caller can hand back whatever GetDrawingDC returned; the drawing and display contexts do
    // not match and stay open.
    if (!dc || dc != mWindowDC)
        return;
    ReleaseDC(GetWindow(), mWindowDC);
    mWindowDC = nullptr;
}

bool CQP_Window_S_EditView::EnsureBackBuffer(HDC dc)
{
    // An existing buffer is kept whatever its size; replacing one that has become too small is up
    // to OnSize and DropBackBuffer.
    if (mBackBuffer)
        return true;
    const SIZE client = GetClientSize();
    if (client.cx <= 0 || client.cy <= 0)
        return false;
    CQP_WindowDCGuard window(dc ? nullptr : GetWindow());
    // The bitmap takes its colour format from the given context or the window's. A fresh memory
    // context would not do, as its stock bitmap is monochrome.
    mBackBuffer = CreateCompatibleBitmap(dc ? dc : window.Get(), client.cx, client.cy);
    if (!mBackBuffer)
        return false;
    mBackBufferSize = client;
    HDC memory = CreateCompatibleDC(dc ? dc : window.Get());
    {
        CQP_SelectObjectGuard select(memory, mBackBuffer);
        const RECT all = {0, 0, client.cx, client.cy};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    DeleteDC(memory);
    return true;
}

HDC CQP_Window_S_EditView::OpenBackBufferDC()
{
    if (!mBufferDC) {
        CQP_WindowDCGuard window(GetWindow());
        if (!EnsureBackBuffer(window.Get()))
            return nullptr;
        mBufferDC = CreateCompatibleDC(window.Get());
        if (!mBufferDC)
            return nullptr;
        // Selected before the first SaveDC, so restoring a state in CloseBackBufferDC leaves the
        // buffer selected.
        SelectObject(mBufferDC, mBackBuffer);
    }
    // Each open needs one close, in reverse order. With two nested opens the count is 2, and the
    // inner close brings back the mapping and objects the outer user had set.
    SaveDC(mBufferDC);
    ++mBufferDCLends;
    return mBufferDC;
}

void CQP_Window_S_EditView::CloseBackBufferDC(HDC dc)
{
    // A surplus close, or one that comes after DropBackBuffer has cleared the handle, is ignored.
    if (!dc || dc != mBufferDC || mBufferDCLends == 0)
        return;
    RestoreDC(dc, -1);
    --mBufferDCLends;
}

void CQP_Window_S_EditView::ScrollBackBuffer(int32_t dx, int32_t dy, const RECT& client)
{
    if (!mBackBuffer || (dx == 0 && dy == 0))
        return;
    // Set before the context is opened, so a redraw is still due when the move cannot be made.
    SetViewFlags(kRedraw, true);
    HDC memory = OpenBackBufferDC();
    if (!memory)
        return;
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    // A positive amount copies from the origin towards it; a negative one copies from beyond it back to 0.
    const int32_t fromX = client.left + std::max(0, -dx);
    // With dy = -30 and a height of 600, rows 30 to 599 move to 0 to 569. The last 30 rows keep
    // their old pixels until they are redrawn.
    const int32_t fromY = client.top + std::max(0, -dy);
    const int32_t toX = client.left + std::max(0, dx);
    const int32_t toY = client.top + std::max(0, dy);
    BitBlt(memory, toX, toY, width - std::abs(dx), height - std::abs(dy), memory, fromX, fromY, SRCCOPY);
    CloseBackBufferDC(memory);
}

void CQP_Window_S_EditView::SuspendCopy()
{
    // Suspensions nest: copying starts again only when each has been matched by a ResumeCopy.
    ++mCopySuspension;
}

// Copies nothing itself; what gathered meanwhile waits for the next CopyPending or CopyToWindow.
void CQP_Window_S_EditView::ResumeCopy()
{
    if (mCopySuspension > 0)
        --mCopySuspension;
}

void CQP_Window_S_EditView::CopyPending()
{
    HDC memory = OpenBackBufferDC();
    if (!memory)
        return;
    CopyToWindow(memory, CQZ_Rect());
    CloseBackBufferDC(memory);
}

void CQP_Window_S_EditView::CopyToWindow(HDC memory, const CQZ_Rect& rect)
{
    // Added before the tests, so that a rectangle arriving while copying is suspended is kept for
    // later.
    mPendingRect.Union(rect);
    if (mCopySuspension > 0 || mPendingRect.IsEmpty() || !memory || !GetWindow())
        return;
    RECT pixels = DocumentToClientRect(mPendingRect);
    const SIZE client = GetClientSize();
    pixels.left = std::max<LONG>(pixels.left, 0);
    pixels.top = std::max<LONG>(pixels.top, 0);
    pixels.right = std::min<LONG>(pixels.right, client.cx);
    pixels.bottom = std::min<LONG>(pixels.bottom, client.cy);
    // Cleared even when the clipped area turns out empty, so parts outside the client are not
    // carried into later copies.
    mPendingRect.SetEmpty();
    if (pixels.right <= pixels.left || pixels.bottom <= pixels.top)
        return;
    CQP_SavedDCGuard saved(memory);
    // The rectangle is already in client pixels, and the buffer matches the client pixel for
    // pixel. A view mapping left on the context would scale and shift the source, so it is set
    // aside for the copy.
    SetMapMode(memory, MM_TEXT);
    SetViewportOrgEx(memory, 0, 0, nullptr);
    CQP_WindowDCGuard window(GetWindow());
    BitBlt(window.Get(), pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top, memory,
           pixels.left, pixels.top, SRCCOPY);
}

void CQP_Window_S_EditView::DropBackBuffer()
{
    // Sizing, the paint's start and destruction drop the buffer, never while its context is lent out. A
    // memory device context keeps its own stock bitmap, so deleting it leaves the buffer to be deleted.
    if (mBufferDC)
        DeleteDC(mBufferDC);
    mBufferDC = nullptr;
    // The saved states went with the context, so the count starts again at 0.
    mBufferDCLends = 0;
    if (mBackBuffer)
        DeleteObject(mBackBuffer);
    mBackBuffer = nullptr;
    mBackBufferSize = SIZE{0, 0};
}
