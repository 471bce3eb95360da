// The drawing context's portable part: options, device conversions, alignment, text fitting, background tiles and border sides.
#include "QZ_VFrameContext_S_Drawing.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_DocumentContext.h"
#include "QZ_ImageDocument.h"
#include "QZ_NamedColors.h"
#include "QZ_String.h"
#include "QZ_VPrintSettings.h"

namespace {

// Turns lengths in points into device units and breaks larger painting jobs, such as tiled
// backgrounds, border sides, fitted text and outlines, into a few primitives. Coordinates go
// through ToDeviceX and ToDeviceY, which read the origin and scale at the moment of the call, so a
// moved origin shifts what is drawn next. Fills end in FillDeviceBox and straight lines in MoveTo
// followed by LineTo. Backgrounds paint their colour first, then draw the image once for each tile
// that GetBackgroundTiles lists. For border sides, DrawBorderSide picks lines, fills or a bevel by
// style.
enum BackgroundRepeat : int32_t
{
    kRepeatBoth = 1, // 0 (unset) repeats the same way
    kRepeatX = 2,
    kRepeatY = 3,
    kNoRepeat = 4,
    kStretch = 5,
};

// Bounds the value before the cast, because converting a NaN or out-of-range double to int32_t is
// undefined in C++. The limit is 2^27 = 134217728, so 1e12 becomes 134217728 and -1e12 its
// negative. NaN fails both comparisons and so needs its own test.
int32_t ClampToDevice(double value)
{
    constexpr double limit = CQZ_VFrameContext_S_Drawing::kDeviceLimit;
    if (std::isnan(value))
        return 0;
    if (value < -limit)
        return -CQZ_VFrameContext_S_Drawing::kDeviceLimit;
    if (value > limit)
        return CQZ_VFrameContext_S_Drawing::kDeviceLimit;
    return static_cast<int32_t>(value);
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. This keeps spacing even where
// coordinates cross zero; std::round would send -2.5 to -3.
int32_t RoundToDevice(double value)
{
    return ClampToDevice(std::floor(value + 0.5));
}

// The system colours of the 3D border styles, by the part of the side (outer or inner) and the
// side's place: near (top, left) or far (bottom, right). Styles 12 to 15 use them only when the
// side has no colour; 14 and 15 draw the outer part alone.
enum SystemColor : int8_t
{
    // Must stay apart from the values from 0 up, which index the array in GetSystemColor.
    kNoColor = -1,
    kShadow,
    kDarkShadow,
    kHighlight,
    kLight,
};

struct ThreeDColors
{
    int32_t mStyle;
    SystemColor mNearOuter, mNearInner, mFarOuter, mFarInner;
};

constexpr ThreeDColors kThreeDColors[] = {
    {QZ_CSS_BORDER_BEVELED, kDarkShadow, kShadow, kLight, kHighlight},
    {QZ_CSS_BORDER_RAISED, kLight, kHighlight, kShadow, kDarkShadow},
    {QZ_CSS_BORDER_RIDGE, kShadow, kHighlight, kHighlight, kShadow},
    {QZ_CSS_BORDER_GROOVE, kHighlight, kShadow, kShadow, kHighlight},
    {QZ_CSS_BORDER_INSET, kShadow, kShadow, kLight, kLight},
    {QZ_CSS_BORDER_OUTSET, kLight, kLight, kShadow, kShadow},
    {QZ_CSS_BORDER_TABLE, kLight, kNoColor, kShadow, kNoColor},
    {QZ_CSS_BORDER_CELL, kShadow, kNoColor, kLight, kNoColor},
};

// Null means the style has no system colours; DrawBorderSide then paints both parts in the side's
// own colour.
const ThreeDColors* FindThreeDColors(int32_t style)
{
    for (const ThreeDColors& row : kThreeDColors)
        if (row.mStyle == style)
            return &row;
    return nullptr;
}

// Looked up once; the table's entries follow changes of the system colours.
const CQZ_Color* GetSystemColor(SystemColor which)
{
    // The order must match SystemColor from kShadow on, since the enum value is the index.
    static const CQZ_Color* const colors[] = {QZ_LookupNamedColor(L"3DShadow"), QZ_LookupNamedColor(L"3DDarkShadow"),
                                              QZ_LookupNamedColor(L"3DHighlight"), QZ_LookupNamedColor(L"3DLight")};
    return which == kNoColor ? nullptr : colors[which];
}

bool IsRepeated(int32_t repeat, bool alongX)
{
    // kNoRepeat and unknown values answer false for both axes, which leaves a single tile.
    if (repeat == 0 || repeat == kRepeatBoth)
        return true;
    return repeat == (alongX ? kRepeatX : kRepeatY);
}

// The first tile's offset along one axis: a percentage also moves the tile back by that share of
// the image, so that the same point of image and box coincide.
float FirstTileOffset(const CQZ_CSSLength& position, float extent, float image)
{
    // With an extent of 200 and an image of 50, 50% gives 0.5 * 150 = 75, which centres the image,
    // and 100% gives 150, its far edge on the box's. An image larger than the extent gives a
    // negative offset.
    if (position.IsPercent())
        return position.mNumber / 100.0f * (extent - image);
    return position.ToPoints(extent);
}

// Where the walk along one axis starts: at the first tile, or at the last tile position before
// the clip's near edge when the tiles repeat, so that a small clip over a long page skips the
// tiles above it.
float FirstVisibleTile(float first, float image, float clipStart, bool repeated)
{
    if (!repeated || clipStart <= first + image)
        return first;
    // With tiles of 10 from 0 and a clip starting at 35, floor(3.5) * 10 = 30, the tile that
    // covers 35. The image size must be above 0, which GetBackgroundTiles checks first.
    return first + std::floor((clipStart - first) / image) * image;
}

// How many tiles start from `start` before `end`, `size` apart.
int64_t CountTiles(double start, float size, float end)
{
    // From 30 to 55 with size 10, ceil(2.5) gives 3 tiles, at 30, 40 and 50; the last may run past
    // the end.
    return end > start ? static_cast<int64_t>(std::ceil((end - start) / size)) : 0;
}

} // namespace

CQZ_VFrameContext_S_Drawing::CQZ_VFrameContext_S_Drawing(CQZ_DocumentContext* documentContext, HDC__* dc)
    : CQZ_VFrameContext(documentContext, false), moPrintSettings(new CQZ_VPrintSettings)
{
    UseDC(dc);
}

CQZ_VFrameContext_S_Drawing::~CQZ_VFrameContext_S_Drawing()
{
    // The clip goes back in the destructor's body, while the base part that holds the device is
    // still alive.
    ReleaseClip();
    delete moPrintSettings;
}

void CQZ_VFrameContext_S_Drawing::SetOption(DrawingOption option, bool on)
{
    mOptions = static_cast<uint8_t>(on ? (mOptions | option) : (mOptions & ~option));
}

void CQZ_VFrameContext_S_Drawing::SetDrawingFlag(DrawingFlag flag, bool on)
{
    mDrawingFlags = static_cast<uint8_t>(on ? (mDrawingFlags | flag) : (mDrawingFlags & ~flag));
}

void CQZ_VFrameContext_S_Drawing::SetFallbackDecorationColor(const CQZ_Color& color)
{
    // Clearing the fallback lowers only the flag and leaves the old colour stored, so test
    // HasFallbackDecorationColor before reading it.
    mFallbackColor = color;
    mHasFallbackColor = true;
}

void CQZ_VFrameContext_S_Drawing::SetPrintRange(int32_t first, int32_t last)
{
    mPrintFirst = first;
    mPrintLast = last;
    mHasPrintRange = true;
}

int32_t CQZ_VFrameContext_S_Drawing::ToDeviceX(float x) const
{
    // Summed in double, because a float keeps only about seven digits and a large origin would
    // swallow a small x. With origin 10, x 5.3 and scale 2, 30.6 rounds to 31.
    return RoundToDevice((static_cast<double>(GetOrigin().GetX()) + x) * GetScaleX());
}

int32_t CQZ_VFrameContext_S_Drawing::ToDeviceY(float y) const
{
    return RoundToDevice((static_cast<double>(GetOrigin().GetY()) + y) * GetScaleY());
}

void CQZ_VFrameContext_S_Drawing::ToDeviceBox(const CQZ_Rect& rect, int32_t& left, int32_t& top, int32_t& right,
                                              int32_t& bottom) const
{
    // Each edge is rounded by itself instead of rounding a width, so rectangles that share an edge
    // in points share it on the device too, apart from the widening below.
    left = ToDeviceX(rect.GetX());
    top = ToDeviceY(rect.GetY());
    right = ToDeviceX(rect.GetRight());
    bottom = ToDeviceY(rect.GetBottom());
    // At scale 1 an extent from 1.2 to 1.4 rounds to 1 and 1 and would vanish; it becomes 1 to 2.
    if (right == left)
        ++right;
    if (bottom == top)
        ++bottom;
}

CQZ_Point CQZ_VFrameContext_S_Drawing::AlignInRect(CQZ_CSSTextAlignValue::Kind horizontal,
                                                   CQZ_CSSVerticalAlignValue::Kind vertical, const CQZ_Rect& rect,
                                                   const CQZ_Point& item)
{
    using Across = CQZ_CSSTextAlignValue;
    using Down = CQZ_CSSVerticalAlignValue;
    // An item 40 wide in a rectangle at 10 that is 100 wide lands at 10 + 50 - 20 = 40 when
    // centred and at 70 when right-aligned. A wider item is not held back: it overhangs on both
    // sides when centred, on the left when right-aligned.
    float x = 0.0f;
    if (horizontal == Across::kNotGiven || horizontal == Across::kLeft)
        x = rect.GetX();
    else if (horizontal == Across::kRight)
        x = rect.GetX() + rect.GetWidth() - item.GetX();
    else if (horizontal == Across::kCenter || horizontal == Across::kJustify || horizontal == Across::kOnCharacter)
        x = rect.GetX() + rect.GetWidth() / 2 - item.GetX() / 2;
    float y = 0.0f;
    if (vertical == Down::kNotGiven || vertical == Down::kCenter)
        y = rect.GetY() + rect.GetHeight() / 2 - item.GetY() / 2;
    else if (vertical == Down::kTop)
        y = rect.GetY();
    return CQZ_Point(x, y);
}

void CQZ_VFrameContext_S_Drawing::ApplyMinimumPixel(int32_t& start, int32_t& end, float pixel) const
{
    if (!HasDrawingFlag(kMinimumPixel))
        return;
    // Only the end moves, so a fill grows right or down from its start. A pixel factor of 2.4
    // rounds to 2, and a box from 5 to 6 becomes 5 to 7.
    int32_t least = std::max(1, RoundToDevice(pixel));
    if (end - start < least)
        end = start + least;
}

void CQZ_VFrameContext_S_Drawing::FillRect(const CQZ_Rect& rect, const CQZ_Color* color)
{
    // The negated comparison rejects NaN sizes too. It has to come before ToDeviceBox, which would
    // widen an empty rectangle to one unit and so make it visible.
    if (!(rect.GetWidth() > 0) || !(rect.GetHeight() > 0))
        return;
    int32_t left, top, right, bottom;
    ToDeviceBox(rect, left, top, right, bottom);
    ApplyMinimumPixel(left, right, GetSecondFactors().GetX());
    ApplyMinimumPixel(top, bottom, GetSecondFactors().GetY());
    FillDeviceBox(left, top, right, bottom, color);
}

void CQZ_VFrameContext_S_Drawing::FillRectSnapped(const CQZ_Rect& rect, const CQZ_Color* color)
{
    CQZ_Rect snapped = rect;
    SnapRectToPixels(rect, snapped);
    FillRect(snapped, color);
}

void CQZ_VFrameContext_S_Drawing::DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color* color,
                                           int32_t lineStyle, float lineWidth)
{
    // The two halves meet in the device's current position, so nothing that moves it may come
    // between them.
    MoveTo(x1, y1);
    LineTo(x2, y2, color, lineStyle, lineWidth);
}

