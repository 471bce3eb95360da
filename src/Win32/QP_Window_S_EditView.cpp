// CQP_Window_S_EditView: creation, class, coordinates, sizing and destruction.
#include "QP_Window_S_EditView.h"

#include <cmath>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Window_S_EditFrame.h"
#include "QZ_CSSUnits.h"

CQP_Window_S_EditView::~CQP_Window_S_EditView()
{
    // The bitmap and the memory context that holds it go first; the contexts released below are
    // separate handles.
    DropBackBuffer();
    // The bar is a child of the view's parent, not of the view. When the parent goes first,
    // Windows destroys the bar with it, so the handle is tested before it is destroyed.
    if (mVerticalScrollBar && IsWindow(mVerticalScrollBar))
        ::DestroyWindow(mVerticalScrollBar);
    if (mWindowDC)
        ReleaseDrawingDC(mWindowDC);
    // This context comes from CreateCompatibleDC and so needs DeleteDC, while the window's context
    // above comes from GetDC and needs ReleaseDC.
    if (mDisplayDC)
        DeleteDC(mDisplayDC);
}

bool CQP_Window_S_EditView::Create(HWND parent, CQP_Window_S_EditFrame* frame)
{
    // Stored before the window is made, so that a message handled during creation already finds
    // the frame through GetOwner.
    moFrame = frame;
    return Create(parent);
}

bool CQP_Window_S_EditView::Create(HWND parent)
{
    // The returned handle is not kept here. The view passes itself as creation parameter, and the
    // test below reads success from GetWindow.
    QP_CreateWindowEx(GetExtendedStyle(), kQP_EditViewClassName, L"",
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, CQP_Application::GetInstance(), this);
    if (!GetWindow())
        return false;
    // A sibling of the view, so GetClientSize does not include the bar's width. It starts at 0 × 0
    // and shows nothing until it is placed.
    mVerticalScrollBar = QP_CreateWindowEx(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SBS_VERT, 0,
                                           0, 0, 0, parent, nullptr, CQP_Application::GetInstance(), nullptr);
    SetScrollRange(mVerticalScrollBar, SB_CTL, 0, kScrollBarRange, FALSE);
    OnCreated();
    return true;
}

void* CQP_Window_S_EditView::GetOwner()
{
    return moFrame;
}

float CQP_Window_S_EditView::GetPixelToPointFactor()
{
    return static_cast<float>(QZ_GetPixel2PointFactor());
}

void CQP_Window_S_EditView::SetViewFlags(uint8_t bits, bool on)
{
    mViewFlags = static_cast<uint8_t>(on ? mViewFlags | bits : mViewFlags & ~bits);
}

// ---- Coordinates ----

int32_t CQP_Window_S_EditView::RoundPixel(float value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where a plain cast would
    // round towards zero. The sum is made in double because 0.49999997f + 0.5f is already 1 in
    // float and would give 1 instead of 0.
    return static_cast<int32_t>(std::floor(static_cast<double>(value) + 0.5));
}

// The scroll is in pixels, so it is added before the divisions. With scroll 100, zoom 2 and factor
// 4/3, client x 60 gives 160 / 2 / (4/3) = 60 units. DocumentToClient runs the same steps
// backwards: 60 × 2 × 4/3 - 100 = 60.
CQZ_Point CQP_Window_S_EditView::ClientToDocument(float x, float y)
{
    const float factor = GetPixelToPointFactor();
    return CQZ_Point((x + static_cast<float>(mScrollX)) / mZoomX / factor,
                     (y + static_cast<float>(mScrollY)) / mZoomY / factor);
}

CQZ_Point CQP_Window_S_EditView::DocumentToClient(const CQZ_Point& point)
{
    const float factor = GetPixelToPointFactor();
    return CQZ_Point(point.GetX() * mZoomX * factor - static_cast<float>(mScrollX),
                     point.GetY() * mZoomY * factor - static_cast<float>(mScrollY));
}

// Converts a length, not a position, so the scroll plays no part: 100 units at zoom 1.5 and factor
// 4/3 are 200 pixels.
int32_t CQP_Window_S_EditView::ToPixelsX(float length)
{
    return RoundPixel(length * mZoomX * GetPixelToPointFactor());
}

int32_t CQP_Window_S_EditView::ToPixelsY(float length)
{
    return RoundPixel(length * mZoomY * GetPixelToPointFactor());
}

