// Tests of the format engine: number, date, roman and alphabetic formats, texts, sections and error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "QZ_DateTime.h"
#include "QZ_FormatEngine.h"
#include "TestSupport.h"

namespace {

struct NumberCase
{
    double value;
    const wchar_t* format;
    const wchar_t* expected;
};

void ExpectFormats(const NumberCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const NumberCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.value << " with " << QZ_TestNarrow(c.format));
        CQZ_String out(L"stale");
        ASSERT_EQ(kQZ_FormatOK, QZ_FormatNumber(c.value, c.format, out));
        EXPECT_EQ(CQZ_String(c.expected), out);
    }
}

// The serial of a date and time, made through the date arithmetic.
double SerialOf(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    double serial = -1;
    QZ_SerialFromDateTime(QZ_JulianDayNumber(year, month, day), hour * 3600 + minute * 60 + second, &serial);
    return serial;
}

} // namespace

TEST(FormatNumbers, PlaceholdersSeparatorsAndPercent)
{
    const NumberCase cases[] = {
        {1234.5, L"#,##0.00", L"1,234.50"},
        {1234567.891, L"#,##0.00", L"1,234,567.89"},
        {12, L"#,##0", L"12"},
        {1234.5, L"0", L"1235"},
        {0.256, L"0%", L"26%"},
        {0.256, L"0.0%", L"25.6%"},
        {1234567, L"0.0,,", L"1.2"},
        {1234567890, L"0.0,,", L"1234.6"},
        {0, L"#", L""},
        {0.5, L"#.00", L".50"},
        {0.5, L"0.00", L"0.50"},
        {12, L"0.##", L"12"},
        {12.5, L"0.##", L"12.5"},
        {12.345, L"0.00", L"12.35"},
        {5, L"000", L"005"},
        {5, L"???", L"  5"},
        {1.5, L"0.0??", L"1.5  "},
        {-5, L"0", L"-5"},
        {12345, L"0", L"12345"},
        {42, L"$#,##0", L"$42"},
        {42, L"\"No. \"0", L"No. 42"},
        {42, L"0\" items, all\"", L"42 items, all"},
        {42, L"\\#0", L"#42"},
        {7, L"0_)", L"7"},
        {12.5, L".00", L"12.50"},
        {0.5, L".00", L".50"},
        {5, L"hh", L"hh"},
        {5, L"\"none\"", L"none"},
        {1234.5, L"General", L"1234.5"},
        {-0.25, L"General", L"-0.25"},
        {3, L"General", L"3"},
        {2.5, L"", L""},
    };
    ExpectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormatNumbers, ExponentsCutTheMantissaAndShowEveryExponentDigit)
{
    const NumberCase cases[] = {
        {12399, L"0.00E+00", L"1.23E+04"},
        {0.000123, L"0.00E+00", L"0.00E+00"},
        {1e10, L"0.00E+00", L"1.00E+10"},
        {0.5, L"0.00E+00", L"5.00E-01"},
        {0.5, L"0.00e-00", L"5.00e-01"},
        {12399, L"0.00E-00", L"1.23E04"},
        {12399, L"0.00E00", L"1.23E+04"},
        {12399, L"0E+0", L"1E+4"},
        {1e100, L"0.0E+00", L"1.0E+100"},
        {-12399, L"0.00E+00", L"-1.23E+04"},
    };
    ExpectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormatNumbers, SectionsChooseBySignOrByCondition)
{
    const NumberCase cases[] = {
        {-5, L"0;(0)", L"(5)"},
        {5, L"0;(0)", L"5"},
        {0, L"0;(0)", L"0"},
        {0, L"0;-0;\"zero\"", L"zero"},
        {-3, L"0;-0;\"zero\"", L"-3"},
        {4, L"0;-0;\"zero\";@", L"4"},
        {5, L"[<10]0;[>=10]00.0", L"5"},
        {15, L"[<10]0;[>=10]00.0", L"15.0"},
        {5, L"[>100]0", L""},
        {-5, L"[<0]0;0", L"-5"},
        {7, L"[=7]\"seven\";0", L"seven"},
        {8, L"[ = 7 ]\"seven\";0", L"8"},
        {3, L"[<>3]0;\"three\"", L"three"},
        {-12, L"[<=-10]\"low\";0", L"-low"},
        {std::nan(""), L"0;-0;\"zero\"", L""},
        {std::nan(""), L"0", L""},
    };
    ExpectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormatNumbers, ColoursAreTakenFromTheChosenSection)
{
    QZ_FormatLocale locale;
    QZ_InitFormatLocale(&locale);
    struct Case {
        double value;
        const wchar_t* format;
        const wchar_t* expected;
        int32_t color;
    };
    const Case cases[] = {
        {5, L"[Blue]0;[Red]-0", L"5", 1},
        {-5, L"[Blue]0;[Red]-0", L"-5", 5},
        {5, L"[yellow]0", L"5", 7},
        {5, L"[Color12]0", L"5", 0},
        {5, L"[Orange]0", L"5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.format));
        CQZ_String out;
        int32_t color = -1;
        ASSERT_EQ(kQZ_FormatOK, QZ_FormatNumberWith(c.value, c.format, out, &color, locale));
        EXPECT_EQ(CQZ_String(c.expected), out);
        EXPECT_EQ(c.color, color);
    }
    CQZ_String cleaned;
    QZ_FormatSection info;
    ASSERT_EQ(kQZ_FormatOK, QZ_ScanFormat(L"[COLOR12]0", cleaned, info, locale));
    EXPECT_EQ(12, info.mColorNumber);
    EXPECT_EQ(CQZ_String(L"0"), cleaned);
}

TEST(FormatDates, CodesForDatesTimesNamesAndAmPm)
{
    double may25 = SerialOf(1998, 5, 25, 14, 5, 9);
    const NumberCase cases[] = {
        {may25, L"mmmm d, yyyy", L"May 25, 1998"},
        {may25, L"dddd", L"Monday"},
        {may25, L"ddd d mmm", L"Mon 25 May"},
        {may25, L"h:mm AM/PM", L"2:05 PM"},
        {may25, L"h:mm am/pm", L"2:05 pm"},
        {may25, L"hh:mm A/P", L"02:05 P"},
        {may25, L"hh:mm:ss", L"14:05:09"},
        {may25, L"h:m:s", L"14:5:9"},
        {may25, L"d-mmm-yy", L"25-May-98"},
        {may25, L"m/d/yy", L"5/25/98"},
        {may25, L"mm/dd/yyyy", L"05/25/1998"},
        {may25, L"YYYY-MM-DD", L"1998-05-25"},
        {may25, L"yyyy\".\"m\".\"d", L"1998.5.25"},
        {may25, L"\"Day\" d", L"Day 25"},
        {may25, L"\\d d", L"d 25"},
        {may25, L"hh mmm", L"14 May"},
        {SerialOf(2005, 1, 2, 0, 0, 0), L"yy", L"05"},
        {SerialOf(2005, 9, 3, 0, 0, 0), L"mmmm, dddd", L"September, Saturday"},
        {SerialOf(2000, 1, 1, 0, 7, 0), L"h:mm AM/PM", L"12:07 AM"},
        {SerialOf(2000, 1, 1, 12, 30, 0), L"h:mm AM/PM", L"12:30 PM"},
        {SerialOf(2000, 1, 1, 23, 59, 59) + 0.9 / 86400, L"yyyy-mm-dd hh:mm:ss", L"2000-01-02 00:00:00"},
        {-4, L"yyyy-mm-dd", L"1899-12-31"},
    };
    ExpectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormatNames, MonthAndDayNamesAreLowerCaseAndBounded)
{
    EXPECT_STREQ(L"jan", QZ_GetMonthAbbreviation(0));
    EXPECT_STREQ(L"december", QZ_GetMonthName(11));
    EXPECT_STREQ(L"mon", QZ_GetDayAbbreviation(0));
    EXPECT_STREQ(L"sunday", QZ_GetDayName(6));
    EXPECT_EQ(nullptr, QZ_GetMonthName(12));
    EXPECT_EQ(nullptr, QZ_GetMonthAbbreviation(-1));
    EXPECT_EQ(nullptr, QZ_GetDayName(7));
    EXPECT_EQ(nullptr, QZ_GetDayAbbreviation(-1));
}

TEST(FormatNumbering, RomanAndAlphabeticForms)
{
    const NumberCase cases[] = {
        {1999, L"ROMAN", L"MCMXCIX"}, {1999, L"roman", L"mcmxcix"}, {4, L"ROMAN", L"IV"},
        {49, L"ROMAN", L"XLIX"},      {444, L"ROMAN", L"CDXLIV"},   {4000, L"ROMAN", L"MMMM"},
        {3.9, L"ROMAN", L"III"},      {-14, L"ROMAN", L"-XIV"},     {0, L"ROMAN", L""},
        {1, L"ALPHA", L"A"},          {26, L"ALPHA", L"Z"},         {27, L"ALPHA", L"AA"},
        {28, L"ALPHA", L"AB"},        {53, L"ALPHA", L"BA"},        {702, L"ALPHA", L"ZZ"},
        {703, L"ALPHA", L"AAA"},      {28, L"alpha", L"ab"},        {1.7, L"ALPHA", L"A"},
    };
    ExpectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(FormatTexts, TheFourthSectionPlacesTheText)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* format;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"abc", L"0;0;0;\"[\"@\"]\"", L"[abc]"},
        {L"abc", L"0;0;0", L"abc"},
        {L"abc", L"0", L"abc"},
        {L"abc", L"0;0;0;", L""},
        {L"abc", L"0;0;0;\"@ is \"@", L"abc is abc"},
        {L"abc", L"0;0;0;\\@@", L"@abc"},
        {L"abc", L"0;0;0;@_)", L"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.format));
        CQZ_String out;
        ASSERT_EQ(kQZ_FormatOK, QZ_FormatString(c.text, c.format, out));
        EXPECT_EQ(CQZ_String(c.expected), out);
    }
}

