// Tests of the selection's style record: the entry table, the mixed rule, group switches, direct queries, the tag list and link URLs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content_S_Block.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VSelectionProperties.h"
#include "QZ_VTagList.h"
#include "TestSupport.h"

namespace {

using Query = CQZ_VFrameContext_S_StyleQuery;

// A body of styled paragraphs (or other blocks) and a style query filling one record.
class StyleMergeTest : public ::testing::Test
{
protected:
    // The members are built in declaration order before this body runs, so the delegate exists
    // when the document context takes its address, and the record exists when the query is pointed
    // at it.
    StyleMergeTest() : mDocumentContext(nullptr, &mDelegate), mQuery(&mDocumentContext) { mQuery.SetTarget(&mRecord); }

    // Makes the body on first use and hands the element back, so that a call can be nested in
    // StyleOf. Elements pile up over the cases of one test; only the record is reset between them.
    CQZ_Content* Add(CQZ_Content* element)
    {
        if (!mBody)
            mBody.reset(QZ_TestBlock(kTypeBody));
        mBody->AppendChild(element);
        // The numbering follows the append so that it takes in the new child.
        mBody->RenumberChildren();
        return element;
    }
    CQZ_Content* Paragraph(CQZ_TestDeclarations style) { return Add(QZ_Styled(QZ_TestParagraph(L"x"), style)); }
    CQZ_CSSComputedStyle& StyleOf(CQZ_Content* element) { return element->GetComputedStyleFor(mQuery); }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_UIDelegate mDelegate;
    CQZ_DocumentContext mDocumentContext;
    Query mQuery;
    CQZ_VSelectionProperties mRecord;
    // Declared last and so destroyed first: the elements go while the document context, the query
    // and the record still exist.
    std::unique_ptr<CQZ_Content_S_Block> mBody;
};

} // namespace

// The two tables of a group run in parallel, one holding row numbers that end at a negative value
// and the other row pointers that end at null. A row added to one must be added at the same place
// in the other.
TEST(StyleEntries, EachGroupMergesExactlyTheRowsOfItsGroupOnce)
{
    // Lives outside the group loop, so a row listed by two different groups is caught as well as
    // one listed twice in the same group.
    std::set<int32_t> merged;
    for (QZ_VStyleGroup group :
         {kStyleGroupBox, kStyleGroupText, kStyleGroupTable, kStyleGroupColor, kStyleGroupLayout}) {
        SCOPED_TRACE(group);
        // The merge walks the rows themselves: the same rows as the order, in the same order.
        const SQZ_VStyleEntryRow* const* rows = QZ_GetStyleGroupRows(group);
        for (const int32_t* row = QZ_GetStyleGroupOrder(group); *row >= 0; ++row, ++rows) {
            // Stops the test before a row number past the table is used to look up a row.
            ASSERT_LT(*row, QZ_GetStyleEntryCount());
            EXPECT_EQ(group, QZ_GetStyleEntryRow(*row).mGroup) << QZ_TestNarrow(QZ_GetStyleEntryRow(*row).mName);
            EXPECT_TRUE(merged.insert(*row).second) << "row " << *row << " merged twice";
            // Compares addresses, not contents: the pointer must lead to the very row in the
            // table, and an equal copy would fail.
            ASSERT_EQ(&QZ_GetStyleEntryRow(*row), *rows) << QZ_TestNarrow(QZ_GetStyleEntryRow(*row).mName);
        }
        EXPECT_EQ(nullptr, *rows) << "the merge's rows end where the order does";
    }
    // The row numbers gathered are distinct and lie within the table, so as many of them as there
    // are rows means that no row was left out.
    EXPECT_EQ(static_cast<size_t>(QZ_GetStyleEntryCount()), merged.size()) << "every row belongs to a group";
}

