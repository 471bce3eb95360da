// The CSS value types that double as length units, the unit table and the unit conversions.
#pragma once

#include <cstdint>

class CQZ_String;

// The type of a CSS value text; for a number with a unit it is also the unit of a length.
enum QZ_CSSValueType : int32_t
{
    QZ_CSS_VALUE_EMPTY = 0,
    QZ_CSS_VALUE_NUMBER = 1,
    QZ_CSS_VALUE_PT = 2,
    QZ_CSS_VALUE_PC = 3,
    QZ_CSS_VALUE_IN = 4,
    QZ_CSS_VALUE_EM = 5,
    QZ_CSS_VALUE_PERCENT = 6,
    QZ_CSS_VALUE_EX = 7,
    QZ_CSS_VALUE_CM = 8,
    QZ_CSS_VALUE_MM = 9,
    QZ_CSS_VALUE_PX = 10,
    QZ_CSS_VALUE_IDENTIFIER = 11,
    QZ_CSS_VALUE_EN = 12,
    QZ_CSS_VALUE_RELATIVE = 13,
    QZ_CSS_VALUE_FUNCTION = 14,
};

constexpr int32_t kCSSUnitCount = 15;

// The suffix written after a number of that unit; "" for codes outside the table.
const wchar_t* QZ_GetCSSUnitSuffix(int32_t unit);

QZ_CSSValueType QZ_ClassifyCSSValueText(const CQZ_String& text);
QZ_CSSValueType QZ_ClassifyCSSValueText(const wchar_t* text);
bool QZ_IsCSSQuantityText(const wchar_t* text);
bool QZ_CSSTextHasSign(const wchar_t* text, int32_t type);
bool QZ_CSSTextHasDecimalPoint(const wchar_t* text, int32_t type);
float QZ_ConvertCSSTextToPoints(const wchar_t* text, int32_t type);

// Pixels per point: the setting "Pixel2PointFactor" when it is above 0, else 4/3; read once and
// kept for the process, so that every length of a run of the program converts alike.
double QZ_GetPixel2PointFactor();
// The factor the setting gives now, read afresh.
double QZ_ReadPixel2PointFactor();

float QZ_PixelsToPoints(float length);
float QZ_PointsToPixels(float length);
// The length rounded to a whole number of pixels.
float QZ_RoundToPixel(float length);
void QZ_RoundToPixelInPlace(float* length);
// One pixel in points.
float QZ_GetPixelSize();

// em, ex, % and "*" come back unchanged: the caller resolves them against its reference.
float QZ_ConvertToPoints(float number, int32_t unit);
float QZ_ConvertToPixels(float number, int32_t unit);

void QZ_FormatCSSLength(float number, int32_t unit, CQZ_String& out);
