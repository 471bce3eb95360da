// Tests of the text layout properties: spacing, line heights, line spacing, alignment with its icf codes, indent, hiding and transform.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "PropertyClassTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSTextLayoutProperties.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

// Applies the text layout declarations to computed records and compares the numbers, kinds and
// lengths they leave there. Letter spacing, word spacing and line height go through
// ApplyToTextLast, which needs the font size or the inherited height to be in the record already.
// Line spacing, alignment and indent go to the box record, hiding and transform to the text record
// through ApplyToText. Alignment is also followed into icf codes and the align attribute, and the
// last test checks the messages of validation.
TEST(TextLayoutPropertyTests, SpacingInTheLastPass)
{
    struct Case
    {
        const wchar_t* mName;
        const wchar_t* mValue;
        float mPoints;
    };
    const Case cases[] = {
        {L"letter-spacing", L"0.1em", 2},  {L"letter-spacing", L"normal", 0}, {L"letter-spacing", L"2", 2},
        {L"word-spacing", L"3px", 2.25f},  {L"word-spacing", L"50%", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mValue));
        CQZ_CSSComputedText record;
        // The em length needs the font size before the declaration is applied: 0.1em of 20 is 2
        // points. Pixels count as three quarters of a point, so 3px is 2.25. A percentage is taken
        // as its bare number, 50 and not half of 20.
        record.mFontSize = 20;
        QZ_TestDecoration(c.mName, {c.mValue})->ApplyToTextLast(record);
        // The first letter of the property name picks the field to read, so a row for another
        // property would need more than this test.
        EXPECT_FLOAT_EQ(c.mPoints, c.mName[0] == L'l' ? record.mLetterSpacing : record.mWordSpacing);
    }
    EXPECT_TRUE(QZ_TestDecoration(L"letter-spacing", {L"normal"})->IsNoneValue());
}

TEST(TextLayoutPropertyTests, LineHeightOnlyRises)
{
    struct Case
    {
        const wchar_t* mValue;
        // The font size is left at the record's default, which the rows show to be 12: 1.5 gives
        // 18 and 2em gives 24. An unsigned value below the inherited height loses to it, as 18
        // does to 20. A signed length is added to the inherited height instead and may lower it,
        // 14 with -2pt giving 12. Both forms stop at kQZ_MostLineHeightPoints: 1500 with +900pt
        // would be 2400.
        float mInherited;
        float mHeight;
    };
    const Case cases[] = {
        {L"1.5", 10, 18}, {L"1.5", 20, 20}, {L"10pt", 14, 14}, {L"150%", 0, 18},
        {L"2em", 0, 24},  {L"normal", 14, 14}, {L"+2pt", 14, 16}, {L"-2pt", 14, 12},
        {L"2147483647", 0, kQZ_MostLineHeightPoints}, {L"+900pt", 1500, kQZ_MostLineHeightPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mValue));
        CQZ_CSSComputedText record;
        record.mLineHeight = c.mInherited;
        QZ_TestDecoration(L"line-height", {c.mValue})->ApplyToTextLast(record);
        EXPECT_FLOAT_EQ(c.mHeight, record.mLineHeight);
    }
}

TEST(TextLayoutPropertyTests, LineSpacingKinds)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mKind;
        // The length text is filled for kind 5 only and stays empty for the keywords. A second
        // value such as "banana" does not disturb the first.
        const wchar_t* mLength;
    };
    const Case cases[] = {
        {{L"double"}, 3, L""}, {{L"14pt"}, 5, L"14pt"}, {{L"auto"}, 1, L""}, {{L"triple", L"banana"}, 4, L""},
    };
    for (const Case& c : cases) {
        // The kind can name the row because no two rows share one.
        SCOPED_TRACE(c.mKind);
        CQZ_CSSComputedBox box;
        QZ_TestDecoration(L"line-spacing", c.mValues)->ApplyToBox(box);
        EXPECT_EQ(c.mKind, box.mLineSpacing.mKind);
        EXPECT_EQ(CQZ_String(c.mLength), box.mLineSpacing.mLength.GetText());
    }
}