// The first merge after a reset stores its value and later ones only compare with it. For 12, 14,
// 12 the second merge sets the mixed state, and the third, though equal to the stored 12, does not
// clear it.
TEST_F(StyleMergeTest, FontSizesAreKeptFirstAndMixedWhenTheyDiffer)
{
    struct Case
    {
        const char* mName;
        std::vector<const wchar_t*> mSizes;
        float mValue;
        bool mMixed;
    } cases[] = {
        {"one paragraph", {L"12pt"}, 12.0f, false},
        {"12 and 14", {L"12pt", L"14pt"}, 12.0f, true},
        {"12, 14, 12", {L"12pt", L"14pt", L"12pt"}, 12.0f, true},
        {"14 and 14", {L"14pt", L"14pt"}, 14.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The same record serves all cases, so without this the first size of a case would be
        // compared with the last case's value.
        mRecord.Reset();
        for (const wchar_t* size : c.mSizes)
            mQuery.MergeElementStyle(StyleOf(Paragraph({{L"font-size", size}})));
        EXPECT_EQ(c.mValue, mRecord.mEntries.mFontSize.mValue);
        EXPECT_EQ(c.mMixed, mRecord.mEntries.mFontSize.IsMixed());
        // The counter rises once per merged style, whether or not its value agreed.
        EXPECT_EQ(static_cast<int32_t>(c.mSizes.size()), mRecord.mTextCount);
        EXPECT_FALSE(mRecord.mEntries.mFontWeight.IsMixed()) << "an equal property never mixes";
    }
}

// One entry packs several table properties, so each part has its own mixed bit beside its value
// bit. With collapse then separate, the value bit stays set from the first cell and the mixed bit
// is added; with collapse twice only the value bit is set.
TEST_F(StyleMergeTest, BorderCollapseOfTwoCellsIsSetWhenBothSetAndMixedWhenOneIsClear)
{
    using F = CQZ_VStyleTableFlags;
    struct Case
    {
        const wchar_t* mSecond;
        bool mSet;
        bool mMixed;
    } cases[] = {{L"collapse", true, false}, {L"separate", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mSecond));
        mRecord.Reset();
        for (const wchar_t* value : {L"collapse", c.mSecond})
            mQuery.MergeTableGroup(StyleOf(Add(QZ_Styled(QZ_TestBlock(kTypeTableCell), {{L"border-collapse", value}}))));
        const uint8_t flags = mRecord.mEntries.mTableFlags.mValue.mFlags;
        EXPECT_EQ(c.mSet, (flags & F::kCollapse) != 0);
        EXPECT_EQ(c.mMixed, (flags & F::kCollapseMixed) != 0);
        // Neither cell declares spacing or empty cells, so both bring the same values and these
        // bits must stay clear even when the collapse part is mixed.
        EXPECT_EQ(0, flags & (F::kSpacingMixed | F::kEmptyCellsMixed)) << "the other parts agree";
        EXPECT_EQ(2, mRecord.mTableCount);
    }
}

TEST_F(StyleMergeTest, BorderSidesMixTheirStyleWidthAndColourApart)
{
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"border-left", L"1pt solid red"}})));
    // Copied, not referenced, so that it can be compared with the entry's text after the next
    // merge.
    const CQZ_String firstText = mRecord.mEntries.mBorderLeft.mText;
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"border-left", L"2pt solid red"}})));
    const auto& entry = mRecord.mEntries.mBorderLeft;
    // Solid and red agree with the first border and only 2pt differs from 1pt, so exactly one bit
    // is set.
    EXPECT_EQ(CQZ_VStyleEntries::kWidthMixed, entry.mMixed);
    EXPECT_EQ(1.0f, entry.mValue.mWidth.mNumber) << "the first value stays";
    EXPECT_FALSE(firstText.IsEmpty());
    EXPECT_TRUE(entry.mText == firstText) << "a differing value brings no text";
    // Each part is compared with the kept first border, 1pt solid red. The width agrees again, but
    // its bit stays from the second merge; dotted and blue add the other two.
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"border-left", L"1pt dotted blue"}})));
    EXPECT_EQ(CQZ_VStyleEntries::kWidthMixed | CQZ_VStyleEntries::kStyleMixed | CQZ_VStyleEntries::kColorMixed,
              mRecord.mEntries.mBorderLeft.mMixed);
}

// A switch acts on the merges that come after it and leaves alone what the other groups do with
// the same style.
TEST_F(StyleMergeTest, AGroupSwitchedOffKeepsItsEntriesAsResetAndItsCounterAtZero)
{
    mQuery.SetSwitch(Query::kMergeColor, false);
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"color", L"red"}, {L"font-size", L"20pt"}})));
    EXPECT_EQ(0, mRecord.mColorCount);
    // A null colour is the reset state, so the declared red has not reached the entry.
    EXPECT_EQ(nullptr, mRecord.mEntries.mColor.mValue.Get());
    EXPECT_TRUE(mRecord.mEntries.mColor.mText.IsEmpty());
    EXPECT_EQ(1, mRecord.mTextCount) << "the other groups still merge";
    EXPECT_EQ(20.0f, mRecord.mEntries.mFontSize.mValue);

    mQuery.SetSwitch(Query::kMergeColor, true);
    // The colour group skipped the first paragraph, so for its counter this second one is the
    // first: it reads 1 although two styles have been merged by now.
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"color", L"red"}})));
    EXPECT_EQ(1, mRecord.mColorCount);
    EXPECT_NE(nullptr, mRecord.mEntries.mColor.mValue.Get());
}

// Value and text come from different places: the value is the computed one, here the default
// weight of 400, while the text comes from the style's own declarations and is empty when there is
// none.
TEST_F(StyleMergeTest, AnEntryKeepsTheWrittenTextAndAnEmptyOneForAPropertyTheStyleDoesNotWrite)
{
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"font-size", L"14pt"}})));
    EXPECT_EQ(std::wstring(L"14pt"), std::wstring(mRecord.mEntries.mFontSize.mText.GetText()));
    EXPECT_EQ(400, mRecord.mEntries.mFontWeight.mValue) << "the value is stored all the same";
    EXPECT_TRUE(mRecord.mEntries.mFontWeight.mText.IsEmpty());
}

