// The background properties: value kinds, the shorthand's cache, positions, validation messages and HTML.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_Color.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"
#include "QZ_URLMap.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

const CQZ_URL kBase(L"http://example.com/docs/", false);

} // namespace

class BackgroundPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(BackgroundPropertyTests, ValueKindsInTheirOrder)
{
    struct Case
    {
        const wchar_t* mText;
        QZ_CSSBackgroundValueKind mKind;
    };
    const Case cases[] = {
        {L"save-method(compute-relative)", QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD},
        {L"save-file", QZ_CSS_BACKGROUND_VALUE_SAVE_FILE},
        {L"save-file(yes)", QZ_CSS_BACKGROUND_VALUE_SAVE_FILE},
        {L"url(a.gif)", QZ_CSS_BACKGROUND_VALUE_URL},
        {L"Transparent", QZ_CSS_BACKGROUND_VALUE_TRANSPARENT},
        {L"none", QZ_CSS_BACKGROUND_VALUE_NONE},
        {L"#abc", QZ_CSS_BACKGROUND_VALUE_COLOR},
        {L"rgb(1, 2, 3)", QZ_CSS_BACKGROUND_VALUE_COLOR},
        {L"NO-REPEAT", QZ_CSS_BACKGROUND_VALUE_REPEAT},
        {L"fixed", QZ_CSS_BACKGROUND_VALUE_ATTACHMENT},
        {L"center", QZ_CSS_BACKGROUND_VALUE_POSITION},
        {L"10px", QZ_CSS_BACKGROUND_VALUE_POSITION},
        {L"3", QZ_CSS_BACKGROUND_VALUE_POSITION},
        {L"nw", QZ_CSS_BACKGROUND_VALUE_ANCHOR},
        {L"images/tile.png", QZ_CSS_BACKGROUND_VALUE_BARE_URL},
        {L"", QZ_CSS_BACKGROUND_VALUE_EMPTY},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(testCase.mText));
        EXPECT_EQ(testCase.mKind, QZ_ClassifyBackgroundValue(*value));
    }
}

TEST_F(BackgroundPropertyTests, PositionsBecomeLengths)
{
    struct Case
    {
        const wchar_t* mText;
        const wchar_t* mLength;
    };
    const Case cases[] = {
        {L"left", L"0%"}, {L"top", L"0%"},   {L"right", L"100%"}, {L"bottom", L"100%"},
        {L"center", L"50%"}, {L"2.5cm", L"2cm"}, {L"-3.7px", L"-3px"}, {L"12", L"12"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(testCase.mText));
        CQZ_CSSLength length;
        QZ_PositionToLength(*value, length);
        EXPECT_EQ(CQZ_String(testCase.mLength), length.GetText());
    }
    std::unique_ptr<CQZ_CSSValue> word(QZ_TestValue(L"sideways"));
    CQZ_CSSLength length(7.0f, QZ_CSS_VALUE_PT);
    QZ_PositionToLength(*word, length);
    EXPECT_EQ(CQZ_String(L"0pt"), length.GetText());
}

