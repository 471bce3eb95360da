// The frame context's portable part: flags, snapping, clipping, the font stack, text fitting and border splits.
#include "QZ_VFrameContext.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VParsedFormats.h"

namespace {

constexpr uint8_t kFlagsAtConstruction =
    CQZ_VFrameContext::kPositioning | CQZ_VFrameContext::kMarginCollapsing | CQZ_VFrameContext::kPaged;

// A text wider than the width by no more than this still fits.
constexpr float kFitTolerance = 0.0001f;

template <typename Flag>
void SetBit(uint8_t& bits, Flag flag, bool on)
{
    bits = static_cast<uint8_t>(on ? (bits | flag) : (bits & ~flag));
}

// Parts of a border 1 to 5 pixels wide, in pixels: first part, gap, second part.
struct PixelParts
{
    int8_t mFirst, mGap, mSecond;
};
constexpr int32_t kSmallWidths = 5;
constexpr PixelParts kDoubleParts[kSmallWidths] = {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 2}, {2, 1, 2}};
constexpr PixelParts kRaisedParts[kSmallWidths] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 2}, {2, 0, 3}};

// Widths of exactly 1 to 5 pixels take their parts from the table; 0 for any other width.
int32_t SmallWidthInPixels(float width, float pixel)
{
    for (int32_t n = 1; n <= kSmallWidths; ++n)
        if (width == static_cast<float>(n) * pixel)
            return n;
    return 0;
}

void SetFromPixels(CQZ_VBorderParts& parts, const PixelParts& pixels, float pixel)
{
    parts.mFirst = pixels.mFirst * pixel;
    parts.mGap = pixels.mGap * pixel;
    parts.mSecond = pixels.mSecond * pixel;
}

bool IsDrawnInTwoParts(int32_t style)
{
    return style >= QZ_CSS_BORDER_DOUBLE && style <= QZ_CSS_BORDER_OUTSET;
}

// One side's lines in coordinates along the side and across it; `toRect` maps them back.
struct SideGeometry
{
    float mAlong, mAlongExtent, mAcross, mAcrossExtent;
};

template <typename ToRect>
void PlaceSideLines(const CQZ_CSSBorderSide& side, const CQZ_VBorderParts& parts, const CQZ_VBorderParts& before,
                    const CQZ_VBorderParts& after, bool farSide, SideGeometry box, bool asGiven, ToRect toRect,
                    CQZ_VBorderLines& lines)
{
    if (side.mSecondWidth.mNumber != 0.0f) {
        float segment = side.mSecondWidth.ToPoints(box.mAlongExtent);
        box.mAlong += (box.mAlongExtent - segment) / 2;
        box.mAlongExtent = segment;
    }
    if (!asGiven) {
        box.mAlong -= before.mWidth;
        box.mAlongExtent += before.mWidth + after.mWidth;
        if (!farSide)
            box.mAcross -= parts.mWidth;
        box.mAcrossExtent += parts.mWidth;
    }
    float outerEdge = farSide ? box.mAcross + box.mAcrossExtent - parts.mFirst : box.mAcross;
    lines.mFirst = toRect(box.mAlong, outerEdge, box.mAlongExtent, parts.mFirst);
    lines.mSecond.SetEmpty();
    if (IsDrawnInTwoParts(side.mStyle)) {
        // The inner line stops where the adjacent sides' inner lines run, so that the corners meet.
        float startInset = before.mFirst + before.mGap;
        float endInset = after.mFirst + after.mGap;
        float innerEdge = farSide ? outerEdge - parts.mGap - parts.mSecond : outerEdge + parts.mFirst + parts.mGap;
        lines.mSecond = toRect(box.mAlong + startInset, innerEdge, box.mAlongExtent - startInset - endInset,
                               parts.mSecond);
    }
    lines.mUnion = lines.mFirst;
    lines.mUnion.Union(lines.mSecond);
}

} // namespace

