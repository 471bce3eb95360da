// Tests of the computed records: defaults, group bits, pass order, measuring characters and vertical alignment.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CSSTestSupport.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSSharedDeclarations.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext.h"
#include "TestSupport.h"

namespace {

// Writes its length into the left margin, and records every pass it is asked to run.
class CQZ_TestMarginLeft : public CQZ_CSSProperty
{
public:
    // The string is not owned and must outlive the property; null turns the recording off for
    // tests that look only at values.
    CQZ_TestMarginLeft(const wchar_t* value, std::string* passes) : mPasses(passes) { AddValueText(value); }

    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN_LEFT; }
    bool IsInBoxGroup() const override { return true; }
    void UpdateCache() override
    {
        // This override has to clear the marks itself. The pass order test expects a single "cache
        // " entry over several reads of one style.
        ClearCacheMarks();
        Record("cache ");
    }
    void ApplyToBox(CQZ_CSSComputedBox& record) override
    {
        // The value is read when the pass runs, so a later SetValueText shows in a record only
        // after the pass has run again. The renewal test depends on this.
        record.mMargins.mLeft.SetFromValue(*GetValueAt(0));
        Record("box ");
    }
    void ApplyToBox2(CQZ_CSSComputedBox&) override { Record("box2 "); }
    // The property is in the box group alone. The text pass is recorded so that a call which
    // should not come would show in the trace.
    void ApplyToText(CQZ_CSSComputedText&) override { Record("text "); }
    void ApplyToColor(CQZ_CSSComputedColor&) override { Record("color "); }
    void ApplyToColor2(CQZ_CSSComputedColor&) override { Record("color2 "); }

private:
    void Record(const char* pass)
    {
        if (mPasses)
            *mPasses += pass;
    }
    std::string* mPasses;
};

// Records the text passes in their order, with its own name.
class CQZ_TestTextPasses : public CQZ_CSSProperty
{
public:
    // Several properties may be given one string, and their entries then show how the passes
    // interleave. The string must outlive them.
    CQZ_TestTextPasses(const char* name, std::string& passes) : mName(name), mPasses(passes) {}

    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText&) override { mPasses += mName + "1 "; }
    void ApplyToText2(CQZ_CSSComputedText&) override { mPasses += mName + "2 "; }
    void ApplyToTextLast(CQZ_CSSComputedText&) override { mPasses += mName + "3 "; }
    // Recorded although the property is in the text group only: reading the layout record must
    // leave no "L" entry.
    void ApplyToLayout(CQZ_CSSComputedLayout&) override { mPasses += mName + "L "; }

private:
    std::string mName;
    std::string& mPasses;
};

// A measuring context on the screen device for one test.
class CSSMeasuring : public testing::Test
{
protected:
    // The display DC is made and deleted with the fixture object. GoogleTest builds a new fixture
    // for each test, so no font selection or cached font of this context passes from one test to
    // the next.
    CSSMeasuring() : mContext(nullptr, false) { mContext.CreateDisplayDC(); }
    ~CSSMeasuring() override { mContext.DeleteDisplayDC(); }

    float Advance(CQZ_CSSComputedText& text, int32_t code)
    {
        // A fresh record carries no previous character and no flags from an earlier call.
        // Selecting and deselecting are paired, so the context is left with the font it had
        // before, and calls can be mixed with other measuring in a test.
        CQZ_VCharMetrics record;
        text.SelectFont(mContext);
        text.MeasureCharacter(code, record, mContext);
        text.DeselectFont(mContext);
        return record.mAdvance;
    }

    CQZ_VFrameContext mContext;
};

} // namespace

TEST(CSSComputedGroups, AnEmptyBlockHasTheDefaults)
{
    CQZ_CSSComputedStyle block;
    EXPECT_FALSE(block.HasColorProperties());
    EXPECT_FALSE(block.HasBoxProperties());
    EXPECT_FALSE(block.HasTableProperties());
    EXPECT_FALSE(block.HasLayoutProperties());
    const CQZ_CSSComputedText& text = block.GetText();
    EXPECT_EQ(12.0f, text.mFontSize);
    // The getter equals the field only while the text is not reduced; with mReducedFlag set it
    // gives 10.8 for 12.
    EXPECT_EQ(12.0f, text.GetFontSize());
    EXPECT_EQ(3, text.mSizeIndex);
    EXPECT_EQ(400, text.mWeight);
    EXPECT_EQ(CQZ_String(L"Arial"), text.GetFamilyName());
    EXPECT_FALSE(text.IsStale());
    const CQZ_CSSComputedBox& box = block.GetBox();
    EXPECT_FALSE(box.HasBorder());
    // The default border has a width of 4px although HasBorder is false, so a width alone must not
    // be taken as a sign that there is a border.
    EXPECT_TRUE(box.GetBorder().mTop.mWidth.Equals(CQZ_CSSLength(4, QZ_CSS_VALUE_PX)));
    EXPECT_EQ(CQZ_CSSFloatValue::kFlowAround, box.mFloat.mFlags);
    EXPECT_EQ(1, box.mTextAlign.mKind);
    EXPECT_EQ(0, box.mTabStops.GetSize());
    EXPECT_EQ(CQZ_CSSComputedLayout::kZIndexAuto, block.GetLayout().mZIndexFlags);
    EXPECT_EQ(0, block.GetTable().mTableFlags);
    EXPECT_TRUE(block.GetTable().mBackground.mPositionX.Equals(CQZ_CSSLength(0, QZ_CSS_VALUE_PERCENT)));
    // Null means that no text colour was declared, so readers of the record have to check for it.
    EXPECT_EQ(nullptr, block.GetColor().mTextColor);
}

