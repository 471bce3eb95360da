// The text decorations: parse and format statics, caches, the text record, invented CSS, the "type=" form, icf codes.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_TextDecoration.h"
#include "TestExport.h"
#include "TestSupport.h"

// Runs the text decoration declarations through their whole path, from the static number parsers
// and formatters to the computed text record and the written output. Most tests build a
// declaration with QZ_TestDecoration, hand it to ApplyToText or one of the export calls, and
// compare the record or the collected text with a table row. The style numbers checked in the
// parse test come back in the format and record tests, so a change of numbering has to be made in
// all of them. The fixture adds nothing to its base class.
class TextDecorationPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(TextDecorationPropertyTests, ParseStylesNumberOffAfterTheStyles)
{
    struct Case
    {
        const wchar_t* mText;
        // Zero means that the parser does not know the word. Each decoration numbers its own
        // styles, so the same word can have different numbers: "double" is 4 for an underline,
        // which also has "dotted", but 3 for an overline or a box.
        int32_t mKeyword, mUnderline, mOverline, mBox, mBlink;
    };
    const Case cases[] = {
        {L"none", 1, 0, 0, 0, 0},     {L"Underline", 2, 0, 0, 0, 0}, {L"line-through", 4, 0, 0, 0, 0},
        {L"by-word", 7, 6, 5, 0, 0},  {L"normal", 0, 1, 1, 1, 1},    {L"DASHED", 0, 2, 2, 2, 0},
        {L"dotted", 0, 3, 0, 0, 0},   {L"double", 0, 4, 3, 3, 0},    {L"off", 0, 5, 4, 4, 2},
        {L"blink", 6, 0, 0, 0, 0},    {L"", 0, 0, 0, 0, 0},          {L"wavy", 0, 0, 0, 0, 0},
    };
    // The number of "off" follows the last line style of its own decoration: 5 for an underline, 4
    // for an overline or a box, 2 for blink. "by-word" comes one after that, 6 and 5, and is
    // unknown to the box and blink parsers. "Underline" and "DASHED" show that case does not
    // matter.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        CQZ_String text(testCase.mText);
        EXPECT_EQ(testCase.mKeyword, CQZ_CSSProperty_S_TextDecoration::ParseKeyword(text));
        EXPECT_EQ(testCase.mUnderline, CQZ_CSSProperty_S_TextDecorationUnderline::ParseStyle(text));
        EXPECT_EQ(testCase.mOverline, CQZ_CSSProperty_S_TextDecorationOverline::ParseStyle(text));
        EXPECT_EQ(testCase.mBox, CQZ_CSSProperty_S_TextDecorationBox::ParseStyle(text));
        EXPECT_EQ(testCase.mBlink, CQZ_CSSProperty_S_TextDecorationBlink::ParseStyle(text));
    }
}

TEST_F(TextDecorationPropertyTests, FormatStyles)
{
    // One string serves every call, so each check also shows that FormatStyle replaces the old
    // text instead of adding to it.
    CQZ_String text;
    CQZ_CSSProperty_S_TextDecorationUnderline::FormatStyle(text, 3, true);
    EXPECT_EQ(CQZ_String(L"dotted by-word"), text);
    CQZ_CSSProperty_S_TextDecorationUnderline::FormatStyle(text, 5, false);
    EXPECT_EQ(CQZ_String(L"off"), text);
    // 9 lies beyond the underline's numbers and comes out as "off", the same as 5.
    CQZ_CSSProperty_S_TextDecorationUnderline::FormatStyle(text, 9, false);
    EXPECT_EQ(CQZ_String(L"off"), text);
    // The number 3 that gave "dotted" for the underline gives "double" here, so a style number has
    // a meaning only together with its decoration.
    CQZ_CSSProperty_S_TextDecorationOverline::FormatStyle(text, 3, false);
    EXPECT_EQ(CQZ_String(L"double"), text);
    // Style 0 has no word, but the by-word part still brings its separating space, hence the
    // leading blank in the expected text.
    CQZ_CSSProperty_S_TextDecorationLineThrough::FormatStyle(text, 0, true);
    EXPECT_EQ(CQZ_String(L" by-word"), text);
    CQZ_CSSProperty_S_TextDecorationBox::FormatStyle(text, 4);
    EXPECT_EQ(CQZ_String(L"off"), text);
    CQZ_CSSProperty_S_TextDecorationBlink::FormatStyle(text, 1);
    EXPECT_EQ(CQZ_String(L"normal"), text);
    // For blink an unknown number falls back to "normal", whereas the underline falls back to
    // "off".
    CQZ_CSSProperty_S_TextDecorationBlink::FormatStyle(text, 3);
    EXPECT_EQ(CQZ_String(L"normal"), text);
}

