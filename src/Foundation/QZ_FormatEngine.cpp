// The format engine: splitting and scanning sections, choosing one, and laying out numbers and texts.
#include "QZ_FormatEngine.h"

#include <cmath>
#include <cwchar>

namespace {

const wchar_t* const kColorNames[] = {L"BLACK", L"BLUE", L"CYAN", L"GREEN", L"MAGENTA", L"RED", L"WHITE", L"YELLOW"};

bool IsPlaceholder(wchar_t c)
{
    return c == L'#' || c == L'0' || c == L'?';
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Walks a format text outside quotes and escapes; the visitor sees each such character's index.
template <typename Visit>
void ForEachUnquoted(const CQZ_String& text, Visit visit)
{
    bool quoted = false;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        if (c == L'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == L'\\')
            ++i;
        else if (!visit(i))
            return;
    }
}

int32_t FindUnquoted(const CQZ_String& text, wchar_t c)
{
    int32_t found = -1;
    ForEachUnquoted(text, [&](int32_t i) {
        if (text[i] != c)
            return true;
        found = i;
        return false;
    });
    return found;
}

int32_t CountPlaceholders(const CQZ_String& text)
{
    int32_t count = 0;
    ForEachUnquoted(text, [&](int32_t i) {
        if (IsPlaceholder(text[i]))
            ++count;
        return true;
    });
    return count;
}

// Thousands separators that stand in the format as separators, not inside quotes or after a backslash.
CQZ_String WithoutSeparators(const CQZ_String& format, wchar_t separator)
{
    CQZ_String result;
    int32_t next = 0;
    ForEachUnquoted(format, [&](int32_t i) {
        if (format[i] == separator) {
            result += format.Mid(next, i - next);
            next = i + 1;
        }
        return true;
    });
    result += format.MidFrom(next);
    return result;
}

// Reverses a format part; a backslash and the character it escapes keep their order.
CQZ_String ReversePart(const CQZ_String& part)
{
    CQZ_String reversed;
    for (int32_t i = part.GetLength() - 1; i >= 0; --i) {
        if (i > 0 && part[i - 1] == L'\\') {
            reversed += L'\\';
            reversed += part[i];
            --i;
        } else {
            reversed += part[i];
        }
    }
    return reversed;
}

CQZ_String Reversed(const CQZ_String& text)
{
    CQZ_String copy(text);
    copy.MakeReverse();
    return copy;
}

// The scanning state of one section.
struct Scanner
{
    const CQZ_String& section;
    CQZ_String& cleaned;
    QZ_FormatSection& info;
    const QZ_FormatLocale& locale;
    int32_t pos;
    bool seenSeparators;
    bool seenCondition;

    wchar_t At(int32_t i) const { return i < section.GetLength() ? section[i] : L'\0'; }
    void SkipBlanks()
    {
        while (IsBlank(At(pos)))
            ++pos;
    }

    int32_t Run();
    int32_t ScanSeparators();
    int32_t ScanExponent();
    int32_t ScanBracket();
    int32_t ScanCondition();
    void ScanColor();
    void CountPlaceholder();
};

int32_t Scanner::Run()
{
    bool quoted = false;
    for (pos = 0; pos < section.GetLength(); ++pos) {
        wchar_t c = section[pos];
        if (c == L'"')
            quoted = !quoted;
        if (quoted || c == L'"') {
            cleaned += c;
            continue;
        }
        int32_t error = kQZ_FormatOK;
        if (c == L'\\') {
            cleaned += c;
            if (pos + 1 < section.GetLength())
                cleaned += section[++pos];
        } else if (c == locale.mDecimalPoint) {
            if (info.mDecimalPointCount++ > 0)
                return kQZ_FormatSecondDecimalPoint;
            cleaned += c;
        } else if (c == locale.mThousandsSeparator) {
            error = ScanSeparators();
        } else if (IsPlaceholder(c)) {
            CountPlaceholder();
            cleaned += c;
        } else if (c == L'%') {
            ++info.mPercentCount;
            cleaned += c;
        } else if (c == L'E' || c == L'e') {
            error = ScanExponent();
        } else if (c == L'[') {
            error = ScanBracket();
        } else if (c == L'_') {
            ++pos; // the width placeholder and the character whose width it stands for
        } else {
            cleaned += c;
        }
        if (error != kQZ_FormatOK)
            return error;
    }
    return kQZ_FormatOK;
}

void Scanner::CountPlaceholder()
{
    if (info.mExponentMarker)
        ++info.mExponentPlaceholders;
    else if (info.mDecimalPointCount)
        ++info.mFractionPlaceholders;
    else
        ++info.mIntegerPlaceholders;
}

int32_t Scanner::ScanSeparators()
{
    if (seenSeparators)
        return kQZ_FormatSecondThousandsGroup;
    seenSeparators = true;
    int32_t run = 0;
    while (At(pos + run) == locale.mThousandsSeparator)
        ++run;
    info.mThousandsCount = run;
    if (pos + run == section.GetLength())
        info.mTrailingThousands = run;
    else
        cleaned += locale.mThousandsSeparator;
    pos += run - 1;
    return kQZ_FormatOK;
}

int32_t Scanner::ScanExponent()
{
    if (info.mExponentMarker)
        return kQZ_FormatSecondExponent;
    info.mExponentMarker = section[pos];
    cleaned += L'e';
    wchar_t next = At(pos + 1);
    if (next == L'+' || next == L'-') {
        info.mExponentSign = next;
        ++pos;
    }
    return kQZ_FormatOK;
}

int32_t Scanner::ScanBracket()
{
    ++pos;
    SkipBlanks();
    wchar_t c = At(pos);
    if (c == L'<' || c == L'=' || c == L'>') {
        int32_t error = ScanCondition();
        if (error != kQZ_FormatOK)
            return error;
    } else {
        ScanColor();
    }
    return At(pos) == L']' ? kQZ_FormatOK : kQZ_FormatBracketNotClosed;
}

int32_t Scanner::ScanCondition()
{
    if (seenCondition)
        return kQZ_FormatSecondCondition;
    seenCondition = true;
    CQZ_String op;
    while (At(pos) == L'<' || At(pos) == L'=' || At(pos) == L'>')
        op += section[pos++];
    const wchar_t* const operators[] = {L"<", L">", L"=", L">=", L"<=", L"<>"};
    for (int32_t i = 0; i < 6; ++i)
        if (op == operators[i])
            info.mConditionOperator = i + 1;
    SkipBlanks();
    bool negative = At(pos) == L'-';
    if (negative)
        ++pos;
    double value = 0;
    while (IsDigit(At(pos)))
        value = value * 10 + (section[pos++] - L'0');
    info.mConditionValue = negative ? -value : value;
    SkipBlanks();
    return kQZ_FormatOK;
}

void Scanner::ScanColor()
{
    CQZ_String word;
    while (IsAsciiLetter(At(pos)))
        word += section[pos++];
    word.MakeUpper();
    for (int32_t i = 0; i < 8; ++i)
        if (word == kColorNames[i])
            info.mColorIndex = i;
    if (word == L"COLOR" && IsDigit(At(pos))) {
        int32_t number = 0;
        while (IsDigit(At(pos))) {
            if (number < 100000)
                number = number * 10 + (section[pos] - L'0');
            ++pos;
        }
        info.mColorNumber = number;
    }
}

// The parts of a number format and of the digits that fill them.
struct NumberParts
{
    CQZ_String integer;
    CQZ_String fraction;
    CQZ_String exponent;
    wchar_t exponentSign = L'+';
};

NumberParts SplitFormat(const CQZ_String& format, bool hasExponent, wchar_t decimalPoint)
{
    NumberParts parts;
    CQZ_String mantissa = format;
    int32_t marker = hasExponent ? FindUnquoted(format, L'e') : -1;
    if (marker >= 0) {
        mantissa = format.Left(marker);
        parts.exponent = format.MidFrom(marker + 1);
    }
    int32_t point = FindUnquoted(mantissa, decimalPoint);
    parts.integer = point >= 0 ? mantissa.Left(point) : mantissa;
    parts.fraction = point >= 0 ? mantissa.MidFrom(point + 1) : CQZ_String();
    return parts;
}

// The digits of the rounded value taken from its whole number of units, so that no binary fraction
// shows up in the digits (1234567.89 must not come out as 1234567.8899999999).
NumberParts FixedDigitsOf(double units, int32_t places)
{
    CQZ_String text;
    text.Format(L"%.0f", units);
    if (text.GetLength() <= places)
        text = QZ_ConcatStrings(CQZ_String(L'0', places + 1 - text.GetLength()), text);
    NumberParts digits;
    digits.integer = text.Left(text.GetLength() - places);
    digits.fraction = text.Right(places);
    QZ_StripTrailingZeros(digits.fraction);
    return digits;
}

// The digits of the scaled value rounded to the fraction places, split like the format.
NumberParts DigitsOf(double scaled, const QZ_FormatSection& info)
{
    int32_t places = info.mFractionPlaceholders;
    double rounded = std::floor(0.5 + std::pow(10.0, places) * scaled * 1.0000000000001);
    if (!info.mExponentMarker)
        return FixedDigitsOf(rounded, places);
    CQZ_String text;
    text.Format(L"%.10e", rounded / std::pow(10.0, places));
    NumberParts digits;
    int32_t point = text.Find(L'.');
    digits.integer = point >= 0 ? text.Left(point) : text;
    CQZ_String fraction = point >= 0 ? text.MidFrom(point + 1) : CQZ_String();
    int32_t e = fraction.Find(L'e');
    digits.fraction = e >= 0 ? fraction.Left(e) : fraction;
    CQZ_String exponent = e >= 0 ? fraction.MidFrom(e + 1) : CQZ_String(L"0");
    if (!exponent.IsEmpty() && (exponent[0] == L'+' || exponent[0] == L'-')) {
        digits.exponentSign = exponent[0];
        exponent = exponent.MidFrom(1);
    }
    // The C library may write three exponent digits; the format's placeholders decide the width.
    while (exponent.GetLength() > 1 && exponent[0] == L'0')
        exponent = exponent.MidFrom(1);
    digits.exponent = exponent;
    return digits;
}

void AppendExponentSign(CQZ_String& out, const QZ_FormatSection& info, wchar_t sign)
{
    if (info.mExponentSign == L'-') {
        if (sign == L'-')
            out += L'-';
    } else {
        out += sign;
    }
}

int32_t FormatAsNumber(double value, const CQZ_String& cleaned, const QZ_FormatSection& info,
                       const QZ_FormatLocale& locale, CQZ_String& out)
{
    CQZ_String format = WithoutSeparators(cleaned, locale.mThousandsSeparator);
    NumberParts parts = SplitFormat(format, info.mExponentMarker != 0, locale.mDecimalPoint);
    NumberParts digits = DigitsOf(QZ_ScaleForFormat(value, info), info);
    if (info.mIntegerPlaceholders + info.mFractionPlaceholders + info.mExponentPlaceholders == 0)
        digits = NumberParts(); // a section of text alone shows no digits
    else if (CountPlaceholders(parts.integer) == 0 && digits.integer == L"0")
        digits.integer.Empty(); // ".00" shows 0.5 as ".50"

    CQZ_String integer, fraction, exponent;
    QZ_FormatSegment(Reversed(digits.integer), ReversePart(parts.integer), integer, info, kQZ_FormatIntegerPart,
                     locale);
    QZ_FormatSegment(digits.fraction, parts.fraction, fraction, info, kQZ_FormatFractionPart, locale);
    if (value < 0 && !info.mNoMinus)
        out += L'-';
    out += Reversed(integer);
    if (info.mDecimalPointCount && !fraction.IsEmpty())
        out += locale.mDecimalPoint;
    out += fraction;
    if (info.mExponentMarker) {
        QZ_FormatSegment(Reversed(digits.exponent), ReversePart(parts.exponent), exponent, info,
                         kQZ_FormatExponentPart, locale);
        out += info.mExponentMarker;
        AppendExponentSign(out, info, digits.exponentSign);
        out += Reversed(exponent);
    }
    return kQZ_FormatOK;
}

void FormatGeneral(double value, CQZ_String& out)
{
    out.Format(L"%.10f", value);
    QZ_StripTrailingZeros(out);
    if (!out.IsEmpty() && out[out.GetLength() - 1] == L'.')
        out = out.Left(out.GetLength() - 1);
}

int32_t FormatChosenSection(double value, const CQZ_String& cleaned, QZ_FormatSection& info,
                            const QZ_FormatLocale& locale, CQZ_String& out)
{
    if (std::isinf(value)) {
        out.Format(L"%f", value);
        return kQZ_FormatOK;
    }
    if (cleaned == locale.mGeneral) {
        FormatGeneral(value, out);
        return kQZ_FormatOK;
    }
    if (cleaned == L"roman" || cleaned == L"ROMAN")
        return QZ_FormatRoman(value, out, cleaned[0] == L'R');
    if (cleaned == L"alpha" || cleaned == L"ALPHA")
        return QZ_FormatAlpha(value, out, cleaned[0] == L'A');
    if (QZ_IsDateFormat(cleaned, info))
        return QZ_FormatDate(value, cleaned, info, out, locale);
    return FormatAsNumber(value, cleaned, info, locale, out);
}

// The section for a value, or -1 when none is to be used (the result is then the empty text).
int32_t ChooseSection(double value, const QZ_FormatSection* infos, int32_t count)
{
    if (infos[0].mConditionOperator != kQZ_FormatNoCondition) {
        for (int32_t i = 0; i < count && i < 3; ++i)
            if (QZ_TestFormatCondition(value, infos[i].mConditionOperator, infos[i].mConditionValue))
                return i;
        return -1;
    }
    if (count == 1)
        return 0;
    if (count == 2)
        return value < 0 ? 1 : 0;
    return value > 0 ? 0 : (value < 0 ? 1 : 2);
}

int32_t SplitAndCount(const wchar_t* format, CQZ_String sections[kQZ_FormatMaxSections], int32_t& count)
{
    count = QZ_SplitFormatSections(format, sections);
    if (count == 0)
        return kQZ_FormatSectionTooLong;
    return count > kQZ_FormatMaxSections ? kQZ_FormatTooManySections : kQZ_FormatOK;
}

} // namespace

void QZ_InitFormatLocale(QZ_FormatLocale* locale)
{
    if (!locale)
        return;
    locale->mDecimalPoint = L'.';
    locale->mThousandsSeparator = L',';
    locale->mGeneral = L"General";
}

int32_t QZ_FormatNumber(double value, const wchar_t* format, CQZ_String& out)
{
    QZ_FormatLocale locale;
    QZ_InitFormatLocale(&locale);
    return QZ_FormatNumberWith(value, format, out, nullptr, locale);
}

int32_t QZ_FormatString(const wchar_t* text, const wchar_t* format, CQZ_String& out)
{
    QZ_FormatLocale locale;
    QZ_InitFormatLocale(&locale);
    return QZ_FormatStringWith(text, format, out, nullptr, locale);
}

int32_t QZ_FormatNumberWith(double value, const wchar_t* format, CQZ_String& out, int32_t* color,
                            const QZ_FormatLocale& locale)
{
    out.Empty();
    if (color)
        *color = 0;
    CQZ_String sections[kQZ_FormatMaxSections];
    int32_t count = 0;
    int32_t error = SplitAndCount(format, sections, count);
    if (error != kQZ_FormatOK)
        return error;
    // The fourth section is for texts only.
    int32_t used = count < 3 ? count : 3;
    CQZ_String cleaned[3];
    QZ_FormatSection infos[3];
    for (int32_t i = 0; i < used; ++i) {
        error = QZ_ScanFormat(sections[i], cleaned[i], infos[i], locale);
        if (error != kQZ_FormatOK)
            return error;
    }
    if (count > 1 && infos[0].mConditionOperator == kQZ_FormatNoCondition)
        infos[1].mNoMinus = 1;
    int32_t chosen = std::isnan(value) ? -1 : ChooseSection(value, infos, used);
    if (chosen < 0)
        return kQZ_FormatOK;
    if (color)
        *color = infos[chosen].mColorIndex;
    error = FormatChosenSection(value, cleaned[chosen], infos[chosen], locale, out);
    if (error != kQZ_FormatOK)
        out.Empty();
    return error;
}

int32_t QZ_FormatStringWith(const wchar_t* text, const wchar_t* format, CQZ_String& out, int32_t* color,
                            const QZ_FormatLocale& locale)
{
    out.Empty();
    if (color)
        *color = 0;
    CQZ_String sections[kQZ_FormatMaxSections];
    int32_t count = 0;
    int32_t error = SplitAndCount(format, sections, count);
    if (error != kQZ_FormatOK)
        return error;
    if (count < kQZ_FormatMaxSections) {
        out = text;
        return kQZ_FormatOK;
    }
    CQZ_String cleaned;
    QZ_FormatSection info;
    error = QZ_ScanFormat(sections[3], cleaned, info, locale);
    if (error != kQZ_FormatOK)
        return error;
    if (color)
        *color = info.mColorIndex;
    for (int32_t i = 0; i < cleaned.GetLength(); ++i) {
        wchar_t c = cleaned[i];
        if (c == L'@')
            out += text;
        else if (c == L'\\' && i + 1 < cleaned.GetLength())
            out += cleaned[++i];
        else if (c != L'"')
            out += c;
    }
    return kQZ_FormatOK;
}

int32_t QZ_SplitFormatSections(const wchar_t* format, CQZ_String sections[kQZ_FormatMaxSections])
{
    int32_t count = 0;
    const wchar_t* start = format ? format : L"";
    for (;;) {
        const wchar_t* end = start;
        while (*end && *end != L';')
            ++end;
        if (count == kQZ_FormatMaxSections)
            return kQZ_FormatMaxSections + 1;
        if (end - start >= kQZ_FormatSectionLimit)
            return 0;
        sections[count++] = CQZ_String(start, static_cast<int32_t>(end - start));
        if (!*end)
            return count;
        start = end + 1;
    }
}

int32_t QZ_ScanFormat(const CQZ_String& section, CQZ_String& cleaned, QZ_FormatSection& info,
                      const QZ_FormatLocale& locale)
{
    info = QZ_FormatSection();
    cleaned.Empty();
    if (section == locale.mGeneral) {
        cleaned = section;
        return kQZ_FormatOK;
    }
    Scanner scanner{section, cleaned, info, locale, 0, false, false};
    return scanner.Run();
}

bool QZ_TestFormatCondition(double value, int32_t conditionOperator, double conditionValue)
{
    switch (conditionOperator) {
    case kQZ_FormatLess: return value < conditionValue;
    case kQZ_FormatGreater: return value > conditionValue;
    case kQZ_FormatEqual: return value == conditionValue;
    case kQZ_FormatGreaterOrEqual: return value >= conditionValue;
    case kQZ_FormatLessOrEqual: return value <= conditionValue;
    case kQZ_FormatNotEqual: return value != conditionValue;
    default: return true;
    }
}

bool QZ_IsDateFormat(const CQZ_String& cleaned, QZ_FormatSection& info)
{
    bool date = false;
    ForEachUnquoted(cleaned, [&](int32_t i) {
        wchar_t c = cleaned[i];
        if (c != 0 && wcschr(L"yYmMdDaApPsS", c))
            date = true;
        if (c == L'a' || c == L'A')
            info.mAmPm = 1;
        return true;
    });
    return date;
}

void QZ_FormatSegment(const CQZ_String& digits, const CQZ_String& part, CQZ_String& out,
                      const QZ_FormatSection& info, int32_t kind, const QZ_FormatLocale& locale)
{
    bool integer = kind == kQZ_FormatIntegerPart;
    // Separators group the integer digits only when they stand between placeholders, not when they scale.
    bool grouping = integer && info.mThousandsCount > 0 && info.mTrailingThousands == 0;
    int32_t next = 0;
    int32_t start = 0;
    if (integer && digits == L"0" && part.GetLength() > 0 && part[0] == L'#') {
        next = 1;
        start = 1;
    }
    int32_t written = 0;
    auto writeDigit = [&]() {
        if (grouping && written > 0 && written % 3 == 0)
            out += locale.mThousandsSeparator;
        out += digits[next++];
        ++written;
    };
    int32_t placeholdersLeft = CountPlaceholders(part.MidFrom(start));
    bool quoted = false;
    for (int32_t i = start; i < part.GetLength(); ++i) {
        wchar_t c = part[i];
        // Digits beyond the integer placeholders stand left of the leftmost one.
        if (integer && !quoted && placeholdersLeft == 0)
            while (next < digits.GetLength())
                writeDigit();
        if (c == L'"') {
            quoted = !quoted;
        } else if (quoted) {
            out += c;
        } else if (c == L'\\') {
            if (i + 1 < part.GetLength())
                out += part[++i];
        } else if (IsPlaceholder(c)) {
            --placeholdersLeft;
            if (next < digits.GetLength())
                writeDigit();
            else if (c == L'0')
                out += L'0';
            else if (c == L'?')
                out += L' ';
        } else {
            out += c;
        }
    }
    // Fraction digits beyond the placeholders are cut; integer and exponent digits are all shown.
    if (kind != kQZ_FormatFractionPart)
        while (next < digits.GetLength())
            writeDigit();
}

double QZ_ScaleForFormat(double value, const QZ_FormatSection& info)
{
    double scaled = std::fabs(value);
    if (info.mPercentCount > 0)
        scaled *= 100.0 * info.mPercentCount;
    for (int32_t i = 0; i < info.mTrailingThousands; ++i)
        scaled /= 1000.0;
    return scaled;
}

void QZ_StripTrailingZeros(CQZ_String& text)
{
    int32_t length = text.GetLength();
    while (length > 0 && text[length - 1] == L'0')
        --length;
    if (length < text.GetLength())
        text = text.Left(length);
}

void QZ_RemoveChar(CQZ_String& text, wchar_t c)
{
    if (text.Find(c) < 0)
        return;
    CQZ_String kept;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] != c)
            kept += text[i];
    text = kept;
}
