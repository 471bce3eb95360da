// The drawing helpers of the program's controls: frames and edges, bitmaps placed by alignment codes, aligned text and button colours.
#include "QP_WindowDrawing.h"

#include <cstring>
#include <vector>

#include "QP_GDIGuards.h"


namespace {

constexpr LONG kDownwards = -900; // the escapement of a font whose text runs downwards

// Where a length goes within a span by an alignment code; `start`, `end` and `center` are the three codes.
int32_t Place(int32_t code, int32_t from, int32_t span, int32_t length, int32_t end, int32_t center)
{
    // The two centre codes differ (6 across, 4 down), so each caller passes the codes of its own
    // axis. Centring from 10 in a span of 100 with a length of 40 gives 10 + 60 / 2 = 40. A length
    // greater than the span gives a start before `from`.
    if (code == 0)
        return from;
    if (code == end)
        return from + span - length;
    if (code == center)
        return from + (span - length) / 2;
    // An unknown code answers the coordinate 0 itself, not `from`, so the rectangle's position no
    // longer counts.
    return 0;
}

bool RunsDownwards(HDC dc)
{
    // Reads back the font now selected in the device. Only an escapement of exactly -900 (tenths
    // of a degree) counts; with no font or a failed query the text is taken as horizontal.
    LOGFONTW font = {};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    return current && GetObjectW(current, sizeof font, &font) && font.lfEscapement == kDownwards;
}

COLORREF MapButtonColor(BYTE red, BYTE green, BYTE blue)
{
    // Rounds to the nearest multiple of 16: 120 to 135 all give 128. The mask keeps bit 8, so 255
    // + 8 = 263 becomes 256 rather than wrapping round to 0 and passing for black.
    const int r = (red + 8) & 0x1F0;
    const int g = (green + 8) & 0x1F0;
    const int b = (blue + 8) & 0x1F0;
    if (r == 0 && g == 0 && b == 0)
        return GetSysColor(COLOR_BTNTEXT);
    if (r == 128 && g == 128 && b == 128)
        return GetSysColor(COLOR_BTNSHADOW);
    if (r == 192 && g == 192 && b == 192)
        return GetSysColor(COLOR_BTNFACE);
    // After rounding, a channel of 232 or more is 240 or 256, so both values must count as near
    // white.
    if (r >= 240 && g >= 240 && b >= 240)
        return GetSysColor(COLOR_BTNHIGHLIGHT);
    // A colour that matches no group goes back as it came, not rounded.
    return RGB(red, green, blue);
}

} // namespace

void QP_DeflateRect(RECT& rect, int32_t dx, int32_t dy)
{
    // Each side moves, so a width of 10 with `dx` 1 becomes 8. Negative amounts enlarge the
    // rectangle, and nothing stops the sides from crossing when it is too small.
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
}

void QP_DrawFrameRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    // A RECT's right and bottom lie just outside it, so the last pixels inside are one less.
    const int32_t right = rect.right - 1;
    const int32_t bottom = rect.bottom - 1;
    HPEN first = CreatePen(PS_SOLID, 1, topLeft);
    HPEN second = CreatePen(PS_SOLID, 1, bottomRight);
    HGDIOBJ old = SelectObject(dc, first);
    // LineTo leaves out its end pixel and the next line starts there, so the four lines close
    // without a gap. For a rectangle from 0 to 10, the first pen draws (0,9) up to (0,1) and (0,0)
    // across to (8,0). The corner (9,0) thus belongs to the second pen, and (0,9) to the first.
    MoveToEx(dc, rect.left, bottom, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, right, rect.top);
    SelectObject(dc, second);
    LineTo(dc, right, bottom);
    LineTo(dc, rect.left, bottom);
    // The old pen goes back before the deletes, because a pen still selected in a device cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(first);
    DeleteObject(second);
}