TEST_F(TextDecorationPropertyTests, ExtensionsThroughTheFirstPass)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        // The expected numbers are those the record keeps, where "off" is 0 and not the parser's 5
        // or 4. "by-word" alone gives an underline of style 1, as if "normal" stood beside it.
        int32_t mUnderline, mOverline, mLineThrough, mBox, mBlink;
        bool mByWord;
        // IsNoneValue is not the same as a style of 0: "by-word" followed by "off" leaves style 0
        // with the by-word flag set, and is not a none value.
        bool mNone;
    };
    const Case cases[] = {
        {L"text-decoration-underline", {L"dotted", L"by-word"}, 3, 0, 0, 0, 0, true, false},
        {L"text-decoration-underline", {L"by-word"}, 1, 0, 0, 0, 0, true, false},
        {L"text-decoration-underline", {L"off"}, 0, 0, 0, 0, 0, false, true},
        {L"text-decoration-underline", {L"by-word", L"off"}, 0, 0, 0, 0, 0, true, false},
        {L"text-decoration-overline", {L"dashed", L"by-word"}, 0, 2, 0, 0, 0, true, false},
        {L"text-decoration-overline", {L"dotted"}, 0, 0, 0, 0, 0, false, true},
        {L"text-decoration-line-through", {L"double"}, 0, 0, 3, 0, 0, false, false},
        {L"text-decoration-box", {L"dashed", L"double"}, 0, 0, 0, 2, 0, false, false},
        {L"text-decoration-box", {L"off", L"double"}, 0, 0, 0, 0, 0, false, true},
        {L"text-decoration-blink", {L"sometimes"}, 0, 0, 0, 0, 0, false, true},
        {L"text-decoration-blink", {L"normal"}, 0, 0, 0, 0, 1, false, false},
    };
    // For a box the first value decides: "dashed", "double" gives 2, and "off", "double" gives 0.
    // A word the decoration does not know, such as "dotted" for an overline, leaves 0 and counts
    // as none.
    for (const Case& testCase : cases) {
        auto property = QZ_TestDecoration(testCase.mName, testCase.mValues);
        // The trace reads the first value, so every row here needs at least one.
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName) + " " + QZ_TestNarrow(property->GetValueAt(0)->GetText()));
        CQZ_CSSComputedText record;
        property->ApplyToText(record);
        EXPECT_EQ(testCase.mUnderline, record.mUnderlineStyle);
        EXPECT_EQ(testCase.mOverline, record.mOverlineStyle);
        EXPECT_EQ(testCase.mLineThrough, record.mLineThroughStyle);
        EXPECT_EQ(testCase.mBox, record.mBoxStyle);
        EXPECT_EQ(testCase.mBlink, record.mBlinkStyle);
        // One column stands for the by-word flags of all three lines, as each row sets at most its
        // own decoration's flag.
        EXPECT_EQ(testCase.mByWord, record.mUnderlineByWord || record.mOverlineByWord || record.mLineThroughByWord);
        EXPECT_EQ(testCase.mNone, property->IsNoneValue());
    }
}

TEST_F(TextDecorationPropertyTests, AnExtensionLeavesTheOtherDecorationsAlone)
{
    // Both declarations go into the same record: turning the overline off must not clear the
    // underline's 4, which "double" has just set.
    CQZ_CSSComputedText record;
    QZ_TestDecoration(L"text-decoration-underline", {L"double"})->ApplyToText(record);
    QZ_TestDecoration(L"text-decoration-overline", {L"off"})->ApplyToText(record);
    EXPECT_EQ(4, record.mUnderlineStyle);
    EXPECT_EQ(0, record.mOverlineStyle);
}

TEST_F(TextDecorationPropertyTests, TextDecorationKeywordsInOrder)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        // Keywords take effect from left to right. "none" clears the styles and blink set so far,
        // and words after it start again, so "underline", "none" ends at 0 while "none",
        // "underline" ends at 1.
        int32_t mUnderline, mOverline, mLineThrough, mBox, mBlink;
        // "none" does not take back by-word: "by-word", "line-through", "none" ends with every
        // style at 0 and the flags still set. "by-word" alone sets the flags without turning on a
        // line.
        bool mByWord;
    };
    const Case cases[] = {
        {{L"underline", L"overline"}, 1, 1, 0, 0, 2, false},
        {{L"underline", L"none"}, 0, 0, 0, 0, 0, false},
        {{L"none", L"underline"}, 1, 0, 0, 0, 0, false},
        {{L"by-word"}, 0, 0, 0, 0, 2, true},
        {{L"by-word", L"line-through", L"none"}, 0, 0, 0, 0, 0, true},
        {{L"box", L"blink", L"wavy"}, 0, 0, 0, 1, 1, false},
    };
    for (const Case& testCase : cases) {
        auto property = QZ_TestDecoration(L"text-decoration", testCase.mValues);
        SCOPED_TRACE(QZ_TestNarrow(property->GetValueAt(0)->GetText()));
        CQZ_CSSComputedText record;
        record.mBlinkStyle = 2; // inherited from elsewhere: only "none" and "blink" change it
        property->ApplyToText(record);
        EXPECT_EQ(testCase.mUnderline, record.mUnderlineStyle);
        EXPECT_EQ(testCase.mOverline, record.mOverlineStyle);
        EXPECT_EQ(testCase.mLineThrough, record.mLineThroughStyle);
        EXPECT_EQ(testCase.mBox, record.mBoxStyle);
        EXPECT_EQ(testCase.mBlink, record.mBlinkStyle);
        // Unlike in the extension properties, "by-word" here reaches all three flags together, so
        // each is checked by itself.
        EXPECT_EQ(testCase.mByWord, record.mUnderlineByWord);
        EXPECT_EQ(testCase.mByWord, record.mOverlineByWord);
        EXPECT_EQ(testCase.mByWord, record.mLineThroughByWord);
    }
}

