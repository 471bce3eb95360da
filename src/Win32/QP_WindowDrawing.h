// The small drawing helpers of the program's controls: rectangles, frames and edges, bitmaps and aligned text.
//
// Rectangles are in pixels; colours are the system's, read at each call, so a colour change shows at the next paint.
#pragma once

#include <cstdint>

#include "QP_Windows.h"

// Alignment codes: horizontal 0 left, 2 right, 6 centred; vertical 0 top, 4 centred, 8 bottom. Others place at 0.
enum : int32_t
{
    kQP_AlignLeft = 0,
    kQP_AlignRight = 2,
    kQP_AlignCenter = 6,
    kQP_AlignTop = 0,
    kQP_AlignMiddle = 4,
    kQP_AlignBottom = 8,
};

void QP_DeflateRect(RECT& rect, int32_t dx, int32_t dy);
inline int32_t QP_RectWidth(const RECT& rect)
{
    return rect.right - rect.left;
}
inline int32_t QP_RectHeight(const RECT& rect)
{
    return rect.bottom - rect.top;
}
inline SIZE QP_RectSize(const RECT& rect)
{
    return SIZE{QP_RectWidth(rect), QP_RectHeight(rect)};
}

// The left and top edges in `topLeft`, the right and bottom edges in `bottomRight`, inside the rectangle.
void QP_DrawFrameRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
void QP_DrawRaisedEdge(HDC dc, const RECT& rect);
void QP_DrawSunkenEdge(HDC dc, const RECT& rect);

// Width and the absolute height.
SIZE QP_GetBitmapSize(HBITMAP bitmap);
void QP_DrawBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y);
void QP_DrawBitmapAligned(HDC dc, const RECT& rect, HBITMAP bitmap, int32_t horizontal, int32_t vertical);

// The text's extent from (0, 0); width and height exchange for a font running downwards (escapement -900).
RECT QP_MeasureText(HDC dc, const wchar_t* text);
// Transparent and clipped to the rectangle; disabled text is grey, embossed with a highlight one pixel right and
// down. For a font running downwards the horizontal code places along the vertical axis and the vertical code
// along the horizontal one, from the right edge. The device's colour, mode and clipping are kept.
void QP_DrawTextAligned(HDC dc, const wchar_t* text, const RECT& rect, bool enabled, bool embossed, int32_t horizontal,
                        int32_t vertical);

// A new bitmap with the button colours of the system: near black becomes the button text, grey 128 the shadow,
// grey 192 the face and near white the highlight (each channel rounded to a multiple of 16 first).
HBITMAP QP_MapButtonColors(HDC dc, HBITMAP bitmap);

// Inverts a band of the window's client area with the light-grey stock brush (a drag's feedback; drawing it again
// takes it away). The window's clip-children style is off while it draws, so the band shows over the children.
void QP_InvertTrackingBand(HWND window, const RECT& band);

// Fills the window's client area with the button face when the paint is to erase its background.
void QP_EraseToFace(HWND window, HDC dc, const PAINTSTRUCT& paint);
// A whole WM_PAINT that only erases to the button face (windows whose own drawing is still to come).
void QP_PaintFace(HWND window);
