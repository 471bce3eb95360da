// CQZ_VFrameContext_S_Drawing: the frame context that paints frames into a device, on screen or on a printer page.
//
// Every length arrives in points relative to the context's origin and becomes a device unit as
// floor((origin + v) * scale + 0.5), clamped to +-2^27 first so that document lengths far beyond
// the page never leave the int range or GDI's. A device rectangle is never thinner than one unit.
// Pens and brushes are made per call and deleted at once, selected through the guards of
// QP_GDIGuards.h, so the device's own objects are back after every call. DrawLine, DrawArc and the
// two text operations are virtual so that a context without a device (a test's recorder, for one)
// can stand in.
// Text with advances places each character where the layout put it: the rounding error of the
// running position never accumulates, and the text goes out in batches of 256 characters.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_VFrameContext.h"

class CQZ_CSSBackgroundValue;
class CQZ_CSSBorderBox;
class CQZ_CSSBorderSide;
class CQZ_String;
class CQZ_VPrintSettings;
struct HRGN__;

class CQZ_VFrameContext_S_Drawing : public CQZ_VFrameContext
{
public:
    // The options the view sets before it draws.
    enum DrawingOption : uint8_t
    {
        kShowLayoutGrid = 1u << 0,
        kDrawPictureOverlays = 1u << 1,
        kDrawPageDecorations = 1u << 2,
        kDrawDesignOutlines = 1u << 3, // cleared while a prefix frame draws
        kDrawFrameOutlines = 1u << 4,
        kShowTableGuides = 1u << 5,
        kDrawAll = 1u << 6, // invisible frames too, and lines outside the clip
    };

    enum DrawingFlag : uint8_t
    {
        kMinimumPixel = 1u << 0, // fills thinner than one device pixel are widened to one
        kPaletteDevice = 1u << 1,
    };

    // Line styles of the pen operations.
    enum LineStyle : int32_t
    {
        kLineSolid = 0,
        kLineDashed = 1,
        kLineDotted = 2,
        kLineDashDot = 3,
        kLineDashDotDot = 4,
    };

    // Flags of the border side painters.
    enum BorderFlag : int32_t
    {
        kBorderRectAsGiven = 1 << 0, // the side lies inside the rectangle's edge, not around it
    };

    // Device coordinates never pass this far from 0.
    static constexpr int32_t kDeviceLimit = 1 << 27;
    // ExtTextOut takes at most this many characters a call.
    static constexpr int32_t kTextBatch = 256;