// Each way of merging reads one style's declarations once for all its groups; the next style merged must
// bring its own texts: a second paragraph with the same value but no declaration of it leaves the entry's
// text empty.
TEST_F(StyleMergeTest, EachStyleMergedBringsItsOwnTextsThoughItsGroupsShareOneReading)
{
    struct Case
    {
        const char* mName;
        void (Query::*mMerge)(CQZ_CSSComputedStyle&);
        const wchar_t* mProperty;
        // The values are those a paragraph has without any declaration, so the empty second
        // paragraph merges as equal. Only an equal value brings its text along; a differing one
        // would leave the first text in place and the test would show nothing.
        const wchar_t* mValue;
    } cases[] = {
        {"text groups", &Query::MergeTextGroups, L"font-weight", L"400"},
        {"element style", &Query::MergeElementStyle, L"font-weight", L"400"},
        {"frame groups", &Query::MergeFrameGroups, L"float", L"none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mRecord.Reset();
        const bool weight = std::wstring(c.mProperty) == L"font-weight";
        // A reference into the record, so the later checks read the text as the second merge left
        // it.
        const CQZ_String& text = weight ? mRecord.mEntries.mFontWeight.mText : mRecord.mEntries.mFloat.mText;
        (mQuery.*c.mMerge)(StyleOf(Paragraph({{c.mProperty, c.mValue}, {L"color", L"red"}, {L"cell-border-left", L"1pt solid"}})));
        EXPECT_FALSE(text.IsEmpty());
        // The first style also declares a property of another group that the same call merges:
        // colour for the text and element calls, a cell border for the frame call. Both groups
        // must find their texts in the one reading.
        if (c.mMerge != &Query::MergeFrameGroups)
            EXPECT_FALSE(mRecord.mEntries.mColor.mText.IsEmpty()) << "the colour group reads the same style";
        else
            EXPECT_FALSE(mRecord.mEntries.mCellBorderLeft.mText.IsEmpty()) << "the table group reads the same style";
        (mQuery.*c.mMerge)(StyleOf(Paragraph({})));
        EXPECT_TRUE(text.IsEmpty()) << "the second style's own declarations answer";
        // An unmixed entry confirms that the text was emptied by an equal value and not left over
        // from a differing one.
        EXPECT_FALSE(weight ? mRecord.mEntries.mFontWeight.IsMixed() : mRecord.mEntries.mFloat.IsMixed());
    }
}

namespace {

using E = CQZ_VStyleEntries;

// Takes every entry value type that QZ_StyleValuesEqual can compare. The table flags have the
// overload below, which is preferred because a plain function wins over a template when both match
// exactly.
template <typename T>
bool SameValue(const T& a, const T& b)
{
    return QZ_StyleValuesEqual(a, b);
}
bool SameValue(const CQZ_VStyleTableFlags& a, const CQZ_VStyleTableFlags& b)
{
    // The flag byte holds the mixed bits of the parts too, so a difference in mixing shows up here
    // and not only in the entry's own mixed field.
    return a.mFlags == b.mFlags && a.mSpacing.Equals(b.mSpacing);
}

// The members are given in record order, so each is named by its row.
template <typename T>
void ExpectEntryAlike(const TQZ_VStyleEntry<T>& a, const TQZ_VStyleEntry<T>& b, int32_t row)
{
    const std::string name = QZ_TestNarrow(QZ_GetStyleEntryRow(row).mName);
    EXPECT_EQ(a.mMixed, b.mMixed) << name;
    EXPECT_TRUE(a.mText == b.mText) << name << ": " << QZ_TestNarrow(a.mText.GetText()) << " against "
                                    << QZ_TestNarrow(b.mText.GetText());
    EXPECT_TRUE(SameValue(a.mValue, b.mValue)) << name;
}

// Takes one pointer to member per entry, which lets a single call walk entries of differing value
// types.
template <typename... T>
void ExpectEntriesAlike(const E& a, const E& b, TQZ_VStyleEntry<T> E::*... members)
{
    // Checked before the walk, so a row added to the table without a member in the list fails here
    // and cannot go uncompared.
    ASSERT_EQ(QZ_GetStyleEntryCount(), static_cast<int32_t>(sizeof...(members))) << "one member per row";
    // The fold over the comma operator runs from left to right, so the first member gets row 0,
    // the next row 1, and so on.
    int32_t row = 0;
    (ExpectEntryAlike(a.*members, b.*members, row++), ...);
}

// Every entry, its mixed bits, text and value, the first style's family names and the group counters.
void ExpectRecordsAlike(const CQZ_VSelectionProperties& a, const CQZ_VSelectionProperties& b)
{
    // Keep this list in the order of the row table. Two swapped members would still be compared
    // correctly, but a failure would be reported under the other's name.
    ExpectEntriesAlike(
        a.mEntries, b.mEntries, &E::mTextAlign, &E::mTextIndent, &E::mLineHeight, &E::mWidth, &E::mHeight, &E::mLeft,
        &E::mTop, &E::mMarginLeft, &E::mMarginRight, &E::mMarginTop, &E::mMarginBottom, &E::mPaddingLeft,
        &E::mPaddingRight, &E::mPaddingTop, &E::mPaddingBottom, &E::mBorderLeft, &E::mBorderRight, &E::mBorderTop,
        &E::mBorderBottom, &E::mFloat, &E::mClear, &E::mDisplay, &E::mListStyle, &E::mPrefix, &E::mFormat, &E::mClip,
        &E::mPosition, &E::mVisibility, &E::mOverflow, &E::mZIndex, &E::mFrames, &E::mColumns, &E::mColumnRule,
        &E::mHeaderLeft, &E::mHeaderRight, &E::mFooterLeft, &E::mFooterRight, &E::mBeginPageName, &E::mBegin,
        &E::mKeep, &E::mPageBreakAfter, &E::mPageBreakBefore, &E::mPageBreakInside, &E::mContentAlign,
        &E::mCellContentAlign, &E::mBindingMargin, &E::mBackgroundInternal, &E::mCellBorderLeft,
        &E::mCellBorderRight, &E::mCellBorderTop, &E::mCellBorderBottom, &E::mCellPaddingLeft, &E::mCellPaddingRight,
        &E::mCellPaddingTop, &E::mCellPaddingBottom, &E::mTableFlags, &E::mColor, &E::mBackground,
        &E::mBackgroundImage, &E::mBackgroundAttachment, &E::mBackgroundColor, &E::mBackgroundRepeat,
        &E::mBackgroundPosition, &E::mUnderline, &E::mOverline, &E::mLineThrough, &E::mBlink, &E::mBox,
        &E::mSmallCaps, &E::mItalic, &E::mFontWeight, &E::mFontFamily, &E::mFontSize, &E::mVerticalAlign,
        &E::mTextTransform, &E::mTextHidden, &E::mLetterSpacing, &E::mWordSpacing);
    // The sizes must agree before the loop indexes both lists by the first one's size.
    ASSERT_EQ(a.mEntries.mFamilyNames.GetSize(), b.mEntries.mFamilyNames.GetSize());
    for (int32_t i = 0; i < a.mEntries.mFamilyNames.GetSize(); ++i)
        EXPECT_TRUE(a.mEntries.mFamilyNames[i] == b.mEntries.mFamilyNames[i]) << "family name " << i;
    // The element counter is not among these, since the test raises it by hand on both records.
    EXPECT_EQ(a.mBoxCount, b.mBoxCount);
    EXPECT_EQ(a.mTextCount, b.mTextCount);
    EXPECT_EQ(a.mTableCount, b.mTableCount);
    EXPECT_EQ(a.mColorCount, b.mColorCount);
}

} // namespace

// A walk of a long selection notes its merges and merges each style once at the end: whatever the order
// of the styles, which merges repeat and which come first, the record must be the one that merging every
// element in turn leaves (the first value of each entry, mixed where any differs, the text of the last
// equal one).
TEST_F(StyleMergeTest, MergingEachStyleOnceLeavesTheRecordThatMergingEveryElementLeaves)
{
    // The ways name the merge call a step makes. kCountOnly makes none, which stands for an
    // element that is counted but brings no style.
    enum Way { kText, kFrame, kElement, kCountOnly };
    const std::vector<CQZ_TestDeclarations> styles = {
        // 0: the shared style.
        {{L"font-weight", L"bold"}, {L"color", L"red"}, {L"border-left", L"1pt solid red"}, {L"background-color", L"yellow"},
         {L"page-break-before", L"always"}, {L"font-family", L"serif"}, {L"cell-border-top", L"2pt dotted"}},
        // 1: the same weight and colour, written otherwise.
        {{L"font-weight", L"700"}, {L"color", L"#f00"}, {L"border-left", L"1pt solid red"}, {L"background-color", L"yellow"},
         {L"page-break-before", L"always"}, {L"font-family", L"serif"}, {L"cell-border-top", L"2pt dotted"}},
        // 2: the shared style and one field far down its groups: the last text row, a late box row.
        {{L"font-weight", L"bold"}, {L"color", L"red"}, {L"border-left", L"1pt solid red"},
         {L"background-color", L"yellow"}, {L"page-break-before", L"always"}, {L"font-family", L"serif"},
         {L"cell-border-top", L"2pt dotted"}, {L"letter-spacing", L"2pt"}, {L"clear", L"both"}},
        // 3: nothing declared.
        {},
        // 4: other values in every group.
        {{L"font-size", L"14pt"}, {L"border-left", L"2pt dashed blue"}, {L"background-color", L"red"},
         {L"page-break-before", L"auto"}, {L"font-family", L"monospace"}, {L"border-collapse", L"collapse"}},
    };
    struct Step
    {
        int mStyle;
        Way mWay;
        // Raises the element count before the merge. That count, not the number of merges, decides
        // whether a frame merge stores its layout values as the first or compares them.
        bool mCountsElement;
    };
    // Values come from the first merge and texts from the last equal one, so the order matters in
    // both directions. Styles 0 and 1 have equal weights written "bold" and "700": the steps 0, 1,
    // 0, 1, 0 must leave "bold", and 0, 1, 0, 1 must leave "700". Taking each style only at its
    // first use would give "700" for both.
    struct Case
    {
        const char* mName;
        std::vector<Step> mSteps;
    } cases[] = {
        {"one style throughout", {{0, kElement, true}, {0, kElement, true}, {0, kElement, true}}},
        {"an equal value written otherwise, then back",
         {{0, kText, false}, {1, kText, false}, {0, kText, false}, {1, kText, false}, {0, kText, false}}},
        {"an equal value written otherwise last", {{0, kText, false}, {1, kText, false}, {0, kText, false}, {1, kText, false}}},
        {"one element differing far down, in the middle",
         {{0, kElement, true}, {0, kElement, true}, {2, kElement, true}, {0, kElement, true}, {0, kElement, true}}},
        {"one element differing far down, first", {{2, kElement, true}, {0, kElement, true}, {0, kElement, true}}},
        {"one element differing far down, last", {{0, kElement, true}, {0, kElement, true}, {2, kElement, true}}},
        {"frames and texts of different styles in turn",
         {{0, kFrame, true}, {4, kText, false}, {3, kFrame, true}, {0, kText, false}, {0, kFrame, true},
          {4, kText, false}, {1, kText, false}}},
        {"layout merges before the second element is counted each count as first",
         {{4, kFrame, false}, {0, kFrame, false}, {0, kFrame, true}, {3, kFrame, true}, {0, kFrame, true}}},
        {"the layout's first merge after two elements are counted compares with the reset entries",
         {{0, kCountOnly, true}, {0, kCountOnly, true}, {4, kFrame, true}, {0, kFrame, true}, {4, kFrame, true}}},
    };
    // Elements of one style share one computed style, as the document's do.
    std::vector<CQZ_CSSComputedStyle*> computed;
    // One paragraph is made per style and its computed style is used again for each step, so a
    // repeated style is the same object both times.
    for (const CQZ_TestDeclarations& style : styles)
        computed.push_back(&StyleOf(Paragraph(style)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mRecord.Reset();
        CQZ_VSelectionProperties noted;
        // A query of its own with its own record, but over the same document context, so both
        // queries see the same computed styles.
        Query noting(&mDocumentContext);
        noting.SetTarget(&noted);
        {
            // The noted merges reach the record when this object is destroyed, so the comparison
            // has to stand after the closing brace.
            Query::CMergeEachStyleOnce once(noting);
            for (const Step& step : c.mSteps) {
                CQZ_CSSComputedStyle& style = *computed[step.mStyle];
                // Both counts rise before either merge. In the case of early layout merges the
                // count is 0 for the first two and 1 for the third, so each stores its values
                // afresh; from the fourth step the count is 2 and the values are compared.
                if (step.mCountsElement) {
                    ++mRecord.mElementCount;
                    ++noted.mElementCount;
                }
                // In the last case two such steps bring the count to 2, so the first real layout
                // merge already meets a count of 3 and is compared with entries that still hold
                // their reset values.
                if (step.mWay == kCountOnly)
                    continue;
                void (Query::*merge)(CQZ_CSSComputedStyle&) = step.mWay == kText    ? &Query::MergeTextGroups
                                                              : step.mWay == kFrame ? &Query::MergeFrameGroups
                                                                                    : &Query::MergeElementStyle;
                (mQuery.*merge)(style);
                (noting.*merge)(style);
            }
            // A merged text group would have left a weight such as 400 or 700; 0 is the reset
            // value.
            EXPECT_EQ(0, noted.mEntries.mFontWeight.mValue) << "nothing is merged before the last merge is noted";
        }
        ExpectRecordsAlike(mRecord, noted);
    }
}

// The fault a short cut over shared styles would bring: every element but one shares its style, and that
// one differs in a single field near the end of its group.
TEST_F(StyleMergeTest, OneElementDifferingInOneLateFieldLeavesThatFieldMixed)
{
    CQZ_CSSComputedStyle& shared = StyleOf(Paragraph({{L"font-size", L"12pt"}, {L"color", L"red"}}));
    CQZ_CSSComputedStyle& other =
        StyleOf(Paragraph({{L"font-size", L"12pt"}, {L"color", L"red"}, {L"letter-spacing", L"3pt"}}));
    {
        Query::CMergeEachStyleOnce once(mQuery);
        for (int i = 0; i < 50; ++i)
            mQuery.MergeElementStyle(i == 31 ? other : shared);
    }
    EXPECT_TRUE(mRecord.mEntries.mLetterSpacing.IsMixed());
    // The shared style comes first with no spacing declared, so the entry holds 0 and the later
    // 3pt only marks it mixed.
    EXPECT_EQ(0.0f, mRecord.mEntries.mLetterSpacing.mValue) << "the first value stays";
    EXPECT_FALSE(mRecord.mEntries.mFontSize.IsMixed());
    EXPECT_FALSE(mRecord.mEntries.mColor.IsMixed());
    EXPECT_FALSE(mRecord.mEntries.mWordSpacing.IsMixed());
    // Only two distinct styles were noted, yet the counters must read 50, because they count the
    // merges asked for.
    EXPECT_EQ(50, mRecord.mTextCount);
    EXPECT_EQ(50, mRecord.mBoxCount);
}

// Noted merges belong to the record they were noted for: a new target takes none of them.
TEST_F(StyleMergeTest, ANewTargetTakesNoneOfTheMergesNotedForTheOldOne)
{
    CQZ_VSelectionProperties other;
    {
        Query::CMergeEachStyleOnce once(mQuery);
        mQuery.MergeTextGroups(StyleOf(Paragraph({{L"font-size", L"14pt"}})));
        // The target changes while a merge is still noted for mRecord. If 14pt followed the query
        // to the new record, that one would start with 14, turn mixed at 20pt, and mRecord would
        // stay empty.
        mQuery.SetTarget(&other);
        mQuery.MergeTextGroups(StyleOf(Paragraph({{L"font-size", L"20pt"}})));
    }
    // Checked after the scope has closed, when the merges of both records are certain to be done.
    EXPECT_EQ(14.0f, mRecord.mEntries.mFontSize.mValue);
    EXPECT_EQ(20.0f, other.mEntries.mFontSize.mValue);
    EXPECT_FALSE(mRecord.mEntries.mFontSize.IsMixed());
    EXPECT_FALSE(other.mEntries.mFontSize.IsMixed());
}

// One element can fill several slots: the list is at once block, list and ordered or bullet list.
TEST_F(StyleMergeTest, QueryElementFillsTheSlotsOfTheElementKinds)
{
    CQZ_Content* cell = Add(QZ_TestBlock(kTypeTableCell));
    CQZ_Content* list = Add(QZ_TestBlock(kTypeNumberedList, {QZ_TestBlock(kTypeListItem)}));
    struct Case
    {
        const char* mName;
        CQZ_Content* mElement;
        std::vector<CQZ_Content* CQZ_VSelectionProperties::*> mSet;
    } cases[] = {
        {"td", cell, {&CQZ_VSelectionProperties::moBlock, &CQZ_VSelectionProperties::moCell}},
        {"ol", list,
         {&CQZ_VSelectionProperties::moBlock, &CQZ_VSelectionProperties::moList,
          &CQZ_VSelectionProperties::moOrderedOrBulletList}},
    };
    // All the slots are walked for each case, so one filled by mistake is found as well as one
    // left empty.
    const std::vector<CQZ_Content* CQZ_VSelectionProperties::*> slots = {
        &CQZ_VSelectionProperties::moInlineElement, &CQZ_VSelectionProperties::moBlock,
        &CQZ_VSelectionProperties::moTable, &CQZ_VSelectionProperties::moCell,
        &CQZ_VSelectionProperties::moForm, &CQZ_VSelectionProperties::moList,
        &CQZ_VSelectionProperties::moOrderedOrBulletList, &CQZ_VSelectionProperties::moDefinitionList};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The record is not reset between the cases, so the query has to clear it: in the second
        // case the cell slot must be null again, and the element list must hold one element, not
        // two.
        mQuery.QueryElement(mRecord, c.mElement);
        for (size_t i = 0; i < slots.size(); ++i) {
            const bool set = std::find(c.mSet.begin(), c.mSet.end(), slots[i]) != c.mSet.end();
            EXPECT_EQ(set ? c.mElement : nullptr, mRecord.*slots[i]) << "slot " << i;
        }
        ASSERT_EQ(1, mRecord.moElements.GetSize());
        EXPECT_EQ(c.mElement, mRecord.moElements.GetAt(0));
        EXPECT_EQ(1, mRecord.moStyles.GetSize());
        EXPECT_EQ(1, mRecord.mBoxCount);
        EXPECT_EQ(1, mRecord.CountBlocks());
    }
}

// The element's style and the list are combined first and then merged as one style. The
// paragraph's 12pt and the list's 20pt therefore give 20 and not a mixed size, and bold still
// comes through as 700.
TEST_F(StyleMergeTest, QueryWithListLeavesTheMergeOfTheCombinedStyleAlone)
{
    CQZ_Content* paragraph = Paragraph({{L"font-size", L"12pt"}, {L"font-weight", L"bold"}});
    CQZ_CSSPropertyList extra(true);
    QZ_AddDeclarations(extra, {{L"font-size", L"20pt"}});
    mQuery.QueryWithList(mRecord, paragraph, extra);
    EXPECT_EQ(20.0f, mRecord.mEntries.mFontSize.mValue) << "the list's declaration comes last";
    EXPECT_FALSE(mRecord.mEntries.mFontSize.IsMixed());
    EXPECT_EQ(700, mRecord.mEntries.mFontWeight.mValue) << "the element's own style is in the combination";
    // One merge, not one for the element and another for the list.
    EXPECT_EQ(1, mRecord.mTextCount);
    EXPECT_EQ(0, mRecord.moStyles.GetSize()) << "the query reset the record";
    // Unlike QueryElement, this query leaves the element slots and the style list empty, so
    // callers cannot read the queried paragraph from the record.
    EXPECT_EQ(nullptr, mRecord.moBlock);
}

TEST_F(StyleMergeTest, ResetEmptiesEntriesCountersListsAndTheTagList)
{
    // The query and the second merge give the record differing sizes, a colour, an element and a
    // style, so that the checks after the reset have something to see cleared.
    mQuery.QueryElement(mRecord, Paragraph({{L"font-size", L"14pt"}, {L"color", L"red"}}));
    mQuery.MergeElementStyle(StyleOf(Paragraph({{L"font-size", L"12pt"}})));
    mRecord.mTagList.Append(new CQZ_VTagListEntry);
    mRecord.mTableSelection = CQZ_VSelectionProperties::kBothCells;
    // Makes sure that the record really is in a mixed state, or the check after the reset would
    // pass for nothing.
    ASSERT_TRUE(mRecord.mEntries.mFontSize.IsMixed());
    mRecord.Reset();
    EXPECT_EQ(0.0f, mRecord.mEntries.mFontSize.mValue);
    EXPECT_FALSE(mRecord.mEntries.mFontSize.IsMixed());
    EXPECT_TRUE(mRecord.mEntries.mFontSize.mText.IsEmpty());
    EXPECT_EQ(nullptr, mRecord.mEntries.mColor.mValue.Get());
    EXPECT_EQ(0, mRecord.mTextCount + mRecord.mColorCount + mRecord.mBoxCount + mRecord.mTableCount);
    EXPECT_EQ(0, mRecord.moElements.GetSize() + mRecord.moStyles.GetSize() + mRecord.mTagList.GetCount());
    // An empty tag list has no current entry, which is -1 and not 0.
    EXPECT_EQ(-1, mRecord.mTagList.mCurrent);
    EXPECT_EQ(0, mRecord.mTableSelection);
    EXPECT_EQ(0, mRecord.mEntries.mFamilyNames.GetSize());
}

// ---- Tag list ----

namespace {

// Builds an entry whose range starts and ends at the given path; the number of steps in the path
// is its depth. The caller has to put the new entry in a list or hold it in a unique_ptr.
CQZ_VTagListEntry* Entry(int32_t kind, std::initializer_list<int32_t> start, const wchar_t* name = L"x")
{
    auto* entry = new CQZ_VTagListEntry;
    entry->mKind = kind;
    entry->mRange.SetCollapsed(QZ_TestPath(start));
    entry->mDisplayName = name;
    return entry;
}

} // namespace

// The kind decides first: the paragraph of kind 4 goes last although its start is less deep than
// that of the other entry beginning {0, 1}. Within kind 2 the path lengths decide, so {3} with one
// step comes before {0, 1, 2} with three.
TEST(TagList, SortPutsSmallerKindsFirstAndTheShallowerStartBeforeTheDeeper)
{
    CQZ_VTagList list;
    CQZ_VTagListEntry* paragraph = Entry(4, {0, 1});
    CQZ_VTagListEntry* deep = Entry(2, {0, 1, 2});
    CQZ_VTagListEntry* shallow = Entry(2, {3});
    list.Append(paragraph);
    list.Append(deep);
    list.Append(shallow);
    // Appending makes the new entry current, so three appends leave index 2.
    EXPECT_EQ(2, list.mCurrent);
    list.Sort();
    EXPECT_EQ(shallow, list.GetAt(0));
    EXPECT_EQ(deep, list.GetAt(1));
    EXPECT_EQ(paragraph, list.GetAt(2));
}

TEST(TagList, AttributeEntriesAtEqualDepthFollowTheirStartPathsAndCompareNeverAnswersZero)
{
    // Only the address is used, to give the entries an attribute that is not null.
    int attribute = 0;
    std::unique_ptr<CQZ_VTagListEntry> a(Entry(3, {0, 4}));
    std::unique_ptr<CQZ_VTagListEntry> b(Entry(3, {0, 2}));
    a->mAttribute = &attribute;
    b->mAttribute = &attribute;
    // Both paths have two steps, so depth does not settle it and the paths themselves do: {0, 4}
    // lies after {0, 2}.
    EXPECT_EQ(1, QZ_CompareTagListEntries(*a, *b));
    EXPECT_EQ(-1, QZ_CompareTagListEntries(*b, *a));
    // An entry compared with itself comes out as "after", so this is no strict ordering. std::sort
    // requires one and may run past the ends of its range without it, so the comparison must not
    // simply be handed to it.
    EXPECT_EQ(1, QZ_CompareTagListEntries(*a, *a)) << "equal entries still get an order";

    // A sort whose every answer says "after" stays inside the list.
    CQZ_VTagList list;
    // The entries are alike, so whichever two the sort compares, the answer is the same in both
    // directions.
    for (int32_t i = 0; i < 1000; ++i)
        list.Append(Entry(2, {0}));
    list.Sort();
    EXPECT_EQ(1000, list.GetCount());
}

TEST(TagList, EqualsIgnoresTheCaseOfDisplayNamesOnlyAndCopiesAreEqual)
{
    // The variable's own address serves as a value that is not null. There is no element behind
    // it, so it may be compared but never dereferenced.
    CQZ_Content* element = reinterpret_cast<CQZ_Content*>(&element);
    auto make = [element](const wchar_t* name, int32_t kind, bool overlaps, CQZ_Content* which) {
        std::unique_ptr<CQZ_VTagListEntry> entry(Entry(kind, {0}, name));
        entry->mElement = which;
        entry->SetFlag(CQZ_VTagListEntry::kOverlapsSelection, overlaps);
        return entry;
    };
    auto base = make(L"Paragraph", 2, true, element);
    // Each case changes one thing against the base entry, so a failure points to the field that
    // was missed or wrongly compared.
    struct Case
    {
        const char* mName;
        std::unique_ptr<CQZ_VTagListEntry> mOther;
        bool mEqual;
    } cases[] = {
        {"upper case", make(L"PARAGRAPH", 2, true, element), true},
        {"other name", make(L"Heading", 2, true, element), false},
        {"other kind", make(L"Paragraph", 3, true, element), false},
        {"other flags", make(L"Paragraph", 2, false, element), false},
        {"other element", make(L"Paragraph", 2, true, nullptr), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mEqual, base->Equals(*c.mOther));
    }
    // The copy is a separate entry that the caller must delete, which the unique_ptr does.
    std::unique_ptr<CQZ_VTagListEntry> copy(CQZ_VTagListEntry::ConstructCopy(*base));
    EXPECT_TRUE(copy->Equals(*base));
    // Range and label are checked on their own because no case above shows that Equals looks at
    // them.
    EXPECT_TRUE(copy->mRange.IsEqual(base->mRange));
    EXPECT_TRUE(copy->mLabel == base->mLabel);
}

TEST(TagList, CountElementEntriesCountsTheEntriesOfAttributeRuns)
{
    int attribute = 0;
    CQZ_VTagList list;
    list.Append(Entry(2, {0}));
    list.Append(Entry(3, {0, 1}));
    // The attribute is set through GetAt after the append, so the list must hand back the stored
    // entry and not a copy.
    list.GetAt(1)->mAttribute = &attribute;
    EXPECT_EQ(1, list.CountElementEntries());
}

// ---- Link URL ----

TEST(SelectionLinkURL, TheSelectedTextBecomesALinkWhenItLooksLikeOne)
{
    struct Case
    {
        const wchar_t* mText;
        const wchar_t* mURL; // null: no link
    } cases[] = {
        {L"www.x.org.", L"http://www.x.org"},
        {L"ftp.x.org", L"ftp://ftp.x.org"},
        {L"me@x.org", L"mailto:me@x.org"},
        {L"me@xorg", nullptr},
        {L"HTTP://x.org", L"HTTP://x.org"},
        {L"foo:bar", nullptr},
        {L"ftp://me@ftp.x.org/", L"ftp://me@ftp.x.org"},
        {L"mailto:me@x.org", L"mailto:me@x.org"},
        {L"", nullptr},
        {L".", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + QZ_TestNarrow(c.mText) + "\"");
        // A new record for each case, because a record keeps the first URL it works out.
        CQZ_VSelectionProperties record;
        record.mSelectedText = c.mText;
        const CQZ_URL& url = record.GetLinkURL();
        if (!c.mURL) {
            EXPECT_TRUE(url.IsEmpty());
            continue;
        }
        // The expected text goes through the same URL class, so two URLs are compared and not two
        // raw strings.
        CQZ_URL expected;
        expected.SetText(c.mURL);
        EXPECT_TRUE(url.EqualsText(expected)) << QZ_TestNarrow(url.GetText().GetText());
    }
}

// The first call works out the URL and keeps it, so changing the selected text alone has no effect
// on later calls. Code that fills a record again has to reset it first.
TEST(SelectionLinkURL, TheURLIsComputedOncePerFill)
{
    CQZ_VSelectionProperties record;
    record.mSelectedText = L"www.x.org";
    EXPECT_FALSE(record.GetLinkURL().IsEmpty());
    record.mSelectedText = L"plain";
    EXPECT_FALSE(record.GetLinkURL().IsEmpty()) << "kept until the record is filled again";
    record.Reset();
    // Set again after the reset, so that the empty URL is the answer for this text and not for
    // whatever the reset left.
    record.mSelectedText = L"plain";
    EXPECT_TRUE(record.GetLinkURL().IsEmpty());
}