void CQZ_VFrameContext_S_Drawing::DrawRectOutline(const CQZ_Rect& rect, const CQZ_Color* color, int32_t lineStyle,
                                                  float lineWidth)
{
    float left = rect.GetX();
    float top = rect.GetY();
    float right = rect.GetRight();
    float bottom = rect.GetBottom();
    // Each edge is a line of its own, so a dash pattern starts anew on every side.
    DrawLine(left, top, right, top, color, lineStyle, lineWidth);
    DrawLine(left, bottom, right, bottom, color, lineStyle, lineWidth);
    DrawLine(left, top, left, bottom, color, lineStyle, lineWidth);
    DrawLine(right, top, right, bottom, color, lineStyle, lineWidth);
}

void CQZ_VFrameContext_S_Drawing::DrawString(const CQZ_String& text, CQZ_CSSTextAlignValue::Kind horizontal,
                                             CQZ_CSSVerticalAlignValue::Kind vertical, const CQZ_Rect& rect,
                                             const CQZ_Color* color)
{
    CQZ_String fitted;
    float width = FitText(text, fitted, rect.GetWidth());
    if (!(width > 0))
        return;
    // The fitted text's width is what gets aligned, not the original's. AlignInRect answers a
    // top-left corner, hence the final true below, which switches the text from baseline to top
    // alignment.
    CQZ_Point place = AlignInRect(horizontal, vertical, rect, CQZ_Point(width, GetFontHeight()));
    DrawTextSimple(place.GetX(), place.GetY(), fitted.GetText(), fitted.GetLength(), color, 0.0f, true);
}

