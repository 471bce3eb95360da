// CQZ_TestViewWindow: the tests' view window: back buffer, mapping, paint cycle, focus and the clipboard messages.
#include "TestViewWindow.h"

#include <algorithm>
#include <cmath>

#include "QP_APIShim.h"
#include "QP_TransferData.h"
#include "QP_WindowClasses.h"
#include "QZ_CSSUnits.h"
#include "QZ_VLayout.h"
#include "QZ_VTransferData.h"
#include "QZ_VView.h"

namespace {

// The margins of a scroll into view, in pixels.
constexpr float kScrollMargin = 20.0f;
constexpr float kTopMargin = 5.0f;

// Grows `into` to the bounding box of both: {0, 0, 10, 10} with {20, 5, 30, 15} gives {0, 0, 30,
// 15}, gap included.
void UnionPixels(RECT& into, const RECT& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // An empty `into` is replaced, not merged; otherwise the cleared {0, 0, 0, 0} would pull every
    // union out to the window's top left corner.
    if (into.right <= into.left || into.bottom <= into.top) {
        into = rect;
        return;
    }
    into.left = std::min(into.left, rect.left);
    into.top = std::min(into.top, rect.top);
    into.right = std::max(into.right, rect.right);
    into.bottom = std::max(into.bottom, rect.bottom);
}

} // namespace

CQZ_TestViewWindow::~CQZ_TestViewWindow()
{
    // The view must let go of this window before the buffer it draws into is released. DetachView
    // has cleared moView if the view went first.
    if (CQZ_VView* view = moView)
        view->DetachWindow();
    ReleaseBuffer();
}

bool CQZ_TestViewWindow::CreateChild(HWND parent, int32_t width, int32_t height, int32_t x)
{
    if (!parent || !QP_RegisterBaseWindowClass())
        return false;
    mMapping.mFactor = static_cast<float>(QZ_GetPixel2PointFactor());
    QP_CreateWindowEx(0, kQP_BaseWindowClassName, L"", WS_CHILD | WS_VISIBLE, x, 0, width, height, parent, nullptr,
                      GetModuleHandleW(nullptr), static_cast<CQP_Window*>(this));
    mWidth = width;
    mHeight = height;
    // Also false when the window was made but its back buffer was not.
    return GetWindow() && MakeBuffer();
}

void CQZ_TestViewWindow::AttachView(CQZ_VView* view, CQZ_VLayout* layout)
{
    // Set first, so that a call back into this window during the attaching already finds the view.
    moView = view;
    view->AttachWindow(this);
    layout->AddView(view);
    view->AttachLayout(layout);
}

bool CQZ_TestViewWindow::ShowAttached(HWND parent, int32_t width, int32_t height, CQZ_VView* view, CQZ_VLayout* layout)
{
    if (!parent)
        return false;
    ShowWindow(parent, SW_SHOW);
    SetForegroundWindow(parent);
    if (!CreateChild(parent, width, height))
        return false;
    AttachView(view, layout);
    return true;
}

bool CQZ_TestViewWindow::MakeBuffer()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = mWidth;
    // A negative height makes the rows run from the top down, so row y starts at y * mWidth. At 32
    // bits a pixel the rows have no padding.
    info.bmiHeader.biHeight = -mHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    mBufferDC = CreateCompatibleDC(nullptr);
    mBuffer = mBufferDC ? CreateDIBSection(mBufferDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!mBuffer || !bits) {
        ReleaseBuffer();
        return false;
    }
    mOldBitmap = SelectObject(mBufferDC, mBuffer);
    // The memory belongs to the bitmap, so mPixels is valid only until mBuffer is deleted.
    mPixels = static_cast<uint32_t*>(bits);
    std::fill(mPixels, mPixels + static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0x00FFFFFFu);
    return true;
}

