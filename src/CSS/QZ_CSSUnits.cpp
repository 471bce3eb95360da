// Classifying CSS value texts, converting units to points and formatting lengths.
#include "QZ_CSSUnits.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "QZ_DecimalReader.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"

namespace {

// Pixels per point: 12 points times 4/3 are 16 pixels, and dividing by it leads back.
constexpr double kDefaultPixel2PointFactor = 4.0 / 3.0;

// Indexed by QZ_CSSValueType, so the order must follow the enum: index 10 is "px", 13 is "*". The
// types without a unit (0, 1 and 11) hold "" and not null, because callers read the first
// character without a check.
const wchar_t* const kUnitSuffixes[kCSSUnitCount] = {
    L"", L"", L"pt", L"pc", L"in", L"em", L"%", L"ex", L"cm", L"mm", L"px", L"", L"en", L"*", L"()",
};

struct UnitName
{
    const wchar_t* mName;
    QZ_CSSValueType mType;
};

// Names are compared in full, so the order of the rows does not matter. "pixels" is an alias for
// reading: it classifies as PX, and kUnitSuffixes writes it back as "px".
const UnitName kUnitNames[] = {
    {L"pt", QZ_CSS_VALUE_PT}, {L"cm", QZ_CSS_VALUE_CM},     {L"mm", QZ_CSS_VALUE_MM},
    {L"in", QZ_CSS_VALUE_IN}, {L"em", QZ_CSS_VALUE_EM},     {L"px", QZ_CSS_VALUE_PX},
    {L"pixels", QZ_CSS_VALUE_PX}, {L"pc", QZ_CSS_VALUE_PC}, {L"ex", QZ_CSS_VALUE_EX},
    {L"%", QZ_CSS_VALUE_PERCENT}, {L"en", QZ_CSS_VALUE_EN}, {L"*", QZ_CSS_VALUE_RELATIVE},
};

// The metric factors are single-precision constants.
constexpr float kInchesPerCentimetre = 0.39370078f;
constexpr float kInchesPerMillimetre = 0.03937008f;

// Printable ASCII answered here: the C library's classifiers are calls into another module, made
// for several characters of every value a sheet classifies.
bool IsSpace(wchar_t c)
{
    // Space itself and the control characters fall through to iswspace, as does everything from
    // 128 up.
    if (c > L' ' && c < 128)
        return false;
    return std::iswspace(c) != 0;
}

bool IsDigit(wchar_t c)
{
    if (c < 128)
        return c >= L'0' && c <= L'9';
    return std::iswdigit(c) != 0;
}

// Narrower than IsSpace: nothing beyond ASCII is trimmed, so such a character stays in the unit
// and keeps it from matching a name.
bool IsTrimmedSpace(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// The unit is a slice of a longer text without a terminator of its own, so length bounds it. The
// test for 0 inside the loop stops at the end of a shorter name, and the last line refuses a mere
// beginning: "p" does not match "pt".
bool UnitEquals(const wchar_t* unit, int32_t length, const wchar_t* name)
{
    for (int32_t i = 0; i < length; ++i)
        if (name[i] == 0 || FoldAscii(unit[i]) != FoldAscii(name[i]))
            return false;
    return name[length] == 0;
}

// False when the text is clearly a name: its first significant character is no digit or sign.
bool StartsLikeNumber(const wchar_t* text, int32_t length)
{
    for (int32_t i = 0; i < length; ++i) {
        wchar_t c = text[i];
        // A point is skipped as the very first character, so ".5em" is judged by its 5.
        if (IsSpace(c) || (c == L'.' && i == 0))
            continue;
        return IsDigit(c) || c == L'+' || c == L'-';
    }
    // Reached by a text of nothing but white space or a lone "."; ClassifyUnits then finds no
    // digit in it and answers IDENTIFIER.
    return true;
}

// The unit after a number, trimmed and compared where it lies.
QZ_CSSValueType LookUpUnit(const wchar_t* unit, int32_t length)
{
    while (length > 0 && IsTrimmedSpace(unit[0])) {
        ++unit;
        --length;
    }
    while (length > 0 && IsTrimmedSpace(unit[length - 1]))
        --length;
    for (const UnitName& entry : kUnitNames)
        if (UnitEquals(unit, length, entry.mName))
            return entry.mType;
    return QZ_CSS_VALUE_IDENTIFIER;
}

QZ_CSSValueType ClassifyUnits(const wchar_t* text, int32_t length)
{
    // Must come before the look at text[0]; it also keeps an empty text apart from an identifier.
    if (length == 0)
        return QZ_CSS_VALUE_EMPTY;
    // A bare "*" carries no digit and would end as an identifier below; "2*" gets the same type
    // through the unit table.
    if (text[0] == L'*')
        return QZ_CSS_VALUE_RELATIVE;
    if (!StartsLikeNumber(text, length))
        return QZ_CSS_VALUE_IDENTIFIER;
    int32_t end = length;
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    // Walks back from the end to just behind the last digit; what follows is the unit. "1.5em" has
    // start 3 and end 5, which leaves "em".
    int32_t start = end;
    while (start > 0 && !IsDigit(text[start - 1]))
        --start;
    // No digit at all: "-abc" passes StartsLikeNumber by its sign and is sorted out here.
    if (start == 0)
        return QZ_CSS_VALUE_IDENTIFIER;
    if (start == end)
        return QZ_CSS_VALUE_NUMBER;
    return LookUpUnit(text + start, end - start);
}

} // namespace

double QZ_ReadPixel2PointFactor()
{
    double factor = QZ_GetFloatSetting(kQZ_KeyPixel2PointFactor);
    // The comparison also fails for a NaN, so the factor that other functions divide by is above
    // 0.
    return factor > 0.0 ? factor : kDefaultPixel2PointFactor;
}

double QZ_GetPixel2PointFactor()
{
    // Initialised by the first call, and once even when several threads arrive together. A setting
    // changed after that shows in QZ_ReadPixel2PointFactor alone.
    static const double factor = QZ_ReadPixel2PointFactor();
    return factor;
}

float QZ_PixelsToPoints(float length)
{
    return static_cast<float>(length / QZ_GetPixel2PointFactor());
}

float QZ_PointsToPixels(float length)
{
    return static_cast<float>(length * QZ_GetPixel2PointFactor());
}

float QZ_RoundToPixel(float length)
{
    return QZ_PixelsToPoints(std::floor(QZ_PointsToPixels(length) + 0.5f));
}

void QZ_RoundToPixelInPlace(float* length)
{
    *length = QZ_RoundToPixel(*length);
}

float QZ_GetPixelSize()
{
    return QZ_PixelsToPoints(1.0f);
}

const wchar_t* QZ_GetCSSUnitSuffix(int32_t unit)
{
    return unit >= 0 && unit < kCSSUnitCount ? kUnitSuffixes[unit] : L"";
}

QZ_CSSValueType QZ_ClassifyCSSValueText(const CQZ_String& text)
{
    return ClassifyUnits(text.GetText(), text.GetLength());
}

QZ_CSSValueType QZ_ClassifyCSSValueText(const wchar_t* text)
{
    // Null counts as an identifier, whereas "" is EMPTY.
    if (!text)
        return QZ_CSS_VALUE_IDENTIFIER;
    return ClassifyUnits(text, QZ_TextLength(text));
}

bool QZ_IsCSSQuantityText(const wchar_t* text)
{
    if (!text)
        return false;
    QZ_CSSValueType type = QZ_ClassifyCSSValueText(text);
    return type != QZ_CSS_VALUE_EMPTY && type != QZ_CSS_VALUE_IDENTIFIER;
}

// The type must be the one this text was classified as; it is taken on trust, which spares
// classifying again.
bool QZ_CSSTextHasSign(const wchar_t* text, int32_t type)
{
    if (!text || type == QZ_CSS_VALUE_EMPTY || type == QZ_CSS_VALUE_IDENTIFIER)
        return false;
    while (*text && IsSpace(*text))
        ++text;
    return *text == L'+' || *text == L'-';
}

bool QZ_CSSTextHasDecimalPoint(const wchar_t* text, int32_t type)
{
    if (!text || type == QZ_CSS_VALUE_EMPTY || type == QZ_CSS_VALUE_IDENTIFIER)
        return false;
    return std::wcschr(text, L'.') != nullptr;
}

// The number comes from the text and the unit from type alone: "2pc" with PC gives 24 points.
float QZ_ConvertCSSTextToPoints(const wchar_t* text, int32_t type)
{
    if (!text)
        return 0.0f;
    return QZ_ConvertToPoints(static_cast<float>(QZ_ReadDecimal(text)), type);
}

float QZ_ConvertToPoints(float number, int32_t unit)
{
    switch (unit) {
    // A number without a unit is taken as points.
    case QZ_CSS_VALUE_NUMBER:
    case QZ_CSS_VALUE_PT:
    case QZ_CSS_VALUE_EM:
    case QZ_CSS_VALUE_PERCENT:
    case QZ_CSS_VALUE_EX:
    case QZ_CSS_VALUE_RELATIVE:
        return number;
    case QZ_CSS_VALUE_PC:
        return number * 12.0f;
    case QZ_CSS_VALUE_IN:
        return number * 72.0f;
    case QZ_CSS_VALUE_CM:
        // Through inches: 2.54 cm are one inch and so about 72 points.
        return number * 72.0f * kInchesPerCentimetre;
    case QZ_CSS_VALUE_MM:
        return number * 72.0f * kInchesPerMillimetre;
    case QZ_CSS_VALUE_PX:
        return static_cast<float>(number / QZ_GetPixel2PointFactor());
    // Half the number, so 3en gives the same 1.5 as 1.5em, still to be resolved by the caller.
    case QZ_CSS_VALUE_EN:
        return number * 0.5f;
    // EMPTY, IDENTIFIER, FUNCTION and codes outside the enum have no length.
    default:
        return 0.0f;
    }
}

float QZ_ConvertToPixels(float number, int32_t unit)
{
    return static_cast<float>(QZ_ConvertToPoints(number, unit) * QZ_GetPixel2PointFactor());
}

void QZ_FormatCSSLength(float number, int32_t unit, CQZ_String& out)
{
    // An unset length becomes an empty text instead of "0"; a number other than 0 with this unit
    // is still written, without a suffix.
    if (unit == QZ_CSS_VALUE_EMPTY && number == 0.0f) {
        out.Empty();
        return;
    }
    double value = number;
    if (value == std::floor(value)) {
        out.Format(L"%.0f", value);
    } else {
        // Six decimals, then trimmed: 1.5 is formatted as "1.500000" and cut to "1.5".
        out.Format(L"%f", value);
        int32_t length = out.GetLength();
        while (length > 0 && out[length - 1] == L'0')
            --length;
        // The zeros before the point are out of the loop's reach, since it stops at the point.
        // 0.0000001 is formatted as "0.000000", cut to "0." and here to "0".
        if (length > 0 && out[length - 1] == L'.')
            --length;
        out = out.Left(length);
    }
    out.AppendWide(QZ_GetCSSUnitSuffix(unit));
}