void CQZ_VFrameContext_S_Drawing::DrawBitmapResource(int32_t resource, CQZ_CSSTextAlignValue::Kind horizontal,
                                                     CQZ_CSSVerticalAlignValue::Kind vertical, const CQZ_Rect& rect)
{
    CQZ_Point size;
    GetBitmapSize(resource, size);
    if (!(size.GetX() > 0) || !(size.GetY() > 0))
        return;
    CQZ_Point place = AlignInRect(horizontal, vertical, rect, size);
    DrawIconResource(place.GetX(), place.GetY(), resource);
}

void CQZ_VFrameContext_S_Drawing::FillBackground(const CQZ_Rect& rect, const CQZ_CSSBackgroundValue& background,
                                                 const CQZ_Color* defaultColor, bool clip)
{
    // With neither colour the fill is skipped, since FillRect would paint a null colour as RGB(1,
    // 1, 1).
    const CQZ_Color* color = background.mColor ? background.mColor : defaultColor;
    if (color)
        FillRect(rect, color);
    DrawBackgroundImage(rect, background, clip);
}

void CQZ_VFrameContext_S_Drawing::DrawBackgroundImage(const CQZ_Rect& rect, const CQZ_CSSBackgroundValue& background,
                                                      bool clip)
{
    if (!background.mImageURL || !GetDocumentContext())
        return;
    CQZ_Resource* document = GetDocumentContext()->GetImageDocument(*background.mImageURL, false);
    // The kind has to match before the static_cast below, which checks nothing itself.
    if (!document || document->GetResourceKind() != CQZ_ImageDocument::kResourceKind)
        return;
    CQZ_VImage& image = static_cast<CQZ_ImageDocument*>(document)->GetImage();
    const CQZ_Point imageSize(image.GetWidth(), image.GetHeight());
    std::vector<CQZ_Rect> tiles;
    // An image without width or height yields no tiles, so the divisions by imageSize below never
    // meet 0.
    GetBackgroundTiles(rect, imageSize, background, clip, tiles);
    const bool stretched = background.mRepeat == kStretch;
    const CQZ_Point origin = GetOrigin();
    for (const CQZ_Rect& tile : tiles) {
        // A cut tile shows the same share of the picture's pixels.
        float shareX = stretched ? 1.0f : tile.GetWidth() / imageSize.GetX();
        float shareY = stretched ? 1.0f : tile.GetHeight() / imageSize.GetY();
        CQZ_Rect source(0, 0, shareX * image.GetPixelWidth(), shareY * image.GetPixelHeight());
        // DrawScaled is given no position, so the tile's place travels in the origin. The saved
        // origin returns after each tile; otherwise the offsets would add up from one tile to the
        // next.
        MoveOrigin(tile.GetX(), tile.GetY());
        image.DrawScaled(*this, source, CQZ_Point(tile.GetWidth(), tile.GetHeight()));
        SetOrigin(origin);
    }
}