CQZ_VFrameContext::CQZ_VFrameContext(CQZ_DocumentContext* documentContext, bool constructionFlag)
    : mDocumentContext(documentContext),
      mContextFlags(static_cast<uint8_t>(kFlagsAtConstruction | (constructionFlag ? kConstructionFlag : 0)))
{
    SetViewFlag(kOuterResizeRectsForColumns, QZ_GetBoolSetting(kQZ_KeyUseOuterResizeRectsForColumns));
    SetViewFlag(kOuterResizeRectsForRows, QZ_GetBoolSetting(kQZ_KeyUseOuterResizeRectsForRows));
    SetViewFlag(kSpellingMarks, EditorShowsSpellingMarks(documentContext));
}

void CQZ_VFrameContext::CopyFrom(const CQZ_VFrameContext& other)
{
    UseDC(other.mDC);
}

CQZ_VParsedFormats& CQZ_VFrameContext::GetParsedFormats()
{
    if (!mParsedFormats)
        mParsedFormats = std::make_unique<CQZ_VParsedFormats>();
    return *mParsedFormats;
}

void CQZ_VFrameContext::SetClip()
{
}

void CQZ_VFrameContext::ClearClip()
{
}

CQZ_VFrameContextKind CQZ_VFrameContext::GetKind() const
{
    return kFrameContextMeasuring;
}

void CQZ_VFrameContext::SetFlag(ContextFlag flag, bool on)
{
    SetBit(mContextFlags, flag, on);
}

void CQZ_VFrameContext::SetLayoutOptionFlags(uint8_t flags)
{
    mContextFlags = static_cast<uint8_t>((mContextFlags & ~kLayoutOptionFlags) | (flags & kLayoutOptionFlags));
}

void CQZ_VFrameContext::SetFlag2(ContextFlag2 flag, bool on)
{
    SetBit(mContextFlags2, flag, on);
}

void CQZ_VFrameContext::SetViewFlag(ViewFlag flag, bool on)
{
    SetBit(mViewFlags, flag, on);
}

void CQZ_VFrameContext::ToContextOrigin(CQZ_Point& point) const
{
    point = CQZ_Point(point.GetX() + mOrigin.GetX(), point.GetY() + mOrigin.GetY());
}

void CQZ_VFrameContext::LogicalToDeviceRect(const CQZ_Rect& in, CQZ_Rect& out) const
{
    out = CQZ_Rect((in.GetX() + mOrigin.GetX()) * mScaleX, (in.GetY() + mOrigin.GetY()) * mScaleY,
                   in.GetWidth() * mScaleX, in.GetHeight() * mScaleY);
}

void CQZ_VFrameContext::ToDeviceRect(const CQZ_Rect& in, CQZ_Rect& out) const
{
    float ox = mOrigin.GetX();
    float oy = mOrigin.GetY();
    int32_t left = LogicalToDeviceX(in.GetX() + ox);
    int32_t right = LogicalToDeviceX(in.GetRight() + ox);
    int32_t top = LogicalToDeviceY(in.GetY() + oy);
    int32_t bottom = LogicalToDeviceY(in.GetBottom() + oy);
    out = CQZ_Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                   static_cast<float>(bottom - top));
}

void CQZ_VFrameContext::SnapRectToPixels(const CQZ_Rect& in, CQZ_Rect& out) const
{
    if (IsPrinting()) {
        out = in;
        return;
    }
    if (mScaleX == 1.0f)
        return;
    double factor = QZ_GetPixel2PointFactor();
    double ox = mOrigin.GetX();
    double oy = mOrigin.GetY();
    auto snap = [factor](double v) { return std::floor(v * factor + 0.5) / factor; };
    double left = snap(in.GetX() + ox);
    double right = snap(static_cast<double>(in.GetX()) + in.GetWidth() + ox);
    double top = snap(in.GetY() + oy);
    double bottom = snap(static_cast<double>(in.GetY()) + in.GetHeight() + oy);
    out = CQZ_Rect(static_cast<float>(left - ox), static_cast<float>(top - oy), static_cast<float>(right - left),
                   static_cast<float>(bottom - top));
}

const CQZ_Rect CQZ_VFrameContext::kHiddenClip(0, 0, -1, -1);

