// CQP_Window_S_EditView: the child window that shows a document: back buffer, pixel and document coordinates, scroll bars and page commands.
//
// It knows no document; the document view window derives from it and binds it to the editor view. Its edit frame
// places it, owns the horizontal scroll bar and does the actual scrolling (the window's pixels, the back buffer
// and the rulers); the view keeps the scroll position, the zoom and the document size, and drives its own
// vertical bar and the frame's horizontal one. All drawing goes to the back buffer, a bitmap of the client size;
// the window is updated only by copying the pending rectangle from it, and scrolling moves the buffer's pixels,
// so only the exposed strip is drawn.
//
// Document units are client pixels divided by the zoom and by the pixel factor; the one pair ClientToDocument
// and DocumentToClient converts points both ways, and a pixel edge is always floor(value + 0.5).
// Methods sit in files by concern: _C_BackBuffer (drawing targets and copies) and _C_Scrolling (bars, page
// commands, scrolling rectangles into view).
#pragma once

#include <cstdint>

#include "QP_Window.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"

class CQP_Window_S_EditFrame;

inline constexpr wchar_t kQP_EditViewClassName[] = L"QP_Window_S_EditView";

class CQP_Window_S_EditView : public CQP_Window
{
public:
    // View flags: the buffer must be redrawn; it must be dropped at the next paint (resized while sizing); the
    // left button is captured.
    static constexpr uint8_t kRedraw = 0x02;
    static constexpr uint8_t kDropAtPaint = 0x04;
    static constexpr uint8_t kCaptured = 0x08;
    // The page commands.
    static constexpr int32_t kPageDownCommand = 3790;
    static constexpr int32_t kPageUpCommand = 3810;
    static constexpr int32_t kHomeCommand = 3830;
    static constexpr int32_t kEndCommand = 3850;
    static constexpr int32_t kScrollBarRange = 10000;
    static constexpr int32_t kDefaultWeight = 100;
    // Margins in pixels of a rectangle scrolled into view, and of one scrolled to the top.
    static constexpr int32_t kScrollMargin = 20;
    static constexpr int32_t kTopMargin = 5;

    CQP_Window_S_EditView() = default;

    // ---- Added slots, in order ----
    // The buffer goes, the scroll bar is destroyed, a held window device context is released.
    ~CQP_Window_S_EditView() override;
    // Draws the document rectangle into the back buffer.
    virtual void RedrawBackBuffer(const CQZ_Rect& rect) = 0;
    virtual bool UsesBackBuffer() { return true; }
    // Shows what changed since the last paint.
    virtual void Refresh() = 0;
    virtual CQP_Window_S_EditView* GetEditView() { return this; }
    virtual void OnZoomChanged(float, float) {}
    // Pixels per document unit at zoom 1: the setting "Pixel2PointFactor" when above 0, else 4/3.
    virtual float GetPixelToPointFactor();
    virtual DWORD GetExtendedStyle() { return 0; }
    // After the window and before its scroll bar is used: nothing here.
    virtual void OnCreated() {}