RECT CQP_Window_S_EditView::DocumentToClientRect(const CQZ_Rect& rect)
{
    // Both corners are converted and rounded as positions; the width is never rounded by itself.
    // Two rectangles that share an edge therefore share its pixel, with no gap or overlap between
    // them.
    const CQZ_Point from = DocumentToClient(CQZ_Point(rect.GetX(), rect.GetY()));
    const CQZ_Point to = DocumentToClient(CQZ_Point(rect.GetRight(), rect.GetBottom()));
    return RECT{RoundPixel(from.GetX()), RoundPixel(from.GetY()), RoundPixel(to.GetX()), RoundPixel(to.GetY())};
}

CQZ_Rect CQP_Window_S_EditView::ClientToDocumentRect(const RECT& pixels)
{
    const CQZ_Point from = ClientToDocument(static_cast<float>(pixels.left), static_cast<float>(pixels.top));
    const CQZ_Point to = ClientToDocument(static_cast<float>(pixels.right), static_cast<float>(pixels.bottom));
    const float left = std::floor(from.GetX());
    const float top = std::floor(from.GetY());
    // The size runs from the floored start to the ceiling of the end. At zoom 1, factor 4/3 and no
    // scroll, pixels 1 to 3 are units 0.75 to 2.25 and give 0 to 3; rounding up the width 1.5
    // alone would stop at 2 and lose the last part.
    return CQZ_Rect(left, top, std::ceil(to.GetX()) - left, std::ceil(to.GetY()) - top);
}

SIZE CQP_Window_S_EditView::GetClientSize()
{
    // Without a window the size stays 0 × 0. A client rectangle starts at 0, 0, so its right and
    // bottom are the size.
    RECT client = {};
    if (GetWindow())
        GetClientRect(GetWindow(), &client);
    return SIZE{client.right, client.bottom};
}

void CQP_Window_S_EditView::GetVisibleRect(CQZ_Rect& rect)
{
    const SIZE client = GetClientSize();
    rect = ClientToDocumentRect(RECT{0, 0, client.cx, client.cy});
}

CQZ_Rect CQP_Window_S_EditView::GetVisibleRect()
{
    CQZ_Rect rect;
    GetVisibleRect(rect);
    return rect;
}

// Unlike GetVisibleRect this ignores the scroll and keeps fractions: 800 pixels at zoom 2 and
// factor 4/3 are 300 units.
CQZ_Rect CQP_Window_S_EditView::GetClientDocumentSize()
{
    const SIZE client = GetClientSize();
    const float factor = GetPixelToPointFactor();
    return CQZ_Rect(0.0f, 0.0f, static_cast<float>(client.cx) / mZoomX / factor,
                    static_cast<float>(client.cy) / mZoomY / factor);
}

int32_t CQP_Window_S_EditView::GetMaxScrollX()
{
    // A document of 900 units at zoom 1 and factor 4/3 is 1200 pixels; in a client 800 wide it can
    // scroll by 400. One that fits gives 0, never a negative maximum.
    const int32_t maximum = ToPixelsX(mDocumentWidth) - GetClientSize().cx;
    return maximum > 0 ? maximum : 0;
}

int32_t CQP_Window_S_EditView::GetMaxScrollY()
{
    const int32_t maximum = ToPixelsY(mDocumentHeight) - GetClientSize().cy;
    return maximum > 0 ? maximum : 0;
}

// ---- Sizing and destruction ----

// While the user sizes a window the buffer is only marked: the paint after the drag rebuilds it once.
void CQP_Window_S_EditView::OnSize(int32_t, int32_t width, int32_t height)
{
    // Outside a drag the buffer is dropped only when it is too small in one direction: 800 × 600
    // goes for a client of 700 × 650 but stays for 700 × 500. A larger buffer does no harm, since
    // CopyToWindow clips to the client.
    if (mBackBuffer) {
        CQP_Application* application = CQP_Application::Get();
        if (application && application->HasFlags(CQP_Application::kMovingOrSizing))
            SetViewFlags(kDropAtPaint, true);
        else if (mBackBufferSize.cx < width || mBackBufferSize.cy < height)
            DropBackBuffer();
    }
    SetViewFlags(kRedraw, true);
    // The furthest scroll position depends on the client size, so the bars are laid out again
    // after each change.
    Layout();
}

// A drop registration is revoked here once the window makes one; none is made yet.
void CQP_Window_S_EditView::OnDestroy()
{
    CQP_Window::OnDestroy();
}

bool QP_RegisterEditViewClass()
{
    WNDCLASSW windowClass = {};
    // Registering the same name twice in a module fails, so a class that already exists counts as
    // success and the function can be called again.
    if (GetClassInfoW(CQP_Application::GetInstance(), kQP_EditViewClassName, &windowClass))
        return true;
    windowClass.lpfnWndProc = QP_WindowProc;
    windowClass.hInstance = CQP_Application::GetInstance();
    windowClass.lpszClassName = kQP_EditViewClassName;
    return QP_RegisterClass(&windowClass) != 0;
}