void CQZ_VFrameContext_S_Drawing::GetBackgroundTiles(const CQZ_Rect& rect, const CQZ_Point& imageSize,
                                                     const CQZ_CSSBackgroundValue& background, bool clip,
                                                     std::vector<CQZ_Rect>& tiles) const
{
    tiles.clear();
    const float imageWidth = imageSize.GetX();
    const float imageHeight = imageSize.GetY();
    if (!(imageWidth > 0) || !(imageHeight > 0))
        return;
    // Stretching makes the whole rectangle the one tile, so position and the clip flag play no
    // part.
    if (background.mRepeat == kStretch) {
        if (IsRectVisible(rect))
            tiles.push_back(rect);
        return;
    }
    const float width = rect.GetWidth();
    const float height = rect.GetHeight();
    const bool alongX = IsRepeated(background.mRepeat, true);
    const bool alongY = IsRepeated(background.mRepeat, false);
    const float firstX = FirstTileOffset(background.mPositionX, width, imageWidth);
    const float firstY = FirstTileOffset(background.mPositionY, height, imageHeight);
    // The clip in the rectangle's own coordinates bounds the walk; no clip leaves the rectangle.
    float clipLeft = 0, clipTop = 0, clipRight = width, clipBottom = height;
    const CQZ_Rect& clipRect = GetClipRect();
    if (!clipRect.IsEmpty()) {
        // The clip rectangle includes the origin, so origin and rectangle position are taken off
        // before it is compared with tile offsets.
        const float dx = GetOrigin().GetX() + rect.GetX();
        const float dy = GetOrigin().GetY() + rect.GetY();
        clipLeft = clipRect.GetX() - dx;
        clipTop = clipRect.GetY() - dy;
        // The far bounds are held to the rectangle so that a larger clip adds no tiles beyond it.
        // The near bounds may be negative, as a tile's offset may be.
        clipRight = std::min(width, clipRect.GetRight() - dx);
        clipBottom = std::min(height, clipRect.GetBottom() - dy);
    }
    const double startX = FirstVisibleTile(firstX, imageWidth, clipLeft, alongX);
    const double startY = FirstVisibleTile(firstY, imageHeight, clipTop, alongY);
    // Counted rather than stepped, so that a tile far smaller than its position still advances.
    const int64_t columns = alongX ? CountTiles(startX, imageWidth, clipRight) : 1;
    const int64_t rows = alongY ? CountTiles(startY, imageHeight, clipBottom) : 1;
    for (int64_t row = 0; row < rows; ++row) {
        const float y = static_cast<float>(startY + static_cast<double>(row) * imageHeight);
        // A rectangle 100 high with an image of 30 repeated from 0 gets rows at 0, 30, 60 and 90;
        // the clip flag cuts the last to 10. A tile that starts beyond the far edge comes out at 0
        // or less and is dropped below.
        const float shownHeight = clip ? std::min(imageHeight, height - y) : imageHeight;
        for (int64_t column = 0; column < columns; ++column) {
            const float x = static_cast<float>(startX + static_cast<double>(column) * imageWidth);
            const float shownWidth = clip ? std::min(imageWidth, width - x) : imageWidth;
            CQZ_Rect tile(rect.GetX() + x, rect.GetY() + y, shownWidth, shownHeight);
            if (shownWidth > 0 && shownHeight > 0 && IsRectVisible(tile))
                tiles.push_back(tile);
        }
    }
}

