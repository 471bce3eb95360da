// CQZ_VView: what a finished drag hands on: the style texts of a moved or resized object and the numbers of a table edge drag.
#include <cmath>

#include "QZ_CSSValue.h"
#include "QZ_Rect.h"
#include "QZ_VView.h"

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// The middle handles of the top and bottom edges change the height alone; those of the left and
// right edges, tested in SetsHeight, change the width alone. Corners set both.
bool SetsWidth(int32_t handle)
{
    return handle != kQZ_GripTopMiddle && handle != kQZ_GripBottomMiddle;
}

bool SetsHeight(int32_t handle)
{
    return handle != kQZ_GripRightMiddle && handle != kQZ_GripLeftMiddle;
}

// The handles whose drag moves the object's left or top edge.
bool MovesLeft(int32_t handle)
{
    return handle == kQZ_GripLeftMiddle || handle == kQZ_GripBottomLeft || handle == kQZ_GripTopLeft;
}

bool MovesTop(int32_t handle)
{
    return handle == kQZ_GripTopMiddle || handle == kQZ_GripTopRight || handle == kQZ_GripTopLeft;
}

} // namespace

// With size 100, delta 20 and a table 400 wide, the new size is 120, the ratio 0.2 and the share
// 0.3. On false the result is left untouched. The negated comparisons turn down NaN as well.
bool CQZ_VView::ComputeEdgeDrag(float delta, float size, float tableSize, bool needsTable, SEdgeDrag& result)
{
    // A size of 0 gives no ratio, and a table 0 wide no share: nothing could be written.
    if (!(size > 0.0f) || (needsTable && !(tableSize > 0.0f)))
        return false;
    result.mNewSize = size + delta;
    // The limit comes before the ratio and the share, so both describe the size that is really
    // given.
    if (result.mNewSize < kMinimumEdgeSize)
        result.mNewSize = kMinimumEdgeSize;
    result.mRatio = (result.mNewSize - size) / size;
    result.mShare = tableSize > 0.0f ? result.mNewSize / tableSize : 0.0f;
    return true;
}

// The reference is the length the conversion measures against; callers pass the horizontal one for
// left and width, the vertical one for top and height.
CQZ_String CQZ_VView::FormatLength(float points, int32_t unit, float reference)
{
    CQZ_CSSValue value(points, QZ_CSS_VALUE_PT);
    value.ConvertToUnit(unit, reference);
    return value.GetText();
}

CQZ_String CQZ_VView::FormatMoveStyle(const CQZ_Point& leftTop, const SStyleUnits& units)
{
    const CQZ_String top = FormatLength(leftTop.GetY(), units.mTop, units.mReference.GetY());
    const CQZ_String left = FormatLength(leftTop.GetX(), units.mLeft, units.mReference.GetX());
    CQZ_String text;
    text.Format(L"top: %s; left: %s;", top.GetText(), left.GetText());
    return text;
}

// A top left corner writes left, top, width and height; the right middle handle writes the width
// alone. A null leftTop leaves the position out whatever the handle.
CQZ_String CQZ_VView::FormatResizeStyle(int32_t handle, const CQZ_Point& size, const CQZ_Point* leftTop,
                                        const SStyleUnits& units)
{
    CQZ_String text;
    if (leftTop && MovesLeft(handle)) {
        CQZ_String part;
        // The temporary string lives until Format returns, so its text pointer holds for the call.
        part.Format(L"left: %s; ", FormatLength(leftTop->GetX(), units.mLeft, units.mReference.GetX()).GetText());
        text.Append(part);
    }
    if (leftTop && MovesTop(handle)) {
        CQZ_String part;
        part.Format(L"top: %s; ", FormatLength(leftTop->GetY(), units.mTop, units.mReference.GetY()).GetText());
        text.Append(part);
    }
    const CQZ_String width = FormatLength(size.GetX(), units.mWidth, units.mReference.GetX());
    const CQZ_String height = FormatLength(size.GetY(), units.mHeight, units.mReference.GetY());
    CQZ_String part;
    if (!SetsHeight(handle))
        part.Format(L"width: %s;", width.GetText());
    else if (!SetsWidth(handle))
        part.Format(L"height: %s;", height.GetText());
    else
        part.Format(L"width: %s; height: %s;", width.GetText(), height.GetText());
    text.Append(part);
    return text;
}

// The borders and padding measured at the press are taken off the dragged border box. A box 100
// wide with content 90 gives 10, so a drag to 120 leaves a content width of 110.
CQZ_Point CQZ_VView::ComputeContentSize(const CQZ_Rect& rect, const CQZ_Rect& pressBorderBox,
                                        const CQZ_Rect& pressContentBox)
{
    const float extraWidth = RoundHalfUp(pressBorderBox.GetWidth() - pressContentBox.GetWidth());
    const float extraHeight = RoundHalfUp(pressBorderBox.GetHeight() - pressContentBox.GetHeight());
    const float width = RoundHalfUp(rect.GetWidth()) - extraWidth;
    const float height = RoundHalfUp(rect.GetHeight()) - extraHeight;
    // The border box keeps 1 point, which the borders may fill: the content never goes below 1.
    return CQZ_Point(width < 1.0f ? 1.0f : width, height < 1.0f ? 1.0f : height);
}