void CQZ_TestViewWindow::ReleaseBuffer()
{
    if (mBufferDC) {
        // The bitmap has to be out of the DC before DeleteObject can free it.
        SelectObject(mBufferDC, mOldBitmap);
        DeleteDC(mBufferDC);
    }
    if (mBuffer)
        DeleteObject(mBuffer);
    mBufferDC = nullptr;
    mBuffer = nullptr;
    mPixels = nullptr;
}

uint32_t CQZ_TestViewWindow::GetPixel(int32_t x, int32_t y) const
{
    if (!mPixels || x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    // GDI batches its drawing; without the flush a direct read of the memory could miss the latest
    // calls.
    GdiFlush();
    // With a width of 100, pixel (3, 2) is element 203. The mask drops the unused top byte, which
    // GDI may leave at any value.
    return mPixels[static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)] & 0x00FFFFFFu;
}

std::vector<uint32_t> CQZ_TestViewWindow::GetPixels() const
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < mHeight; ++y)
        for (int32_t x = 0; x < mWidth; ++x)
            pixels.push_back(GetPixel(x, y));
    return pixels;
}

void CQZ_TestViewWindow::Fill(uint32_t color)
{
    // Drawing still in the batch would otherwise land on top of the fill.
    GdiFlush();
    if (mPixels)
        std::fill(mPixels, mPixels + static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), color);
}

// Only moves the mapping: nothing is redrawn until the next paint.
void CQZ_TestViewWindow::SetScroll(float x, float y)
{
    mMapping.mScrollX = x;
    mMapping.mScrollY = y;
}

void CQZ_TestViewWindow::Paint(bool whole)
{
    if (!moView)
        return;
    mPaintedFlashLevels.push_back(moView->GetFlashLevel());
    // Copies that buffer drawings ask for during the paint are gathered in mPendingCopy and wait
    // there for FlushCopy; the drawn area is then copied once below, or joins them if an outer
    // suspension still holds.
    SuspendCopy();
    CQZ_Rect drawn;
    moView->Paint(whole, drawn);
    ResumeCopy();
    CopyToScreen(drawn);
}

// ---- Coupling ----

void CQZ_TestViewWindow::DocToScreen(CQZ_Point& point)
{
    mMapping.DocToWindow(point);
    POINT origin = {0, 0};
    ClientToScreen(GetWindow(), &origin);
    point = CQZ_Point(point.GetX() + static_cast<float>(origin.x), point.GetY() + static_cast<float>(origin.y));
}

// Undoes DocToScreen in reverse order: the client origin comes off first, because the mapping
// works in client pixels.
void CQZ_TestViewWindow::ScreenToDoc(CQZ_Point& point)
{
    POINT origin = {0, 0};
    ClientToScreen(GetWindow(), &origin);
    point = CQZ_Point(point.GetX() - static_cast<float>(origin.x), point.GetY() - static_cast<float>(origin.y));
    mMapping.WindowToDoc(point);
}

CQZ_Rect CQZ_TestViewWindow::GetVisibleRect()
{
    return mMapping.WindowToDocRect(0, 0, mWidth, mHeight);
}

// Works out the scroll in window pixels. With `top`, a rectangle whose upper edge is at 120
// scrolls by 115 and ends 5 below the top, even if it was visible before; sideways it moves only
// when it sticks out. Without `top`, each direction moves only when an edge is outside: in a
// window 200 high, a lower edge at 230 scrolls by 50 and ends at 180. If both edges are outside,
// the upper or left one decides.
void CQZ_TestViewWindow::ScrollRectIntoView(const CQZ_Rect& rect, bool top)
{
    int32_t left = 0;
    int32_t upper = 0;
    int32_t right = 0;
    int32_t lower = 0;
    mMapping.DocToWindowRect(rect, left, upper, right, lower);
    float dx = 0.0f;
    float dy = 0.0f;
    if (top) {
        dy = static_cast<float>(upper) - kTopMargin;
        if (left < 0 || right > mWidth)
            dx = static_cast<float>(left) - kTopMargin;
    } else {
        if (upper < 0)
            dy = static_cast<float>(upper) - kScrollMargin;
        else if (lower > mHeight)
            dy = static_cast<float>(lower - mHeight) + kScrollMargin;
        if (left < 0)
            dx = static_cast<float>(left) - kScrollMargin;
        else if (right > mWidth)
            dx = static_cast<float>(right - mWidth) + kScrollMargin;
    }
    if (dx == 0.0f && dy == 0.0f)
        return;
    // Offsets stop at zero but have no upper limit here, so a target near the start may get less
    // than its margin.
    SetScroll(std::max(0.0f, mMapping.mScrollX + dx), std::max(0.0f, mMapping.mScrollY + dy));
    Paint(true);
}

