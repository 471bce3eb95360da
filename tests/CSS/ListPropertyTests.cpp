// The list properties: keyword codes, value classes, the box record's list style and the image's save marks.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty_S_ListStyle.h"
#include "TestSupport.h"

namespace {

// Checks how list-style and its longhands turn value text into codes, image addresses and save
// marks. The tests build a declaration from short strings, with kBase as the base for relative
// addresses, then apply it to a computed box and read the list style record back, or ask the
// declaration itself. The record holds two addresses for an image: the resolved one and the one
// written in the style. Where several declarations are applied to one box, the order matters,
// because later ones write over the fields they own and must leave the others alone.
const CQZ_URL kBase(L"http://example.com/lists/", false);

// A null address reads as empty text, so a table row can use L"" to say that the record holds no
// image.
CQZ_String TextOf(const CQZ_URL* url)
{
    return url ? url->GetText() : CQZ_String();
}

} // namespace

class ListPropertyTests : public CQZ_DecorationTest
{
};

// Each text goes through all three functions, so a row also pins what the other two answer for a
// value that is not theirs: type 0 and position 2. Position 0 is a real answer, outside, and
// cannot serve as "not a position".
TEST_F(ListPropertyTests, KeywordCodesAndValueClasses)
{
    struct Case
    {
        const wchar_t* mText;
        int32_t mType;
        int32_t mPosition;
        CQZ_CSSProperty_S_ListStyle::ValueClass mClass;
    };
    // A bare word that is no keyword, such as roman, is classed as an image just like dot.gif.
    const Case cases[] = {
        {L"disc", 1, 2, CQZ_CSSProperty_S_ListStyle::kTypeValue},
        {L"Upper-Alpha", 8, 2, CQZ_CSSProperty_S_ListStyle::kTypeValue},
        {L"none", 9, 2, CQZ_CSSProperty_S_ListStyle::kTypeValue},
        {L"inside", 0, 1, CQZ_CSSProperty_S_ListStyle::kPositionValue},
        {L"outside", 0, 0, CQZ_CSSProperty_S_ListStyle::kPositionValue},
        {L"url(dot.gif)", 0, 2, CQZ_CSSProperty_S_ListStyle::kImageValue},
        {L"save-method(compute-relative)", 0, 2, CQZ_CSSProperty_S_ListStyle::kSaveMethodValue},
        {L"save-file", 0, 2, CQZ_CSSProperty_S_ListStyle::kSaveFileValue},
        {L"dot.gif", 0, 2, CQZ_CSSProperty_S_ListStyle::kImageValue},
        {L"roman", 0, 2, CQZ_CSSProperty_S_ListStyle::kImageValue},
        {L"", 0, 2, CQZ_CSSProperty_S_ListStyle::kEmptyValue},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mText));
        std::unique_ptr<CQZ_CSSValue> value(QZ_TestValue(testCase.mText));
        EXPECT_EQ(testCase.mType, CQZ_CSSProperty_S_ListStyleType::ParseKeyword(*value));
        EXPECT_EQ(testCase.mPosition, CQZ_CSSProperty_S_ListStylePosition::ParseKeyword(*value));
        EXPECT_EQ(testCase.mClass, CQZ_CSSProperty_S_ListStyle::ClassifyValue(*value));
    }
}

TEST_F(ListPropertyTests, ShorthandListStyles)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        int32_t mType;
        const wchar_t* mImage;
        const wchar_t* mWritten;
        int32_t mPosition;
        int32_t mIndex;
    };
    // An image without a type keyword gives type 9, the same code as none, while url(dot.gif) with
    // decimal keeps 4. No values at all give type 0. A missing position ends as 0, and mIndex
    // counts from 0 over the values, with -1 for no image.
    const Case cases[] = {
        {{L"square", L"inside"}, 3, L"", L"", 1, -1},
        {{L"url(dot.gif)", L"outside"}, 9, L"http://example.com/lists/dot.gif", L"dot.gif", 0, 0},
        {{L"inside", L"img/dot.gif"}, 9, L"http://example.com/lists/img/dot.gif", L"img/dot.gif", 1, 1},
        {{L"url(dot.gif)", L"decimal"}, 4, L"http://example.com/lists/dot.gif", L"dot.gif", 0, 0},
        {{L"none"}, 9, L"", L"", 0, -1},
        {{}, 0, L"", L"", 0, -1},
    };
    for (const Case& testCase : cases) {
        auto list = QZ_TestDecoration<CQZ_CSSProperty_S_ListStyle>(L"list-style", testCase.mValues, kBase);
        // The last row has no values, so the count is tested before value 0 is read for the label.
        SCOPED_TRACE(list->GetValueCount() ? QZ_TestNarrow(list->GetValueAt(0)->GetText()) : "no values");
        CQZ_CSSComputedBox box;
        list->ApplyToBox(box);
        EXPECT_EQ(testCase.mType, box.GetListStyle().mType);
        EXPECT_EQ(CQZ_String(testCase.mImage), TextOf(box.GetListStyle().mImageURL));
        EXPECT_EQ(CQZ_String(testCase.mWritten), TextOf(box.GetListStyle().mWrittenImageURL));
        EXPECT_EQ(testCase.mPosition, box.GetListStyle().mPosition);
        EXPECT_EQ(testCase.mIndex, list->GetImageIndex());
    }
}