TEST_F(BackgroundPropertyTests, ShorthandCache)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mColor;
        const wchar_t* mImage;
        int32_t mRepeat, mAttachment, mAnchor;
        const wchar_t* mX;
        const wchar_t* mY;
        int32_t mURLIndex;
    };
    const Case cases[] = {
        {{L"red", L"url(a.gif)", L"no-repeat"}, L"#ff0000", L"http://example.com/docs/a.gif", 4, 0, 0, L"0%", L"0%", 1},
        {{L"red", L"transparent"}, L"", L"", 0, 0, 0, L"0%", L"0%", -1},
        {{L"url(a.gif)", L"transparent"}, L"", L"", 0, 0, 0, L"0%", L"0%", 0},
        {{L"img/b.png", L"fixed", L"se"}, L"", L"http://example.com/docs/img/b.png", 0, 2, 6, L"0%", L"0%", 0},
        {{L"center", L"#00f"}, L"#0000ff", L"", 0, 0, 0, L"50%", L"50%", -1},
        {{L"10px", L"20%", L"repeat-y"}, L"", L"", 3, 0, 0, L"10px", L"20%", -1},
        {{L"none", L"save-file", L"stretch"}, L"", L"", 5, 0, 0, L"0%", L"0%", -1},
    };
    for (const Case& testCase : cases) {
        auto background =
            QZ_TestDecoration<CQZ_CSSProperty_S_Background>(L"background", testCase.mValues, kBase);
        SCOPED_TRACE(QZ_TestNarrow(background->GetValueAt(0)->GetText()));
        CQZ_CSSComputedColor record;
        background->ApplyToColor(record);
        const CQZ_CSSBackgroundValue& value = record.mBackground;
        EXPECT_EQ(CQZ_String(testCase.mColor), QZ_TestColorText(value.mColor));
        EXPECT_EQ(CQZ_String(testCase.mImage), value.mImageURL ? value.mImageURL->GetText() : CQZ_String());
        EXPECT_EQ(testCase.mRepeat, value.mRepeat);
        EXPECT_EQ(testCase.mAttachment, value.mAttachment);
        EXPECT_EQ(testCase.mAnchor, value.mAnchor);
        EXPECT_EQ(CQZ_String(testCase.mX), value.mPositionX.GetText());
        EXPECT_EQ(CQZ_String(testCase.mY), value.mPositionY.GetText());
        EXPECT_EQ(testCase.mURLIndex, background->GetURLIndex());
    }
}

TEST_F(BackgroundPropertyTests, BackgroundInternalFillsTheTableRecord)
{
    auto internal = QZ_TestDecoration(L"background-internal", {L"yellow", L"url(cell.gif)"}, kBase);
    CQZ_CSSComputedTable record;
    internal->ApplyToTable(record);
    EXPECT_EQ(CQZ_String(L"#ffff00"), QZ_TestColorText(record.mBackground.mColor));
    ASSERT_TRUE(record.mBackground.mImageURL);
    EXPECT_EQ(CQZ_String(L"http://example.com/docs/cell.gif"), record.mBackground.mImageURL->GetText());
}

TEST_F(BackgroundPropertyTests, LonghandsWriteTheirFields)
{
    CQZ_CSSComputedColor record;
    QZ_TestDecoration(L"background-color", {L"#102030"})->ApplyToColor(record);
    QZ_TestDecoration(L"background-image", {L"url(x/tile.gif)"}, kBase)->ApplyToColor(record);
    QZ_TestDecoration(L"background-repeat", {L"repeat-x"})->ApplyToColor(record);
    QZ_TestDecoration(L"background-attachment", {})->ApplyToColor(record);
    QZ_TestDecoration(L"background-position", {L"10px", L"20%"})->ApplyToColor(record);
    const CQZ_CSSBackgroundValue& value = record.mBackground;
    EXPECT_EQ(CQZ_String(L"#102030"), QZ_TestColorText(value.mColor));
    ASSERT_TRUE(value.mImageURL && value.mWrittenImageURL);
    EXPECT_EQ(CQZ_String(L"http://example.com/docs/x/tile.gif"), value.mImageURL->GetText());
    EXPECT_EQ(CQZ_String(L"x/tile.gif"), value.mWrittenImageURL->GetText());
    EXPECT_EQ(2, value.mRepeat);
    EXPECT_EQ(1, value.mAttachment);
    EXPECT_EQ(CQZ_String(L"10px"), value.mPositionX.GetText());
    EXPECT_EQ(CQZ_String(L"20%"), value.mPositionY.GetText());

    QZ_TestDecoration(L"background-color", {L"transparent"})->ApplyToColor(record);
    QZ_TestDecoration(L"background-image", {L"url(x/tile.gif)", L"none"}, kBase)->ApplyToColor(record);
    QZ_TestDecoration(L"background-position", {L"center"})->ApplyToColor(record);
    EXPECT_EQ(nullptr, value.mColor);
    EXPECT_EQ(nullptr, value.mImageURL);
    EXPECT_EQ(CQZ_String(L"50%"), value.mPositionX.GetText());
    EXPECT_EQ(CQZ_String(L"50%"), value.mPositionY.GetText());
}