TEST(CSSComputedGroups, GenericFamiliesGiveTheirFaces)
{
    const wchar_t* faces[] = {L"Arial", L"Times New Roman", L"Arial", L"Script", L"Wingdings", L"Courier New", L"Arial"};
    CQZ_CSSComputedText text;
    // The index is the generic family's number. The bound has to match the number of faces above:
    // a longer loop would read past the array.
    for (int32_t generic = 0; generic < 7; ++generic) {
        SCOPED_TRACE(generic);
        text.mGenericFamily = generic;
        EXPECT_EQ(CQZ_String(faces[generic]), text.GetFamilyName());
    }
    // The generic family is still 6 from the last round, whose face is Arial, so this shows that
    // an explicit name goes before the generic one.
    text.mFamilyName = L"Verdana";
    EXPECT_EQ(CQZ_String(L"Verdana"), text.GetFamilyName());
}

TEST(CSSComputedGroups, GroupBitsFollowTheDeclarations)
{
    auto color = QZ_TestDeclaration(L"color", {L"red"});
    auto margin = QZ_TestDeclaration(L"margin-left", {L"1pt"});
    auto position = QZ_TestDeclaration(L"position", {L"relative"});
    // The style is given raw pointers and the unique_ptrs above keep the properties alive. Being
    // declared after them, it is destroyed before them.
    CQZ_CSSComputedStyle block;
    block.AddProperty(color.get());
    block.AddProperty(margin.get());
    EXPECT_TRUE(block.HasColorProperties());
    EXPECT_TRUE(block.HasBoxProperties());
    EXPECT_FALSE(block.HasTableProperties());
    EXPECT_FALSE(block.HasLayoutProperties());
    // The mark is set between two additions, so the later check shows that adding a property does
    // not wipe it.
    block.SetElementMark(true);
    block.AddProperty(position.get());
    EXPECT_TRUE(block.HasLayoutProperties());
    EXPECT_TRUE(block.HasElementMark());
    EXPECT_EQ(1, block.GetLayout().mPosition);
}

TEST(CSSComputedGroups, TheLaterDeclarationWinsAndChangesRecompute)
{
    CQZ_TestMarginLeft first(L"1pt", nullptr), second(L"2em", nullptr);
    CQZ_CSSComputedStyle block;
    block.AddProperty(&first);
    block.AddProperty(&second);
    // The record keeps the length as declared, 2em, without resolving it against a font.
    EXPECT_TRUE(block.GetBox().mMargins.mLeft.Equals(CQZ_CSSLength(2, QZ_CSS_VALUE_EM)));
    // The same two properties go in again the other way round. Now 1pt wins, so it is the order
    // that decides and not the size or the unit of the value.
    block.Clear();
    block.AddProperty(&second);
    block.AddProperty(&first);
    EXPECT_TRUE(block.GetBox().mMargins.mLeft.Equals(CQZ_CSSLength(1, QZ_CSS_VALUE_PT)));
}

// The records other than text follow from the list alone: styles holding one shared list read
// them computed once. A change of a style's list, in place or after sharing, computes its own; after
// a renewal (a style went stale, its declarations perhaps changed in place) a list shared anew
// computes again, while the holders of the old one keep its records.
TEST(CSSComputedGroups, StylesOfOneListReadItsRecordsComputedOnceAndAChangedListComputesItsOwn)
{
    std::string passes;
    CQZ_TestMarginLeft margin(L"1pt", &passes), wider(L"2pt", nullptr);
    const CQZ_CSSLength onePoint(1, QZ_CSS_VALUE_PT), twoPoints(2, QZ_CSS_VALUE_PT);
    CQZ_CSSComputedStyle first, second;
    for (CQZ_CSSComputedStyle* style : {&first, &second}) {
        style->AddProperty(&margin);
        style->ShareDeclarations();
    }
    const CQZ_CSSComputedBox* box = &first.GetBox();
    // The trace is copied after the first read. Any pass the second style ran would lengthen
    // passes and break the comparison below.
    const std::string once = passes;
    EXPECT_EQ(box, &second.GetBox());
    EXPECT_EQ(once, passes) << "the second holder computes nothing";

    // Both styles hold one list here. The addition must give the second style a list of its own;
    // writing into the shared one would change the margin of the first to 2pt as well.
    second.AddProperty(&wider);
    EXPECT_TRUE(second.GetBox().mMargins.mLeft.Equals(twoPoints)) << "a shared list changed is the style's own";
    EXPECT_EQ(box, &first.GetBox());
    EXPECT_TRUE(box->mMargins.mLeft.Equals(onePoint)) << "the shared list keeps its records";

    CQZ_CSSComputedStyle own;
    own.AddProperty(&margin);
    EXPECT_TRUE(own.GetBox().mMargins.mLeft.Equals(onePoint));
    // This list is not shared, and its box record has just been read. The addition must drop that
    // record, or the next read would still give 1pt.
    own.AddProperty(&wider);
    EXPECT_TRUE(own.GetBox().mMargins.mLeft.Equals(twoPoints)) << "a list changed in place computes again";

    // The value changes inside the property while the pointer in the lists stays the same, so a
    // list looked up by its properties would still seem equal. Without Renew the later style could
    // be handed the old list with its 1pt record.
    margin.SetValueText(L"3pt");
    CQZ_CSSSharedDeclarations::Renew();
    CQZ_CSSComputedStyle later;
    later.AddProperty(&margin);
    later.ShareDeclarations();
    EXPECT_FALSE(later.GetSharedDeclarations().IsSharedWith(first.GetSharedDeclarations()));
    EXPECT_TRUE(later.GetBox().mMargins.mLeft.Equals(CQZ_CSSLength(3, QZ_CSS_VALUE_PT)))
        << "a list shared after the renewal computes anew";
    EXPECT_EQ(box, &first.GetBox()) << "the old list's holders keep theirs";
    // Sharing again moves the first style from the old list to the one made after the renewal. It
    // may have been the last holder of the old list, so box must not be read from here on.
    first.ShareDeclarations();
    EXPECT_TRUE(first.GetSharedDeclarations().IsSharedWith(later.GetSharedDeclarations()))
        << "a style shared again takes the list of now";
}