TEST(FormatErrors, BadPatternsReportTheirCodes)
{
    const std::wstring longSection(256, L'0');
    const std::wstring longestSection(255, L'0');
    struct Case {
        double value;
        std::wstring format;
        int32_t error;
    };
    const Case cases[] = {
        {1, longSection, kQZ_FormatSectionTooLong},
        {1, L"0;" + longSection, kQZ_FormatSectionTooLong},
        {1, L"#,##0,000", kQZ_FormatSecondThousandsGroup},
        {1, L"mmm d, yyyy, h", kQZ_FormatSecondThousandsGroup},
        {1, L"0.0.0", kQZ_FormatSecondDecimalPoint},
        {1, L"dd.mm.yyyy", kQZ_FormatSecondDecimalPoint},
        {1, L"0;0;0;0;0", kQZ_FormatTooManySections},
        {1, L"[<10]0;0;0;0;0", kQZ_FormatTooManySections},
        {1, L"[Red0", kQZ_FormatBracketNotClosed},
        {1, L"[<10.5]0", kQZ_FormatBracketNotClosed},
        {1, L"0[", kQZ_FormatBracketNotClosed},
        {1, L"[<10][>5]0", kQZ_FormatSecondCondition},
        {1, L"0.0E+0E", kQZ_FormatSecondExponent},
        {1, L"[Red]General", kQZ_FormatSecondExponent},
        {1, L"mmmmm", kQZ_FormatBadDateCode},
        {1, L"yyy", kQZ_FormatBadDateCode},
        {1, L"ddddd", kQZ_FormatBadDateCode},
        {1, L"hhh:mm", kQZ_FormatBadDateCode},
        {1, L"h:mm:sss", kQZ_FormatBadDateCode},
        {1, L"h:mm Am/Pm", kQZ_FormatBadDateCode},
        {1, L"d at h", kQZ_FormatBadDateCode},
        {100001, L"ROMAN", kQZ_FormatRomanTooLarge},
        {-100001, L"roman", kQZ_FormatRomanTooLarge},
        {0, L"ALPHA", kQZ_FormatAlphaOutOfRange},
        {-3, L"alpha", kQZ_FormatAlphaOutOfRange},
        {1e20, L"ALPHA", kQZ_FormatAlphaOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.format.c_str()).substr(0, 40));
        CQZ_String out;
        EXPECT_EQ(c.error, QZ_FormatNumber(c.value, c.format.c_str(), out));
    }
    CQZ_String out;
    EXPECT_EQ(kQZ_FormatOK, QZ_FormatNumber(1, longestSection.c_str(), out));
    EXPECT_EQ(std::wstring(254, L'0') + L"1", out.GetText());
    EXPECT_EQ(kQZ_FormatOK, QZ_FormatNumber(100000, L"ROMAN", out));
    EXPECT_EQ(100, out.GetLength());
    EXPECT_EQ(kQZ_FormatSectionTooLong, QZ_FormatString(L"x", (L"0;0;0;" + longSection).c_str(), out));
    EXPECT_EQ(kQZ_FormatTooManySections, QZ_FormatString(L"x", L"0;0;0;@;@", out));
    EXPECT_EQ(kQZ_FormatSecondDecimalPoint, QZ_FormatString(L"x", L"0;0;0;@..", out));
}

