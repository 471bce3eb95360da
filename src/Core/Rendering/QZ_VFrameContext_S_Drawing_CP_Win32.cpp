// The drawing context's GDI part: pens of the line styles, fills, polygons, arcs, text with advances and bitmaps.
#include "QZ_VFrameContext_S_Drawing.h"

#include <algorithm>
#include <cmath>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_BitmapCache.h"
#include "QP_GDIGuards.h"
#include "QP_Palette.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"

namespace {

// Carries out the context's drawing through GDI. The operations fetch the device and draw nothing
// without one, convert their points to device units, and select a pen or brush made for the call.
// Colours pass through ToDeviceColor, which reads the palette flag that PrepareDevice sets, so
// PrepareDevice has to run before painting. It also sets the baseline alignment that
// DrawTextWithAdvances counts on. Dashed and dotted lines take their lengths from kPenPatterns;
// the other styles use GDI's predefined pens.
constexpr COLORREF kNoColorRef = RGB(1, 1, 1);
// The high byte that PALETTERGB sets: GDI then matches the colour to the nearest entry of the
// selected palette.
constexpr COLORREF kPaletteRelative = 0x02000000;

// The user patterns of the dashed and dotted styles: dash and gap in multiples of the line width
// times the scale, or of the scale alone for a line of width 0. Arcs always use the thin patterns,
// and their dashes leave smaller gaps.
struct PenPattern
{
    int32_t mStyle;
    float mDash, mGap;         // per point of width
    float mThinDash, mThinGap; // width 0
    float mArcDash, mArcGap;
};

constexpr PenPattern kPenPatterns[] = {
    {CQZ_VFrameContext_S_Drawing::kLineDashed, 4, 2, 4, 3, 4, 2},
    {CQZ_VFrameContext_S_Drawing::kLineDotted, 2, 2, 2, 2, 2, 2},
};

// Null tells the pen makers that the style has no user pattern and needs a predefined pen.
const PenPattern* FindPattern(int32_t style)
{
    for (const PenPattern& row : kPenPatterns)
        if (row.mStyle == style)
            return &row;
    return nullptr;
}

// Rounds like RoundToDevice but does not clamp, so the value must fit an int.
int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// A dash or gap of no length would make the pen fail.
DWORD PatternLength(double value)
{
    return static_cast<DWORD>(std::max(1, RoundHalfUp(value)));
}

HPEN MakePatternPen(int width, DWORD dash, DWORD gap, COLORREF color)
{
    // A geometric pen takes its colour from a brush record. The flat end caps keep each dash to
    // its own length; round or square caps would reach into the gaps.
    LOGBRUSH brush = {BS_SOLID, color, 0};
    const DWORD pattern[2] = {dash, gap};
    // A negative width would turn into a huge number as a DWORD, so it is raised to 0 first.
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, static_cast<DWORD>(std::max(0, width)), &brush,
                        2, pattern);
}

HPEN MakeCosmeticPen(int32_t style, int width, COLORREF color)
{
    int penStyle = style == CQZ_VFrameContext_S_Drawing::kLineDashDot      ? PS_DASHDOT
                   : style == CQZ_VFrameContext_S_Drawing::kLineDashDotDot ? PS_DASHDOTDOT
                                                                           : PS_SOLID;
    return CreatePen(penStyle, std::max(0, width), color);
}

// The pen of a line: null for a solid line without a colour, which keeps the device's pen.
HPEN MakeLinePen(int32_t style, float width, float scale, const CQZ_Color* color, COLORREF colorRef)
{
    const int deviceWidth = RoundHalfUp(static_cast<double>(width) * scale);
    if (const PenPattern* pattern = FindPattern(style)) {
        // Lengths multiplied by a width of 0 would all shrink to the minimum of 1, so hairlines
        // have their own pattern. Dashed at scale 1.5 gives a dash of 6 and a gap of 4.5, rounded
        // to 5.
        if (width == 0)
            return MakePatternPen(0, PatternLength(pattern->mThinDash * scale), PatternLength(pattern->mThinGap * scale),
                                  colorRef);
        return MakePatternPen(deviceWidth, PatternLength(pattern->mDash * width * scale),
                              PatternLength(pattern->mGap * width * scale), colorRef);
    }
    if (style == CQZ_VFrameContext_S_Drawing::kLineSolid && !color)
        return nullptr;
    return MakeCosmeticPen(style, deviceWidth, colorRef);
}