TEST(TextLayoutPropertyTests, TextAlignmentCacheICFAndAttribute)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mKind;
        // The character is a full stop unless a value gives another one. "," alone keeps kind 1
        // and changes only the character, and "char(amp)" gives the ampersand.
        wchar_t mCharacter;
        // Empty means no code at all. The "," row has the same kind as "left" but writes no code,
        // so the kind alone does not decide the output.
        const wchar_t* mICF;
        const wchar_t* mAlign; // null: no attribute
    };
    const Case cases[] = {
        {{L"justify"}, 4, L'.', L"<BRJ0|>", nullptr},
        {{L"center"}, 2, L'.', L"<BCA>", L"center"},
        {{L"right"}, 3, L'.', L"<BRA>", L"right"},
        {{L"left"}, 1, L'.', L"<ERJ>", L"left"},
        {{L","}, 1, L',', L"", L"left"},
        {{L"decimal", L","}, 5, L',', L"", nullptr},
        {{L"char", L"char(amp)"}, 5, L'&', L"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(*c.mValues.begin()));
        auto align = QZ_TestDecoration<CQZ_CSSProperty_S_TextAlign>(L"text-align", c.mValues);
        CQZ_CSSComputedBox box;
        align->ApplyToBox(box);
        EXPECT_EQ(c.mKind, box.mTextAlign.mKind);
        EXPECT_EQ(c.mCharacter, box.mTextAlign.mCharacter);
        EXPECT_EQ(CQZ_String(c.mICF), QZ_TestICFText([&](CQZ_ICFWriter& w) { align->ExportICFBegin(w); }));
        CQZ_HTMLTag tag(L"p");
        align->SetHTMLAttributes(0, tag);
        // The tag is new for each row, so a count of zero shows that the alignment set no
        // attribute.
        if (c.mAlign)
            EXPECT_STREQ(c.mAlign, tag.GetAttributeText(L"align"));
        else
            EXPECT_EQ(0, tag.GetAttributeCount());
    }
    EXPECT_TRUE(QZ_TestDecoration(L"text-align", {L"left"})->IsNoneValue());
}

TEST(TextLayoutPropertyTests, IndentHiddenTransformAndWhiteSpace)
{
    CQZ_CSSComputedBox box;
    QZ_TestDecoration(L"text-indent", {L"2em"})->ApplyToBox(box);
    EXPECT_EQ(CQZ_String(L"2em"), box.mTextIndent.GetText());

    CQZ_CSSComputedText record;
    auto hidden = QZ_TestDecoration(L"text-hidden", {L"on-printer"});
    hidden->ApplyToText(record);
    EXPECT_EQ(1, record.mTextHidden);
    EXPECT_FALSE(hidden->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"text-hidden", {L"none"})->IsNoneValue());
    // An unknown word after a valid one leaves the valid one in force.
    QZ_TestDecoration(L"text-transform", {L"uppercase", L"sideways"})->ApplyToText(record);
    EXPECT_EQ(CQZ_CSSComputedText::kUppercase, record.mTextTransform);
    // The record still holds uppercase here, so the check shows that "none" overrides both
    // "capitalize" and what was there before.
    QZ_TestDecoration(L"text-transform", {L"capitalize", L"none"})->ApplyToText(record);
    EXPECT_EQ(CQZ_CSSComputedText::kTransformNone, record.mTextTransform);

    auto white = QZ_TestDecoration(L"white-space", {L"pre"});
    CQZ_CSSComputedBox untouched;
    white->ApplyToBox(untouched);
    EXPECT_EQ(1, white->GetValueCount());
    CQZ_TestMessages messages;
    EXPECT_TRUE(white->Validate(messages.Get()));
}

TEST(TextLayoutPropertyTests, Validation)
{
    // The bare "2" is refused for letter-spacing here, although the last pass would apply it as 2
    // points. A text-indent without values passes and still leaves a message. The expected texts
    // differ between properties in their spaces and final full stops, so take care when copying a
    // row.
    const CQZ_TestValidationCase cases[] = {
        {L"letter-spacing", {L"2"}, false, L"Invalid value for 'letter-spacing': '2'\nExpected:normal | <length>.\n"},
        {L"word-spacing", {L"wide"}, false, L"Invalid value for 'word-spacing': 'wide'\nExpected: normal | <length>\n"},
        {L"word-spacing", {L"1pt", L"2pt"}, false, L"Found 'word-spacing' property with too many values.\n"},
        {L"line-height", {L"1.2"}, true, L""},
        {L"line-height", {L"tall"}, false,
         L"Invalid value for 'line-height': 'tall'\nExpected: normal | <number> | <length> | <percentage>.\n"},
        {L"text-indent", {L"auto"}, false, L"Invalid value for 'text-indent': 'auto'\nExpected: <length> | <percentage>.\n"},
        {L"text-indent", {}, true, L"Found 'text-indent' property with no values.\n"},
    };
    QZ_ExpectValidation(cases);
}
