// The format engine's dates and times, roman numerals, alphabetic numbering and month and day names.
#include "QZ_FormatEngine.h"

#include <cmath>
#include <cwchar>

#include "QZ_DateTime.h"

namespace {

// Turns a serial date into text by walking a cleaned format once, and numbers into roman numerals
// or letters. QZ_FormatDate breaks the value into date parts and hands them to a DateWriter, whose
// Run copies literals and passes each run of code letters to one of the Write methods. These
// append to the caller's string and share one flag, set by an hour code, that decides whether the
// next m means minutes or months. The first code that is refused ends the walk with an error, and
// the text written so far stays in the output.
const wchar_t* const kMonthAbbreviations[12] = {L"jan", L"feb", L"mar", L"apr", L"may", L"jun",
                                                L"jul", L"aug", L"sep", L"oct", L"nov", L"dec"};
const wchar_t* const kMonthNames[12] = {L"january", L"february", L"march",     L"april",   L"may",      L"june",
                                        L"july",    L"august",   L"september", L"october", L"november", L"december"};
const wchar_t* const kDayAbbreviations[7] = {L"mon", L"tue", L"wed", L"thu", L"fri", L"sat", L"sun"};
const wchar_t* const kDayNames[7] = {L"monday", L"tuesday", L"wednesday", L"thursday",
                                     L"friday", L"saturday", L"sunday"};

// Alphabetic numbering stops where a 32-bit count ends.
const double kAlphaLimit = 2147483647.0;
// Largest magnitude accepted, itself included; it is written as a hundred M's.
const int32_t kRomanLimit = 100000;

const wchar_t* NameAt(const wchar_t* const* names, int32_t count, int32_t index)
{
    // An index out of range gives null, so callers of the public name functions must check for it.
    return index >= 0 && index < count ? names[index] : nullptr;
}

wchar_t FoldCase(wchar_t c)
{
    // Folds ASCII letters only, so the result does not depend on the C locale.
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

void AppendCapitalised(CQZ_String& out, const wchar_t* name)
{
    CQZ_String text(name);
    if (!text.IsEmpty() && text[0] >= L'a' && text[0] <= L'z')
        text.SetAt(0, static_cast<wchar_t>(text[0] - (L'a' - L'A')));
    out += text;
}

// Writes the number with at least `width` digits, zeros in front.
void AppendNumber(CQZ_String& out, int32_t value, int32_t width)
{
    CQZ_String text;
    // The width is a minimum: 5 with width 2 gives 05, while 12 with width 1 still gives 12.
    text.Format(L"%0*d", static_cast<int>(width), static_cast<int>(value));
    out += text;
}

// The am/pm codes, compared exactly; the first text is shown before noon, the second after.
struct AmPmCode
{
    const wchar_t* code;
    const wchar_t* before;
    const wchar_t* after;
};

const AmPmCode kAmPmCodes[] = {
    {L"am/pm", L"am", L"pm"},
    {L"AM/PM", L"AM", L"PM"},
    {L"a/p", L"a", L"p"},
    {L"A/P", L"A", L"P"},
};

// Writes the date and time codes of a cleaned format for one moment.
struct DateWriter
{
    // The writer refers to the format, the section information and the output, so it must not
    // outlive them. The initializer in QZ_FormatDate relies on the order of these members.
    const CQZ_String& format;
    const QZ_FormatSection& info;
    QZ_DateParts parts;
    CQZ_String& out;
    // Set by an hour code and cleared by every other code. Literals leave it alone, so the colon
    // in h:mm does not break the link.
    bool minuteMode;

    int32_t Run();
    int32_t WriteAmPm(int32_t& pos);
    int32_t WriteCode(wchar_t letter, int32_t length);
    int32_t WriteYear(int32_t length);
    int32_t WriteMonthOrMinute(int32_t length);
    int32_t WriteDay(int32_t length);
    int32_t WriteHour(int32_t length);
    int32_t WriteSecond(int32_t length);
};

int32_t DateWriter::Run()
{
    bool quoted = false;
    for (int32_t pos = 0; pos < format.GetLength(); ++pos) {
        wchar_t c = format[pos];
        if (c == L'"') {
            quoted = !quoted;
            continue;
        }
        // Tested before the backslash, so a backslash between quotes is copied as an ordinary
        // character.
        if (quoted) {
            out += c;
            continue;
        }
        if (c == L'\\') {
            // The escaped character is copied without being read as a code; a lone backslash at
            // the end is dropped.
            if (pos + 1 < format.GetLength())
                out += format[++pos];
            continue;
        }
        int32_t error = kQZ_FormatOK;
        wchar_t letter = FoldCase(c);
        // An unquoted, unescaped a must begin an am/pm code, or the format is refused. The test
        // for zero in the next branch is needed because wcschr also finds the terminator.
        if (letter == L'a') {
            error = WriteAmPm(pos);
        } else if (letter != 0 && wcschr(L"ymdhs", letter)) {
            int32_t length = 1;
            // Letters of either case count as one run, so Mm has length 2.
            while (pos + length < format.GetLength() && FoldCase(format[pos + length]) == letter)
                ++length;
            error = WriteCode(letter, length);
            // Stops on the last letter of the run, because the loop itself steps past it.
            pos += length - 1;
        } else {
            out += c;
        }
        if (error != kQZ_FormatOK)
            return error;
    }
    return kQZ_FormatOK;
}

int32_t DateWriter::WriteAmPm(int32_t& pos)
{
    minuteMode = false;
    const wchar_t* rest = format.GetText() + pos;
    for (const AmPmCode& code : kAmPmCodes) {
        size_t length = wcslen(code.code);
        // The comparison is exact, so Am/Pm matches no entry and ends in the error below.
        if (wcsncmp(rest, code.code, length) == 0) {
            out += parts.mHour < 12 ? code.before : code.after;
            pos += static_cast<int32_t>(length) - 1;
            return kQZ_FormatOK;
        }
    }
    return kQZ_FormatBadDateCode;
}

int32_t DateWriter::WriteCode(wchar_t letter, int32_t length)
{
    switch (letter) {
    case L'y': return WriteYear(length);
    case L'm': return WriteMonthOrMinute(length);
    case L'd': return WriteDay(length);
    case L'h': return WriteHour(length);
    default: return WriteSecond(length);
    }
}

int32_t DateWriter::WriteYear(int32_t length)
{
    minuteMode = false;
    // mYear counts from 1900: 124 is 2024, shown as 24 by yy and 2024 by yyyy. Other lengths are
    // refused.
    int32_t year = parts.mYear + 1900;
    if (length == 2)
        AppendNumber(out, year % 100, 2);
    else if (length == 4)
        AppendNumber(out, year, 4);
    else
        return kQZ_FormatBadDateCode;
    return kQZ_FormatOK;
}

int32_t DateWriter::WriteMonthOrMinute(int32_t length)
{
    // Only m or mm directly after an hour code means minutes; mmm and mmmm name the month even
    // there. In "h:mm mm" the first mm is minutes and the second the month, as the flag is used
    // up.
    bool minutes = minuteMode && length <= 2;
    minuteMode = false;
    if (length > 4)
        return kQZ_FormatBadDateCode;
    if (minutes)
        AppendNumber(out, parts.mMinute, length);
    else if (length <= 2)
        AppendNumber(out, parts.mMonth + 1, length);
    else
        AppendCapitalised(out, length == 3 ? QZ_GetMonthAbbreviation(parts.mMonth) : QZ_GetMonthName(parts.mMonth));
    return kQZ_FormatOK;
}

int32_t DateWriter::WriteDay(int32_t length)
{
    minuteMode = false;
    if (length > 4)
        return kQZ_FormatBadDateCode;
    // One or two letters give the day of the month, three or four the weekday's name. The tables
    // start at index 0 with Monday, hence the subtraction from mWeekday.
    if (length <= 2)
        AppendNumber(out, parts.mDayOfMonth, length);
    else
        AppendCapitalised(out, length == 3 ? QZ_GetDayAbbreviation(parts.mWeekday - 1)
                                           : QZ_GetDayName(parts.mWeekday - 1));
    return kQZ_FormatOK;
}

int32_t DateWriter::WriteHour(int32_t length)
{
    if (length > 2)
        return kQZ_FormatBadDateCode;
    int32_t hour = parts.mHour;
    // A 12-hour clock shows midnight and noon as 12.
    if (info.mAmPm)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    // With an am/pm code in the section, hours 0 and 12 both arrive here as 12, and 13 as 1.
    AppendNumber(out, hour, length);
    minuteMode = true;
    return kQZ_FormatOK;
}

int32_t DateWriter::WriteSecond(int32_t length)
{
    minuteMode = false;
    if (length > 2)
        return kQZ_FormatBadDateCode;
    AppendNumber(out, parts.mSecond, length);
    return kQZ_FormatOK;
}

} // namespace

int32_t QZ_FormatDate(double value, const CQZ_String& cleaned, const QZ_FormatSection& info, CQZ_String& out,
                      const QZ_FormatLocale& locale)
{
    (void)locale;
    DateWriter writer{cleaned, info, QZ_DateParts(), out, false};
    // Negative values are shown as serial 0. The parts must be filled before Run, which reads them
    // for each code.
    QZ_BreakDownSerial(value < 0 ? 0 : value, &writer.parts);
    return writer.Run();
}

int32_t QZ_FormatRoman(double value, CQZ_String& out, bool upperCase)
{
    struct Symbol
    {
        int32_t value;
        const wchar_t* text;
    };
    const Symbol symbols[] = {{1000, L"M"}, {900, L"CM"}, {500, L"D"}, {400, L"CD"}, {100, L"C"},
                              {90, L"XC"},  {50, L"L"},   {40, L"XL"}, {10, L"X"},   {9, L"IX"},
                              {5, L"V"},    {4, L"IV"},   {1, L"I"}};
    double whole = std::trunc(value);
    // Written as a negated test so that NaN is refused too. It must come before the cast, which is
    // undefined for values outside the integer's range.
    if (!(std::fabs(whole) <= kRomanLimit))
        return kQZ_FormatRomanTooLarge;
    int32_t n = static_cast<int32_t>(whole);
    CQZ_String text;
    if (n < 0) {
        text += L'-';
        n = -n;
    }
    // Takes the largest symbol that still fits, which works because the table descends and holds
    // the subtractive pairs: 1994 gives M, CM, XC, IV. Zero takes none and adds no text.
    for (const Symbol& symbol : symbols)
        for (; n >= symbol.value; n -= symbol.value)
            text += symbol.text;
    // Only the new numeral is lowered, not what the output already holds.
    if (!upperCase)
        text.MakeLower();
    out += text;
    return kQZ_FormatOK;
}

int32_t QZ_FormatAlpha(double value, CQZ_String& out, bool upperCase)
{
    // Counting from 0 makes 1 the letter A. Values below 1 and NaN fail the negated test.
    double y = value - 1;
    if (!(y >= 0) || y > kAlphaLimit)
        return kQZ_FormatAlphaOutOfRange;
    wchar_t first = upperCase ? L'A' : L'a';
    int64_t n = static_cast<int64_t>(y);
    // Letters are built from the last to the first and reversed at the end. For 28, y is 27: 27 %
    // 26 gives B, n becomes 1 and gives A, and the reversed text is AB.
    CQZ_String text(static_cast<wchar_t>(first + n % 26), 1);
    // Bijective base 26: after Z comes AA.
    for (n /= 26; n != 0; n = (n - 1) / 26)
        text += static_cast<wchar_t>(first + (n - 1) % 26);
    text.MakeReverse();
    out += text;
    return kQZ_FormatOK;
}

const wchar_t* QZ_GetMonthAbbreviation(int32_t index)
{
    return NameAt(kMonthAbbreviations, 12, index);
}

const wchar_t* QZ_GetMonthName(int32_t index)
{
    return NameAt(kMonthNames, 12, index);
}

const wchar_t* QZ_GetDayAbbreviation(int32_t index)
{
    return NameAt(kDayAbbreviations, 7, index);
}

const wchar_t* QZ_GetDayName(int32_t index)
{
    return NameAt(kDayNames, 7, index);
}