// Styles with equal colour values read one record; a save that moves one style's background image
// gives that style a record of its own and leaves the others' image where it was.
TEST_F(BackgroundPropertyTests, ASaveMovesTheImageOfItsOwnStyleAloneWhenOthersReadTheSameRecord)
{
    const CQZ_URL image(L"http://example.com/docs/x/tile.gif", false);
    std::vector<std::unique_ptr<CQZ_CSSProperty>> declarations;
    auto styleWith = [&declarations](CQZ_CSSComputedStyle& style, const wchar_t* color) {
        declarations.push_back(QZ_TestDecoration(L"background-image", {L"url(x/tile.gif)"}, kBase));
        declarations.push_back(QZ_TestDecoration(L"background-color", {color}));
        for (size_t i = declarations.size() - 2; i < declarations.size(); ++i)
            style.AddProperty(declarations[i].get());
    };
    CQZ_CSSComputedStyle moved, kept, other;
    styleWith(moved, L"#102030");
    styleWith(kept, L"#102030");
    styleWith(other, L"#302010");
    ASSERT_EQ(&moved.GetColor(), &kept.GetColor());
    EXPECT_NE(&moved.GetColor(), &other.GetColor());

    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetURLMap(&map);
    const CQZ_URL target(L"file://C:/site/images/tile.gif", false);
    save.AddNewURL(CQZ_SaveLocation(image, image, target, target), image);
    moved.ResolveBackgroundURL(save);

    auto imageOf = [](CQZ_CSSComputedStyle& style) {
        const CQZ_URL* url = style.GetColor().mBackground.mImageURL;
        return url ? url->GetText() : CQZ_String();
    };
    EXPECT_EQ(CQZ_String(L"file://C:/site/images/tile.gif"), imageOf(moved));
    EXPECT_EQ(CQZ_String(L"#102030"), QZ_TestColorText(moved.GetColor().mBackground.mColor)) << "the rest stays";
    EXPECT_EQ(image.GetText(), imageOf(kept)) << "the style that read the same record keeps its image";
    EXPECT_EQ(image.GetText(), imageOf(other));
}

TEST_F(BackgroundPropertyTests, NoneValues)
{
    EXPECT_TRUE(QZ_TestDecoration(L"background", {})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"background", {L"transparent"})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"background", {L"transparent", L"fixed"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"background-internal", {L"TRANSPARENT"})->IsNoneValue());
    EXPECT_TRUE(QZ_TestDecoration(L"background-color", {L"transparent"})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"background-color", {L"red"})->IsNoneValue());
}