// A page's runs equal in declarations and marks read one style the process keeps, its records
// computed once; other marks, or a generation renewed after declarations changed, hand out another,
// and the holders of the old one keep it till they let go.
TEST(CSSComputedGroups, EqualRunsReadOneHeldStyleComputedOnce)
{
    std::string passes;
    CQZ_TestMarginLeft margin(L"1pt", &passes);
    CQZ_CSSComputedStyle run, sameRun, linkRun;
    for (CQZ_CSSComputedStyle* style : {&run, &sameRun, &linkRun}) {
        style->AddProperty(&margin);
        style->ShareDeclarations();
    }
    // The list is the same as that of the other two runs; the mark alone has to keep this run from
    // getting their style.
    linkRun.SetRunMarks(1);
    int32_t before = 0;
    size_t bytes = 0;
    // The table belongs to the process and may already hold styles from elsewhere, so the test
    // compares with this count instead of with zero.
    CQZ_CSSSharedStyles::CountShared(before, bytes);

    CQZ_CSSComputedStyle* held = CQZ_CSSSharedStyles::Hold(run);
    const std::string once = passes;
    EXPECT_NE(std::string::npos, once.find("box box2 ")) << "handed out with its records computed";
    CQZ_CSSComputedStyle* same = CQZ_CSSSharedStyles::Hold(sameRun);
    EXPECT_EQ(held, same);
    EXPECT_EQ(once, passes) << "the second reader computes nothing";
    CQZ_CSSComputedStyle* link = CQZ_CSSSharedStyles::Hold(linkRun);
    EXPECT_NE(held, link) << "other marks";

    // No declaration has changed, so the different style handed out next comes from the renewal
    // alone. The earlier holds stay valid.
    CQZ_CSSSharedStyles::Renew();
    CQZ_CSSComputedStyle* renewed = CQZ_CSSSharedStyles::Hold(run);
    EXPECT_NE(held, renewed);
    // The search starts behind the trace copied earlier, so the entries of the first computation
    // cannot satisfy it.
    EXPECT_NE(std::string::npos, passes.find("box box2 ", once.size())) << "a new generation computes again";
    EXPECT_TRUE(held->GetBox().mMargins.mLeft.Equals(CQZ_CSSLength(1, QZ_CSS_VALUE_PT))) << "the old one is kept";

    // Every Hold needs its own Release. The pointers held and same are equal and are let go twice,
    // since two calls handed them out; leaving one out would keep the style in the table and raise
    // the final count.
    for (CQZ_CSSComputedStyle* style : {held, same, link, renewed})
        CQZ_CSSSharedStyles::Release(style);
    int32_t after = 0;
    CQZ_CSSSharedStyles::CountShared(after, bytes);
    EXPECT_EQ(before, after) << "the last hold deletes each";
}

namespace {

template <typename Record>
int32_t SharedRecords()
{
    // The count covers the whole process, so callers take it before they start and compare
    // differences. The byte total is required by the call and is dropped here.
    int32_t count = 0;
    size_t bytes = 0;
    TQZ_CSSSharedRecords<Record>::CountRecords(count, bytes);
    return count;
}

// A computed style with declarations of its own making, which it outlives by none.
struct CQZ_TestDeclaredStyle
{
    CQZ_TestDeclaredStyle& Add(const wchar_t* name, const wchar_t* value)
    {
        // The property is stored before the style sees its raw pointer. The vector may move its
        // unique_ptrs when it grows, but the properties stay where they are, so the pointers
        // already in the style remain good.
        mDeclarations.push_back(QZ_TestDeclaration(name, {value}));
        mStyle.AddProperty(mDeclarations.back().get());
        return *this;
    }

    // Members are destroyed in reverse order, so the style goes before the declarations it points
    // to. Swapping the two members would leave it with dangling pointers while it is being
    // destroyed.
    std::vector<std::unique_ptr<CQZ_CSSProperty>> mDeclarations;
    CQZ_CSSComputedStyle mStyle;
};

} // namespace

