// Tests of position, overflow, visibility, z-index, next-class and the property of an unknown name.
#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Adds the property to the style and returns the record it filled. The reference points into the
// style, so it is good just as long as that lives. The caller keeps owning the property; the tests
// declare it before the style, so the style is destroyed first.
const CQZ_CSSComputedLayout& LayoutOf(CQZ_CSSProperty& property, CQZ_CSSComputedStyle& block)
{
    block.AddProperty(&property);
    return block.GetLayout();
}

} // namespace

TEST(CSSPositionProperties, KeywordReadersAnswerTheirOwnCodes)
{
    struct Case
    {
        const wchar_t* mText;
        int32_t mPosition, mOverflow, mVisibility, mZIndex;
    };
    // Each text goes through four readers, and 0 means that the word is not one of the reader's
    // own. "auto" is 1 for overflow and z-index but 0 for the others, and "hidden" is 4 for
    // overflow and 3 for visibility. Case does not matter, and "3pt" is nothing even to z-index,
    // which takes "5".
    const Case cases[] = {
        {L"ABSOLUTE", 2, 0, 0, 0}, {L"relative", 1, 0, 0, 0}, {L"static", 3, 0, 0, 0}, {L"auto", 0, 1, 0, 1},
        {L"visible", 0, 2, 2, 0},  {L"hidden", 0, 4, 3, 0},   {L"scroll", 0, 5, 0, 0},  {L"inherit", 0, 0, 1, 0},
        {L"5", 0, 0, 0, 2},        {L"3pt", 0, 0, 0, 0},      {L"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        CQZ_CSSValue value(c.mText);
        EXPECT_EQ(c.mPosition, CQZ_CSSProperty_S_Position::ParseKeyword(value));
        EXPECT_EQ(c.mOverflow, CQZ_CSSProperty_S_Overflow::ParseKeyword(value));
        EXPECT_EQ(c.mVisibility, CQZ_CSSProperty_S_Visibility::ParseKeyword(value));
        EXPECT_EQ(c.mZIndex, CQZ_CSSProperty_S_ZIndex::ClassifyValue(value));
    }
}

TEST(CSSPositionProperties, SingleCodesReachTheLayoutRecord)
{
    struct Case
    {
        const wchar_t* mName;
        // The list refers to an array that lives as long as the struct it was initialised in. Rows
        // therefore have to be written in braces inside the table and not built elsewhere and
        // copied in.
        std::initializer_list<const wchar_t*> mValues;
        int32_t mCode;
        bool mNone;
    };
    // These are the record's codes, which differ from the readers' codes above: hidden overflow is
    // 4 there and 2 here. The last known keyword wins, so absolute then relative gives 1, while
    // the unknown "fixed" is passed over and leaves absolute at 2. Code 0 goes with a none value
    // in each row.
    const Case cases[] = {
        {L"position", {L"absolute", L"relative"}, 1, false},
        {L"position", {L"fixed"}, 0, true},
        {L"position", {L"absolute", L"fixed"}, 2, false},
        {L"overflow", {L"hidden"}, 2, false},
        {L"overflow", {L"scroll"}, 3, false},
        {L"overflow", {L"visible"}, 0, true},
        {L"visibility", {L"hidden"}, 2, false},
        {L"visibility", {L"visible"}, 1, false},
        {L"visibility", {L"inherit"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        auto property = QZ_TestDeclaration(c.mName, c.mValues);
        CQZ_CSSComputedStyle block;
        const CQZ_CSSComputedLayout& layout = LayoutOf(*property, block);
        // The first letter of the name picks the field to check, with visibility for what is
        // neither 'p' nor 'o'. A row for another property would need a branch of its own.
        const int32_t code = c.mName[0] == L'p'   ? static_cast<int32_t>(layout.mPosition)
                             : c.mName[0] == L'o' ? static_cast<int32_t>(layout.mOverflow)
                                                  : static_cast<int32_t>(layout.mVisibility);
        EXPECT_EQ(c.mCode, code);
        EXPECT_EQ(c.mNone, property->IsNoneValue());
    }
}

// The position tests read the layout record only when a layout property is there to fill it.
TEST(CSSPositionProperties, AStyleSaysHowItIsPositioned)
{
    struct Case
    {
        const wchar_t* mName; // nullptr: a style without layout properties
        const wchar_t* mValue;
        bool mAbsolute, mRelative;
    } cases[] = {
        {L"position", L"absolute", true, false},
        {L"position", L"relative", false, true},
        {L"position", L"static", false, false},
        {L"overflow", L"hidden", false, false},
        {nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName ? QZ_TestNarrow(c.mValue) : "no layout property");
        CQZ_CSSComputedStyle style;
        // The row without a name still adds a property, one outside the layout group. The style is
        // then not empty, yet it has no layout record to answer from, and both position tests must
        // say false.
        auto property = c.mName ? QZ_TestDeclaration(c.mName, {c.mValue}) : QZ_TestDeclaration(L"color", {L"red"});
        style.AddProperty(property.get());
        EXPECT_EQ(c.mName != nullptr, style.HasLayoutProperties());
        EXPECT_EQ(c.mAbsolute, style.IsAbsolutelyPositioned());
        EXPECT_EQ(c.mRelative, style.IsRelativelyPositioned());
    }
}

TEST(CSSPositionProperties, ZIndexCachesAutoOrTheInteger)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        bool mAuto;
        int32_t mInteger;
        bool mValid;
    };
    // A value that is no integer falls back to auto with 0, as "3pt" does, and so does the last
    // value of "5, auto". Validity is a separate matter: "1.5" is stored as 1 and still passes,
    // while two values fail although the last one is fine.
    const Case cases[] = {
        {{L"5"}, false, 5, true},       {{L"-2"}, false, -2, true},   {{L"5", L"auto"}, true, 0, false},
        {{L"3pt"}, true, 0, false},     {{L"1.5"}, false, 1, true},   {{L"AUTO"}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(*c.mValues.begin()));
        auto property = QZ_TestDeclaration(L"z-index", c.mValues);
        CQZ_CSSComputedStyle block;
        const CQZ_CSSComputedLayout& layout = LayoutOf(*property, block);
        // Auto is one bit of the flags, so it is masked out and not compared with the whole field.
        EXPECT_EQ(c.mAuto, (layout.mZIndexFlags & CQZ_CSSComputedLayout::kZIndexAuto) != 0);
        EXPECT_EQ(c.mInteger, layout.mZIndex);
        CQZ_TestMessages messages;
        EXPECT_EQ(c.mValid, property->Validate(messages.Get()));
        EXPECT_EQ(c.mAuto && c.mInteger == 0, property->IsNoneValue());
    }
}

TEST(CSSPositionProperties, ZIndexMessages)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        bool mNotes;
        const wchar_t* mMessage;
    };
    // The missing value is just a note, and it disappears when notes are not wanted. The two
    // errors are written with notes off, which shows that this switch does not hold them back.
    const Case cases[] = {
        {{}, true, L"Note. At or near line 1:\nFound 'z-index' property with no values.\n"},
        {{}, false, L""},
        {{L"1", L"2"}, false, L"*** At or near line 1:\nFound 'z-index' property with too many values.\n"},
        {{L"3pt"}, false, L"*** At or near line 1:\nInvalid value for 'z-index': '3pt'\nExpected: auto | <integer>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mNotes);
        auto property = QZ_TestDeclaration(L"z-index", c.mValues);
        CQZ_TestMessages messages(c.mNotes);
        property->Validate(messages.Get());
        EXPECT_EQ(CQZ_String(c.mMessage), messages.GetText());
    }
}

