// Tests of the font properties: the three text passes, size steps, weights, families, the shorthand, icf codes and HTML forms.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "PropertyClassTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSFontProperties.h"
#include "QZ_InstalledFonts.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Runs the three text passes of one declaration over the record.
void Apply(CQZ_CSSComputedText& record, CQZ_CSSProperty& property)
{
    // The order of the passes counts: a step such as "bigger" leaves the size alone in the first
    // pass and changes it only in the second, so leaving out or swapping a call would test a state
    // that no whole run gives.
    property.ApplyToText(record);
    property.ApplyToText2(record);
    property.ApplyToTextLast(record);
}

// A record as an element with the given size left it (index 0 unless the size is in the table).
void ApplySize(CQZ_CSSComputedText& record, const wchar_t* size)
{
    // Calling this twice on one record plays a parent and then its child: the second size is
    // worked out from the points and index that the first one left.
    Apply(record, *QZ_TestDecoration(L"font-size", {size}));
}

// SetUp runs before each test of this fixture, so no test depends on another having registered the
// faces.
class FontPropertyTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Wine's installed fonts differ between machines; the tests fix the answers.
        QZ_RememberFontFamily(L"Arial", true);
        QZ_RememberFontFamily(L"Helvetica", true);
        QZ_RememberFontFamily(L"Times", true);
        // A face answered with false must be passed over, which lets the family test reach the
        // generic name behind it.
        QZ_RememberFontFamily(L"No Such Face", false);
    }
};

} // namespace