// Elements of a long page repeat a few box records: styles whose declarations, wherever they come
// from, give equal values hold one record, and the last holder to let it go frees it.
TEST(CSSComputedGroups, StylesWithEqualBoxValuesHoldOneRecordTillTheLastLetsGo)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mMargin;
        const wchar_t* mBorderColor; // none: no border
        const wchar_t* mListType;    // none: no list style
        bool mShared;
    } cases[] = {
        {"the same values from other declarations", L"7.25pt", L"red", nullptr, true},
        {"another margin", L"7.5pt", L"red", nullptr, false},
        {"another border colour", L"7.25pt", L"blue", nullptr, false},
        {"no border", L"7.25pt", nullptr, nullptr, false},
        {"a list style besides", L"7.25pt", L"red", L"disc", false},
    };
    // Counted before the first case. Every case has to bring the number back to this value, so a
    // record left over by one would show at its end and upset those after it.
    const int32_t before = SharedRecords<CQZ_CSSComputedBox>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        {
            // Held by pointer so that it can be destroyed in the middle of the case while the
            // other style lives on.
            auto first = std::make_unique<CQZ_TestDeclaredStyle>();
            first->Add(L"margin-left", L"7.25pt").Add(L"border-top-width", L"2pt").Add(L"border-top-color", L"red");
            CQZ_TestDeclaredStyle other;
            other.Add(L"margin-left", c.mMargin);
            if (c.mBorderColor)
                other.Add(L"border-top-width", L"2pt").Add(L"border-top-color", c.mBorderColor);
            if (c.mListType)
                other.Add(L"list-style-type", c.mListType);
            const CQZ_CSSComputedBox* kept = &other.mStyle.GetBox();
            // This is also the first read of the box record of first. The count in the next check
            // is right only after both styles have computed theirs.
            EXPECT_EQ(c.mShared, &first->mStyle.GetBox() == kept);
            // A shared record adds one to the count and two different ones add two. After first is
            // reset one is left either way: the shared record, still held by other, or the record
            // of other alone.
            EXPECT_EQ(before + (c.mShared ? 1 : 2), SharedRecords<CQZ_CSSComputedBox>());

            first.reset();
            EXPECT_EQ(before + 1, SharedRecords<CQZ_CSSComputedBox>());
            EXPECT_EQ(kept, &other.mStyle.GetBox()) << "the other holder keeps its record";
            // Reads through the pointer taken before first was destroyed, so the record itself
            // must have survived and not just its address.
            EXPECT_EQ(c.mBorderColor != nullptr, kept->HasBorder());
        }
        EXPECT_EQ(before, SharedRecords<CQZ_CSSComputedBox>()) << "freed with its last holder";
    }
}

// Styles on several threads share records, lists and run styles whose last hold often goes while
// another thread searches for an equal one: a search must never hand out the one being deleted. Two
// margins alternate, so that a record freed under its holder and made again with the other value
// shows as a wrong margin (or a pool block freed twice); every table ends as it began.
TEST(CSSComputedGroups, AHoldTakenWhileAnotherThreadLetsGoOfTheLastNeverOutlivesItsRecord)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 4000;
    const wchar_t* const margins[] = {L"7.25pt", L"7.5pt"};
    const CQZ_CSSLength expected[] = {CQZ_CSSLength(7.25f, QZ_CSS_VALUE_PT), CQZ_CSSLength(7.5f, QZ_CSS_VALUE_PT)};
    // Threads share these declarations: their caches are made first, so that the threads only read them.
    CQZ_TestMarginLeft runMargins[] = {{margins[0], nullptr}, {margins[1], nullptr}};
    for (CQZ_TestMarginLeft& margin : runMargins)
        margin.UpdateCache();
    // Three tables are checked, for box records, run styles and declaration lists. Their counts
    // are taken before any thread starts, since other holders in the process may have entries in
    // them.
    int32_t boxes = SharedRecords<CQZ_CSSComputedBox>(), runs = 0, lists = 0;
    size_t bytes = 0;
    CQZ_CSSSharedStyles::CountShared(runs, bytes);
    CQZ_CSSSharedDeclarations::CountShared(lists, bytes);

    // All threads add to this counter, so it has to be atomic. It is checked once, after they have
    // been joined.
    std::atomic<int> wrong{0};
    auto work = [&](int thread) {
        // These properties belong to one thread, so the lists of two threads differ and only the
        // values in their box records are equal. The run styles below use the common declarations
        // and so meet in the tables of lists and styles too.
        CQZ_TestMarginLeft own[] = {{margins[0], nullptr}, {margins[1], nullptr}};
        for (int round = 0; round < kRounds; ++round) {
            // The margin changes every round and neighbouring threads start on different ones. In
            // round 0 threads 0 and 2 take 7.25pt while 1 and 3 take 7.5pt, so when they run in
            // step two threads look for the same value.
            const int k = (round + thread) % 2;
            CQZ_CSSComputedStyle style;
            style.AddProperty(&own[k]);
            if (!style.GetBox().mMargins.mLeft.Equals(expected[k]))
                ++wrong;
            CQZ_CSSComputedStyle run;
            run.AddProperty(&runMargins[k]);
            run.ShareDeclarations();
            if (!run.GetBox().mMargins.mLeft.Equals(expected[k]))
                ++wrong; // the threads' equal lists are one: its record may be computed by several at once
            // The hold is taken and released within the round, and run and style end with it. Each
            // round thus gives up its holds, which makes the last release of an entry a frequent
            // event.
            CQZ_CSSComputedStyle* held = CQZ_CSSSharedStyles::Hold(run);
            if (!held->GetBox().mMargins.mLeft.Equals(expected[k]))
                ++wrong;
            CQZ_CSSSharedStyles::Release(held);
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back(work, thread);
    // All threads must end before the counts are read, and before the locals that the lambda uses
    // by reference go out of scope.
    for (std::thread& thread : threads)
        thread.join();

    // Each of the 4 threads makes 4000 rounds with three margin checks, 48000 in all, and none may
    // have seen the other value.
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(boxes, SharedRecords<CQZ_CSSComputedBox>());
    int32_t runsAfter = 0, listsAfter = 0;
    CQZ_CSSSharedStyles::CountShared(runsAfter, bytes);
    CQZ_CSSSharedDeclarations::CountShared(listsAfter, bytes);
    EXPECT_EQ(runs, runsAfter);
    EXPECT_EQ(lists, listsAfter);
}

// Table records are held the same way: cells of one table read one.
TEST(CSSComputedGroups, StylesWithEqualTableValuesHoldOneRecord)
{
    CQZ_TestDeclaredStyle cell, sameCell, collapsed;
    cell.Add(L"border-spacing", L"3pt").Add(L"empty-cells", L"show");
    sameCell.Add(L"border-spacing", L"3pt").Add(L"empty-cells", L"show");
    // The spacing is that of the other two, so the collapse flag is what keeps this record apart.
    collapsed.Add(L"border-spacing", L"3pt").Add(L"border-collapse", L"collapse");
    EXPECT_EQ(&cell.mStyle.GetTable(), &sameCell.mStyle.GetTable());
    EXPECT_NE(&cell.mStyle.GetTable(), &collapsed.mStyle.GetTable());
    EXPECT_TRUE(collapsed.mStyle.GetTable().mTableFlags & CQZ_CSSComputedTable::kCollapse);

    // The 4pt comes after the 3pt and wins. The new value has to go into another record: written
    // into the common one, it would change the spacing of cell too, which the last check rules
    // out.
    sameCell.Add(L"border-spacing", L"4pt");
    EXPECT_NE(&cell.mStyle.GetTable(), &sameCell.mStyle.GetTable()) << "a change of the list ends the sharing";
    EXPECT_TRUE(cell.mStyle.GetTable().mBorderSpacing.mHorizontal.Equals(CQZ_CSSLength(3, QZ_CSS_VALUE_PT)));
}

// Layout records too: the page frames of every page of one definition read one.
TEST(CSSComputedGroups, StylesWithEqualLayoutValuesHoldOneRecordTillTheLastLetsGo)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mFrames;
        const wchar_t* mBreak;
        const wchar_t* mHeader; // none: no header
        bool mShared;
    } cases[] = {
        {"the same values from other declarations", L"header|text|footer", L"always", L"left-header", true},
        {"the frames in another order", L"text|header|footer", L"always", L"left-header", false},
        {"a frame fewer", L"header|text", L"always", L"left-header", false},
        {"another page break", L"header|text|footer", L"avoid", L"left-header", false},
        {"another header", L"header|text|footer", L"always", L"right-header", false},
        {"no header", L"header|text|footer", L"always", nullptr, false},
    };
    const int32_t before = SharedRecords<CQZ_CSSComputedLayout>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        {
            auto first = std::make_unique<CQZ_TestDeclaredStyle>();
            first->Add(L"frames", L"header|text|footer").Add(L"page-break-before", L"always");
            first->Add(L"header", L"left-header");
            CQZ_TestDeclaredStyle other;
            if (c.mHeader)
                other.Add(L"header", c.mHeader);
            // The declarations are added in the reverse order of those in first, and the first
            // case still shares. Records are matched by their resulting values, not by how the
            // lists were built. The order of names inside frames is part of the value and does
            // count.
            other.Add(L"page-break-before", c.mBreak).Add(L"frames", c.mFrames);
            const CQZ_CSSComputedLayout* kept = &other.mStyle.GetLayout();
            EXPECT_EQ(c.mShared, &first->mStyle.GetLayout() == kept);
            EXPECT_EQ(before + (c.mShared ? 1 : 2), SharedRecords<CQZ_CSSComputedLayout>());

            first.reset();
            // One layout record must be left whether or not the two styles shared, because the
            // style that stays holds one in both cases.
            EXPECT_EQ(before + 1, SharedRecords<CQZ_CSSComputedLayout>());
            EXPECT_EQ(kept, &other.mStyle.GetLayout()) << "the other holder keeps its record";
        }
        EXPECT_EQ(before, SharedRecords<CQZ_CSSComputedLayout>()) << "freed with its last holder";
    }
}