// Arcs are one device unit wide whatever the width asked.
HPEN MakeArcPen(int32_t style, float scale, const CQZ_Color* color, COLORREF colorRef)
{
    if (const PenPattern* pattern = FindPattern(style))
        return MakePatternPen(0, PatternLength(pattern->mArcDash * scale), PatternLength(pattern->mArcGap * scale),
                              colorRef);
    if (style == CQZ_VFrameContext_S_Drawing::kLineSolid && !color)
        return nullptr;
    return MakeCosmeticPen(style, RoundHalfUp(scale), colorRef);
}

// Puts back a device setting changed for one call.
class CTextColorHold
{
public:
    // Without the change flag the device is not touched, neither here nor in the destructor. The
    // object has to be a named local that outlives the text call, or the old colour returns too
    // early.
    CTextColorHold(HDC dc, bool change, COLORREF color)
        : mDC(dc), mChanged(change), mPrevious(change ? SetTextColor(dc, color) : 0)
    {
    }
    ~CTextColorHold()
    {
        if (mChanged)
            SetTextColor(mDC, mPrevious);
    }
    // A copy would put the previous colour back a second time, perhaps over a later change.
    CTextColorHold(const CTextColorHold&) = delete;
    CTextColorHold& operator=(const CTextColorHold&) = delete;

private:
    HDC mDC;
    bool mChanged;
    COLORREF mPrevious;
};

} // namespace

uint32_t CQZ_VFrameContext_S_Drawing::ToDeviceColor(const CQZ_Color* color) const
{
    // A missing colour is still a definite value here; callers that want to keep the device's own
    // colour must test for null themselves, as DrawTextWithAdvances does.
    COLORREF value = color ? color->ToColorRef() : kNoColorRef;
    if (HasDrawingFlag(kPaletteDevice))
        value |= kPaletteRelative;
    return value;
}

void CQZ_VFrameContext_S_Drawing::PrepareDevice()
{
    HDC dc = GetDC();
    if (!dc)
        return;
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    // Read from the device each time, so the flag is also cleared when the context moves to a
    // device without a palette.
    const bool palette = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    SetDrawingFlag(kPaletteDevice, palette);
    if (palette)
        QP_SelectPalette(dc);
}

void CQZ_VFrameContext_S_Drawing::FillDeviceBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                const CQZ_Color* color)
{
    HDC dc = GetDC();
    if (!dc)
        return;
    TQP_GDIObject<HBRUSH> brush(CreateSolidBrush(ToDeviceColor(color)));
    // GDI leaves out the right and bottom edges of the box: 5 to 6 paints one column, and equal
    // edges would paint none.
    RECT box = {left, top, right, bottom};
    ::FillRect(dc, &box, brush.Get());
}

void CQZ_VFrameContext_S_Drawing::InvertRect(const CQZ_Rect& rect)
{
    HDC dc = GetDC();
    if (!dc)
        return;
    RECT box;
    int32_t left, top, right, bottom;
    // Inverting the same rectangle twice restores the picture, provided origin and scale are the
    // same both times, since the box is worked out anew.
    ToDeviceBox(rect, left, top, right, bottom);
    box = {left, top, right, bottom};
    ::InvertRect(dc, &box);
}

