// The box geometry properties: single lengths, the four-value rule, moving positions, icf margins and HTML sizes.
#include "QZ_CSSBoxProperties.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSSingleValue.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_ICFWriter.h"

namespace {

// Each property turns its parsed values into lengths, keeps them in the object and copies them
// into the computed box, table or layout record when its ApplyTo method runs. Margins, paddings
// and cell paddings share one record box: the shorthand assigns all four sides and a side property
// just its own, so a side applied before its shorthand is overwritten. Sizes and left and right
// margins also have a second way out, as HTML attributes or as ICF margins in points.
const wchar_t* const kLengthOrAutoExpected = L"Invalid value for '%s': '%s'\nExpected: <length> | <percentage> | auto\n";

bool IsLengthPercentOrAuto(const CQZ_CSSValue& value)
{
    return value.IsLength() || value.IsPercent() || value.IsKeyword(L"auto");
}

// Neither unit gives the number a measure, so both attribute writers below leave the tag untouched
// for such a length.
bool IsUnitless(const CQZ_CSSLength& length)
{
    return length.mUnit == QZ_CSS_VALUE_EMPTY || length.mUnit == QZ_CSS_VALUE_IDENTIFIER;
}

// Rounds to whole pixels and adds no unit: a length that converts to 12.6 pixels gives "13".
CQZ_String FormatPixels(const CQZ_CSSLength& length)
{
    CQZ_String text;
    text.Format(L"%.0f", QZ_ConvertToPixels(length.mNumber, length.mUnit));
    return text;
}

// The value is dereferenced unchecked, so the index must be below the value count;
// QZ_ReadFourLengths tests the count before each call.
void ReadSide(const CQZ_CSSProperty& property, int32_t index, CQZ_CSSLength& length)
{
    QZ_ReadLengthOrKeyword(*property.GetValueAt(index), length);
}

} // namespace

void QZ_SetWidthAttribute(CQZ_HTMLTag& tag, const CQZ_CSSLength& width)
{
    bool sizedTag = tag.GetName().EqualNoCase(L"hr") || tag.GetName().EqualNoCase(L"table");
    // A percentage goes through for hr and table alone: 50% on a table writes "50%", on a td
    // nothing.
    if ((!sizedTag && width.IsPercent()) || width.mUnit == QZ_CSS_VALUE_RELATIVE || IsUnitless(width))
        return;
    CQZ_String text;
    if (width.IsPercent())
        text.Format(L"%.0f%%", width.mNumber);
    else
        text = FormatPixels(width);
    QZ_SetTagAttribute(tag, L"width", text);
}

void QZ_SetHeightAttribute(CQZ_HTMLTag& tag, const CQZ_CSSLength& height)
{
    if (height.IsRelative() || IsUnitless(height))
        return;
    // HTML gives the thickness of an hr in its size attribute, so the height goes there.
    QZ_SetTagAttribute(tag, tag.GetName().EqualNoCase(L"hr") ? L"size" : L"height", FormatPixels(height));
}

// Fills the box by the CSS shorthand rule, each side first copying the one it falls back on: "1px
// 2px 3px" gives top 1, right 2, bottom 3 and left 2. Values after the fourth are ignored.
void QZ_ReadFourLengths(const CQZ_CSSProperty& property, CQZ_CSSLengthBox& box)
{
    // Clearing comes before the count test, so a property without values yields a cleared box and
    // not the sides of an earlier read.
    box.Clear();
    int32_t n = property.GetValueCount();
    if (n == 0)
        return;
    ReadSide(property, 0, box.mTop);
    box.mRight = box.mTop;
    if (n >= 2)
        ReadSide(property, 1, box.mRight);
    box.mBottom = box.mTop;
    if (n >= 3)
        ReadSide(property, 2, box.mBottom);
    // This copy must follow the reading of the right side: done earlier, "1px 2px" would give left
    // 1 instead of 2.
    box.mLeft = box.mRight;
    if (n >= 4)
        ReadSide(property, 3, box.mLeft);
}

// ---- single lengths ----

void CQZ_CSSSingleLengthProperty::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    QZ_ReadSingleLength(*this, mLength);
}

bool CQZ_CSSPlacementLengthProperty::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, &IsLengthPercentOrAuto, kLengthOrAutoExpected);
}

void CQZ_CSSProperty_S_Width::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mWidth = GetLength();
}

void CQZ_CSSProperty_S_Width::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetWidthAttribute(tag, GetLength());
}

void CQZ_CSSProperty_S_Height::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mHeight = GetLength();
}

void CQZ_CSSProperty_S_Height::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetHeightAttribute(tag, GetLength());
}

// Adds the distance in the position's own unit, so 1in moved by 36pt becomes 1.5in. A property
// without exactly one value, or with a relative or empty-unit position, stays as it is.
void CQZ_CSSMovablePositionProperty::MoveBy(const CQZ_CSSLength& distance)
{
    if (GetValueCount() != 1)
        return;
    CQZ_CSSLength position = GetLength();
    if (position.IsRelative() || position.mUnit == QZ_CSS_VALUE_EMPTY)
        return;
    // The distance is const and the conversion works in place, hence the copy.
    CQZ_CSSLength step = distance;
    step.ConvertToUnit(position.mUnit, 0.0f);
    position.AddValue(step);
    // The result is stored as a new value because mLength is just a cache, which the next reread
    // would replace.
    SetValue(new CQZ_CSSValue(position));
}

void CQZ_CSSProperty_S_Left::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mLeft = GetLength();
}