TEST(CSSComputedGroups, PassesRunInTheirOrderOverTheirMembers)
{
    std::string passes;
    CQZ_TestMarginLeft margin(L"1pt", &passes);
    CQZ_CSSComputedStyle block;
    block.AddProperty(&margin);
    block.GetBox();
    // The cache is updated first, then the box pass runs and box2 after it. A second read adds
    // nothing, since the record is kept.
    EXPECT_EQ("cache box box2 ", passes);
    passes.clear();
    block.GetBox();
    EXPECT_EQ("", passes);
    block.GetColor();
    // The colour passes reach a property that is in the box group only, and the cache is not
    // updated again. The text passes further down do leave it out, so group membership does not
    // filter every record alike.
    EXPECT_EQ("color color2 ", passes);
    passes.clear();
    block.GetText();
    EXPECT_EQ("", passes);

    std::string text;
    CQZ_TestTextPasses a("a", text), b("b", text);
    CQZ_CSSComputedStyle runs;
    runs.AddProperty(&a);
    runs.AddProperty(&b);
    runs.GetText();
    // Each pass goes over all properties before the next one starts, so a2 may rely on b1 having
    // run. An order of a1 a2 a3 b1 would break a property that needs what a later declaration set
    // in an earlier pass.
    EXPECT_EQ("a1 b1 a2 b2 a3 b3 ", text);
    text.clear();
    // An explicit ComputeText runs the passes again although the record has been computed, while
    // GetText reads the kept one.
    runs.ComputeText();
    EXPECT_EQ("a1 b1 a2 b2 a3 b3 ", text);
    text.clear();
    runs.GetLayout();
    // Neither property is in the layout group, so their ApplyToLayout is not called.
    EXPECT_EQ("", text);
}

TEST(CSSComputedGroups, InheritTextTakesTheParentsFont)
{
    CQZ_TestDeclaredStyle parent;
    parent.Add(L"font-size", L"20pt").Add(L"font-weight", L"700").Add(L"line-height", L"24pt");
    parent.Add(L"font-family", L"monospace");
    const CQZ_CSSComputedText& from = parent.mStyle.GetText();
    // These are preconditions: if the parent had not taken its declared font, the comparisons
    // below would prove nothing about inheriting, so the test stops here.
    ASSERT_EQ(20.0f, from.mFontSize);
    ASSERT_EQ(CQZ_CSSComputedText::kMonospace, from.mGenericFamily);
    CQZ_CSSComputedStyle run;
    run.InheritText(parent.mStyle);
    const CQZ_CSSComputedText& text = run.GetText();
    EXPECT_EQ(20.0f, text.mFontSize);
    EXPECT_EQ(from.mSizeIndex, text.mSizeIndex);
    EXPECT_EQ(700, text.mWeight);
    EXPECT_EQ(24.0f, text.mLineHeight);
    // Size, size index, weight and line height come over, but the parent's monospace does not: the
    // generic family of the run is none. Code that needs the family cannot take it from this
    // record.
    EXPECT_EQ(CQZ_CSSComputedText::kGenericNone, text.mGenericFamily);
}