    explicit CQZ_VFrameContext_S_Drawing(CQZ_DocumentContext* documentContext, HDC__* dc = nullptr);
    ~CQZ_VFrameContext_S_Drawing() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextDrawing; }
    // The clip rectangle becomes the device's clip region; ClearClip puts back the device's clip
    // from before the context first set one.
    void SetClip() override;
    void ClearClip() override;

    bool HasOption(DrawingOption option) const { return (mOptions & option) != 0; }
    void SetOption(DrawingOption option, bool on);
    uint8_t GetOptions() const { return mOptions; }
    bool HasDrawingFlag(DrawingFlag flag) const { return (mDrawingFlags & flag) != 0; }
    void SetDrawingFlag(DrawingFlag flag, bool on);

    // The first text colour a text frame draws, for decorations without a colour of their own.
    bool HasFallbackDecorationColor() const { return mHasFallbackColor; }
    const CQZ_Color& GetFallbackDecorationColor() const { return mFallbackColor; }
    void SetFallbackDecorationColor(const CQZ_Color& color);
    void ClearFallbackDecorationColor() { mHasFallbackColor = false; }

    // Frame drawing state: header and footer flows draw apart from the body; the overflow marker
    // can be turned off; the layout grid's spacing in points (0: none); the anchor glyphs' bitmap
    // numbers are raised by the glyph offset.
    bool AreFlowsApart() const { return mFlowsApart; }
    void SetFlowsApart(bool on) { mFlowsApart = on; }
    bool HasNoMarker() const { return mNoMarker; }
    void SetNoMarker(bool on) { mNoMarker = on; }
    float GetGridSpacingX() const { return mGridSpacingX; }
    float GetGridSpacingY() const { return mGridSpacingY; }
    void SetGridSpacing(float x, float y)
    {
        mGridSpacingX = x;
        mGridSpacingY = y;
    }
    int32_t GetGlyphOffset() const { return mGlyphOffset; }
    void SetGlyphOffset(int32_t offset) { mGlyphOffset = offset; }

    // The pages a print job asks for, when it asks for fewer than all.
    bool HasPrintRange() const { return mHasPrintRange; }
    int32_t GetPrintFirst() const { return mPrintFirst; }
    int32_t GetPrintLast() const { return mPrintLast; }
    void SetPrintRange(int32_t first, int32_t last);
    void ClearPrintRange() { mHasPrintRange = false; }

    CQZ_VPrintSettings& GetPrintSettings() const { return *moPrintSettings; }

    // Device conversions: floor((origin + v) * scale + 0.5), clamped.
    int32_t ToDeviceX(float x) const;
    int32_t ToDeviceY(float y) const;
    // The device rectangle of a rectangle, at least one unit wide and high.
    void ToDeviceBox(const CQZ_Rect& rect, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    // The device colour: the colour's RGB, palette-relative on a palette device; RGB(1, 1, 1) for none.
    uint32_t ToDeviceColor(const CQZ_Color* color) const;
    // Where an item of the size goes in the rectangle: by a text-align kind across (none and left
    // at the left, right at the right, the others centred) and by a vertical-align kind down (none
    // and center centred, top at the top, any other at 0).
    static CQZ_Point AlignInRect(CQZ_CSSTextAlignValue::Kind horizontal, CQZ_CSSVerticalAlignValue::Kind vertical,
                                 const CQZ_Rect& rect, const CQZ_Point& item);

    // Transparent text background and baseline alignment; the program's palette on a palette device.
    void PrepareDevice();

    // Empty rectangles are not filled.
    void FillRect(const CQZ_Rect& rect, const CQZ_Color* color);
    void FillRectSnapped(const CQZ_Rect& rect, const CQZ_Color* color);
    void InvertRect(const CQZ_Rect& rect);
    void FillPolygon(const CQZ_Point* points, int32_t count, const CQZ_Color* color);
    void MoveTo(float x, float y);
    // Widths in points; a solid line without a colour uses the device's current pen.
    void LineTo(float x, float y, const CQZ_Color* color, int32_t lineStyle, float lineWidth);
    virtual void DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color* color, int32_t lineStyle,
                          float lineWidth);
    // Top, bottom, left and right, each through DrawLine.
    void DrawRectOutline(const CQZ_Rect& rect, const CQZ_Color* color, int32_t lineStyle, float lineWidth);
    // Angles in degrees, counter-clockwise from the positive x axis, as the angle-arc call takes
    // them; the pen is one device unit wide whatever the width.
    virtual void DrawArc(float centerX, float centerY, float radius, float startAngle, float sweepAngle,
                         const CQZ_Color* color, int32_t lineStyle, float lineWidth);

    virtual void DrawTextSimple(float x, float y, const wchar_t* text, int32_t length, const CQZ_Color* color,
                                float extraSpacing, bool topLeft);
    // advances[first + i] is the layout advance of text[i].
    virtual void DrawTextWithAdvances(const float* advances, int32_t first, int32_t count, float x, float y,
                                      const wchar_t* text, const CQZ_Color* color);
    // Shortened with "..." to the rectangle's width and aligned in it.
    void DrawString(const CQZ_String& text, CQZ_CSSTextAlignValue::Kind horizontal,
                    CQZ_CSSVerticalAlignValue::Kind vertical, const CQZ_Rect& rect, const CQZ_Color* color);

    void DrawIconResource(float x, float y, int32_t resource);
    void DrawCachedBitmap(float x, float y, int32_t resource);
    void DrawBitmapResource(int32_t resource, CQZ_CSSTextAlignValue::Kind horizontal,
                            CQZ_CSSVerticalAlignValue::Kind vertical, const CQZ_Rect& rect);

    void FillBackground(const CQZ_Rect& rect, const CQZ_CSSBackgroundValue& background, const CQZ_Color* defaultColor,
                        bool clip);
    void DrawBackgroundImage(const CQZ_Rect& rect, const CQZ_CSSBackgroundValue& background, bool clip);
    // The tiles of an image of `imageSize` points over `rect`: where each starts and the size it is
    // drawn in (cut at the rectangle's far edges with the clip flag); only tiles that meet the
    // clip rectangle. Empty for an image without width or height.
    void GetBackgroundTiles(const CQZ_Rect& rect, const CQZ_Point& imageSize,
                            const CQZ_CSSBackgroundValue& background, bool clip, std::vector<CQZ_Rect>& tiles) const;

    // One side of a border around `rect`: 0 top and 1 bottom, or 0 left and 1 right.
    void DrawBorder3D(const CQZ_CSSBorderBox& box, int32_t side, const CQZ_Rect& rect, int32_t flags);
    void DrawBorder3DVertical(const CQZ_CSSBorderBox& box, int32_t side, const CQZ_Rect& rect, int32_t flags);
    // The top (0) or bottom (1) side as a polygon along that edge of `rect`, as high as the side's
    // width, its inner corners mitred where the left or right side is visible.
    void DrawBevel(const CQZ_Rect& rect, const CQZ_Color* color, int32_t side, const CQZ_CSSBorderBox& box);

    // Printing: the context takes the settings' printer device as its own. Each call answers
    // success; a failed printer call marks the context's settings.
    void BeginPrinting(CQZ_VPrintSettings& settings);
    bool StartDocument();
    bool StartPage();
    bool EndPage();
    bool EndPrinting();
    // Device units per 1000 logical units at the device's resolution in dots per inch.
    static int32_t GetPrintViewportExtent(int32_t dotsPerInch);

private:
    void FillDeviceBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const CQZ_Color* color);
    // Widens a device extent to one device pixel when the minimum-pixel flag asks for it.
    void ApplyMinimumPixel(int32_t& start, int32_t& end, float pixel) const;
    // Puts the device's own clip back and lets go of both regions.
    void ReleaseClip();
    void SetPrintMapping();
    bool CheckPrinterCall(int result);
    void DrawBorderSide(const CQZ_CSSBorderBox& box, const CQZ_CSSBorderSide& border, int32_t side, bool horizontal,
                        const CQZ_VBorderLines& lines);
    void DrawSideLine(const CQZ_Rect& side, bool horizontal, int32_t lineStyle, float width, const CQZ_Color* color);

    uint8_t mOptions = 0;
    CQZ_Color mFallbackColor;
    bool mHasFallbackColor = false;
    CQZ_VPrintSettings* moPrintSettings;
    HRGN__* moClipRegion = nullptr;
    // The device's clip region from before the context's first clip (null: none), and whether it was read.
    HRGN__* moDeviceClip = nullptr;
    bool mDeviceClipSaved = false;
    uint8_t mDrawingFlags = 0;
    bool mFlowsApart = false;
    bool mNoMarker = false;
    float mGridSpacingX = 0.0f;
    float mGridSpacingY = 0.0f;
    int32_t mGlyphOffset = 0;
    bool mHasPrintRange = false;
    int32_t mPrintFirst = 0;
    int32_t mPrintLast = 0;
};
