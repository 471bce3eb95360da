// The converter's CSS property sets and converted style classes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QZ_ConverterStyleClass.h"
#include "QZ_ConverterStyleSet.h"
#include "TestSupport.h"

namespace {

// Stands in for the HTML writer, which takes one declaration text at a time.
struct CDeclarationCollector
{
    // Keeps the texts in the order they arrive, so tests can check the order of declarations too.
    // WriteDeclarations needs only a method of this name, not a common base class.
    void WriteDeclaration(const CQZ_String& text) { mTexts.push_back(text); }
    std::vector<CQZ_String> mTexts;
};

std::vector<CQZ_String> DeclarationsOf(const CQZ_ConverterStyleSet& set)
{
    CDeclarationCollector collector;
    set.WriteDeclarations(collector);
    return collector.mTexts;
}

} // namespace

TEST(ConverterStyleSet, SingleValuedNamesTable)
{
    std::set<std::wstring> names;
    for (const wchar_t* name : kQZ_SingleValuedProperties) {
        EXPECT_TRUE(CQZ_ConverterStyleSet::IsSingleValued(name));
        names.insert(name);
    }
    // The set drops duplicates, so equal sizes mean that no name stands twice in the table.
    EXPECT_EQ(static_cast<size_t>(kQZ_SingleValuedPropertyCount), names.size());
    EXPECT_FALSE(CQZ_ConverterStyleSet::IsSingleValued(L"text-decoration"));
    // Names are compared with their case, so only the lower-case color is known as single-valued.
    EXPECT_FALSE(CQZ_ConverterStyleSet::IsSingleValued(L"Color"));
}

TEST(ConverterStyleSet, BucketOfEveryWrittenName)
{
    // Declarations are written in bucket order, so a change to how names map to buckets would
    // reorder the CSS. These numbers pin that mapping.
    const struct
    {
        const wchar_t* mName;
        int32_t mBucket;
    } cases[] = {
        {L"text-decoration", 0}, {L"border-top", 0},    {L"width", 0},          {L"text-transform", 3},
        {L"border-bottom", 3},   {L"begin", 3},         {L"border-right", 4},   {L"font-variant", 5},
        {L"float", 5},           {L"height", 7},        {L"clear", 7},          {L"font-size", 8},
        {L"font-style", 8},      {L"text-align", 8},    {L"text-indent", 9},    {L"margin-right", 9},
        {L"margin-bottom", 9},   {L"font-family", 10},  {L"margin-left", 10},   {L"text-tab-stops", 11},
        {L"margin-top", 12},     {L"line-height", 12},  {L"border-left", 13},   {L"vertical-align", 14},
        {L"color", 14},          {L"font-weight", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        EXPECT_EQ(c.mBucket, CQZ_ConverterStyleSet::BucketOf(c.mName));
    }
}

TEST(ConverterStyleSet, AddRemoveAndMergeEdgeCases)
{
    struct Step
    {
        const char* mWhat;
        int32_t mResult;
    };
    CQZ_ConverterStyleSet set;
    // A braced list is evaluated from left to right, so the calls run in the order written, and
    // all of them before the first check below.
    const Step steps[] = {
        {"add font-size 10pt", set.Add(L"font-size", L"10pt")},
        {"add font-size 12pt keeps 10pt", set.Add(L"font-size", L"12pt")},
        {"add underline", set.Add(L"text-decoration", L"underline")},
        {"add underline again", set.Add(L"text-decoration", L"underline")},
        {"add line-through", set.Add(L"text-decoration", L"line-through")},
        {"remove a missing value", set.RemoveValue(L"text-decoration", L"blink")},
        {"remove a missing property", set.Remove(L"color")},
    };
    // A 1 means the set changed and a 0 that it did not. A single-valued property keeps its first
    // value, while text-decoration gathers values but takes each one once.
    const int32_t expected[] = {1, 0, 1, 0, 1, 0, 0};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
        SCOPED_TRACE(steps[i].mWhat);
        EXPECT_EQ(expected[i], steps[i].mResult);
    }
    EXPECT_TRUE(set.HasValue(L"font-size", L"10pt"));
    EXPECT_FALSE(set.HasValue(L"font-size", L"12pt"));
    // Bucket 0 comes before bucket 8. Values keep the order in which they were added, and each is
    // followed by a blank, the last one too.
    EXPECT_EQ(std::vector<CQZ_String>({L"text-decoration: underline line-through ", L"font-size: 10pt "}),
              DeclarationsOf(set));

    // Add never overwrites a single value, so changing one takes a Remove first.
    EXPECT_EQ(1, set.Remove(L"font-size"));
    EXPECT_EQ(1, set.Add(L"font-size", L"12pt"));
    EXPECT_TRUE(set.HasValue(L"font-size", L"12pt"));
    EXPECT_EQ(1, set.Remove(L"font-size"));

    EXPECT_EQ(1, set.RemoveValue(L"text-decoration", L"underline"));
    EXPECT_TRUE(set.Has(L"text-decoration"));
    // Taking the last value removes the property itself; no empty entry stays behind to be written
    // out.
    EXPECT_EQ(1, set.RemoveValue(L"text-decoration", L"line-through"));
    EXPECT_FALSE(set.Has(L"text-decoration"));
    EXPECT_TRUE(set.IsEmpty());
}