TEST_F(TextDecorationPropertyTests, InventedCSSFollowsTheDeclaration)
{
    struct Case
    {
        const wchar_t* mName;
        const wchar_t* mValue;
        // Only the underline, overline and line-through extensions get a standard text-decoration
        // beside them, between the begin and end marks. The exact style is lost in it: "dashed"
        // becomes plain "line-through", and "off" becomes "none".
        const wchar_t* mText;
    };
    const Case cases[] = {
        {L"text-decoration-overline", L"double",
         L"text-decoration-overline: double;/*begin!drune*/ text-decoration: overline; /*end!drune*/"},
        {L"text-decoration-overline", L"off",
         L"text-decoration-overline: off;/*begin!drune*/ text-decoration: none; /*end!drune*/"},
        {L"text-decoration-underline", L"by-word",
         L"text-decoration-underline: by-word;/*begin!drune*/ text-decoration: underline; /*end!drune*/"},
        {L"text-decoration-line-through", L"dashed",
         L"text-decoration-line-through: dashed;/*begin!drune*/ text-decoration: line-through; /*end!drune*/"},
        {L"text-decoration-box", L"dashed", L"text-decoration-box: dashed;"},
        {L"text-decoration-blink", L"normal", L"text-decoration-blink: normal;"},
        {L"text-decoration", L"underline", L"text-decoration: underline;"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        auto property = QZ_TestDecoration(testCase.mName, {testCase.mValue});
        // Each row has its own context, since the text of one export would otherwise stay in front
        // of the next.
        CQZ_TestExportContext context;
        context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
        context.SetFlag(CQZ_ExportContext::kInventCSSExtensions, true);
        property->ExportDeclaration(context, false);
        EXPECT_EQ(CQZ_String(testCase.mText), context.GetText());
    }
    // Without kInventCSSExtensions the same overline is written as the bare declaration.
    auto plain = QZ_TestDecoration(L"text-decoration-overline", {L"double"});
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    plain->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L"text-decoration-overline: double;"), context.GetText());
}

TEST_F(TextDecorationPropertyTests, TypeAttributeForm)
{
    struct Case
    {
        const wchar_t* mName;
        std::initializer_list<const wchar_t*> mValues;
        // The attribute takes the first value only: "dashed", "by-word" gives dashed. "normal", an
        // empty list and the plain text-decoration property write nothing.
        const wchar_t* mText;
    };
    const Case cases[] = {
        {L"text-decoration-underline", {L"normal"}, L""},
        {L"text-decoration-underline", {L"dashed", L"by-word"}, L"type=\"dashed\""},
        {L"text-decoration-overline", {L"by-word", L"double"}, L"type=\"by-word\""},
        {L"text-decoration-line-through", {}, L""},
        {L"text-decoration-box", {L"double"}, L"type=\"double\""},
        {L"text-decoration-blink", {L"off"}, L"type=\"off\""},
        {L"text-decoration", {L"underline"}, L""},
    };
    for (const Case& testCase : cases) {
        // The trace uses the name and not the first value, because one row has no values.
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        auto property = QZ_TestDecoration(testCase.mName, testCase.mValues);
        CQZ_TestExportContext context;
        property->Export(0, context);
        EXPECT_EQ(CQZ_String(testCase.mText), context.GetText());
    }
}

TEST_F(TextDecorationPropertyTests, UnderlineAndStrikeOutRecords)
{
    // The underline after "none" adds no record, while the records of the two words before "none"
    // stay.
    auto decoration = QZ_TestDecoration(L"text-decoration", {L"underline", L"line-through", L"none", L"underline"});
    EXPECT_EQ(CQZ_String(L"<BUL><BSO-|>"), QZ_TestICFText([&](CQZ_ICFWriter& w) { decoration->ExportICFBegin(w); }));
    // The end records come in the order of the begin records, not reversed as nested tags would
    // be.
    EXPECT_EQ(CQZ_String(L"<EUL><ESO>"), QZ_TestICFText([&](CQZ_ICFWriter& w) { decoration->ExportICFEnd(w); }));
    // A repeated word is not merged: two underlines give two records, and the overline between
    // them gives none.
    auto twice = QZ_TestDecoration(L"text-decoration", {L"underline", L"overline", L"underline"});
    EXPECT_EQ(CQZ_String(L"<BUL><BUL>"), QZ_TestICFText([&](CQZ_ICFWriter& w) { twice->ExportICFBegin(w); }));
    auto extension = QZ_TestDecoration(L"text-decoration-underline", {L"normal"});
    EXPECT_EQ(CQZ_String(L""), QZ_TestICFText([&](CQZ_ICFWriter& w) { extension->ExportICFBegin(w); }));
}