TEST(CSSPositionProperties, NextClassKeepsTheLastNameAndCopiesRebuild)
{
    auto property = QZ_TestDeclaration(L"next-class", {L"Body", L"Heading"});
    auto* nextClass = static_cast<CQZ_CSSProperty_S_NextClass*>(property.get());
    // The class name is worked out from the values here, not when they are added. The last of the
    // two names wins.
    nextClass->UpdateCache();
    EXPECT_EQ(CQZ_String(L"Heading"), nextClass->GetClassName());
    // The clone takes the values but not the name worked out from them, so it answers with an
    // empty name until its own UpdateCache has run. The test owns the clone.
    std::unique_ptr<CQZ_CSSProperty_S_NextClass> copy(static_cast<CQZ_CSSProperty_S_NextClass*>(nextClass->Clone()));
    EXPECT_TRUE(copy->GetClassName().IsEmpty());
    copy->UpdateCache();
    EXPECT_EQ(CQZ_String(L"Heading"), copy->GetClassName());
    // An empty text counts as the last value, so the name becomes empty and does not fall back to
    // "Heading".
    copy->AddValueText(L"");
    copy->UpdateCache();
    EXPECT_TRUE(copy->GetClassName().IsEmpty());
    EXPECT_FALSE(copy->IsApplicable());
    EXPECT_TRUE(copy->IsExtension());
    CQZ_CSSComputedStyle block;
    block.AddProperty(copy.get());
    // Adding the property to a style must not make the style count as having layout.
    EXPECT_FALSE(block.HasLayoutProperties());
}

TEST(CSSPositionProperties, UnknownNameKeepsItsValuesAndWritesThemBack)
{
    CQZ_CSSProperty_S_Unknown unknown(L"foo-bar");
    unknown.AddValueText(L"1px");
    unknown.AddValueText(L"2px");
    CQZ_TestMessages messages;
    // There is no rule to hold these values against, so validation accepts them.
    EXPECT_TRUE(unknown.Validate(messages.Get()));
    std::unique_ptr<CQZ_CSSProperty> copy(unknown.Clone());
    EXPECT_EQ(CQZ_String(L"foo-bar"), copy->GetName());
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    // Written from the clone, so the expected text also proves that the name and both values were
    // copied, in their order.
    copy->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L"foo-bar: 1px 2px;"), context.GetText());
    EXPECT_TRUE(copy->IsInherited());
    EXPECT_TRUE(copy->IsApplicable());
    EXPECT_FALSE(copy->IsInLayoutGroup());
}