TEST(ConverterStyleSet, MergeKeepsSingleValuesAlreadyPresentAndGathersMultipleOnes)
{
    CQZ_ConverterStyleSet set;
    set.Add(L"color", L"blue");
    set.Add(L"text-decoration", L"underline");
    CQZ_ConverterStyleSet other;
    other.Add(L"color", L"red");
    other.Add(L"text-decoration", L"underline");
    other.Add(L"text-decoration", L"overline");
    other.Add(L"font-size", L"10pt");
    // Only overline and font-size count. The set already has a color, so red is passed over, and
    // underline is already there.
    EXPECT_EQ(2, set.Merge(other));
    EXPECT_TRUE(set.HasValue(L"color", L"blue"));
    EXPECT_FALSE(set.HasValue(L"color", L"red"));
    EXPECT_TRUE(set.HasValue(L"text-decoration", L"overline"));
    EXPECT_TRUE(set.HasValue(L"font-size", L"10pt"));

    // Comparing the declarations checks the order within the buckets as well as the content of the
    // copy.
    const CQZ_ConverterStyleSet copy(set);
    EXPECT_EQ(DeclarationsOf(set), DeclarationsOf(copy));
}

TEST(ConverterStyleSet, RemoveDefinedByTakesSingleValuesWholeAndMultipleOnesByValue)
{
    CQZ_ConverterStyleSet set;
    set.Add(L"color", L"blue");
    set.Add(L"text-decoration", L"underline");
    set.Add(L"text-decoration", L"overline");
    CQZ_ConverterStyleSet other;
    other.Add(L"color", L"red");
    other.Add(L"text-decoration", L"underline");
    other.Add(L"text-decoration", L"blink");
    // The color goes although blue is not red, because a single-valued property is removed by
    // name. Of the multiple values only underline matches; blink is not in the set and does not
    // count.
    EXPECT_EQ(2, set.RemoveDefinedBy(other));
    EXPECT_FALSE(set.Has(L"color"));
    EXPECT_EQ(std::vector<CQZ_String>({L"text-decoration: overline "}), DeclarationsOf(set));
}

TEST(ConverterStyleSet, DeclarationsFollowTheBucketsNewestFirstWithQuotedBlanks)
{
    CQZ_ConverterStyleSet set;
    set.Add(L"font-weight", L"bold");
    set.Add(L"color", L"rgb(0,0,255)");
    set.Add(L"font-size", L"12pt");
    set.Add(L"font-style", L"italic");
    set.Add(L"font-family", L"Times New Roman");
    // This second font is ignored, as font-family already has its one value.
    set.Add(L"font-family", L"Arial");
    // The buckets run 8, 10, 14, 15. Both font-style and font-size fall into 8, where the one
    // added later is written first. Only the value containing blanks is quoted.
    const std::vector<CQZ_String> expected = {
        L"font-style: italic ", L"font-size: 12pt ", L"font-family: 'Times New Roman' ",
        L"color: rgb(0,0,255) ", L"font-weight: bold "};
    EXPECT_EQ(expected, DeclarationsOf(set));
}

TEST(ConverterStyleSet, ReusesEntriesAcrossManyChanges)
{
    CQZ_ConverterStyleSet set;
    for (int32_t round = 0; round < 50; ++round) {
        for (int32_t i = 0; i < 25; ++i) {
            CQZ_String value;
            // Each text serves twice, as one more value of text-decoration and as the name of a
            // property of its own.
            value.Format(L"v%d", i);
            set.Add(L"text-decoration", value);
            set.Add(value, L"x");
        }
        // The count is of properties, not values: 25 named v0 to v24 plus text-decoration with its
        // 25 values.
        EXPECT_EQ(26, set.GetCount());
        set.RemoveAll();
        EXPECT_TRUE(set.IsEmpty());
    }
}