// Runs of a long page repeat a few fonts: styles whose text values are equal hold one record, and
// each selection of it pushes and pops a font of its own.
TEST(CSSComputedGroups, StylesWithEqualTextValuesHoldOneRecord)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mSize;
        const wchar_t* mFamily;
        const wchar_t* mAlign;
        bool mShared;
    } cases[] = {
        {"the same values from other declarations", L"9pt", L"monospace", L"super", true},
        {"another size", L"10pt", L"monospace", L"super", false},
        {"another family", L"9pt", L"serif", L"super", false},
        {"another vertical alignment", L"9pt", L"monospace", L"sub", false},
    };
    const int32_t before = SharedRecords<CQZ_CSSComputedText>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        {
            CQZ_TestDeclaredStyle first, other;
            first.Add(L"font-size", L"9pt").Add(L"font-family", L"monospace").Add(L"vertical-align", L"super");
            // Again added in the reverse order of first, so that sharing cannot depend on the
            // order of the declarations.
            other.Add(L"vertical-align", c.mAlign).Add(L"font-family", c.mFamily).Add(L"font-size", c.mSize);
            const CQZ_CSSComputedText& kept = other.mStyle.GetText();
            EXPECT_EQ(c.mShared, &first.mStyle.GetText() == &kept);
            EXPECT_EQ(before + (c.mShared ? 1 : 2), SharedRecords<CQZ_CSSComputedText>());

            CQZ_VFrameContext context(nullptr, false);
            // In the shared case this and the next line select the same record twice. The fonts in
            // use must therefore be stacked in the context: one place in the record would be
            // overwritten by the inner selection, and the outer one could not be undone.
            first.mStyle.GetText().SelectFont(context);
            kept.SelectFont(context);
            kept.DeselectFont(context);
            EXPECT_NE(nullptr, context.GetCurrentFont()) << "the outer selection keeps its font";
            first.mStyle.GetText().DeselectFont(context);
            // Selections are undone in the reverse order. After the outer one the context has no
            // current font, as at the start.
            EXPECT_EQ(nullptr, context.GetCurrentFont());
        }
        EXPECT_EQ(before, SharedRecords<CQZ_CSSComputedText>()) << "freed with its last holder";
    }
}

// Elements styled alike hold one style, but a relative font size computes from the parent's font:
// only parents equal in what the text starts from (size, weight, line height) give one.
TEST(CSSComputedGroups, ElementStylesOfOneListShareOnlyUnderParentsOfEqualFonts)
{
    struct Parent
    {
        const char* mName;
        const wchar_t* mSize;
        const wchar_t* mFamily;
        const wchar_t* mWeight;
        // The 150% is worked out from the parent's size: 30 under 20pt and 15 under 10pt. A parent
        // of another weight gives 30 as well but must not share, since the weight is inherited
        // too.
        float mChildSize;
        bool mSharesTheFirst;
    } parents[] = {
        {"the first", L"20pt", L"serif", L"400", 30.0f, true},
        {"another family, the same size", L"20pt", L"monospace", L"400", 30.0f, true},
        {"another size", L"10pt", L"serif", L"400", 15.0f, false},
        {"another weight", L"20pt", L"serif", L"700", 30.0f, false},
    };
    // One declaration serves all children, so their lists are equal and any difference between the
    // held styles comes from the parents.
    const std::unique_ptr<CQZ_CSSProperty> relative = QZ_TestDeclaration(L"font-size", {L"150%"});
    std::vector<CQZ_CSSComputedStyle*> held;
    for (const Parent& p : parents) {
        SCOPED_TRACE(p.mName);
        CQZ_TestDeclaredStyle parent;
        parent.Add(L"font-size", p.mSize).Add(L"font-family", p.mFamily).Add(L"font-weight", p.mWeight);
        CQZ_CSSComputedStyle child;
        child.AddProperty(relative.get());
        child.ShareDeclarations();
        // The parent's font has to be in place before Hold, which finds or makes the style by it.
        // The parent ends with this round while the held style stays in use.
        child.InheritText(parent.mStyle);
        held.push_back(CQZ_CSSSharedStyles::Hold(child));
        // In the first round front and back are the same entry, so the comparison is trivially
        // true. From the second round on it sets each style against the first, which is why the
        // holds are kept until after the loop.
        EXPECT_EQ(p.mSharesTheFirst, held.front() == held.back());
        EXPECT_EQ(p.mChildSize, held.back()->GetText().mFontSize);
    }
    // One release for each Hold; the style shared by the first two parents is in the list twice.
    for (CQZ_CSSComputedStyle* style : held)
        CQZ_CSSSharedStyles::Release(style);
}