TEST_F(ListPropertyTests, TheWrittenImageCarriesTheSaveMarks)
{
    // The marks stand on both sides of the image, so they must reach the written address whatever
    // their place in the list. Here compute-absolute gives save method 2; compute-relative below
    // gives 1.
    auto list = QZ_TestDecoration<CQZ_CSSProperty_S_ListStyle>(
        L"list-style", {L"save-file(yes)", L"url(dot.gif)", L"save-method(compute-absolute)"}, kBase);
    EXPECT_TRUE(list->GetWrittenURL().GetSaveFile());
    EXPECT_EQ(2, list->GetWrittenURL().GetSaveMethod());
    auto image = QZ_TestDecoration(L"list-style-image", {L"url(dot.gif)", L"save-method(compute-relative)"}, kBase);
    CQZ_CSSComputedBox box;
    image->ApplyToBox(box);
    // Stops the test on null, since the next two lines go through the pointer.
    ASSERT_TRUE(box.GetListStyle().mWrittenImageURL);
    EXPECT_EQ(1, box.GetListStyle().mWrittenImageURL->GetSaveMethod());
    EXPECT_FALSE(box.GetListStyle().mWrittenImageURL->GetSaveFile());
}

TEST_F(ListPropertyTests, LonghandsWriteTheirFields)
{
    CQZ_CSSComputedBox box;
    QZ_TestDecoration(L"list-style-type", {L"circle"})->ApplyToBox(box);
    // With two images the last one wins: b.gif, not a.gif.
    QZ_TestDecoration(L"list-style-image", {L"a.gif", L"url(b.gif)"}, kBase)->ApplyToBox(box);
    QZ_TestDecoration(L"list-style-position", {L"inside", L"outside"})->ApplyToBox(box);
    EXPECT_EQ(2, box.GetListStyle().mType);
    EXPECT_EQ(CQZ_String(L"http://example.com/lists/b.gif"), TextOf(box.GetListStyle().mImageURL));
    EXPECT_EQ(CQZ_String(L"b.gif"), TextOf(box.GetListStyle().mWrittenImageURL));
    EXPECT_EQ(0, box.GetListStyle().mPosition);

    // Here none clears both addresses, and the type set earlier must still be 2.
    QZ_TestDecoration(L"list-style-image", {L"none"}, kBase)->ApplyToBox(box);
    EXPECT_EQ(nullptr, box.GetListStyle().mImageURL);
    EXPECT_EQ(nullptr, box.GetListStyle().mWrittenImageURL);
    EXPECT_EQ(2, box.GetListStyle().mType);

    // An unknown word does not leave the earlier 2 standing but sets the type to 0, whereas none
    // has its own code, 9.
    QZ_TestDecoration(L"list-style-type", {L"roman"})->ApplyToBox(box);
    EXPECT_EQ(0, box.GetListStyle().mType);
    QZ_TestDecoration(L"list-style-type", {L"none"})->ApplyToBox(box);
    EXPECT_EQ(9, box.GetListStyle().mType);
}

TEST_F(ListPropertyTests, ReplacingTheImageKeepsTheOtherValuesInTheirPlaces)
{
    // Two of the four values are images. After the replacement three remain: the first image is
    // gone, the new address stands last where old.gif was, and so the image index is 2.
    auto list = QZ_TestDecoration<CQZ_CSSProperty_S_ListStyle>(
        L"list-style", {L"url(dot.gif)", L"save-file(yes)", L"square", L"old.gif"}, kBase);
    list->ReplaceURLValue(CQZ_URL(L"http://example.com/new/dot.gif", false));
    CQZ_String text;
    list->ExportValuesToText(text, nullptr, true, -1, -1);
    EXPECT_EQ(CQZ_String(L"save-file(yes) square url(\"http://example.com/new/dot.gif\")"), text);
    EXPECT_EQ(CQZ_String(L"http://example.com/new/dot.gif"), TextOf(list->GetListStyle().mImageURL));
    EXPECT_EQ(2, list->GetImageIndex());
}
