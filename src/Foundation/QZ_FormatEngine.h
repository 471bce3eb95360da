// The number, date and text format engine: spreadsheet-style format patterns with sections and error codes.
//
// The format engine (QZ_FormatEngine) returns its text in a CQZ_String, so no buffer can be overrun; a section of
// 256 characters or more is refused with error 1003.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// Results of the engine; 0 is success.
enum : int32_t {
    kQZ_FormatOK = 0,
    kQZ_FormatSectionTooLong = 1003,
    kQZ_FormatSecondThousandsGroup = 1005,
    kQZ_FormatSecondDecimalPoint = 1006,
    kQZ_FormatTooManySections = 1007,
    kQZ_FormatBracketNotClosed = 1008,
    kQZ_FormatSecondCondition = 1010,
    kQZ_FormatSecondExponent = 1012,
    kQZ_FormatBadDateCode = 1013,
    kQZ_FormatRomanTooLarge = 1014,
    kQZ_FormatAlphaOutOfRange = 1015
};

const int32_t kQZ_FormatMaxSections = 4;
// A section of this many characters or more is refused.
const int32_t kQZ_FormatSectionLimit = 256;

// Kinds of the parts of a number format laid out by QZ_FormatSegment.
enum : int32_t { kQZ_FormatIntegerPart = 1, kQZ_FormatFractionPart = 2, kQZ_FormatExponentPart = 3 };

// Condition operators of a bracketed condition.
enum : int32_t {
    kQZ_FormatNoCondition = 0,
    kQZ_FormatLess = 1,
    kQZ_FormatGreater = 2,
    kQZ_FormatEqual = 3,
    kQZ_FormatGreaterOrEqual = 4,
    kQZ_FormatLessOrEqual = 5,
    kQZ_FormatNotEqual = 6
};

struct QZ_FormatLocale
{
    wchar_t mDecimalPoint;
    wchar_t mThousandsSeparator;
    const wchar_t* mGeneral;
};

// What scanning one section found.
struct QZ_FormatSection
{
    int32_t mAmPm = 0;              // the section holds an am/pm code: a 12-hour clock
    int32_t mNoMinus = 0;           // the section supplies its own sign
    int32_t mPercentCount = 0;
    int32_t mDecimalPointCount = 0;
    int32_t mThousandsCount = 0;    // separators in the section's one group
    int32_t mTrailingThousands = 0; // the same when the group ends the section: divide by 1000 each
    int32_t mIntegerPlaceholders = 0;
    int32_t mFractionPlaceholders = 0;
    int32_t mExponentPlaceholders = 0;
    int32_t mConditionOperator = kQZ_FormatNoCondition;
    double mConditionValue = 0;
    int32_t mColorIndex = 0; // BLACK 0, BLUE, CYAN, GREEN, MAGENTA, RED, WHITE, YELLOW 7
    int32_t mColorNumber = -1; // n of COLORn
    wchar_t mExponentMarker = 0; // "E" or "e" as written
    wchar_t mExponentSign = 0;   // "+", "-" or 0
};

void QZ_InitFormatLocale(QZ_FormatLocale* locale);

// The two entry points, with the default locale. On an error the text is not to be used.
int32_t QZ_FormatNumber(double value, const wchar_t* format, CQZ_String& out);
int32_t QZ_FormatString(const wchar_t* text, const wchar_t* format, CQZ_String& out);

int32_t QZ_FormatNumberWith(double value, const wchar_t* format, CQZ_String& out, int32_t* color,
                            const QZ_FormatLocale& locale);
int32_t QZ_FormatStringWith(const wchar_t* text, const wchar_t* format, CQZ_String& out, int32_t* color,
                            const QZ_FormatLocale& locale);

// Cuts the format at ";": 1 to 4 sections, 5 when there are more, 0 when a section is too long.
int32_t QZ_SplitFormatSections(const wchar_t* format, CQZ_String sections[kQZ_FormatMaxSections]);
// Copies a section into its cleaned form and fills its information; the result is an error code.
int32_t QZ_ScanFormat(const CQZ_String& section, CQZ_String& cleaned, QZ_FormatSection& info,
                      const QZ_FormatLocale& locale);
bool QZ_TestFormatCondition(double value, int32_t conditionOperator, double conditionValue);
bool QZ_IsDateFormat(const CQZ_String& cleaned, QZ_FormatSection& info);
int32_t QZ_FormatDate(double value, const CQZ_String& cleaned, const QZ_FormatSection& info, CQZ_String& out,
                      const QZ_FormatLocale& locale);
int32_t QZ_FormatRoman(double value, CQZ_String& out, bool upperCase);
int32_t QZ_FormatAlpha(double value, CQZ_String& out, bool upperCase);
// Lays digits into one part of a number format; the integer and exponent parts come reversed.
void QZ_FormatSegment(const CQZ_String& digits, const CQZ_String& part, CQZ_String& out,
                      const QZ_FormatSection& info, int32_t kind, const QZ_FormatLocale& locale);
double QZ_ScaleForFormat(double value, const QZ_FormatSection& info);
void QZ_StripTrailingZeros(CQZ_String& text);
void QZ_RemoveChar(CQZ_String& text, wchar_t c);

// Lower-case names; none for an index out of range. Days count from Monday.
const wchar_t* QZ_GetMonthAbbreviation(int32_t index);
const wchar_t* QZ_GetMonthName(int32_t index);
const wchar_t* QZ_GetDayAbbreviation(int32_t index);
const wchar_t* QZ_GetDayName(int32_t index);