void CQZ_VFrameContext_S_Drawing::FillPolygon(const CQZ_Point* points, int32_t count, const CQZ_Color* color)
{
    HDC dc = GetDC();
    if (!dc || !points || count < 3)
        return;
    std::vector<POINT> corners(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        corners[i] = {ToDeviceX(points[i].GetX()), ToDeviceY(points[i].GetY())};
    // The brush is declared before the guard that selects it, so the guard is destroyed first: GDI
    // does not delete a brush that is still selected. The null pen keeps Polygon from adding an
    // outline.
    TQP_GDIObject<HBRUSH> brush(CreateSolidBrush(ToDeviceColor(color)));
    CQP_SelectObjectGuard pen(dc, GetStockObject(NULL_PEN));
    CQP_SelectObjectGuard fill(dc, brush.Get());
    Polygon(dc, corners.data(), count);
}

void CQZ_VFrameContext_S_Drawing::DrawBevel(const CQZ_Rect& rect, const CQZ_Color* color, int32_t side,
                                            const CQZ_CSSBorderBox& box)
{
    if (side != 0 && side != 1)
        return;
    const float h = SplitBorderWidth(side == 0 ? box.mTop : box.mBottom).mWidth;
    if (!(h > 0))
        return;
    const float left = rect.GetX();
    const float right = rect.GetRight();
    const float outer = side == 0 ? rect.GetY() : rect.GetBottom();
    // Inner corners move in by the same h sideways as down, which gives 45 degree mitres. For a
    // top side 4 wide on a rectangle from 0 to 100, with left and right visible, the corners are
    // (0, 0), (100, 0), (96, 4) and (4, 4).
    const float inner = side == 0 ? outer + h : outer - h;
    const float innerLeft = box.mLeft.IsVisible() ? left + h : left;
    const float innerRight = box.mRight.IsVisible() ? right - h : right;
    CQZ_Point corners[4] = {{left, outer}, {right, outer}, {innerRight, inner}, {innerLeft, inner}};
    if (HasDrawingFlag(kMinimumPixel)) {
        // A bevel thinner than one device pixel keeps one pixel.
        int32_t outerY = ToDeviceY(outer);
        int32_t innerY = ToDeviceY(inner);
        int32_t pixel = std::max(1, RoundHalfUp(GetSecondFactors().GetY()));
        if (std::abs(innerY - outerY) < pixel) {
            // Back to points, because FillPolygon scales the corners again. At scale 0.5 a height
            // of 0.5 covers a quarter unit; with a pixel of 1 it becomes 1 / 0.5 = 2 points.
            float units = static_cast<float>(pixel) / GetScaleY();
            corners[2] = CQZ_Point(innerRight, side == 0 ? outer + units : outer - units);
            corners[3] = CQZ_Point(innerLeft, corners[2].GetY());
        }
    }
    FillPolygon(corners, 4, color);
}

void CQZ_VFrameContext_S_Drawing::MoveTo(float x, float y)
{
    if (HDC dc = GetDC())
        MoveToEx(dc, ToDeviceX(x), ToDeviceY(y), nullptr);
}

void CQZ_VFrameContext_S_Drawing::LineTo(float x, float y, const CQZ_Color* color, int32_t lineStyle, float lineWidth)
{
    HDC dc = GetDC();
    if (!dc)
        return;
    // The pen must be declared before its guard, so that it is deselected before it is deleted.
    // The line starts wherever MoveTo or the last line left the device's position.
    TQP_GDIObject<HPEN> pen(MakeLinePen(lineStyle, lineWidth, GetScaleX(), color, ToDeviceColor(color)));
    CQP_SelectObjectGuard selected(dc, pen.Get());
    ::LineTo(dc, ToDeviceX(x), ToDeviceY(y));
}

// AngleArc draws a line from the current position to the arc's start: begin there. Device y grows
// downwards, so the start lies above the centre for angles between 0 and 180 degrees.
void CQZ_VFrameContext_S_Drawing::DrawArc(float centerX, float centerY, float radius, float startAngle,
                                          float sweepAngle, const CQZ_Color* color, int32_t lineStyle, float)
{
    HDC dc = GetDC();
    // A negative radius would become an enormous one in the cast to DWORD below.
    if (!dc || radius < 0)
        return;
    const double radians = startAngle * 3.14159265358979323846 / 180.0;
    // At 90 degrees the cosine is 0 and the sine 1, so the arc starts at centerY - radius,
    // straight above the centre.
    MoveTo(static_cast<float>(centerX + radius * std::cos(radians)),
           static_cast<float>(centerY - radius * std::sin(radians)));
    TQP_GDIObject<HPEN> pen(MakeArcPen(lineStyle, GetScaleX(), color, ToDeviceColor(color)));
    CQP_SelectObjectGuard selected(dc, pen.Get());
    const int deviceRadius = RoundHalfUp(static_cast<double>(radius) * GetScaleX());
    AngleArc(dc, ToDeviceX(centerX), ToDeviceY(centerY), static_cast<DWORD>(std::min(deviceRadius, kDeviceLimit)),
             startAngle, sweepAngle);
}

void CQZ_VFrameContext_S_Drawing::DrawTextSimple(float x, float y, const wchar_t* text, int32_t length,
                                                 const CQZ_Color* color, float extraSpacing, bool topLeft)
{
    HDC dc = GetDC();
    if (!dc || !text || length <= 0)
        return;
    CTextColorHold textColor(dc, true, ToDeviceColor(color));
    const int extra = extraSpacing != 0 ? RoundHalfUp(static_cast<double>(extraSpacing) * GetScaleX()) : 0;
    // Spacing that rounds to 0 is neither set nor restored: 0.2 points at scale 1.5 is 0.3, so the
    // text goes out plain. The previous value is read only under the same condition.
    const int previousExtra = extra ? SetTextCharacterExtra(dc, extra) : 0;
    const UINT previousAlign = topLeft ? SetTextAlign(dc, TA_LEFT | TA_TOP) : 0;
    QP_TextOut(dc, ToDeviceX(x), ToDeviceY(y), text, length);
    if (topLeft)
        SetTextAlign(dc, previousAlign);
    if (extra)
        SetTextCharacterExtra(dc, previousExtra);
}

void CQZ_VFrameContext_S_Drawing::DrawTextWithAdvances(const float* advances, int32_t first, int32_t count, float x,
                                                       float y, const wchar_t* text, const CQZ_Color* color)
{
    HDC dc = GetDC();
    if (!dc || !advances || !text || count <= 0)
        return;
    CTextColorHold textColor(dc, color != nullptr, ToDeviceColor(color));
    const int deviceY = ToDeviceY(y);
    const double scale = GetScaleX();
    double position = (static_cast<double>(GetOrigin().GetX()) + x) * scale;
    // The text starts at the position cut toward zero; the advances run from its rounding, and
    // each is rounded against the exact running position, so the error never accumulates.
    double start = std::floor(position + 0.5);
    // Clamped while still a double, so that the cast to int stays in range.
    int batchX = static_cast<int>(std::clamp(std::trunc(position), -static_cast<double>(kDeviceLimit),
                                             static_cast<double>(kDeviceLimit)));
    INT deviceAdvances[kTextBatch];
    for (int32_t done = 0; done < count;) {
        const int32_t batch = std::min(kTextBatch, count - done);
        int width = 0;
        for (int32_t i = 0; i < batch; ++i) {
            // From position 10.4 at scale 1, three advances of 5.4 lead to 15.8, 21.2 and 26.6 and
            // give 6, 5 and 6, ending at 27. Rounding each alone would give 5 three times and end
            // at 25.
            position += scale * advances[first + done + i];
            const int advance = RoundHalfUp(position - start);
            start += advance;
            deviceAdvances[i] = advance;
            width += advance;
        }
        QP_ExtTextOut(dc, batchX, deviceY, 0, nullptr, text + done, static_cast<UINT>(batch), deviceAdvances);
        // The next batch starts where the device advances of this one end, so no seam shows
        // between batches. Position and start carry on across batches for the same reason.
        batchX += width;
        done += batch;
    }
}

void CQZ_VFrameContext_S_Drawing::DrawIconResource(float x, float y, int32_t resource)
{
    HDC dc = GetDC();
    if (!dc)
        return;
    const CQZ_Point& factors = GetSecondFactors();
    // DrawIcon paints at the system's icon size and cannot scale, so printing and other factors go
    // straight to the bitmap, which is stretched.
    if (!IsPrinting() && factors.GetX() == 1.0f && factors.GetY() == 1.0f) {
        // Our pictures are bitmap resources; an icon of the number comes first where there is one.
        if (HICON icon = QP_LoadIcon(CQP_Application::GetInstance(), MAKEINTRESOURCEW(resource))) {
            DrawIcon(dc, ToDeviceX(x), ToDeviceY(y), icon);
            return;
        }
    }
    DrawCachedBitmap(x, y, resource);
}

void CQZ_VFrameContext_S_Drawing::DrawCachedBitmap(float x, float y, int32_t resource)
{
    HDC dc = GetDC();
    HBITMAP bitmap = CQP_BitmapCache::GetNormal(resource);
    if (!dc || !bitmap)
        return;
    BITMAP record = {};
    if (!QP_GetObject(bitmap, sizeof record, &record))
        return;
    HDC source = CreateCompatibleDC(dc);
    if (!source)
        return;
    {
        // The inner block ends the selection before DeleteDC. The bitmap came from the cache and
        // is not deleted here.
        CQP_SelectObjectGuard selected(source, bitmap);
        CQZ_Rect place(x, y, QZ_PixelsToPoints(static_cast<float>(record.bmWidth)),
                       QZ_PixelsToPoints(static_cast<float>(record.bmHeight)));
        SnapRectToPixels(place, place);
        int32_t left, top, right, bottom;
        // The size went from pixels to points above and becomes device units here, so the picture
        // follows the context's scale; StretchBlt makes up the difference.
        ToDeviceBox(place, left, top, right, bottom);
        StretchBlt(dc, left, top, right - left, bottom - top, source, 0, 0, record.bmWidth, record.bmHeight, SRCCOPY);
    }
    DeleteDC(source);
}