    // ---- Overridden slots ----
    // The edit frame.
    void* GetOwner() override;
    // The scroll bars' ranges from the document size.
    void Layout() override;
    // The page commands; false when handled.
    bool OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data) override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnDestroy() override;

    // A child of the parent (the frame's window), with its vertical scroll bar beside it; false when Windows
    // made no window.
    bool Create(HWND parent, CQP_Window_S_EditFrame* frame);
    // With the frame already given.
    bool Create(HWND parent) override;

    // ---- Coordinates ----
    CQZ_Point ClientToDocument(float x, float y);
    CQZ_Point DocumentToClient(const CQZ_Point& point);
    // A document length in pixels, rounded to the nearest.
    int32_t ToPixelsX(float length);
    int32_t ToPixelsY(float length);
    // The client area in document units, rounded outwards to whole units.
    void GetVisibleRect(CQZ_Rect& rect);
    CQZ_Rect GetVisibleRect();
    // The client size in document units, at origin 0.
    CQZ_Rect GetClientDocumentSize();
    // A document rectangle as client pixels, each edge rounded to the nearest.
    RECT DocumentToClientRect(const CQZ_Rect& rect);
    // Client pixels as a document rectangle, rounded outwards.
    CQZ_Rect ClientToDocumentRect(const RECT& pixels);
    int32_t GetMaxScrollX();
    int32_t GetMaxScrollY();
    static int32_t RoundPixel(float value);

    // ---- Document size, zoom and scrolling (_C_Scrolling) ----
    // Stores the size and lays the bars out.
    void SetDocumentSize(float width, float height);
    float GetDocumentWidth() const { return mDocumentWidth; }
    float GetDocumentHeight() const { return mDocumentHeight; }
    void SetZoom(float x, float y);
    float GetZoomX() const { return mZoomX; }
    float GetZoomY() const { return mZoomY; }
    int32_t GetScrollX() const { return mScrollX; }
    int32_t GetScrollY() const { return mScrollY; }
    // Stores the position the frame scrolled to.
    void SetScrollPosition(int32_t x, int32_t y);
    // Puts scroll x into the frame's horizontal scroll bar.
    void SyncHorizontalScrollBar();
    // Scrolls just far enough to show the rectangle with the margin; nothing when it is in view.
    void ScrollRectIntoView(const CQZ_Rect& rect);
    // Scrolls the rectangle's top to the top margin, and its left edge into view.
    void ScrollToRect(const CQZ_Rect& rect);

    // ---- Back buffer and drawing targets (_C_BackBuffer) ----
    // A window device context without a back buffer; else the open drawing context, else the display context.
    HDC GetDrawingDC();
    // Releases a device context of the window; the others stay.
    void ReleaseDrawingDC(HDC dc);
    // Makes the client-sized buffer, white, compatible with the device context, unless it exists.
    bool EnsureBackBuffer(HDC dc);
    // A memory device context with the buffer selected (made when missing); close it with CloseBackBufferDC.
    HDC OpenBackBufferDC();
    void CloseBackBufferDC(HDC dc);
    // Moves the buffer's pixels by (dx, dy) within the client rectangle, marking the view for redrawing.
    void ScrollBackBuffer(int32_t dx, int32_t dy, const RECT& client);
    void SuspendCopy();
    void ResumeCopy();
    int32_t GetCopySuspension() const { return mCopySuspension; }
    // Copies the pending rectangle from the buffer to the window.
    void CopyPending();
    // Adds the document rectangle to the pending one and, unless copying is suspended, copies it all.
    void CopyToWindow(HDC memory, const CQZ_Rect& rect);
    void DropBackBuffer();
    HBITMAP GetBackBuffer() const { return mBackBuffer; }
    // The buffer's size in pixels (0 × 0 without one).
    SIZE GetBackBufferSize() const { return mBackBufferSize; }
    const CQZ_Rect& GetPendingRect() const { return mPendingRect; }

    // ---- Fields ----
    int32_t GetHeightWeight() const { return mHeightWeight; }
    void SetHeightWeight(int32_t weight) { mHeightWeight = weight; }
    HWND GetVerticalScrollBar() const { return mVerticalScrollBar; }
    uint8_t GetViewFlags() const { return mViewFlags; }
    bool HasViewFlags(uint8_t bits) const { return (mViewFlags & bits) != 0; }
    void SetViewFlags(uint8_t bits, bool on);
    CQP_Window_S_EditFrame* GetFrame() const { return moFrame; }
    int32_t GetColorGeneration() const { return mColorGeneration; }
    void SetColorGeneration(int32_t generation) { mColorGeneration = generation; }

protected:
    // The client size in pixels.
    SIZE GetClientSize();
    // The bar's range and page from the maximum and the client length; false when there is nothing to scroll.
    static bool LayOutBar(HWND bar, int32_t maximum, int32_t clientLength);
    // Asks the frame to scroll vertically to the position (it clamps).
    void ScrollVerticallyTo(int32_t position);
    void ScrollHorizontallyTo(int32_t position);
    // Gives the view mapping (the zoom over 100, the scroll as origin) to a device context.
    void SetViewMapping(HDC dc);
    void AddPendingRect(const CQZ_Rect& rect) { mPendingRect.Union(rect); }

    HDC mDrawingDC = nullptr;

private:
    int32_t mHeightWeight = kDefaultWeight;
    HWND mVerticalScrollBar = nullptr;
    uint8_t mViewFlags = 0;
    CQP_Window_S_EditFrame* moFrame = nullptr;
    int32_t mScrollX = 0;
    int32_t mScrollY = 0;
    float mZoomX = 1.0f;
    float mZoomY = 1.0f;
    float mDocumentWidth = 0.0f;
    float mDocumentHeight = 0.0f;
    HDC mDisplayDC = nullptr;
    HBITMAP mBackBuffer = nullptr;
    SIZE mBackBufferSize = {0, 0};
    CQZ_Rect mPendingRect;
    int32_t mCopySuspension = 0;
    int32_t mColorGeneration = 0;
    // The window device context GetDrawingDC handed out, released at the end at the latest.
    HDC mWindowDC = nullptr;
    // One memory device context keeps the buffer selected while the buffer lives: every step and paint
    // opens the buffer two or three times, and making a context and selecting the bitmap each time costs
    // more than the drawing of a line step's strip. Each open saves its state and each close restores it,
    // so nested users share it (a bitmap can be selected into one context only).
    HDC mBufferDC = nullptr;
    int32_t mBufferDCLends = 0;
};

// Registers "QP_Window_S_EditView": no icon, no class cursor (the view sets it), no background brush.
bool QP_RegisterEditViewClass();