bool CQZ_VFrameContext::IsRectVisible(const CQZ_Rect& rect) const
{
    if (mClipHidesAll)
        return false;
    if (mClipRect.IsEmpty())
        return true;
    CQZ_Rect moved(rect.GetX() + mOrigin.GetX(), rect.GetY() + mOrigin.GetY(), rect.GetWidth(), rect.GetHeight());
    return moved.Intersects(mClipRect);
}

// An empty clip would mean no clipping: a rectangle that misses the clip hides everything instead.
void CQZ_VFrameContext::PushClipRect(const CQZ_Rect& rect, CQZ_Rect& previous)
{
    previous = mClipHidesAll ? kHiddenClip : mClipRect;
    if (!mClipHidesAll) {
        CQZ_Rect moved(rect.GetX() + mOrigin.GetX(), rect.GetY() + mOrigin.GetY(), rect.GetWidth(), rect.GetHeight());
        if (mClipRect.IsEmpty())
            mClipRect = moved;
        else
            mClipRect.IntersectWith(moved);
        if (mClipRect.IsEmpty() || mClipRect.GetWidth() < 0 || mClipRect.GetHeight() < 0) {
            mClipRect = CQZ_Rect();
            mClipHidesAll = true;
        }
    }
    SetClip();
}

bool CQZ_VFrameContext::CutToClip(const CQZ_Rect& rect, CQZ_Rect& inside) const
{
    if (mClipHidesAll || mClipRect.IsEmpty())
        return false;
    inside = CQZ_Rect(rect.GetX() + mOrigin.GetX(), rect.GetY() + mOrigin.GetY(), rect.GetWidth(), rect.GetHeight());
    inside.IntersectWith(mClipRect);
    return !inside.IsEmpty();
}

void CQZ_VFrameContext::SetClipRect(const CQZ_Rect& rect)
{
    mClipHidesAll = rect.GetWidth() < 0 || rect.GetHeight() < 0;
    mClipRect = mClipHidesAll ? CQZ_Rect() : rect;
    SetClip();
}

CQZ_VFontTable& CQZ_VFrameContext::GetFontTable() const
{
    return QZ_GetFontTable(IsPrinting());
}

void CQZ_VFrameContext::PushFont(CQZ_VFont* font)
{
    if (mCurrentFont)
        mFontStack.Add(mCurrentFont);
    mCurrentFont = font;
    SelectCurrentFont();
}

void CQZ_VFrameContext::PopFont()
{
    mCurrentFont = nullptr;
    int32_t depth = mFontStack.GetSize();
    if (depth > 0) {
        mCurrentFont = mFontStack.GetAt(depth - 1);
        mFontStack.RemoveAt(depth - 1);
    }
    SelectCurrentFont();
}

float CQZ_VFrameContext::GetFontHeight()
{
    return mCurrentFont ? mCurrentFont->GetMetrics(*this).mHeight : 0.0f;
}

float CQZ_VFrameContext::MeasureAdvance(int32_t code)
{
    if (!mCurrentFont)
        return 0.0f;
    CQZ_VCharMetrics record;
    mCurrentFont->GetCharMetrics(code, record, *this);
    return record.mAdvance;
}

float CQZ_VFrameContext::MeasureText(const CQZ_String& text)
{
    float width = 0.0f;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        width += MeasureAdvance(text[i]);
    return width;
}

void CQZ_VFrameContext::MeasureTextSize(const CQZ_String& text, CQZ_Point& size)
{
    size = CQZ_Point(MeasureText(text), GetFontHeight());
}

float CQZ_VFrameContext::FitText(const CQZ_String& text, CQZ_String& result, float available)
{
    int32_t length = text.GetLength();
    if (length == 0)
        return 0.0f;
    float dot = MeasureAdvance(L'.');
    float dots = 3 * dot;
    float first = MeasureAdvance(text[0]);
    if (first + dots > available) {
        float used = 0.0f;
        result.Empty();
        if (first <= available) {
            result.AppendChar(text[0]);
            used = first;
        }
        // A dot without width would never fill the width.
        while (dot > 0.0f && used + dot <= available) {
            result.AppendChar(L'.');
            used += dot;
        }
        return used;
    }
    float sum = 0.0f;
    int32_t kept = 0;
    while (kept < length) {
        sum += MeasureAdvance(text[kept++]);
        if (sum > available + kFitTolerance)
            break;
    }
    if (sum <= available + kFitTolerance) {
        result = text;
        return sum;
    }
    while (kept > 1 && sum + dots > available)
        sum -= MeasureAdvance(text[--kept]);
    result = text.Left(kept);
    result += L"...";
    return available;
}