// A style that inherits its parent's font holds the parent's record, so that the parent may go
// first, and lets it go when it computes its own.
TEST(CSSComputedGroups, AnInheritingStyleHoldsItsParentsTextRecordTillItComputesItsOwn)
{
    const int32_t before = SharedRecords<CQZ_CSSComputedText>();
    // Declared outside the block so that it outlives the parent it inherits from.
    CQZ_CSSComputedStyle run;
    {
        CQZ_TestDeclaredStyle parent;
        parent.Add(L"font-size", L"20pt").Add(L"font-weight", L"700");
        run.InheritText(parent.mStyle);
    }
    EXPECT_EQ(before + 1, SharedRecords<CQZ_CSSComputedText>()) << "the run holds its gone parent's record";
    CQZ_TestDeclaredStyle declared;
    declared.Add(L"font-size", L"20pt").Add(L"font-weight", L"700");
    // Both calls compute here: the run has nothing declared and ends with the inherited values,
    // which equal the declared 20pt and 700. Both find one record, so the count stays at one above
    // the start.
    EXPECT_EQ(&declared.mStyle.GetText(), &run.GetText()) << "inherited values equal to declared ones share";
    EXPECT_EQ(20.0f, run.GetText().mFontSize);
    EXPECT_EQ(before + 1, SharedRecords<CQZ_CSSComputedText>());
    // Clearing lets go of the records while both objects still exist, so the count can be checked
    // before the end of the test.
    declared.mStyle.Clear();
    run.Clear();
    EXPECT_EQ(before, SharedRecords<CQZ_CSSComputedText>());
}

TEST(CSSComputedGroups, VerticalAlignmentPerKind)
{
    struct Case
    {
        const char* mWhat;
        CQZ_CSSVerticalAlignValue::Kind mKind;
        CQZ_CSSLength mOffset;
        int32_t mDepth;
        float mHeight, mAscent, mAscent2, mDescent, mDescent2;
    };
    // Before: height 20, ascent 16, ascent' 12, descent 4, descent' 3; font size 12.
    const Case cases[] = {
        {"baseline", CQZ_CSSVerticalAlignValue::kBaseline, CQZ_CSSLength(2, QZ_CSS_VALUE_PT), 0, 20, 14, 14, 6, 6},
        {"middle", CQZ_CSSVerticalAlignValue::kMiddle, CQZ_CSSLength(), 0, 20, 10, 10, 10, 10},
        {"sub", CQZ_CSSVerticalAlignValue::kSub, CQZ_CSSLength(), 0, 22, 16, 12, 10, 3},
        {"sub nested", CQZ_CSSVerticalAlignValue::kSub, CQZ_CSSLength(), 1, 29, 16, 12, 17, 3},
        {"super", CQZ_CSSVerticalAlignValue::kSuper, CQZ_CSSLength(), 0, 26, 18, 12, 4, 6},
        {"super by 50%", CQZ_CSSVerticalAlignValue::kSuper, CQZ_CSSLength(50, QZ_CSS_VALUE_PERCENT), 0, 30, 22, 12, 4, 10},
        {"text-top", CQZ_CSSVerticalAlignValue::kTextTop, CQZ_CSSLength(1, QZ_CSS_VALUE_EM), 0, 20, 32, 32, -12, -12},
        {"top changes nothing", CQZ_CSSVerticalAlignValue::kTop, CQZ_CSSLength(), 0, 20, 16, 12, 4, 3},
    };
    CQZ_VFrameContext context(nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CQZ_CSSComputedText text;
        text.mVerticalAlign.mKind = c.mKind;
        text.mVerticalAlign.mOffset = c.mOffset;
        text.mVerticalAlign.mDepth = c.mDepth;
        // ApplyVerticalAlign changes the metrics in place, so every case starts from a fresh set
        // with the same five numbers.
        CQZ_VFontMetrics metrics;
        metrics.mHeight = 20;
        metrics.mAscent = 16;
        metrics.mAscent2 = 12;
        metrics.mDescent = 4;
        metrics.mDescent2 = 3;
        text.ApplyVerticalAlign(metrics, context);
        EXPECT_FLOAT_EQ(c.mHeight, metrics.mHeight);
        EXPECT_FLOAT_EQ(c.mAscent, metrics.mAscent);
        EXPECT_FLOAT_EQ(c.mAscent2, metrics.mAscent2);
        EXPECT_FLOAT_EQ(c.mDescent, metrics.mDescent);
        EXPECT_FLOAT_EQ(c.mDescent2, metrics.mDescent2);
    }
}

TEST(CSSComputedGroups, TextBottomUsesTheCurrentFontsSecondDescent)
{
    CQZ_VFrameContext context(nullptr, false);
    CQZ_CSSComputedText text;
    text.mVerticalAlign.mKind = CQZ_CSSVerticalAlignValue::kTextBottom;
    text.mVerticalAlign.mOffset = CQZ_CSSLength(2, QZ_CSS_VALUE_PT);
    // Text-bottom needs a current font in the context, so one is selected first and stays selected
    // until the alignment has been applied.
    text.SelectFont(context);
    // The value depends on the font of the machine, so the expected numbers are built from it
    // instead of being fixed.
    float descent2 = context.GetCurrentFont()->GetMetrics(context).mDescent2;
    CQZ_VFontMetrics metrics;
    metrics.mHeight = 20;
    text.ApplyVerticalAlign(metrics, context);
    text.DeselectFont(context);
    // The descent is the 2pt offset plus the font's second descent, and the ascent is what remains
    // of the height: 20 - (2 + d) = 18 - d.
    EXPECT_FLOAT_EQ(2 + descent2, metrics.mDescent);
    EXPECT_FLOAT_EQ(18 - descent2, metrics.mAscent);
    EXPECT_EQ(nullptr, context.GetCurrentFont());
}