// Each row applies an optional start size and then the tested size to one record. The rows show
// these table entries: index 1 is 7 points, 3 is 10, 4 is 13, 5 is 16, 6 is 22 and 7 is 36. Index
// 0 marks a size that matches no entry.
TEST_F(FontPropertyTests, SizesStepAlongTheTable)
{
    struct Case
    {
        const char* mWhat;
        const wchar_t* mStart; // null: the record's default, 12 points at index 3
        const wchar_t* mSize;
        float mPoints;
        int32_t mIndex;
    };
    // Steps move the index and stop at the ends: "small" is index 3, so "+2" gives index 5 with 16
    // points, and "-9" stops at index 1 with 7. Percentages, em and signed lengths change only the
    // points: 150% of 10 is 15, still at index 3. A size between two entries steps to its
    // neighbour, so 11pt goes to 13 or 10.
    const Case cases[] = {
        {"keyword", nullptr, L"large", 16, 5},
        {"larger from large", L"large", L"larger", 22, 6},
        {"smaller from the first entry stays", L"xx-small", L"smaller", 7, 1},
        {"12pt matches no entry", nullptr, L"12pt", 12, 0},
        {"12pt counts as medium", L"12pt", L"bigger", 16, 5},
        {"an exact size finds its index", nullptr, L"22pt", 22, 6},
        {"11pt bigger steps up from 10pt", L"11pt", L"bigger", 13, 4},
        {"11pt smaller steps down from 13pt", L"11pt", L"smaller", 10, 3},
        {"48pt bigger never shrinks", L"48pt", L"bigger", 48, 0},
        {"48pt smaller", L"48pt", L"smaller", 36, 7},
        {"5pt smaller never grows", L"5pt", L"smaller", 5, 0},
        {"5pt bigger", L"5pt", L"bigger", 7, 1},
        {"signed steps", L"small", L"+2", 16, 5},
        {"unsigned numbers step too", L"small", L"2", 16, 5},
        {"far below the table", L"small", L"-9", 7, 1},
        {"far above the table", L"small", L"+9", 36, 7},
        {"percent keeps the index", L"small", L"150%", 15, 3},
        {"em", L"small", L"2em", 20, 3},
        {"signed length adds", L"small", L"+2pt", 12, 3},
        {"a size past the bound", nullptr, L"32767pt", kQZ_MostFontPoints, 0},
        {"em grown past the bound", L"1500pt", L"1000em", kQZ_MostFontPoints, 0},
        {"a signed length past the bound", L"1500pt", L"+900pt", kQZ_MostFontPoints, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CQZ_CSSComputedText record;
        // Without a start size the record stays as constructed, which is a different state from an
        // explicit 12pt: the index is 3 in the first and 0 in the second.
        if (c.mStart)
            ApplySize(record, c.mStart);
        ApplySize(record, c.mSize);
        EXPECT_FLOAT_EQ(c.mPoints, record.mFontSize);
        // The index is checked apart from the points because equal sizes can carry different
        // indexes, and the next relative step depends on it.
        EXPECT_EQ(c.mIndex, record.mSizeIndex);
    }
}

// An ex length is not multiplied out: 2ex on 10 points leaves 10 and sets the flag instead.
TEST_F(FontPropertyTests, ExSetsTheReducedFlagAndKeepsTheSize)
{
    CQZ_CSSComputedText record;
    ApplySize(record, L"small");
    ApplySize(record, L"2ex");
    EXPECT_FLOAT_EQ(10, record.mFontSize);
    EXPECT_EQ(1, record.mReducedFlag);
}

TEST_F(FontPropertyTests, RelativeSizesWaitForTheSecondPass)
{
    auto size = QZ_TestDecoration(L"font-size", {L"bigger"});
    CQZ_CSSComputedText record;
    size->ApplyToText(record);
    EXPECT_FLOAT_EQ(12, record.mFontSize);
    // After the first pass the property carries the mark while the record still holds its 12
    // points; the step itself comes with the second pass.
    EXPECT_NE(0, size->GetFlags() & CQZ_CSSProperty::kClassMark);
    size->ApplyToText2(record);
    // The record starts at 12 points with index 3 ("small"), so one step is 13 points.
    EXPECT_FLOAT_EQ(13, record.mFontSize);
}

// The second declaration works on the weight left by the first, as a child's does on its parent's.
// Results stay within 100 to 900: "normal" with "-500" ends at 100, and "extra-bold" with "bolder"
// at 900.
TEST_F(FontPropertyTests, Weights)
{
    struct Case
    {
        const wchar_t* mFirst;
        const wchar_t* mSecond; // null: one element only
        int32_t mWeight;
    };
    // "bold" is 700, so "+100" gives 800 and "bolder", a step of 200, gives 900. "demi-bold"
    // counts as 800 here, above "bold". A number that is not one of the listed hundreds, such as
    // 550, gives 400.
    const Case cases[] = {
        {L"bold", L"bolder", 900},   {L"bolder", L"bolder", 800}, {L"extra-bold", L"bolder", 900},
        {L"extra-light", L"lighter", 100}, {L"demi-bold", nullptr, 800}, {L"600", nullptr, 600},
        {L"bold", L"+100", 800},     {L"normal", L"-500", 100},   {L"550", nullptr, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mFirst));
        CQZ_CSSComputedText record;
        Apply(record, *QZ_TestDecoration(L"font-weight", {c.mFirst}));
        if (c.mSecond)
            Apply(record, *QZ_TestDecoration(L"font-weight", {c.mSecond}));
        EXPECT_EQ(c.mWeight, record.mWeight);
    }
    EXPECT_EQ(800, CQZ_CSSProperty_S_FontWeight::ParseKeyword(L"Demi-Bold"));
    // For a number ParseKeyword returns the marker kNumeric and not the weight, so a caller has to
    // read the number itself.
    EXPECT_EQ(CQZ_CSSProperty_S_FontWeight::kNumeric, CQZ_CSSProperty_S_FontWeight::ParseKeyword(L"700"));
}