void CQZ_CSSProperty_S_Top::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mTop = GetLength();
}

// ---- margins ----

bool CQZ_CSSProperty_S_Margin::Validate(CQZ_ParserMessages& messages)
{
    return ValidateLengthOrAuto(messages, 1, 4);
}

void CQZ_CSSProperty_S_Margin::ApplyToBox(CQZ_CSSComputedBox& record)
{
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        QZ_ReadFourLengths(*this, mBox);
    }
    // The copy is made even when nothing changed, since the record passed in may not have received
    // the box yet.
    record.mMargins = mBox;
}

bool CQZ_CSSMarginSideProperty::Validate(CQZ_ParserMessages& messages)
{
    return ValidateLengthOrAuto(messages, 1, 1);
}

// Percentages are skipped, having no size in points by themselves. The last fitting value wins,
// and the cast cuts the fraction: 10.9 gives 10. On false, points keeps what the caller put there.
bool CQZ_CSSParagraphMarginProperty::GetICFMargin(int32_t& points) const
{
    bool found = false;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (value.IsQuantity() && !value.IsPercent()) {
            points = static_cast<int32_t>(value.GetPoints());
            found = true;
        }
    }
    return found;
}

void CQZ_CSSProperty_S_MarginLeft::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mMargins.mLeft = GetLength();
}

void CQZ_CSSProperty_S_MarginLeft::ExportICFBegin(CQZ_ICFWriter& writer)
{
    int32_t points = 0;
    // The test is on the result, not on the points, so a margin of 0 is still passed to the
    // writer.
    if (GetICFMargin(points))
        writer.SetPendingLeftMargin(points);
}

void CQZ_CSSProperty_S_MarginRight::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mMargins.mRight = GetLength();
}

void CQZ_CSSProperty_S_MarginRight::ExportICFBegin(CQZ_ICFWriter& writer)
{
    int32_t points = 0;
    if (GetICFMargin(points))
        writer.SetPendingRightMargin(points);
}

void CQZ_CSSProperty_S_MarginTop::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mMargins.mTop = GetLength();
}

void CQZ_CSSProperty_S_MarginBottom::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mMargins.mBottom = GetLength();
}

bool CQZ_CSSProperty_S_BindingMargin::Validate(CQZ_ParserMessages& messages)
{
    return ValidateLengthOrAuto(messages, 1, 1);
}

void CQZ_CSSProperty_S_BindingMargin::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mBindingMargin = GetLength();
}

// ---- paddings ----

bool CQZ_CSSProperty_S_Padding::Validate(CQZ_ParserMessages& messages)
{
    // CSS allows no auto padding, so this check differs from the one for margins.
    return ValidateLength(messages, 1, 4);
}

// Rereads the box on every call, without the HaveValuesChanged test that single lengths make.
void CQZ_CSSProperty_S_Padding::UpdateCache()
{
    ClearCacheMarks();
    QZ_ReadFourLengths(*this, mBox);
}

void CQZ_CSSProperty_S_Padding::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mPadding = GetBox();
}

// Looks at the first value's number whatever its unit, so 0px and 0% both count; with no values
// the answer is false.
bool CQZ_CSSPaddingSideProperty::IsNoneValue()
{
    return GetValueCount() > 0 && GetValueAt(0)->GetNumber() == 0.0f;
}

void CQZ_CSSProperty_S_PaddingLeft::ApplyToBox(CQZ_CSSComputedBox& record)
{
    // The four-value rule puts the first value in mTop, so that is where a single side's length is
    // found, here and in the three methods below.
    record.mPadding.mLeft = GetBox().mTop;
}

void CQZ_CSSProperty_S_PaddingRight::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mPadding.mRight = GetBox().mTop;
}

void CQZ_CSSProperty_S_PaddingTop::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mPadding.mTop = GetBox().mTop;
}

void CQZ_CSSProperty_S_PaddingBottom::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mPadding.mBottom = GetBox().mTop;
}

void CQZ_CSSProperty_S_CellPadding::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mCellPadding = GetBox();
}

void CQZ_CSSProperty_S_CellPaddingLeft::ApplyToTable(CQZ_CSSComputedTable& record)
{
    // Cell padding sides read the side of their own name, which equals mTop when one value filled
    // the box.
    record.mCellPadding.mLeft = GetBox().mLeft;
}

void CQZ_CSSProperty_S_CellPaddingRight::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mCellPadding.mRight = GetBox().mRight;
}

void CQZ_CSSProperty_S_CellPaddingTop::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mCellPadding.mTop = GetBox().mTop;
}

void CQZ_CSSProperty_S_CellPaddingBottom::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mCellPadding.mBottom = GetBox().mBottom;
}

// ---- cell spacing ----

void CQZ_CSSProperty_S_CellSpacing::ApplyToBox(CQZ_CSSComputedBox& record)
{
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        // Starting from a fresh pair keeps an earlier spacing from surviving when the values are
        // gone.
        mSpacing = CQZ_CSSLengthPair();
        if (GetValueCount() > 0) {
            QZ_ReadLengthOrKeyword(*GetValueAt(0), mSpacing.mHorizontal);
            // One value serves both directions, and a second replaces the vertical one: "2px"
            // gives 2 and 2, "2px 5px" gives horizontal 2 and vertical 5.
            mSpacing.mVertical = mSpacing.mHorizontal;
        }
        if (GetValueCount() > 1)
            QZ_ReadLengthOrKeyword(*GetValueAt(1), mSpacing.mVertical);
    }
    record.mCellSpacing = mSpacing;
}