TEST(ConverterStyleClass, ClassNamesHeadingsTagsAndSelectors)
{
    // Escapes are a backslash and four hexadecimal digits. A digit or hyphen is escaped only at
    // the start, blanks and underscores anywhere. Characters from 0x80 to 0xA0 and from 0x100 up
    // are escaped, while 0xA1 and 0xFF stay. A paragraph style named as a heading gets h1 to h6
    // for the digits 1 to 6 and then needs no class in its selector; 0, 7 or no digit falls back
    // to p.
    const struct
    {
        const wchar_t* mName;
        EQZ_ConverterStyleKind mKind;
        const wchar_t* mClassName;
        const wchar_t* mTag;
        const wchar_t* mSelector;
    } cases[] = {
        {L"Body Text", kQZ_ParagraphStyle, L"Body\\0020Text", L"p", L"p.Body\\0020Text"},
        {L"1st Level", kQZ_ParagraphStyle, L"\\00311st\\0020Level", L"p", L"p.\\00311st\\0020Level"},
        {L"-x_y", kQZ_ParagraphStyle, L"\\002d-x\\005fy", L"p", L"p.\\002d-x\\005fy"},
        {L"Heading 1", kQZ_ParagraphStyle, L"Heading\\00201", L"h1", L"h1"},
        {L"Heading 6", kQZ_ParagraphStyle, L"Heading\\00206", L"h6", L"h6"},
        {L"Heading 7", kQZ_ParagraphStyle, L"Heading\\00207", L"p", L"p.Heading\\00207"},
        {L"Heading 0", kQZ_ParagraphStyle, L"Heading\\00200", L"p", L"p.Heading\\00200"},
        {L"Heading", kQZ_ParagraphStyle, L"Heading", L"p", L"p.Heading"},
        {L"Rubrik3", kQZ_ParagraphStyle, L"Rubrik3", L"h3", L"h3"},
        {L"Heading 2", kQZ_CharacterStyle, L"Heading\\00202", L"span", L"span.Heading\\00202"},
        {L"Emphasis", kQZ_CharacterStyle, L"Emphasis", L"span", L"span.Emphasis"},
        {L"Normal", kQZ_ParagraphStyle, L"Normal", L"p", L"p.Normal"},
        {L"\x80\xA0\xA1\xFF\x100\x20AC", kQZ_ParagraphStyle, L"\\0080\\00a0\xA1\xFF\\0100\\20ac", L"p",
         L"p.\\0080\\00a0\xA1\xFF\\0100\\20ac"},
    };
    const CQZ_ConverterStyleSet none;
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        const CQZ_ConverterStyleClass style(7, c.mName, c.mKind, none);
        EXPECT_EQ(CQZ_String(c.mClassName), style.GetClassName());
        EXPECT_EQ(CQZ_String(c.mTag), style.GetTag());
        EXPECT_EQ(CQZ_String(c.mSelector), style.GetSelector());
        // Among the expected tags only the heading ones begin with h, so the first letter is
        // enough to tell.
        EXPECT_EQ(c.mTag[0] == L'h', style.IsHeading());
    }
}

TEST(ConverterStyleClass, LongNamesKeepEveryCharacterAndCopyTheProperties)
{
    std::wstring name;
    std::wstring expected;
    for (int32_t i = 0; i < 40; ++i) {
        name += L"Word ";
        // Each group of 5 characters becomes 9, so the 200 characters grow to 360 and must not be
        // cut short.
        expected += L"Word\\0020";
    }
    ASSERT_EQ(200u, name.size());
    CQZ_ConverterStyleSet properties;
    properties.Add(L"color", L"red");
    const CQZ_ConverterStyleClass style(3, name.c_str(), kQZ_ParagraphStyle, properties);
    // Emptying the original shows that the style holds its own copy of the properties.
    properties.RemoveAll();
    EXPECT_EQ(CQZ_String(expected.c_str()), style.GetClassName());
    EXPECT_EQ(3, style.GetNumber());
    CDeclarationCollector collector;
    style.WriteDeclarations(collector);
    EXPECT_EQ(std::vector<CQZ_String>({L"color: red "}), collector.mTexts);
}
