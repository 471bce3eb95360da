// Lengths: reading, resolving to points, converting and rounding; pairs, points and boxes.
#include "QZ_CSSLength.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"

// Carries a number with a unit code and brings it to points, the measure in which different units
// meet. Text is first read as a CQZ_CSSValue, whose number and type become the length. Percent and
// relative lengths need the caller's reference, and the pairs and points pass each axis its own.
void CQZ_CSSLength::SetFromValue(const CQZ_CSSValue& value)
{
    mNumber = value.GetNumber();
    mUnit = value.GetType();
}

void CQZ_CSSLength::SetFromText(const wchar_t* text)
{
    SetFromValue(CQZ_CSSValue(text));
}

float CQZ_CSSLength::ToPoints(float reference) const
{
    // Against a reference of 200, 50 percent gives 100 and a relative 2 gives 400.
    if (mUnit == QZ_CSS_VALUE_PERCENT)
        return reference * mNumber * 0.01f;
    if (mUnit == QZ_CSS_VALUE_RELATIVE)
        return reference * mNumber;
    return QZ_ConvertToPoints(mNumber, mUnit);
}

float CQZ_CSSLength::GetRelativeFactor() const
{
    if (mUnit == QZ_CSS_VALUE_PERCENT)
        return mNumber * 0.01f;
    // The result 0 also stands for an absolute unit, so IsRelative is needed to tell that from 0
    // percent.
    return mUnit == QZ_CSS_VALUE_RELATIVE ? mNumber : 0.0f;
}

bool CQZ_CSSLength::IsRelative() const
{
    return mUnit == QZ_CSS_VALUE_PERCENT || mUnit == QZ_CSS_VALUE_RELATIVE;
}

bool CQZ_CSSLength::IsPercent() const
{
    return mUnit == QZ_CSS_VALUE_PERCENT;
}

// em and ex are not resolved against a font here: one of them is worth one point.
void CQZ_CSSLength::ConvertToUnit(int32_t unit, float reference)
{
    float unitPoints = CQZ_CSSLength(1.0f, unit).ToPoints(reference);
    float points = ToPoints(reference);
    // With a reference of 48, one percent is worth 0.48 points, so 12 points become 25 percent. A
    // zero reference makes that worth 0, and the number is set to 0 instead of dividing.
    mNumber = unitPoints != 0.0f ? points / unitPoints : 0.0f;
    mUnit = unit;
}

void CQZ_CSSLength::RoundToWhole()
{
    switch (mUnit) {
    case QZ_CSS_VALUE_NUMBER:
    case QZ_CSS_VALUE_PT:
    case QZ_CSS_VALUE_PC:
    case QZ_CSS_VALUE_PX:
        // Halves go up: 2.5 becomes 3 and -2.5 becomes -2. Units not listed here, such as percent,
        // keep their fraction.
        mNumber = std::floor(mNumber + 0.5f);
        break;
    default:
        break;
    }
}

CQZ_String CQZ_CSSLength::GetText() const
{
    CQZ_String text;
    QZ_FormatCSSLength(mNumber, mUnit, text);
    return text;
}

CQZ_CSSLengthPair CQZ_CSSLengthPair::ToPoints(float referenceX, float referenceY) const
{
    CQZ_CSSLengthPair points;
    points.mHorizontal = CQZ_CSSLength(mHorizontal.ToPoints(referenceX), QZ_CSS_VALUE_PT);
    points.mVertical = CQZ_CSSLength(mVertical.ToPoints(referenceY), QZ_CSS_VALUE_PT);
    return points;
}

void CQZ_CSSLengthPoint::ToPoints(float referenceX, float referenceY, float& x, float& y) const
{
    x = mX.ToPoints(referenceX);
    y = mY.ToPoints(referenceY);
}

void CQZ_CSSLengthBox::AddValues(const CQZ_CSSLengthBox& other)
{
    mLeft.AddValue(other.mLeft);
    mRight.AddValue(other.mRight);
    mTop.AddValue(other.mTop);
    mBottom.AddValue(other.mBottom);
}

bool CQZ_CSSLengthBox::Equals(const CQZ_CSSLengthBox& other) const
{
    return mLeft.Equals(other.mLeft) && mRight.Equals(other.mRight) && mTop.Equals(other.mTop) &&
           mBottom.Equals(other.mBottom);
}