TEST_F(FontPropertyTests, FamiliesTakeTheFirstInstalledFace)
{
    CQZ_CSSComputedText record;
    // The generic family is set beforehand to a value that the declaration does not name, so the
    // check below can tell whether the shorthand touched it.
    record.mGenericFamily = CQZ_CSSComputedText::kMonospace;
    Apply(record, *QZ_TestDecoration(L"font", {L"12pt", L"Arial", L"Helvetica", L"serif"}));
    EXPECT_EQ(CQZ_String(L"Arial"), record.mFamilyName);
    EXPECT_EQ(CQZ_CSSComputedText::kMonospace, record.mGenericFamily);

    // The first face is not installed, so the search goes on to "serif". A generic name ends it:
    // the face name is cleared and "cursive" is not reached.
    auto family = QZ_TestDecoration<CQZ_CSSProperty_S_FontFamily>(L"font-family", {L"No Such Face", L"serif", L"cursive"});
    Apply(record, *family);
    EXPECT_TRUE(record.mFamilyName.IsEmpty());
    EXPECT_EQ(CQZ_CSSComputedText::kSerif, record.mGenericFamily);

    Apply(record, *QZ_TestDecoration(L"font-family", {L"Helvetica"}));
    EXPECT_EQ(CQZ_String(L"Helvetica"), record.mFamilyName);
    // An installed face in font-family resets the generic family, whereas the shorthand above left
    // it alone.
    EXPECT_EQ(CQZ_CSSComputedText::kGenericNone, record.mGenericFamily);
}

TEST_F(FontPropertyTests, ShorthandWithLineHeight)
{
    CQZ_CSSComputedText record;
    // A slash standing as its own value makes the next value the line height, so the families
    // begin at index 3.
    auto font = QZ_TestDecoration<CQZ_CSSProperty_S_Font>(L"font", {L"12pt", L"/", L"14pt", L"Times", L"serif"});
    Apply(record, *font);
    EXPECT_FLOAT_EQ(12, record.mFontSize);
    EXPECT_FLOAT_EQ(14, record.mLineHeight);
    EXPECT_EQ(CQZ_String(L"Times"), record.mFamilyName);
    EXPECT_EQ(CQZ_CSSComputedText::kSerif, record.mGenericFamily);

    TQZ_ObjectArray<CQZ_CSSValue> families(true);
    EXPECT_TRUE(font->GetFamilyValues(families));
    // The array was made owning, and the call must switch that off: the values still belong to the
    // property, and an owning array would delete them a second time.
    EXPECT_FALSE(families.OwnsElements());
    ASSERT_EQ(2, families.GetSize());
    EXPECT_EQ(font->GetValueAt(3), families[0]);

    // A slash glued to the size is one value: it counts as the size, and no line height follows.
    CQZ_CSSComputedText glued;
    Apply(glued, *QZ_TestDecoration(L"font", {L"12pt/14pt", L"Times"}));
    EXPECT_FLOAT_EQ(0, glued.mLineHeight);
    // With nothing after the size there are no families, which the return value reports.
    EXPECT_FALSE(QZ_TestDecoration<CQZ_CSSProperty_S_Font>(L"font", {L"12pt"})->GetFamilyValues(families));
}

TEST_F(FontPropertyTests, StylesAndVariants)
{
    CQZ_CSSComputedText record;
    Apply(record, *QZ_TestDecoration(L"font-style", {L"oblique"}));
    Apply(record, *QZ_TestDecoration(L"font-variant", {L"small-caps"}));
    // Style and variant share one field as separate bits, and "oblique" is stored as the italic
    // bit.
    EXPECT_EQ(CQZ_CSSComputedText::kItalic | CQZ_CSSComputedText::kSmallCaps, record.mFontStyle);
    // A later "normal" cancels the "italic" before it, but clears only the italic bit and leaves
    // small-caps standing.
    Apply(record, *QZ_TestDecoration(L"font-style", {L"italic", L"normal"}));
    EXPECT_EQ(CQZ_CSSComputedText::kSmallCaps, record.mFontStyle);
    EXPECT_TRUE(QZ_TestDecoration(L"font-style", {L"normal"})->IsNoneValue());
    EXPECT_EQ(0, QZ_TestDecoration<CQZ_CSSProperty_S_FontVariant>(L"font-variant", {L"small-caps", L"normal"})->GetCode());
}