void CQZ_TestViewWindow::SetScale(float x, float y)
{
    mMapping.mScaleX = x;
    mMapping.mScaleY = y;
}

void CQZ_TestViewWindow::GetScale(float& x, float& y)
{
    x = mMapping.mScaleX;
    y = mMapping.mScaleY;
}

// The view is not told here; it hears of the focus through WM_SETFOCUS in HandleMessage.
void CQZ_TestViewWindow::SetFocus()
{
    ::SetFocus(GetWindow());
}

bool CQZ_TestViewWindow::HasFocus()
{
    // Without a window both sides could be null and compare equal, hence the first test.
    return GetWindow() && GetFocus() == GetWindow();
}

bool CQZ_TestViewWindow::IsActive()
{
    return IsInForeground();
}

void CQZ_TestViewWindow::Update()
{
    Paint(false);
}

// Suspensions nest: copying resumes when each has had its ResumeCopy, which itself copies nothing.
void CQZ_TestViewWindow::SuspendCopy()
{
    ++mCopySuspension;
}

void CQZ_TestViewWindow::ResumeCopy()
{
    if (mCopySuspension > 0)
        --mCopySuspension;
}

void CQZ_TestViewWindow::FlushCopy()
{
    // Goes straight to CopyPixels, so it copies even while copying is suspended.
    const RECT pending = mPendingCopy;
    mPendingCopy = RECT{0, 0, 0, 0};
    if (pending.right > pending.left && pending.bottom > pending.top)
        CopyPixels(pending);
}

void CQZ_TestViewWindow::ShowTagList(bool)
{
    ++mTagListCalls;
}

void CQZ_TestViewWindow::DetachView()
{
    moView = nullptr;
}

// ---- Drawing targets ----

HDC CQZ_TestViewWindow::PrepareBuffer()
{
    if (!mBufferDC)
        return nullptr;
    // mSavedDC holds a single saved state, so a drawing has to be ended before the next one
    // begins.
    mSavedDC = SaveDC(mBufferDC);
    SetMapMode(mBufferDC, MM_ANISOTROPIC);
    SetWindowExtEx(mBufferDC, 100, 100, nullptr);
    SetViewportExtEx(mBufferDC, SQZ_VViewMapping::GetViewportExtent(mMapping.mScaleX),
                     SQZ_VViewMapping::GetViewportExtent(mMapping.mScaleY), nullptr);
    // The origin moves against the scroll: an offset of 30.4 puts it at -30, rounded to whole
    // pixels.
    SetViewportOrgEx(mBufferDC, -static_cast<int>(std::lround(mMapping.mScrollX)),
                     -static_cast<int>(std::lround(mMapping.mScrollY)), nullptr);
    return mBufferDC;
}

// Hands out the back buffer too, not the screen; what is drawn shows only after a later copy.
HDC__* CQZ_TestViewWindow::BeginWindowDrawing()
{
    return PrepareBuffer();
}

void CQZ_TestViewWindow::EndWindowDrawing(HDC__* dc)
{
    if (dc)
        RestoreDC(dc, mSavedDC);
    GdiFlush();
}

