// CQZ_VViewWindow: what a document view asks of the platform window that shows it.
//
// Implemented by the document view window of the Windows layer (and by the tests' view window), so this layer
// includes no window header. The window keeps the scroll offsets in pixels, the two scale factors and the
// pixel factor; a document point p lies at pixel scale × (factor × p) − scroll. It owns the back buffer the
// view draws into and copies it to the screen unless its copy is suspended. The clipboard calls announce
// flavours without data (the view renders them when asked) and put one flavour's data on the clipboard.
#pragma once

#include <cstdint>

#include "QZ_Point.h"
#include "QZ_Rect.h"

class CQZ_Stream;
class CQZ_VTransferData;
class CQZ_VTransferFlavor;
class CQZ_VTransferFlavorList;
struct HDC__;
struct HWND__;

class CQZ_VViewWindow
{
public:
    // ---- Coupling ----
    virtual void DocToScreen(CQZ_Point& point) = 0;
    virtual void ScreenToDoc(CQZ_Point& point) = 0;
    // The client area in document points.
    virtual CQZ_Rect GetVisibleRect() = 0;
    // With `top` the rectangle's top comes 5 pixels below the window's top (its left edge in view);
    // otherwise the window scrolls just far enough to show it with a margin of 20 pixels.
    virtual void ScrollRectIntoView(const CQZ_Rect& rect, bool top) = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual void GetScale(float& x, float& y) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() = 0;
    // The window is the foreground window or inside it.
    virtual bool IsActive() = 0;
    // Repaints the view's dirty area now.
    virtual void Update() = 0;
    // A nesting count (never below 0) that stops the copy of the back buffer to the screen; Flush copies
    // what was drawn meanwhile.
    virtual void SuspendCopy() = 0;
    virtual void ResumeCopy() = 0;
    virtual void FlushCopy() = 0;
    virtual void ShowTagList(bool rebuild) = 0;
    virtual HWND__* GetHandle() = 0;
    // The view goes: the window forgets it and lets its back buffer go.
    virtual void DetachView() = 0;

    // ---- Drawing targets ----
    // The device to draw on with the view's mapping (anisotropic, the scroll as viewport origin): the back
    // buffer when the window has one, else the window's own device context. End lets it go.
    virtual HDC__* BeginWindowDrawing() = 0;
    virtual void EndWindowDrawing(HDC__* dc) = 0;
    // The back buffer (white when first made) with the view's mapping; End copies `area` (document points)
    // to the screen unless it is empty.
    virtual HDC__* BeginBufferDrawing() = 0;
    virtual void EndBufferDrawing(HDC__* dc, const CQZ_Rect& area) = 0;

    // ---- Clipboard ----
    // Opens the clipboard for the window, empties it and announces each flavour without data; false when
    // the clipboard could not be opened.
    virtual bool OfferFlavors(const CQZ_VTransferFlavorList& flavors) = 0;
    // Puts the data of the record's current flavour on the clipboard (asked for by a render request).
    virtual void PutTransfer(CQZ_VTransferData& data) = 0;
    // Puts the stream's text under the flavour.
    virtual void PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text) = 0;
    // Renders every announced flavour now (the window sends itself the render-all message).
    virtual void RenderAllFormats() = 0;
    virtual bool IsClipboardOwner() = 0;
    virtual bool IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor) = 0;

protected:
    ~CQZ_VViewWindow() = default;
};

// Where a window shows the document: scroll offsets in pixels, scales and the pixel factor (pixels per point).
struct SQZ_VViewMapping
{
    // The anisotropic viewport extent of a scale over a window extent of 100: scale × 100 rounded half up.
    static int32_t GetViewportExtent(float scale);

    // pixel = scale × (factor × point) − scroll, and back.
    void DocToWindow(CQZ_Point& point) const;
    void WindowToDoc(CQZ_Point& point) const;
    // The pixels that cover a rectangle of points, widened outwards to whole pixels.
    void DocToWindowRect(const CQZ_Rect& rect, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    CQZ_Rect WindowToDocRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;

    float mScrollX = 0.0f;
    float mScrollY = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mFactor = 1.0f;
};