TEST_F(FontPropertyTests, ICFRecords)
{
    struct Case
    {
        const wchar_t* mName;
        // The list only refers to an array that lives as long as the cases below, so a Case must
        // not be kept beyond this function.
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mBegin;
        const wchar_t* mEnd;
    };
    // The three properties treat several values differently: the variant goes by its first value,
    // the style writes a code for each value, and the weight writes one pair at most. The numeric
    // 700 writes nothing, though "bold" has the same weight.
    const Case cases[] = {
        {L"font-variant", {L"small-caps", L"normal"}, L"<BCS>", L"<ECS>"},
        {L"font-variant", {L"normal", L"small-caps"}, L"", L""},
        {L"font-style", {L"italic", L"oblique"}, L"<ITO><ITO>", L"<ITF><ITF>"},
        {L"font-weight", {L"700"}, L"", L""},
        {L"font-weight", {L"bold"}, L"<BBT>", L"<EBT>"},
        {L"font-weight", {L"demi-bold", L"bold"}, L"<BBT>", L"<EBT>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        auto property = QZ_TestDecoration(c.mName, c.mValues);
        EXPECT_EQ(CQZ_String(c.mBegin), QZ_TestICFText([&](CQZ_ICFWriter& w) { property->ExportICFBegin(w); }));
        // The end codes must match the begin codes in number, or bold or italic would run on past
        // the element.
        EXPECT_EQ(CQZ_String(c.mEnd), QZ_TestICFText([&](CQZ_ICFWriter& w) { property->ExportICFEnd(w); }));
    }
}

TEST_F(FontPropertyTests, Validation)
{
    // Each row gives the name, the values, the expected answer and the messages. The variant
    // reports each bad value, so "caps" and "tiny" give two lines with the accepted "normal"
    // between them. A variant with no values gives a message and still counts as valid.
    const CQZ_TestValidationCase cases[] = {
        {L"font-size", {L"12pt", L"14pt"}, false, L"Found 'font-size' property with too many values.\n"},
        {L"font-size", {L".5em"}, false,
         L"Invalid value for 'font-size': '.5em'\nExpected: <absolute-size> | <relative-size> | <length> | "
         L"<percentage> | xx-small | x-small | small | medium | large | x-large | xx-large | smaller | bigger | larger.\n"},
        {L"font-size", {L"x-large"}, true, L""},
        {L"font-weight", {L"heavy"}, false,
         L"Invalid value for 'font-weight': 'heavy'\nExpected: normal | bold | bolder | lighter | 100 | 200 | 300 | "
         L"400 | 500 | 600 | 700 | 800 | 900 | extra-light | light | demi-light | medium | demi-bold | extra-bold\n"},
        {L"font-variant", {L"caps", L"normal", L"tiny"}, false,
         L"Invalid value for 'font-variant:' property: 'caps'\nInvalid value for 'font-variant:' property: 'tiny'\n"},
        {L"font-variant", {}, true, L"Found 'font-variant:' property with no values.\n"},
    };
    QZ_ExpectValidation(cases);
}

// Families become one face attribute joined by spaces, and a size keeps its plus sign, which marks
// it as relative in HTML.
TEST_F(FontPropertyTests, HTMLAttributeForms)
{
    CQZ_TestExportContext context;
    QZ_TestDecoration(L"font-family", {L"Arial", L"serif"})->Export(0, context);
    EXPECT_EQ(CQZ_String(L"face=\"Arial serif\""), context.GetText());
    // The context gathers all that is written, so it is emptied before each new check.
    context.ClearText();
    QZ_TestDecoration(L"font-size", {L"+1"})->Export(0, context);
    EXPECT_EQ(CQZ_String(L"size=\"+1\""), context.GetText());
    context.ClearText();
    QZ_TestDecoration(L"font-weight", {L"bold"})->Export(0, context);
    // Both weights are exported before the one check, since neither the filled nor the empty
    // declaration may write anything.
    QZ_TestDecoration(L"font-weight", {})->Export(0, context);
    EXPECT_EQ(CQZ_String(L""), context.GetText());
}