void CQZ_VFrameContext_S_Drawing::DrawSideLine(const CQZ_Rect& side, bool horizontal, int32_t lineStyle, float width,
                                               const CQZ_Color* color)
{
    if (horizontal) {
        // A pen spreads its width evenly about its path, so the line runs along the middle of the
        // side to cover it.
        float y = side.GetY() + side.GetHeight() / 2;
        DrawLine(side.GetX(), y, side.GetRight(), y, color, lineStyle, width);
    } else {
        float x = side.GetX() + side.GetWidth() / 2;
        DrawLine(x, side.GetY(), x, side.GetBottom(), color, lineStyle, width);
    }
}

void CQZ_VFrameContext_S_Drawing::DrawBorder3D(const CQZ_CSSBorderBox& box, int32_t side, const CQZ_Rect& rect,
                                               int32_t flags)
{
    const CQZ_CSSBorderSide* border = side == 0 ? &box.mTop : side == 1 ? &box.mBottom : nullptr;
    if (!border || !border->IsVisible())
        return;
    CQZ_VBorderLines lines;
    GetHorizontalBorderRects(box, side, rect, lines, (flags & kBorderRectAsGiven) != 0);
    DrawBorderSide(box, *border, side, true, lines);
}

void CQZ_VFrameContext_S_Drawing::DrawBorder3DVertical(const CQZ_CSSBorderBox& box, int32_t side, const CQZ_Rect& rect,
                                                       int32_t flags)
{
    const CQZ_CSSBorderSide* border = side == 0 ? &box.mLeft : side == 1 ? &box.mRight : nullptr;
    if (!border || !border->IsVisible())
        return;
    CQZ_VBorderLines lines;
    GetVerticalBorderRects(box, side, rect, lines, (flags & kBorderRectAsGiven) != 0);
    DrawBorderSide(box, *border, side, false, lines);
}