TEST_F(CSSMeasuring, FontsComeFromTheTableAndShareByDescription)
{
    CQZ_CSSComputedText text;
    CQZ_VFont* font = text.GetFont(mContext);
    EXPECT_EQ(font, text.GetFont(mContext));
    EXPECT_EQ(12.0f, font->GetSize());
    // 12pt is 16 pixels at 96 dpi, and in Win32 a negative font height asks for the character
    // height instead of the cell height. On a display of another resolution the number would
    // differ.
    EXPECT_EQ(-16, font->GetDeviceHeight());
    text.mReducedFlag = 1;
    CQZ_VFont* reduced = text.GetFont(mContext);
    EXPECT_NE(font, reduced);
    // The reduced size is nine tenths: 12 x 0.9 = 10.8. The flag gives a second font and leaves
    // the first one in the table.
    EXPECT_FLOAT_EQ(10.8f, text.GetFontSize());
    EXPECT_FLOAT_EQ(10.8f, reduced->GetSize());
    // The size is passed in, so the description matches the full-size font although the reduced
    // flag is still set. The face name in capitals finds the same font, so the lookup ignores
    // case.
    CQZ_VFontDescription upper = text.GetFontDescription(12.0f);
    upper.mFaceName = L"ARIAL";
    EXPECT_EQ(font, mContext.GetFontTable().FindOrCreate(upper));
    EXPECT_NE(&mContext.GetFontTable(), &QZ_GetFontTable(true));
}

TEST_F(CSSMeasuring, TransformSmallCapitalsAndSpacing)
{
    CQZ_CSSComputedText plain;
    float upperA = Advance(plain, L'A');
    float lowerA = Advance(plain, L'a');
    float blank = Advance(plain, L' ');
    // With a width of zero the comparison of the small capital with it would say nothing, so the
    // test stops here.
    ASSERT_GT(upperA, 0.0f);

    CQZ_CSSComputedText capitalize;
    capitalize.mTextTransform = CQZ_CSSComputedText::kCapitalize;
    capitalize.SelectFont(mContext);
    // One record goes through all three calls because it carries the previous character. A letter
    // is made a capital at the start and after a blank: a becomes A, the blank stays, b becomes B.
    // What is remembered is the input character, not the transformed one.
    CQZ_VCharMetrics record;
    record.mFlags = CQZ_VCharMetrics::kWantTransform;
    const wchar_t* input = L"a b";
    const int32_t expected[] = {L'A', L' ', L'B'};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        capitalize.MeasureCharacter(input[i], record, mContext);
        EXPECT_EQ(expected[i], record.mCode);
        EXPECT_EQ(input[i], record.mPrevious);
    }
    capitalize.DeselectFont(mContext);

    CQZ_CSSComputedText spaced;
    spaced.mLetterSpacing = 2;
    spaced.mWordSpacing = 5;
    EXPECT_FLOAT_EQ(lowerA + 2, Advance(spaced, L'a'));
    // A blank gets both spacings, 2 + 5 = 7, and a letter only the 2.
    EXPECT_FLOAT_EQ(blank + 7, Advance(spaced, L' '));

    CQZ_CSSComputedText small;
    small.mFontStyle = CQZ_CSSComputedText::kSmallCaps;
    small.SelectFont(mContext);
    CQZ_VFont* normal = mContext.GetCurrentFont();
    CQZ_VCharMetrics caps;
    caps.mFlags = CQZ_VCharMetrics::kWantSmallCaps;
    // A lower-case letter switches the context to a font of 10.8, nine tenths of 12, and leaves it
    // selected. The code stays a; only the flag tells that the letter is to be shown as a small
    // capital.
    small.MeasureCharacter(L'a', caps, mContext);
    EXPECT_NE(normal, mContext.GetCurrentFont());
    EXPECT_FLOAT_EQ(10.8f, mContext.GetCurrentFont()->GetSize());
    EXPECT_TRUE(caps.mFlags & CQZ_VCharMetrics::kLowerCase);
    EXPECT_EQ(L'a', caps.mCode);
    // Saved now because the next call writes its own advance into the same record.
    float smallA = caps.mAdvance;
    // The same record must be passed on, as its flag tells that the small font is selected. The
    // capital brings the normal font back and clears both flags, so the deselection afterwards
    // meets the font that SelectFont chose.
    small.MeasureCharacter(L'B', caps, mContext);
    EXPECT_EQ(normal, mContext.GetCurrentFont());
    EXPECT_FALSE(caps.mFlags & CQZ_VCharMetrics::kSmallCapsSelected);
    EXPECT_FALSE(caps.mFlags & CQZ_VCharMetrics::kLowerCase);
    small.DeselectFont(mContext);
    EXPECT_LE(smallA, upperA);
    // B is as wide as in plain text, so nothing of the small font is left in its measure.
    EXPECT_FLOAT_EQ(Advance(plain, L'B'), caps.mAdvance);
}

TEST_F(CSSMeasuring, TabsInlineElementsAndBoxDecorations)
{
    CQZ_CSSComputedText text;
    text.mBoxStyle = 1;
    CQZ_VCharMetrics record;
    // A value other than zero, so that the check below shows the tab resetting the advance.
    record.mAdvance = 3;
    text.MeasureCharacter(9, record, mContext);
    EXPECT_EQ(9, record.mCode);
    EXPECT_EQ(0.0f, record.mAdvance);
    EXPECT_TRUE(record.mFlags & CQZ_VCharMetrics::kBoxStarts);
    // The box style has not changed since the last call on this record, so the start flag goes
    // away again. It marks the first character of a decorated stretch, not all of them.
    text.MeasureCharacter(1, record, mContext);
    EXPECT_EQ(1, record.mPrevious);
    EXPECT_FALSE(record.mFlags & CQZ_VCharMetrics::kBoxStarts);
    // The end is reported on the first character after the box, here x, and not on the last one
    // inside. The record has to pass from call to call for this, since it is what links one
    // character to the next.
    text.mBoxStyle = 0;
    text.MeasureCharacter(L'x', record, mContext);
    EXPECT_TRUE(record.mFlags & CQZ_VCharMetrics::kBoxEnds);
    EXPECT_GT(record.mAdvance, 0.0f);
}