HDC__* CQZ_TestViewWindow::BeginBufferDrawing()
{
    return PrepareBuffer();
}

void CQZ_TestViewWindow::EndBufferDrawing(HDC__* dc, const CQZ_Rect& area)
{
    // Restores the DC first: BitBlt reads its source in the DC's logical units, which equal pixels
    // only without the drawing's mapping.
    EndWindowDrawing(dc);
    mLastBufferCopy = area;
    if (!area.IsEmpty())
        CopyToScreen(area);
}

void CQZ_TestViewWindow::CopyToScreen(const CQZ_Rect& area)
{
    RECT pixels;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    mMapping.DocToWindowRect(area, left, top, right, bottom);
    // Clipped to the client area. An area wholly outside comes out with right <= left or bottom <=
    // top, which UnionPixels and CopyPixels both ignore.
    pixels.left = std::max(0, left);
    pixels.top = std::max(0, top);
    pixels.right = std::min(mWidth, right);
    pixels.bottom = std::min(mHeight, bottom);
    if (mCopySuspension > 0) {
        UnionPixels(mPendingCopy, pixels);
        return;
    }
    CopyPixels(pixels);
}

void CQZ_TestViewWindow::CopyPixels(const RECT& pixels)
{
    if (!GetWindow() || pixels.right <= pixels.left || pixels.bottom <= pixels.top)
        return;
    HDC screen = GetDC(GetWindow());
    BitBlt(screen, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top, mBufferDC,
           pixels.left, pixels.top, SRCCOPY);
    ReleaseDC(GetWindow(), screen);
    ++mScreenCopies;
}

// ---- Clipboard ----

bool CQZ_TestViewWindow::OfferFlavors(const CQZ_VTransferFlavorList& flavors)
{
    return PutTransferOnClipboard(flavors);
}

void CQZ_TestViewWindow::PutTransfer(CQZ_VTransferData& data)
{
    QP_RenderTransferFlavor(data);
}

void CQZ_TestViewWindow::PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text)
{
    QP_RenderTextFlavor(flavor, text);
}

// The qualified name picks the window base's version; an unqualified call would come back to this
// method. The two queries below do the same.
void CQZ_TestViewWindow::RenderAllFormats()
{
    CQP_Window::RenderAllFormats();
}

bool CQZ_TestViewWindow::IsClipboardOwner()
{
    return CQP_Window::IsClipboardOwner();
}

bool CQZ_TestViewWindow::IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor)
{
    return CQP_Window::IsFlavorOnClipboard(flavor);
}

// ---- Messages ----

bool CQZ_TestViewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // This pair only marks the window as painted, or WM_PAINT would keep coming. The content
        // comes from the back buffer as it stands, without asking the view to draw and regardless
        // of any suspension.
        BeginPaint(GetWindow(), &paint);
        EndPaint(GetWindow(), &paint);
        CopyPixels(RECT{0, 0, mWidth, mHeight});
        return false;
    }
    case WM_SETFOCUS:
        if (moView)
            moView->OnFocusIn();
        return false;
    case WM_KILLFOCUS:
        if (moView)
            moView->OnFocusOut();
        return false;
    case WM_RENDERFORMAT:
        // The program asking for the data already has the clipboard open, so it is not opened
        // here; wParam is the wanted format.
        if (moView)
            moView->RenderFlavor(CQZ_VTransferFlavor(static_cast<uint32_t>(wParam)));
        return false;
    case WM_RENDERALLFORMATS:
        if (moView && OpenClipboard(GetWindow())) {
            // Another program may have taken the clipboard before it was opened, and its content
            // must not be overwritten.
            if (GetClipboardOwner() == GetWindow())
                moView->RenderAllFlavors();
            CloseClipboard();
        }
        return false;
    default:
        return CQP_Window::HandleMessage(message, wParam, lParam, result);
    }
}