CQZ_VBorderParts CQZ_VFrameContext::SplitBorderWidth(const CQZ_CSSBorderSide& side) const
{
    CQZ_VBorderParts parts;
    if (!side.IsVisible())
        return parts;
    float width = QZ_ConvertToPoints(side.mWidth.mNumber, side.mWidth.mUnit);
    float pixel = QZ_GetPixelSize();
    bool screen = !IsPrinting();
    switch (side.mStyle) {
    case QZ_CSS_BORDER_DOUBLE: {
        if (screen)
            width = std::max(width, 3 * pixel);
        int32_t small = SmallWidthInPixels(width, pixel);
        if (small) {
            SetFromPixels(parts, kDoubleParts[small - 1], pixel);
        } else {
            parts.mFirst = parts.mSecond = (width - width / 3) / 2;
            parts.mGap = width / 3;
        }
        break;
    }
    case QZ_CSS_BORDER_THIN_THICK:
    case QZ_CSS_BORDER_THICK_THIN: {
        if (screen)
            width = std::max(width, 4 * pixel);
        float lines = width - width / 4;
        float thick = lines * 2 / 3;
        float thin = lines / 3;
        bool thinInside = side.mStyle == QZ_CSS_BORDER_THIN_THICK;
        parts.mFirst = thinInside ? thick : thin;
        parts.mGap = width / 4;
        parts.mSecond = thinInside ? thin : thick;
        break;
    }
    case QZ_CSS_BORDER_BEVELED:
    case QZ_CSS_BORDER_RAISED:
    case QZ_CSS_BORDER_RIDGE:
    case QZ_CSS_BORDER_GROOVE:
    case QZ_CSS_BORDER_INSET:
    case QZ_CSS_BORDER_OUTSET: {
        int32_t small = SmallWidthInPixels(width, pixel);
        if (small)
            SetFromPixels(parts, kRaisedParts[small - 1], pixel);
        else
            parts.mFirst = parts.mSecond = width / 2;
        break;
    }
    default:
        parts.mFirst = width;
        break;
    }
    parts.mWidth = width;
    return parts;
}

void CQZ_VFrameContext::GetHorizontalBorderRects(const CQZ_CSSBorderBox& box, int32_t selector, const CQZ_Rect& rect,
                                                 CQZ_VBorderLines& lines, bool asGiven) const
{
    const CQZ_CSSBorderSide& side = selector == 0 ? box.mTop : box.mBottom;
    SideGeometry geometry = {rect.GetX(), rect.GetWidth(), rect.GetY(), rect.GetHeight()};
    auto toRect = [](float along, float across, float length, float thickness) {
        return CQZ_Rect(along, across, length, thickness);
    };
    PlaceSideLines(side, SplitBorderWidth(side), SplitBorderWidth(box.mLeft), SplitBorderWidth(box.mRight),
                   selector != 0, geometry, asGiven, toRect, lines);
}

void CQZ_VFrameContext::GetVerticalBorderRects(const CQZ_CSSBorderBox& box, int32_t selector, const CQZ_Rect& rect,
                                               CQZ_VBorderLines& lines, bool asGiven) const
{
    const CQZ_CSSBorderSide& side = selector == 0 ? box.mLeft : box.mRight;
    SideGeometry geometry = {rect.GetY(), rect.GetHeight(), rect.GetX(), rect.GetWidth()};
    auto toRect = [](float along, float across, float length, float thickness) {
        return CQZ_Rect(across, along, thickness, length);
    };
    PlaceSideLines(side, SplitBorderWidth(side), SplitBorderWidth(box.mTop), SplitBorderWidth(box.mBottom),
                   selector != 0, geometry, asGiven, toRect, lines);
}
