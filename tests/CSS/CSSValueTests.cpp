// Tests of CSS value classification, unit conversion, length formatting and the value token.
#include <gtest/gtest.h>

#include "QZ_CSSLength.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "TestExport.h"
#include "TestSupport.h"

// Follows a CSS value from plain text to a typed length and back. The first tests call the free
// functions that classify a text, convert a number between units and format it. The next ones
// drive CQZ_CSSValue, which keeps a text with optional arguments and derives type, number,
// rectangle or character from it, and the last ones CQZ_CSSLength with its pairs and boxes. Many
// tests run a table of cases and name the failing row with SCOPED_TRACE; export tests collect
// their output in a context that must be cleared between checks once it holds text.
TEST(CSSUnits, ClassifiesValueTexts)
{
    struct Case
    {
        const wchar_t* mText;
        QZ_CSSValueType mType;
    };
    // Number and unit must fill the whole text, or it is an identifier. Case and spaces before or
    // after the unit do not matter, and a number may begin with its point, as in .5em, but not end
    // with it, as in 12.pt.
    const Case cases[] = {
        {L"", QZ_CSS_VALUE_EMPTY},          {L"12pt", QZ_CSS_VALUE_PT},        {L"12 PT", QZ_CSS_VALUE_PT},
        {L"1.5pt", QZ_CSS_VALUE_PT},        {L".5em", QZ_CSS_VALUE_EM},        {L"-3", QZ_CSS_VALUE_NUMBER},
        {L"2*", QZ_CSS_VALUE_RELATIVE},     {L"*", QZ_CSS_VALUE_RELATIVE},     {L"12.pt", QZ_CSS_VALUE_IDENTIFIER},
        {L"12abc", QZ_CSS_VALUE_IDENTIFIER}, {L"bold", QZ_CSS_VALUE_IDENTIFIER}, {L"#ff0000", QZ_CSS_VALUE_IDENTIFIER},
        {L"10pixels", QZ_CSS_VALUE_PX},     {L"50%", QZ_CSS_VALUE_PERCENT},    {L"2en", QZ_CSS_VALUE_EN},
        {L"3 pc ", QZ_CSS_VALUE_PC},        {L"+4IN", QZ_CSS_VALUE_IN},        {L"1ex", QZ_CSS_VALUE_EX},
        {L"2cm", QZ_CSS_VALUE_CM},          {L"2mm", QZ_CSS_VALUE_MM},         {L".", QZ_CSS_VALUE_IDENTIFIER},
        // A unit's start or a unit with more after it is no unit.
        {L"12p", QZ_CSS_VALUE_IDENTIFIER},  {L"12ptx", QZ_CSS_VALUE_IDENTIFIER}, {L"3pixel", QZ_CSS_VALUE_IDENTIFIER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        EXPECT_EQ(c.mType, QZ_ClassifyCSSValueText(c.mText));
        EXPECT_EQ(c.mType, QZ_ClassifyCSSValueText(CQZ_String(c.mText)));
    }
    // A null text is an identifier, unlike an empty one, which has a type of its own.
    EXPECT_EQ(QZ_CSS_VALUE_IDENTIFIER, QZ_ClassifyCSSValueText(static_cast<const wchar_t*>(nullptr)));
}

TEST(CSSUnits, UnitSuffixTableHasFifteenEntries)
{
    // The index is the unit code, so the order is fixed. Codes 0, 1 and 11 have no suffix to
    // write.
    const wchar_t* expected[kCSSUnitCount] = {L"", L"", L"pt", L"pc", L"in", L"em", L"%", L"ex",
                                              L"cm", L"mm", L"px", L"", L"en", L"*", L"()"};
    for (int32_t unit = 0; unit < kCSSUnitCount; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(CQZ_String(expected[unit]), QZ_GetCSSUnitSuffix(unit));
    }
    // The count is one past the last code and must give an empty suffix, not a read beyond the
    // table.
    EXPECT_EQ(CQZ_String(L""), QZ_GetCSSUnitSuffix(kCSSUnitCount));
}

TEST(CSSUnits, ConvertsEveryUnitToPoints)
{
    struct Case
    {
        float mNumber;
        int32_t mUnit;
        float mPoints;
    };
    // Absolute units scale to 72 points an inch: 2pc is 2 * 12 = 24 and 10px is 10 * 0.75 = 7.5.
    // An en counts as half a point. Em, ex, percent and relative numbers pass through unchanged,
    // as no font size or reference is given here. Empty, identifier and function give 0 even with
    // the number 5.
    const Case cases[] = {
        {3, QZ_CSS_VALUE_NUMBER, 3},   {3, QZ_CSS_VALUE_PT, 3},       {2, QZ_CSS_VALUE_PC, 24},
        {1, QZ_CSS_VALUE_IN, 72},      {1, QZ_CSS_VALUE_EM, 1},       {50, QZ_CSS_VALUE_PERCENT, 50},
        {2, QZ_CSS_VALUE_EX, 2},       {2.54f, QZ_CSS_VALUE_CM, 72},  {25.4f, QZ_CSS_VALUE_MM, 72},
        {10, QZ_CSS_VALUE_PX, 7.5f},   {4, QZ_CSS_VALUE_EN, 2},       {2, QZ_CSS_VALUE_RELATIVE, 2},
        {5, QZ_CSS_VALUE_EMPTY, 0},    {5, QZ_CSS_VALUE_IDENTIFIER, 0}, {5, QZ_CSS_VALUE_FUNCTION, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mUnit);
        EXPECT_NEAR(c.mPoints, QZ_ConvertToPoints(c.mNumber, c.mUnit), 1e-4);
    }
    EXPECT_NEAR(10.0f, QZ_ConvertToPixels(7.5f, QZ_CSS_VALUE_PT), 1e-4);
    // The number is read from the text and scaled by the unit passed in: 1.5 * 12 = 18.
    EXPECT_NEAR(18.0f, QZ_ConvertCSSTextToPoints(L"1.5pc", QZ_CSS_VALUE_PC), 1e-6);
    EXPECT_EQ(0.0f, QZ_ConvertCSSTextToPoints(nullptr, QZ_CSS_VALUE_PT));
}

TEST(CSSUnits, FormatsLengths)
{
    struct Case
    {
        float mNumber;
        int32_t mUnit;
        const wchar_t* mText;
    };
    // Zero with the empty unit gives no text at all, but zero points keeps its unit and a plain
    // zero is written as 0. A number other than zero is written even with the empty unit, as -3
    // shows.
    const Case cases[] = {
        {0, QZ_CSS_VALUE_EMPTY, L""},       {0, QZ_CSS_VALUE_PT, L"0pt"},     {0.25f, QZ_CSS_VALUE_EM, L"0.25em"},
        {100, QZ_CSS_VALUE_PERCENT, L"100%"}, {0, QZ_CSS_VALUE_NUMBER, L"0"}, {1.5f, QZ_CSS_VALUE_EM, L"1.5em"},
        {2, QZ_CSS_VALUE_RELATIVE, L"2*"},  {12, QZ_CSS_VALUE_PT, L"12pt"},   {-3, QZ_CSS_VALUE_EMPTY, L"-3"},
        {2, QZ_CSS_VALUE_FUNCTION, L"2()"}, {10, QZ_CSS_VALUE_PX, L"10px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        // The old content shows that the result replaces the text, also where the result is empty.
        CQZ_String out(L"junk");
        QZ_FormatCSSLength(c.mNumber, c.mUnit, out);
        EXPECT_EQ(CQZ_String(c.mText), out);
    }
}

TEST(CSSUnits, SignAndDecimalPointIgnoreNamesAndEmptyTexts)
{
    EXPECT_TRUE(QZ_CSSTextHasSign(L"  -3", QZ_CSS_VALUE_NUMBER));
    // The type passed in decides before the characters do: a leading minus or an inner point in a
    // name is no sign or decimal point.
    EXPECT_FALSE(QZ_CSSTextHasSign(L"-moz", QZ_CSS_VALUE_IDENTIFIER));
    EXPECT_FALSE(QZ_CSSTextHasSign(nullptr, QZ_CSS_VALUE_NUMBER));
    EXPECT_TRUE(QZ_CSSTextHasDecimalPoint(L"1.5pt", QZ_CSS_VALUE_PT));
    EXPECT_FALSE(QZ_CSSTextHasDecimalPoint(L"a.b", QZ_CSS_VALUE_IDENTIFIER));
    EXPECT_TRUE(QZ_IsCSSQuantityText(L"12pt"));
    EXPECT_FALSE(QZ_IsCSSQuantityText(L"bold"));
    EXPECT_FALSE(QZ_IsCSSQuantityText(nullptr));
}

TEST(CSSValue, ClassifiesLazilyAndAgainAfterSetText)
{
    CQZ_CSSValue value(L"12pt");
    EXPECT_EQ(QZ_CSS_VALUE_PT, value.GetType());
    EXPECT_EQ(12.0f, value.GetNumber());
    // The type was already read as points, so a type kept from the old text would show up here if
    // SetText did not drop it.
    value.SetText(L"bold");
    EXPECT_EQ(QZ_CSS_VALUE_IDENTIFIER, value.GetType());
    EXPECT_EQ(0.0f, value.GetNumber());
    CQZ_CSSValue empty;
    EXPECT_EQ(QZ_CSS_VALUE_EMPTY, empty.GetType());
}

TEST(CSSValue, FunctionValueIsTypeFourteen)
{
    CQZ_CSSValue url(L"url");
    // One argument is enough to turn the keyword into a function, so from here IsKeyword refuses
    // the name that IsFunction accepts.
    url.AddArgumentText(L"a.gif");
    EXPECT_EQ(QZ_CSS_VALUE_FUNCTION, url.GetType());
    EXPECT_TRUE(url.HasArguments());
    EXPECT_FALSE(url.IsKeyword(L"url"));
    EXPECT_TRUE(url.IsFunction(L"URL"));
    EXPECT_EQ(0.0f, url.GetPoints());
    EXPECT_FALSE(url.IsTrue());
    // Setting a null text keeps the argument count at 1, and the next call changes argument 0
    // instead of adding another.
    url.SetArgumentText(nullptr);
    EXPECT_EQ(1, url.GetArgumentCount());
    url.SetArgumentText(L"b.gif");
    EXPECT_EQ(CQZ_String(L"b.gif"), url.GetArgumentText(0));
    // A new text drops the arguments, so the value is no longer a function.
    url.SetText(L"none");
    EXPECT_FALSE(url.HasArguments());
}

TEST(CSSValue, LengthPercentAndNumberTests)
{
    struct Case
    {
        const wchar_t* mText;
        bool mLength, mPercent, mNumber;
    };
    // A bare zero is both a length and a number, while a bare 12 is only a number. Zero percent is
    // still only a percentage.
    const Case cases[] = {
        {L"0", true, false, true},      {L"12", false, false, true},   {L"12pt", true, false, false},
        {L"3em", true, false, false},   {L"2*", true, false, false},   {L"50%", false, true, false},
        {L"bold", false, false, false}, {L"", false, false, false},    {L"0%", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_CSSValue value(c.mText);
        EXPECT_EQ(c.mLength, value.IsLength());
        EXPECT_EQ(c.mPercent, value.IsPercent());
        EXPECT_EQ(c.mNumber, value.IsNumber());
    }
}

TEST(CSSValue, IntegerReadingClampsBeyondThirtyTwoBits)
{
    struct Case
    {
        const wchar_t* mText;
        int32_t mInteger;
    };
    // Reading skips leading spaces and stops at the first character that is not part of the whole
    // number, so 12.9 gives 12. Results beyond the 32-bit range stick to its nearest end; the last
    // row would not fit 64 bits either, so clamping only after a 64-bit sum would be too late.
    const Case cases[] = {
        {L"42", 42},         {L"  -7px", -7},       {L"12.9", 12},     {L"abc", 0},
        {L"", 0},            {L"2147483647", 2147483647}, {L"99999999999", 2147483647},
        {L"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        EXPECT_EQ(c.mInteger, CQZ_CSSValue(c.mText).GetInteger());
    }
}

TEST(CSSValue, TruthAndSettersOfNumbersAndFlags)
{
    CQZ_CSSValue value;
    // A value with no text counts as true; only a text such as no turns it off.
    EXPECT_TRUE(value.IsTrue());
    value.SetBool(true);
    EXPECT_EQ(CQZ_String(L"yes"), value.GetText());
    EXPECT_TRUE(value.IsTrue());
    EXPECT_EQ(QZ_CSS_VALUE_IDENTIFIER, value.GetType());
    value.SetBool(false);
    EXPECT_EQ(CQZ_String(L"no"), value.GetText());
    EXPECT_FALSE(value.IsTrue());
    EXPECT_TRUE(CQZ_CSSValue(L"TRUE").IsTrue());
    // The type was last read as identifier, so SetInteger must lead to a fresh classification too.
    value.SetInteger(-15);
    EXPECT_EQ(CQZ_String(L"-15"), value.GetText());
    EXPECT_EQ(QZ_CSS_VALUE_NUMBER, value.GetType());
    EXPECT_TRUE(value.HasSign());
    CQZ_CSSValue length(2.5f, QZ_CSS_VALUE_EM);
    EXPECT_EQ(CQZ_String(L"2.5em"), length.GetText());
    EXPECT_TRUE(length.HasDecimalPoint());
    EXPECT_EQ(CQZ_String(L"em"), length.GetUnitSuffix());
}

TEST(CSSValue, CharacterFromEntityFunctionOrSingleCharacter)
{
    CQZ_CSSValue amp(L"char");
    amp.AddArgumentText(L"amp");
    // The name amp is looked up as an entity and gives 38, the code of the ampersand. The x below
    // is a single character and gives its own code.
    EXPECT_EQ(38, amp.GetCharacter());
    CQZ_CSSValue x(L"char");
    x.AddArgumentText(L"x");
    EXPECT_EQ(L'x', x.GetCharacter());
    // Two characters outside the char function name no single character, which is reported as -1.
    EXPECT_EQ(-1, CQZ_CSSValue(L"xy").GetCharacter());
    EXPECT_EQ(L',', CQZ_CSSValue(L",").GetCharacter());
}

TEST(CSSValue, RectanglesAndPointsRoundTrip)
{
    struct Case
    {
        CQZ_Rect mRect;
        const wchar_t* mText;
    };
    // One fraction changes the format of all four numbers: 0.5 makes the whole rectangle use two
    // decimals, while whole numbers are written without any.
    const Case cases[] = {
        {CQZ_Rect(10, 20, 300, 400), L"10, 20, 300, 400"},
        {CQZ_Rect(0.5f, 1, 2, 3), L"0.50, 1.00, 2.00, 3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_CSSValue value(L"12pt");
        value.SetRect(c.mRect);
        EXPECT_EQ(CQZ_String(c.mText), value.GetText());
        EXPECT_TRUE(c.mRect.Equals(value.GetRect()));
    }
    // Spaces and commas both separate numbers, and a missing one reads as 0, here the fourth.
    EXPECT_TRUE(CQZ_Rect(1, 2, 3, 0).Equals(CQZ_CSSValue(L"1 2,3").GetRect()));
    EXPECT_TRUE(CQZ_Point(4, 5.5f).Equals(CQZ_CSSValue(L"4 5.5").GetPoint()));
    EXPECT_TRUE(CQZ_Point(4, 0).Equals(CQZ_CSSValue(L"4").GetPoint()));
}

TEST(CSSValue, HTMLUnitsOnlyForBareNumbers)
{
    CQZ_CSSValue en(L"12");
    // The unit is matched without regard to case and added in lower case.
    en.AddHTMLUnit(L"EN");
    EXPECT_EQ(CQZ_String(L"12en"), en.GetText());
    EXPECT_EQ(QZ_CSS_VALUE_EN, en.GetType());
    CQZ_CSSValue pixels(L"12");
    // A null unit stands for pixels, but an unknown one, as in the last case, leaves the number
    // bare.
    pixels.AddHTMLUnit(nullptr);
    EXPECT_EQ(CQZ_String(L"12px"), pixels.GetText());
    CQZ_CSSValue percent(L"12%");
    percent.AddHTMLUnit(L"en");
    EXPECT_EQ(CQZ_String(L"12%"), percent.GetText());
    CQZ_CSSValue other(L"12");
    other.AddHTMLUnit(L"furlongs");
    EXPECT_EQ(CQZ_String(L"12"), other.GetText());
}

TEST(CSSValue, RoundsAndConvertsThroughLengths)
{
    CQZ_CSSValue value(L"2.5pt");
    // Halves round up, so 2.5 becomes 3, and the unit stays.
    value.RoundLength();
    EXPECT_EQ(CQZ_String(L"3pt"), value.GetText());
    CQZ_CSSValue inch(L"1in");
    // Both units are absolute, so the reference of 0 plays no part: 1 * 72 = 72.
    inch.ConvertToUnit(QZ_CSS_VALUE_PT, 0);
    EXPECT_EQ(CQZ_String(L"72pt"), inch.GetText());
}

TEST(CSSValue, EqualityIgnoresCaseAndComparesArguments)
{
    CQZ_CSSValue a(L"RGB"), b(L"rgb");
    a.AddArgumentText(L"1");
    b.AddArgumentText(L"1");
    EXPECT_TRUE(a.Equals(b));
    b.AddArgumentText(L"2");
    EXPECT_FALSE(a.Equals(b));
    // The same name without arguments is a keyword and never equals the function.
    EXPECT_FALSE(a.Equals(CQZ_CSSValue(L"rgb")));
    EXPECT_TRUE(CQZ_CSSValue(L"rgb").Equals(CQZ_CSSValue(L"RGB")));
    EXPECT_TRUE(CQZ_CSSValue(L"Red").EqualsText(L"RED"));
    EXPECT_FALSE(CQZ_CSSValue(L"Red").EqualsText(nullptr));
    CQZ_CSSValue copy(a);
    EXPECT_TRUE(copy.Equals(a));
    // A copy has argument objects of its own, so changing one value's arguments leaves the other
    // alone.
    EXPECT_NE(copy.GetArgument(0), a.GetArgument(0));
}

TEST(CSSValue, ExportsQuotedWhereNeededWithArguments)
{
    CQZ_TestExportContext context;
    CQZ_CSSValue empty;
    empty.SetText(L"");
    empty.AddArgumentText(L"x");
    empty.Export(context);
    // An empty text writes nothing, not even its argument, so the context needs no clearing before
    // the next export.
    EXPECT_EQ(CQZ_String(L""), context.GetText());
    CQZ_CSSValue rgb(L"rgb");
    rgb.AddArgumentText(L"1");
    rgb.AddArgumentText(L"2");
    rgb.Export(context);
    EXPECT_EQ(CQZ_String(L"rgb(1, 2)"), context.GetText());
    context.ClearText();
    CQZ_CSSValue(L"Times New").Export(context);
    EXPECT_EQ(CQZ_String(L"\"Times New\""), context.GetText());
    context.ClearText();
    // Inside the comment the name is quoted with single quotes, where the plain export uses double
    // ones.
    CQZ_CSSValue(L"Times New").ExportAsComment(context, true);
    EXPECT_EQ(CQZ_String(L"/*drune 'Times New' */"), context.GetText());
}

TEST(CSSValue, ValueListHelpers)
{
    TQZ_ObjectArray<CQZ_CSSValue> source(true);
    CQZ_CSSValue* method = new CQZ_CSSValue(L"save-method");
    method->AddArgumentText(L"COMPUTE-ABSOLUTE");
    CQZ_CSSValue* file = new CQZ_CSSValue(L"save-file");
    file->AddArgumentText(L"no");
    // The helpers must search the list, as an unrelated value comes first.
    source.Add(new CQZ_CSSValue(L"url"));
    source.Add(method);
    source.Add(file);
    // The argument is compared without regard to case: the upper-case word still gives method 2.
    EXPECT_EQ(2, QZ_GetSaveMethod(source));
    EXPECT_FALSE(QZ_IsSaveFile(source));
    // The list holds this very object, so the change through the pointer is seen by the next call.
    file->SetArgumentText(L"yes");
    EXPECT_TRUE(QZ_IsSaveFile(source));

    TQZ_ObjectArray<CQZ_CSSValue> owning(true), borrowing(false);
    // The target's mode decides how values are taken over: an owning list gets copies, since two
    // owners would delete the same object twice, while a borrowing list shares the pointers and
    // depends on the source staying alive.
    QZ_AssignValueList(owning, source);
    QZ_AssignValueList(borrowing, source);
    ASSERT_EQ(3, owning.GetSize());
    EXPECT_NE(source[1], owning[1]);
    EXPECT_EQ(source[1], borrowing[1]);
    EXPECT_EQ(0, QZ_GetSaveMethod(TQZ_ObjectArray<CQZ_CSSValue>(false)));

    CQZ_TestExportContext context;
    TQZ_ObjectArray<CQZ_CSSValue> words(true);
    words.Add(new CQZ_CSSValue(L"a b"));
    words.Add(new CQZ_CSSValue(L"c"));
    // The whole attribute goes in double quotes, so a value with a space gets single ones and a
    // plain word none.
    QZ_ExportValueListAsAttribute(words, context);
    EXPECT_EQ(CQZ_String(L"\"'a b' c\""), context.GetText());
}

TEST(CSSLength, ResolvesConvertsAndRounds)
{
    // Percent and relative lengths scale the reference: 50% of 200 is 100 and 2* is 2 * 200 = 400.
    // An inch ignores it.
    EXPECT_FLOAT_EQ(100.0f, CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT).ToPoints(200));
    EXPECT_FLOAT_EQ(400.0f, CQZ_CSSLength(2, QZ_CSS_VALUE_RELATIVE).ToPoints(200));
    EXPECT_FLOAT_EQ(72.0f, CQZ_CSSLength(1, QZ_CSS_VALUE_IN).ToPoints(200));
    EXPECT_FLOAT_EQ(0.5f, CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT).GetRelativeFactor());
    EXPECT_FLOAT_EQ(0.0f, CQZ_CSSLength(50, QZ_CSS_VALUE_PT).GetRelativeFactor());

    struct Case
    {
        CQZ_CSSLength mLength;
        int32_t mUnit;
        float mReference;
        const wchar_t* mText;
    };
    // Only the percent row uses its reference: 100 / 200 is 50%. Points to em keeps the number, so
    // 12pt gives 12em and not a share of 200. Between absolute units a reference of 0 does no
    // harm.
    const Case conversions[] = {
        {CQZ_CSSLength(1, QZ_CSS_VALUE_IN), QZ_CSS_VALUE_PT, 7, L"72pt"},
        {CQZ_CSSLength(100, QZ_CSS_VALUE_PT), QZ_CSS_VALUE_PERCENT, 200, L"50%"},
        {CQZ_CSSLength(12, QZ_CSS_VALUE_PT), QZ_CSS_VALUE_EM, 200, L"12em"},
        {CQZ_CSSLength(36, QZ_CSS_VALUE_PT), QZ_CSS_VALUE_IN, 0, L"0.5in"},
    };
    for (const Case& c : conversions) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_CSSLength length = c.mLength;
        length.ConvertToUnit(c.mUnit, c.mReference);
        EXPECT_EQ(CQZ_String(c.mText), length.GetText());
    }

    // The unit and reference columns are not used here. Points, pixels, picas and plain numbers
    // are rounded; em and percent keep their fraction. Halves go up, so 2.5 gives 3 and -0.5 gives
    // 0, not -1.
    const Case roundings[] = {
        {CQZ_CSSLength(2.5f, QZ_CSS_VALUE_PT), 0, 0, L"3pt"},   {CQZ_CSSLength(2.4f, QZ_CSS_VALUE_PX), 0, 0, L"2px"},
        {CQZ_CSSLength(2.5f, QZ_CSS_VALUE_EM), 0, 0, L"2.5em"}, {CQZ_CSSLength(2.5f, QZ_CSS_VALUE_PERCENT), 0, 0, L"2.5%"},
        {CQZ_CSSLength(1.5f, QZ_CSS_VALUE_PC), 0, 0, L"2pc"},   {CQZ_CSSLength(-0.5f, QZ_CSS_VALUE_NUMBER), 0, 0, L"0"},
    };
    for (const Case& c : roundings) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_CSSLength length = c.mLength;
        length.RoundToWhole();
        EXPECT_EQ(CQZ_String(c.mText), length.GetText());
    }
}

TEST(CSSLength, PairsBoxesAndReading)
{
    CQZ_CSSLength length;
    length.SetFromText(L"1.5em");
    EXPECT_TRUE(length.Equals(CQZ_CSSLength(1.5f, QZ_CSS_VALUE_EM)));
    CQZ_CSSLengthPair pair;
    pair.mHorizontal = CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT);
    pair.mVertical = CQZ_CSSLength(1, QZ_CSS_VALUE_IN);
    // Each direction has its own reference: 50% of 10 is 5, and the inch becomes 72 without using
    // the 20.
    CQZ_CSSLengthPair points = pair.ToPoints(10, 20);
    EXPECT_TRUE(points.mHorizontal.Equals(CQZ_CSSLength(5, QZ_CSS_VALUE_PT)));
    EXPECT_TRUE(points.mVertical.Equals(CQZ_CSSLength(72, QZ_CSS_VALUE_PT)));
    CQZ_CSSLengthBox box;
    box.mLeft = CQZ_CSSLength(1, QZ_CSS_VALUE_EM);
    CQZ_CSSLengthBox indent;
    indent.mLeft = CQZ_CSSLength(10, QZ_CSS_VALUE_PT);
    indent.mBottom = CQZ_CSSLength(2, QZ_CSS_VALUE_PT);
    // Only the numbers are added and the receiver's unit stays, with no conversion: 1em plus 10pt
    // gives 11em. The untouched bottom keeps its default unit 0 and gets the number 2.
    box.AddValues(indent);
    EXPECT_TRUE(box.mLeft.Equals(CQZ_CSSLength(11, QZ_CSS_VALUE_EM)));
    EXPECT_TRUE(box.mBottom.Equals(CQZ_CSSLength(2, 0)));
    box.Clear();
    EXPECT_TRUE(box.Equals(CQZ_CSSLengthBox()));
}