TEST_F(BackgroundPropertyTests, ShorthandValidationMessages)
{
    const QZ_TestValidationCase cases[] = {
        {L"background", {}, true, true, L"Note. At or near line 1:\nFound 'background' property with no values.\n"},
        {L"background", {}, false, true, L""},
        {L"background", {L"red", L"url(a.gif)", L"no-repeat", L"save-file", L"fixed", L"center", L"top"}, true, true,
         L""},
        {L"background", {L"red", L"blue"}, true, true,
         L"*** At or near line 1:\nFound 'background' with value 'blue' overriding previous value.\n"},
        {L"background", {L"url(a.gif)", L"none"}, false, true, L""},
        {L"background", {L"10px", L"20px", L"left"}, true, true,
         L"*** At or near line 1:\nFound 'background' with value 'left' overriding previous value.\n"},
        {L"background", {L"left", L"right"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background': 'left' and 'right'\n"},
        {L"background", {L"top", L"10px"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background': 'top' and '10px'\n"},
        {L"background", {L"10px", L"top"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background': '10px' and 'top'\n"},
        {L"background", {L"center", L"left"}, true, true, L""},
        {L"background", {L"left", L"top"}, true, true, L""},
        {L"background", {L"tile.gif"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background': 'tile.gif'\nExpected: <background-color>\n"},
        {L"background", {L"ne"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background': 'ne'\nExpected: <background-color>\n"},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

TEST_F(BackgroundPropertyTests, LonghandValidationMessages)
{
    const QZ_TestValidationCase cases[] = {
        {L"background-color", {L"transparent"}, true, true, L""},
        {L"background-color", {L"bold"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background-color': bold: Expected: <color> | transparent\n"},
        {L"background-color", {L"red", L"blue"}, true, false,
         L"*** At or near line 1:\nFound 'background-color' property with too many values.\n"},
        {L"background-image", {L"url(a.gif)", L"none", L"save-method(compute-absolute)"}, true, true, L""},
        {L"background-image", {L"a.gif"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background-image': a.gif: Expected: <url> | none\n"},
        {L"background-repeat", {L"repeat-z"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background-repeat': 'repeat-z':\nExpected: repeat | repeat-x | "
         L"repeat-y | no-repeat ( | stretch )\n"},
        {L"background-attachment", {L"moving"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background-attachment': moving: Expected: scroll | fixed\n"},
        {L"background-attachment", {}, true, true,
         L"Note. At or near line 1:\nFound 'background-attachment' property with no values.\n"},
        {L"background-position", {L"10px", L"20%"}, true, true, L""},
        {L"background-position", {L"center", L"top"}, true, true, L""},
        {L"background-position", {L"left", L"right"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background-position': 'left' and 'right'\n"},
        {L"background-position", {L"center", L"left"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background-position': 'center' and 'left'\n"},
        {L"background-position", {L"top", L"bottom"}, true, false,
         L"*** At or near line 1:\nConflicting values for 'background-position': 'top' and 'bottom'\n"},
        {L"background-position", {L"10px", L"12"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'background-position': '10px':\nExpected: [<percentage> | "
         L"<length>]{1,2} | [top | center | bottom] || [left | center | right]\n"},
        {L"background-position", {L"1px", L"2px", L"3px"}, true, false,
         L"*** At or near line 1:\nFound 'background-position' property with too many values.\n"},
    };
    for (const QZ_TestValidationCase& testCase : cases)
        QZ_ExpectValidation(testCase);
}

TEST_F(BackgroundPropertyTests, HTMLAttributesAndAttributeExport)
{
    auto background = QZ_TestDecoration(L"background", {L"#f80", L"url(a.gif)"}, kBase);
    CQZ_HTMLTag tag(L"body");
    background->SetHTMLAttributes(0, tag);
    EXPECT_STREQ(L"#FF8800", tag.GetAttributeText(L"bgcolor"));
    EXPECT_STREQ(L"http://example.com/docs/a.gif", tag.GetAttributeText(L"background"));
    CQZ_TestExportContext context;
    background->Export(0, context);
    EXPECT_EQ(CQZ_String(L"bg=\"#f80 url(a.gif)\""), context.GetText());

    CQZ_HTMLTag cell(L"td");
    QZ_TestDecoration(L"background-color", {L"transparent"})->SetHTMLAttributes(0, cell);
    QZ_TestDecoration(L"background-image", {L"none"})->SetHTMLAttributes(0, cell);
    EXPECT_EQ(0, cell.GetAttributeCount());
    QZ_TestDecoration(L"background-color", {L"navy"})->SetHTMLAttributes(0, cell);
    EXPECT_STREQ(L"#000080", cell.GetAttributeText(L"bgcolor"));
}