void QP_DrawRaisedEdge(HDC dc, const RECT& rect)
{
    // The edge is two pixels thick: an outer frame on the rectangle's border and a second one a
    // pixel further in. Light falls from the top left, so the lighter colours go there.
    QP_DrawFrameRect(dc, rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    RECT inner = rect;
    QP_DeflateRect(inner, 1, 1);
    QP_DrawFrameRect(dc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void QP_DrawSunkenEdge(HDC dc, const RECT& rect)
{
    // The raised edge's four colours with light and dark exchanged; the darkest line is the inner
    // top left one.
    QP_DrawFrameRect(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    RECT inner = rect;
    QP_DeflateRect(inner, 1, 1);
    QP_DrawFrameRect(dc, inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

SIZE QP_GetBitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    // A null or unreadable bitmap counts as 0 by 0, which QP_MapButtonColors takes as its sign to
    // give up.
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

void QP_DrawBitmap(HDC dc, HBITMAP bitmap, int32_t x, int32_t y)
{
    const SIZE size = QP_GetBitmapSize(bitmap);
    HDC memory = CreateCompatibleDC(dc);
    // A bitmap can be copied only from a memory device it is selected in. It is taken out again
    // before that device is deleted, and stays the caller's.
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void QP_DrawBitmapAligned(HDC dc, const RECT& rect, HBITMAP bitmap, int32_t horizontal, int32_t vertical)
{
    const SIZE size = QP_GetBitmapSize(bitmap);
    // Only the position is worked out here: a bitmap larger than the rectangle is neither scaled
    // nor clipped, and a centred one sticks out on both sides.
    const int32_t x = Place(horizontal, rect.left, QP_RectWidth(rect), size.cx, kQP_AlignRight, kQP_AlignCenter);
    const int32_t y = Place(vertical, rect.top, QP_RectHeight(rect), size.cy, kQP_AlignBottom, kQP_AlignMiddle);
    QP_DrawBitmap(dc, bitmap, x, y);
}

RECT QP_MeasureText(HDC dc, const wchar_t* text)
{
    SIZE extent = {};
    // Windows measures as if the text ran horizontally, whatever the escapement. Text 80 long and
    // 16 high in a downward font is therefore returned as 16 wide and 80 high.
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
    if (RunsDownwards(dc))
        return RECT{0, 0, extent.cy, extent.cx};
    return RECT{0, 0, extent.cx, extent.cy};
}

void QP_DrawTextAligned(HDC dc, const wchar_t* text, const RECT& rect, bool enabled, bool embossed, int32_t horizontal,
                        int32_t vertical)
{
    const RECT extent = QP_MeasureText(dc, text);
    int32_t x, y;
    if (RunsDownwards(dc)) {
        // The text's top faces right: its origin is its right edge, placed from the rectangle's right.
        y = Place(horizontal, rect.top, QP_RectHeight(rect), extent.bottom, kQP_AlignRight, kQP_AlignCenter);
        // With a rectangle 100 wide ending at 200 and text 16 thick, the middle code gives an
        // inset of (100 - 16) / 2 = 42. The origin is then x = 158, and the text covers 142 to
        // 158.
        const int32_t inset = Place(vertical, 0, QP_RectWidth(rect), extent.right, kQP_AlignBottom, kQP_AlignMiddle);
        x = rect.right - inset;
    } else {
        x = Place(horizontal, rect.left, QP_RectWidth(rect), extent.right, kQP_AlignRight, kQP_AlignCenter);
        y = Place(vertical, rect.top, QP_RectHeight(rect), extent.bottom, kQP_AlignBottom, kQP_AlignMiddle);
    }
    // Saved before the clipping, mode and colours change, so that the one RestoreDC undoes them
    // together.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(dc, TRANSPARENT);
    const int length = lstrlenW(text);
    // The highlight goes first, so that the grey text drawn after it covers it where they overlap.
    // Enabled text ignores `embossed`.
    if (!enabled && embossed) {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        TextOutW(dc, x + 1, y + 1, text, length);
    }
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    TextOutW(dc, x, y, text, length);
    RestoreDC(dc, saved);
}

HBITMAP QP_MapButtonColors(HDC dc, HBITMAP bitmap)
{
    const SIZE size = QP_GetBitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of a DIB are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const size_t stride = (static_cast<size_t>(size.cx) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<BYTE> pixels(stride * static_cast<size_t>(size.cy));
    if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS))
        return nullptr;
    for (int32_t row = 0; row < size.cy; ++row) {
        BYTE* pixel = pixels.data() + stride * static_cast<size_t>(row);
        for (int32_t column = 0; column < size.cx; ++column, pixel += 3) {
            // The 24-bit pixels are stored blue, green, red, hence the reversed indices here and
            // in the writes below.
            const COLORREF mapped = MapButtonColor(pixel[2], pixel[1], pixel[0]);
            pixel[0] = GetBValue(mapped);
            pixel[1] = GetGValue(mapped);
            pixel[2] = GetRValue(mapped);
        }
    }
    // A section of its own, so that the copy keeps its colours whatever the device holds.
    void* bits = nullptr;
    // Made from the same header as the buffer, so stride and row order agree and one block copy
    // fills it. The caller owns the result; the bitmap passed in is unchanged.
    HBITMAP copy = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy && bits)
        std::memcpy(bits, pixels.data(), pixels.size());
    return copy;
}

void QP_InvertTrackingBand(HWND window, const RECT& band)
{
    if (!window)
        return;
    // The whole style is kept, so that the end can put back just what was there; a window without
    // the bit is never touched.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (style & WS_CLIPCHILDREN)
        SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    if (HDC dc = GetDC(window)) {
        {
            // The inner block ends the guard's life before ReleaseDC, while the device is still
            // valid.
            CQP_SelectObjectGuard brush(dc, GetStockObject(LTGRAY_BRUSH));
            // PATINVERT combines brush and screen by exclusive or, so only the same band drawn
            // again restores the pixels.
            PatBlt(dc, band.left, band.top, band.right - band.left, band.bottom - band.top, PATINVERT);
        }
        ReleaseDC(window, dc);
    }
    if (style & WS_CLIPCHILDREN)
        SetWindowLongPtrW(window, GWL_STYLE, style);
}

void QP_EraseToFace(HWND window, HDC dc, const PAINTSTRUCT& paint)
{
    // BeginPaint sets fErase when the background has still to be erased.
    if (!paint.fErase)
        return;
    RECT client = {};
    GetClientRect(window, &client);
    // The brush belongs to the system and must not be deleted.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void QP_PaintFace(HWND window)
{
    PAINTSTRUCT paint = {};
    // BeginPaint and EndPaint run even if nothing needs erasing: they validate the window, and
    // without them WM_PAINT would keep coming.
    if (HDC dc = BeginPaint(window, &paint)) {
        QP_EraseToFace(window, dc, paint);
        EndPaint(window, &paint);
    }
}