TEST(FormatErrors, HugeValuesAndLongResultsAreWrittenWhole)
{
    CQZ_String out;
    ASSERT_EQ(kQZ_FormatOK, QZ_FormatNumber(1e300, L"#,##0", out));
    EXPECT_EQ(301 + 100, out.GetLength());
    EXPECT_EQ(L'1', out[0]);
    EXPECT_EQ(L',', out[1]);
    ASSERT_EQ(kQZ_FormatOK, QZ_FormatNumber(HUGE_VAL, L"0.00", out));
    EXPECT_FALSE(out.IsEmpty());
    std::wstring manyParts;
    for (int i = 0; i < 50; ++i)
        manyParts += L"0\"ab\"";
    ASSERT_EQ(kQZ_FormatOK, QZ_FormatNumber(1e20, manyParts.c_str(), out));
    EXPECT_EQ(150, out.GetLength());
}

TEST(FormatParts, SplittingScanningAndHelpers)
{
    CQZ_String sections[kQZ_FormatMaxSections];
    EXPECT_EQ(1, QZ_SplitFormatSections(nullptr, sections));
    EXPECT_TRUE(sections[0].IsEmpty());
    EXPECT_EQ(3, QZ_SplitFormatSections(L"a;;\"c", sections));
    EXPECT_EQ(CQZ_String(L"a"), sections[0]);
    EXPECT_TRUE(sections[1].IsEmpty());
    EXPECT_EQ(CQZ_String(L"\"c"), sections[2]);

    QZ_FormatLocale locale;
    QZ_InitFormatLocale(&locale);
    CQZ_String cleaned;
    QZ_FormatSection info;
    ASSERT_EQ(kQZ_FormatOK, QZ_ScanFormat(L"[>=10]#,##0.00%_)\"a.b\"", cleaned, info, locale));
    EXPECT_EQ(CQZ_String(L"#,##0.00%\"a.b\""), cleaned);
    EXPECT_EQ(kQZ_FormatGreaterOrEqual, info.mConditionOperator);
    EXPECT_EQ(10, info.mConditionValue);
    EXPECT_EQ(4, info.mIntegerPlaceholders);
    EXPECT_EQ(2, info.mFractionPlaceholders);
    EXPECT_EQ(1, info.mThousandsCount);
    EXPECT_EQ(0, info.mTrailingThousands);
    EXPECT_EQ(1, info.mPercentCount);
    EXPECT_EQ(1, info.mDecimalPointCount);

    ASSERT_EQ(kQZ_FormatOK, QZ_ScanFormat(L"0.0E-00,,", cleaned, info, locale));
    EXPECT_EQ(CQZ_String(L"0.0e00"), cleaned);
    EXPECT_EQ(L'E', info.mExponentMarker);
    EXPECT_EQ(L'-', info.mExponentSign);
    EXPECT_EQ(2, info.mExponentPlaceholders);
    EXPECT_EQ(2, info.mTrailingThousands);

    QZ_FormatSection dateInfo;
    EXPECT_TRUE(QZ_IsDateFormat(L"h:mm AM/PM", dateInfo));
    EXPECT_EQ(1, dateInfo.mAmPm);
    QZ_FormatSection quotedInfo;
    EXPECT_FALSE(QZ_IsDateFormat(L"0\"days\"\\s", quotedInfo));
    EXPECT_EQ(0, quotedInfo.mAmPm);

    EXPECT_TRUE(QZ_TestFormatCondition(5, kQZ_FormatNoCondition, 100));
    EXPECT_FALSE(QZ_TestFormatCondition(5, kQZ_FormatNotEqual, 5));

    CQZ_String text(L"1.2300");
    QZ_StripTrailingZeros(text);
    EXPECT_EQ(CQZ_String(L"1.23"), text);
    QZ_RemoveChar(text, L'.');
    EXPECT_EQ(CQZ_String(L"123"), text);
}

TEST(FormatRobustness, MutatedPatternsGiveATextOrAKnownCode)
{
    const wchar_t alphabet[] = L"#0?.,;%Ee+-[]<>=\"\\_@ymdhsaAPM/: RedCOLOR1General";
    const int32_t known[] = {kQZ_FormatOK, 1003, 1005, 1006, 1007, 1008, 1010, 1012, 1013, 1014, 1015};
    const double values[] = {0, -1.5, 12345.678, 1e-7, 36000.75, 1e200};
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int32_t round = 0; round < 3000; ++round) {
        std::wstring pattern;
        uint32_t length = next(40);
        for (uint32_t i = 0; i < length; ++i)
            pattern += alphabet[next(sizeof alphabet / sizeof alphabet[0] - 1)];
        CQZ_String out;
        int32_t result = QZ_FormatNumber(values[round % 6], pattern.c_str(), out);
        ASSERT_NE(std::end(known), std::find(std::begin(known), std::end(known), result))
            << QZ_TestNarrow(pattern.c_str()) << " gave " << result;
        result = QZ_FormatString(L"text", pattern.c_str(), out);
        ASSERT_NE(std::end(known), std::find(std::begin(known), std::end(known), result));
    }
}