void CQZ_VFrameContext_S_Drawing::DrawBorderSide(const CQZ_CSSBorderBox& box, const CQZ_CSSBorderSide& border,
                                                 int32_t side, bool horizontal, const CQZ_VBorderLines& lines)
{
    // Null when neither the side nor the box has a colour: plain fills then come out as RGB(1, 1,
    // 1), while inset, outset, table and cell turn to the system colours.
    const CQZ_Color* color = border.mColor ? border.mColor : box.mColor;
    switch (border.mStyle) {
    case QZ_CSS_BORDER_DOTTED:
    case QZ_CSS_BORDER_DASHED:
        DrawSideLine(lines.mUnion, horizontal, border.mStyle == QZ_CSS_BORDER_DOTTED ? kLineDotted : kLineDashed,
                     horizontal ? lines.mUnion.GetHeight() : lines.mUnion.GetWidth(), color);
        return;
    case QZ_CSS_BORDER_SOLID:
        FillRect(lines.mUnion, color);
        return;
    default:
        break;
    }
    const ThreeDColors* system = FindThreeDColors(border.mStyle);
    if (!system) {
        FillRect(lines.mFirst, color);
        FillRect(lines.mSecond, color);
        return;
    }
    const SystemColor outer = side == 0 ? system->mNearOuter : system->mFarOuter;
    const SystemColor inner = side == 0 ? system->mNearInner : system->mFarInner;
    // Relies on the numeric order of the styles: the four drawn in one piece must stay at or above
    // inset, and the two-part ones below it.
    if (border.mStyle >= QZ_CSS_BORDER_INSET) {
        // Inset and outset draw both parts in one colour, table and cell have one part: one piece each.
        const CQZ_Color* fill = color ? color : GetSystemColor(outer);
        if (horizontal)
            DrawBevel(lines.mUnion, fill, side, box);
        else
            FillRect(lines.mUnion, fill);
        return;
    }
    // The styles that get here take the system colours even when the side has a colour of its own.
    FillRect(lines.mFirst, GetSystemColor(outer));
    FillRect(lines.mSecond, GetSystemColor(inner));
}
