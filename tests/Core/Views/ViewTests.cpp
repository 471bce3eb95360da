// Tests of the document view without a window: construction, coordinates, layout notices, the selection contexts and routines, the tag list and the selected URL.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "QZ_Bookmark.h"
#include "QZ_Content.h"
#include "QZ_CSSUnits.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_SettingsKeys.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VHighlight.h"
#include "QZ_VViewWindow.h"
#include "TestSignal.h"
#include "TestRect.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

// Drives a document view that is shown over a small parsed page, with no window behind it, and
// compares the state it reports afterwards. Most tests set a selection first and then read the
// contexts, the highlight, the tag list or the URL that the view derives from it. Positions are
// written as paths of child indexes whose last number is an offset, so {0, 1, 2} lies in the
// second paragraph after two letters. Getting a context makes it fresh, and later calls mark it
// stale again, so tests about staleness fetch the contexts before they act. Table-driven tests
// that share one view across rows must set up again whatever the row before changed.
const CQZ_Rect kPage(0, 0, 600, 800);

// A view shown without a window over a parsed page.
class ViewFixture
{
public:
    // The members are built before the body runs, so the page is already parsed when Show attaches
    // the view to it.
    explicit ViewFixture(const wchar_t* html) : mDocument(html) { mDocument.Show(mView, kPage); }

    // Declared before the view on purpose: members are destroyed in reverse order, so the view
    // goes away while the document it shows still exists.
    CQZ_TestViewDocument mDocument;
    CQZ_VView mView;
};

} // namespace

// ---- Construction ----

TEST(ViewConstruction, CopiesEachDisplayOptionOfTheEditor)
{
    using V = CQZ_VView;
    using E = CQZ_VEditor_S_Document;
    // One row turns on a single option in one of the editor's two option bytes and names the one
    // view flag that must result.
    struct Case
    {
        uint8_t mFrameDisplay;
        uint8_t mDisplayOptions;
        // Compared with the whole flag word, not masked, so a row also fails when an option
        // switches on a second flag.
        uint16_t mFlag;
    };
    // The first eight rows use the frame display byte and the next five the display options byte.
    // The last row sets neither and expects no flags, which shows that the view adds none of its
    // own.
    const Case cases[] = {
        {E::kShowSpace, 0, V::kShowSpace},
        {E::kShowHotzones, 0, V::kShowHotzones},
        {E::kShowPageFrames, 0, V::kShowPageFrames},
        {E::kShowPageLayoutFrames, 0, V::kShowPageLayoutFrames},
        {E::kShowBlockFrames, 0, V::kShowBlockFrames},
        {E::kShowStaticFrames, 0, V::kShowStaticFrames},
        {E::kShowNonBorderedCells, 0, V::kShowNonBorderedCells},
        {E::kShowFeatureButtons, 0, V::kShowFeatureButtons},
        {0, E::kShowHiddenFrames, V::kShowHiddenFrames},
        {0, E::kShowLayoutGrid, V::kShowLayoutGrid},
        {0, E::kUseLayoutGrid, V::kUseLayoutGrid},
        {0, E::kShowVariables, V::kShowVariables},
        {0, E::kShowTargets, V::kShowTargets},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame display " << int(c.mFrameDisplay) << ", options "
                                        << int(c.mDisplayOptions));
        CQZ_TestViewDocument document(L"<p>text</p>");
        // Both bytes are written before Show, and nothing between Show and the check touches them
        // again.
        document.mEditor.SetFrameDisplay(c.mFrameDisplay);
        document.mEditor.SetDisplayOptions(c.mDisplayOptions);
        CQZ_VView view;
        document.Show(view, kPage);
        EXPECT_EQ(c.mFlag, view.GetDisplayFlags());
    }
}

// The view here is only constructed, not shown, so the unit has to come from the setting at
// construction.
TEST(ViewConstruction, TakesItsResizeUnitFromTheSetting)
{
    struct Case
    {
        // Null stands for an absent setting, for which pixels are expected, the same as for an
        // explicit "px".
        const wchar_t* mSetting;
        int32_t mUnit;
    };
    const Case cases[] = {{nullptr, QZ_CSS_VALUE_PX}, {L"pt", QZ_CSS_VALUE_PT}, {L"px", QZ_CSS_VALUE_PX},
                          {L"cm", QZ_CSS_VALUE_CM}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSetting ? testing::PrintToString(std::wstring(c.mSetting)) : "absent");
        // Must come before the view's declaration, because the view has no later call here in
        // which it could pick up the value.
        CQZ_TestSettingValue setting(kQZ_KeyResizeUnit, c.mSetting);
        CQZ_VView view;
        EXPECT_EQ(c.mUnit, view.GetResizeUnit());
    }
}

// ---- Coordinates ----

TEST(ViewCoordinates, DocumentPointsGoToPixelsAndBackAtEveryScale)
{
    struct Case
    {
        float mScale;
        float mScrollX;
        float mScrollY;
        // The expected extent is a hundred times the scale as a whole number. A scale of 0.125
        // gives 12.5 and expects 13, so a half goes up rather than being cut off.
        int32_t mExtent;
    };
    // The rows cover shrinking, no change and enlarging. With scale 10 and scroll 3000 the point
    // lands at a negative x, 960 - 3000 = -2040, and must still come back correctly.
    const Case cases[] = {{0.33f, 0, 0, 33}, {1.0f, 0, 0, 100}, {1.5f, 120, 40, 150}, {10.0f, 3000, 7, 1000},
                          {0.125f, 5, 5, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.mScale << " scroll " << c.mScrollX << "," << c.mScrollY);
        SQZ_VViewMapping mapping;
        mapping.mScaleX = mapping.mScaleY = c.mScale;
        mapping.mScrollX = c.mScrollX;
        mapping.mScrollY = c.mScrollY;
        // With this factor 72 document units become 96 pixels and 300 become 400, before scale and
        // scroll are applied.
        mapping.mFactor = 4.0f / 3.0f;
        CQZ_Point point(72.0f, 300.0f);
        mapping.DocToWindow(point);
        // Scroll is subtracted after scaling, so it counts in scaled pixels. For scale 1.5 and
        // scroll 120,40 the point becomes 1.5 * 96 - 120 = 24 and 1.5 * 400 - 40 = 560.
        EXPECT_FLOAT_EQ(c.mScale * (4.0f / 3.0f * 72.0f) - c.mScrollX, point.GetX());
        EXPECT_FLOAT_EQ(c.mScale * (4.0f / 3.0f * 300.0f) - c.mScrollY, point.GetY());
        // Converts the same point object in place, so this undoes the result just checked, and the
        // original 72,300 must return.
        mapping.WindowToDoc(point);
        // The way back divides by values that floats hold inexactly, hence a tolerance instead of
        // an exact comparison.
        EXPECT_NEAR(72.0f, point.GetX(), 1e-3f);
        EXPECT_NEAR(300.0f, point.GetY(), 1e-3f);
        EXPECT_EQ(c.mExtent, SQZ_VViewMapping::GetViewportExtent(c.mScale));
    }
}

// ---- Layout notices ----

TEST(ViewLayoutNotices, EditCodesMarkTheHighlightsAndContextsAndOthersKeepThem)
{
    struct Case
    {
        int32_t mCode;
        // True when the code must mark the caret highlight and make the two fetched contexts
        // stale. False when all three must be left as they were.
        bool mMarks;
    };
    const Case cases[] = {{1, true}, {2, true}, {4, true}, {7, false}, {9, true}, {13, false}, {16, true}, {17, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCode);
        ViewFixture test(L"<p>one</p>");
        // Both contexts are fetched so that they are fresh before the notice. Without this, a
        // stale result could not be put down to the notice.
        test.mView.GetSelectionContext();
        test.mView.GetTagListContext();
        // Clears the caret's mark for the same reason: if it is set afterwards, the notice set it.
        test.mView.GetCaretHighlight().SetState(CQZ_VHighlight::kStateMark, false);
        CQZ_LayoutUpdate update;
        update.SetCode(c.mCode);
        update.AddDirtyRect(CQZ_Rect(10, 20, 30, 40));
        test.mView.OnLayoutUpdated(update);
        EXPECT_EQ(c.mMarks, test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kStateMark));
        EXPECT_EQ(c.mMarks, test.mView.IsContextStale(CQZ_VView::kSelectionContext));
        EXPECT_EQ(c.mMarks, test.mView.IsContextStale(CQZ_VView::kTagListContext));
        // From here on the expectations do not depend on the code. Even a notice that keeps the
        // contexts must leave the blinking text marked, ask for the announcement after painting
        // and record the dirty rectangle.
        EXPECT_TRUE(test.mView.GetBlinkHighlight().HasState(CQZ_VHighlight::kStateMark));
        EXPECT_TRUE(test.mView.GetViewState() & CQZ_VView::kAnnounceAfterPaint);
        ExpectRect(test.mView.GetNoticedRect(), 10, 20, 30, 40);
    }
}

TEST(ViewLayoutNotices, AnOperationsRangeGoesToTheIssuingViewAndEmptiesTheOthers)
{
    // Declared before both views, so it outlives them. The two views share this one document.
    CQZ_TestViewDocument document(L"<p>one</p><p>two</p>");
    CQZ_VView issuer;
    CQZ_VView other;
    document.Show(issuer, kPage);
    document.Show(other, kPage);
    // Gives the second view a real selection, so that finding it empty later proves that the
    // update cleared it.
    other.SetSelection(QZ_TestRange({0, 1, 0}, {0, 1, 2}));
    const CQZ_ContentRange result = QZ_TestRange({0, 0, 1}, {0, 0, 1});
    // The issuer is identified by its address as an integer. Both views are told the same one, and
    // only the first finds its own address in it.
    issuer.NoteOperation(reinterpret_cast<uintptr_t>(&issuer), result);
    other.NoteOperation(reinterpret_cast<uintptr_t>(&issuer), result);
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kTypedLetters);
    // The update carries the same range as the noted operation. The views differ only in whose
    // operation it was, so that alone decides between taking the range and emptying the selection.
    update.GetStartPosition().Reset(result);
    // NoteOperation has to come first, since it tells each view whether the coming selection
    // update belongs to its own edit.
    issuer.OnSelectionUpdated(update);
    other.OnSelectionUpdated(update);
    EXPECT_TRUE(issuer.GetSelection().IsEqual(result));
    EXPECT_TRUE(issuer.GetLastSelectedRange().IsEqual(result));
    EXPECT_TRUE(issuer.GetViewState() & CQZ_VView::kOwnEdit);
    EXPECT_TRUE(other.GetSelection().IsEmpty());
    EXPECT_TRUE(other.GetLastSelectedRange().IsEmpty());
    EXPECT_FALSE(other.GetViewState() & CQZ_VView::kOwnEdit);
}

// ---- Selection contexts ----

TEST(ViewContexts, EachRoutineMarksItsContextsStale)
{
    ViewFixture test(L"<p>one two</p><p>three</p>");
    const CQZ_ContentRange range = QZ_TestRange({0, 0, 0}, {0, 0, 3});
    struct Case
    {
        const char* mName;
        // A plain function pointer is enough because the lambdas capture nothing; the view and the
        // range come in as arguments.
        void (*mAct)(CQZ_VView& view, const CQZ_ContentRange& range);
        // One bit for each context, numbered by its Context value. 0x3F marks six contexts, 0x1F
        // leaves out bit 5, and 0x20 is bit 5 alone.
        uint8_t mStale;
    };
    // The rows pair up: SetSelection marks what SetSelectionOnly and UpdateTagListSelection mark
    // between them, and the flag of InvalidateContexts adds the same bit 5.
    const Case cases[] = {
        {"SetSelection", [](CQZ_VView& view, const CQZ_ContentRange& r) { view.SetSelection(r); }, 0x3F},
        {"SetSelectionOnly", [](CQZ_VView& view, const CQZ_ContentRange& r) { view.SetSelectionOnly(r); }, 0x1F},
        {"UpdateTagListSelection", [](CQZ_VView& view, const CQZ_ContentRange&) { view.UpdateTagListSelection(); },
         0x20},
        {"InvalidateContexts without its flag", [](CQZ_VView& view, const CQZ_ContentRange&) { view.InvalidateContexts(false); },
         0x1F},
        {"InvalidateContexts with its flag", [](CQZ_VView& view, const CQZ_ContentRange&) { view.InvalidateContexts(true); },
         0x3F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The rows share one view and the row before left contexts stale, so the six are fetched
        // again to start each row fresh.
        test.mView.GetSelectionContext();
        test.mView.GetBlockContext();
        test.mView.GetTableContext();
        test.mView.GetStyleQueryContext();
        test.mView.GetElementContext();
        test.mView.GetTagListContext();
        c.mAct(test.mView, range);
        // Checks the clear bits as well as the set ones. For 0x1F and i = 5 the shift gives 0, so
        // that context must still be fresh.
        for (int32_t i = 0; i < CQZ_VView::kContextCount; ++i)
            EXPECT_EQ((c.mStale >> i) & 1, test.mView.IsContextStale(static_cast<CQZ_VView::Context>(i))) << "context " << i;
    }
}

TEST(ViewContexts, EachGetterReportsWhatTheSelectionHolds)
{
    using R = CQZ_VSelectionProperties;
    {
        // The selection context and the table context must point to the very same cell object, not
        // just to similar ones.
        SCOPED_TRACE("a caret in a table cell");
        ViewFixture test(L"<table><tr><td>cell</td></tr></table>");
        test.mView.SetSelection(QZ_TestRange({0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 2}));
        R& context = test.mView.GetSelectionContext();
        EXPECT_TRUE(context.HasFact(R::kCaret));
        EXPECT_TRUE(context.HasFact(R::kCaretInCell));
        ASSERT_NE(nullptr, context.moCell);
        EXPECT_EQ(context.moCell, test.mView.GetTableContext().moCell);
        EXPECT_NE(nullptr, test.mView.GetTableContext().moTable);
    }
    {
        SCOPED_TRACE("a selected image");
        ViewFixture test(L"<p>a<img src=\"none.png\" width=20 height=20>b</p>");
        // The range runs from after the letter "a" to before "b". An image takes up one step in a
        // path, just as a letter does, so the range holds the image and nothing else.
        test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 2}));
        R& context = test.mView.GetSelectionContext();
        CQZ_Content* image = CQZ_VView::GetSelectedElement(context);
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(image->GetTagName().EqualNoCase(L"img"));
        // Compares addresses: for a selected element the current context is the element context
        // itself. For the text range in the next block it is the block context.
        EXPECT_EQ(&test.mView.GetElementContext(), &test.mView.GetCurrentContext());
    }
    {
        SCOPED_TRACE("a range over two paragraphs");
        ViewFixture test(L"<p>one</p><p>two</p>");
        test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 1, 2}));
        // The range starts inside the first paragraph and ends inside the second, so partly
        // covered paragraphs count too.
        EXPECT_EQ(2, test.mView.GetSelectionContext().mParagraphCount);
        EXPECT_EQ(2, test.mView.GetBlockContext().mParagraphCount);
        EXPECT_FALSE(test.mView.GetSelectionContext().HasFact(R::kSingleParagraph));
        EXPECT_EQ(&test.mView.GetBlockContext(), &test.mView.GetCurrentContext());
    }
    {
        SCOPED_TRACE("whole body-level elements: a range in the top level");
        ViewFixture test(L"<p>one</p><p>two</p>");
        // These paths have a single number, so the range lies above the paragraphs. No paragraph
        // is counted, no block is found and the style query holds no elements.
        test.mView.SetSelection(QZ_TestRange({0}, {1}));
        EXPECT_EQ(0, test.mView.GetSelectionContext().mParagraphCount);
        EXPECT_EQ(nullptr, test.mView.GetBlockContext().moBlock);
        EXPECT_EQ(0, test.mView.GetStyleQueryContext().mElementCount);
    }
}

// Down a page the walks pass over the frames before the selection: what they find is still the selection's own.
TEST(ViewContexts, TheHighlightAndTheContextsFindTheSelectionAnywhereDownThePage)
{
    ViewFixture test(L"<p>zero</p><p>one</p><p>two</p><p>three</p><p>four</p><p>five</p>");
    // Returns the bounding box of the highlight for a range. The selection it sets stays in place,
    // and the paragraph counts checked after each call rely on that.
    auto highlight = [&test](const CQZ_ContentRange& range) {
        test.mView.SetSelection(range);
        // A new highlight for each call, so the bounds cannot include rectangles collected for an
        // earlier range.
        CQZ_VHighlight shown;
        test.mView.CollectSelectionHighlight(shown);
        CQZ_Rect bounds;
        shown.GetBounds(bounds);
        return bounds;
    };
    // Starts below zero so that the first paragraph's caret passes the comparison even at the very
    // top of the page.
    float above = -1.0f;
    // The caret boxes measured here serve as the yardstick for the range checks further down,
    // which is why an empty one ends the test.
    CQZ_Rect carets[6];
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        carets[i] = highlight(QZ_TestRange({0, i, 1}, {0, i, 1}));
        ASSERT_FALSE(carets[i].IsEmpty());
        EXPECT_GT(carets[i].GetY(), above) << "each paragraph's caret below the one before";
        above = carets[i].GetY();
        EXPECT_EQ(1, test.mView.GetSelectionContext().mParagraphCount);
    }
    const struct
    {
        const char* mName;
        CQZ_ContentRange mRange;
        // Index of the first paragraph the range touches. It must be at least 1, because the check
        // below reads the caret of the paragraph before it.
        int32_t mFirst;
        int32_t mLast;
    } ranges[] = {
        {"across paragraphs one to four", QZ_TestRange({0, 1, 1}, {0, 4, 2}), 1, 4},
        {"inside the last paragraph", QZ_TestRange({0, 5, 1}, {0, 5, 3}), 5, 5},
        {"from the start of the last two", QZ_TestRange({0, 4, 0}, {0, 5, 4}), 4, 5},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.mName);
        const CQZ_Rect bounds = highlight(r.mRange);
        // From a paragraph's start the highlight takes in the gap above it, never the paragraph before.
        EXPECT_LE(bounds.GetY(), carets[r.mFirst].GetY() + 1.0f);
        // The highlight's top must lie below the top of the previous paragraph's caret, so a walk
        // that starts one paragraph too early is caught.
        EXPECT_GT(bounds.GetY(), carets[r.mFirst - 1].GetY());
        EXPECT_NEAR(carets[r.mLast].GetBottom(), bounds.GetBottom(), 1.0f);
        // Both ends count: the range over paragraphs 1 to 4 expects 4 - 1 + 1 = 4.
        EXPECT_EQ(r.mLast - r.mFirst + 1, test.mView.GetSelectionContext().mParagraphCount);
    }
}

// A probe thread holds the document lock; a read of a fresh context waits for it.
TEST(ViewContexts, AFreshContextIsReadUnderTheDocumentLock)
{
    ViewFixture test(L"<p>one</p>");
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    // Makes the context fresh, so the second read has nothing to work out and can be held up only
    // by taking the lock.
    test.mView.GetSelectionContext();
    CQZ_TestSignal held;
    std::atomic<bool> released{false};
    // The hold lasts until the end of the thread's function. The flag is therefore set while the
    // lock is still held, and whoever gets the lock next must see it true.
    std::thread probe([&] {
        CQZ_VThreadLockHold hold(test.mDocument.mEditor.GetDocumentLock());
        held.Raise();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
    });
    // Without this wait the main thread could read the context before the probe has the lock, and
    // the test would prove nothing.
    held.WaitFor();
    test.mView.GetSelectionContext();
    // A getter that skipped the lock would return during the 100 ms sleep and find the flag still
    // false. This is an expectation rather than an assertion so that a failure still reaches the
    // join below.
    EXPECT_TRUE(released) << "the read went on while another thread held the lock";
    // Needed before the test ends: the thread uses locals by reference, and destroying a
    // std::thread that was not joined terminates the program.
    probe.join();
}

// ---- Tag list ----

TEST(ViewTagList, StartsWithTheFixedEntriesTheSettingsAsk)
{
    struct Case
    {
        const wchar_t* mHTML;
        const wchar_t* mBody;
        // The expected labels in list order, HTML before BODY.
        std::vector<std::wstring> mLabels;
    };
    const Case cases[] = {{L"TRUE", L"TRUE", {L"HTML", L"BODY"}},
                          {L"TRUE", L"FALSE", {L"HTML"}},
                          {L"FALSE", L"TRUE", {L"BODY"}},
                          {L"FALSE", L"FALSE", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mHTML) + L"/" + c.mBody));
        CQZ_TestSettingValue html(kQZ_KeyDisplayHTMLTagInTagList, c.mHTML);
        CQZ_TestSettingValue body(kQZ_KeyDisplayBODYTagInTagList, c.mBody);
        // No selection is set, so the list holds only the entries that the two settings ask for.
        // The settings must be in place before this line.
        ViewFixture test(L"<p>one</p>");
        CQZ_VTagList& list = test.mView.GetTagListContext().mTagList;
        // An assertion, because the loop below uses the list's count to index the expected labels.
        ASSERT_EQ(static_cast<int32_t>(c.mLabels.size()), list.GetCount());
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(c.mLabels[i], list.GetAt(i)->mLabel.GetText());
            EXPECT_EQ(c.mLabels[i] == L"HTML" ? 0 : 1, list.GetAt(i)->mKind);
            EXPECT_TRUE(list.GetAt(i)->HasFlag(CQZ_VTagListEntry::kMadeByFrame));
        }
        // The last entry is the current one. With both settings off the list is empty and the
        // expected index is -1.
        EXPECT_EQ(list.GetCount() - 1, list.mCurrent);
    }
}

TEST(ViewTagList, ACaretInNestedElementsListsThemByDepthWithTheInnermostCurrent)
{
    CQZ_TestSettingValue html(kQZ_KeyDisplayHTMLTagInTagList, L"TRUE");
    CQZ_TestSettingValue body(kQZ_KeyDisplayBODYTagInTagList, L"TRUE");
    ViewFixture test(L"<table><tr><td><p>a<b>bold</b></p></td></tr></table>");
    // The caret lies inside the b element, so each enclosing element from the table inwards must
    // add its entry.
    test.mView.SetSelection(QZ_TestRange({0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 3}));
    CQZ_VTagList& list = test.mView.GetTagListContext().mTagList;
    std::wstring labels;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        labels += std::wstring(list.GetAt(i)->mLabel.GetText()) + L" ";
    // A space follows each label. The caret's own label is a bar with two spaces on either side,
    // which makes three with the separators. Letter case counts: P is expected in capitals, b is
    // not.
    EXPECT_EQ(L"HTML BODY TABLE TR TD P b   |   ", labels);
    EXPECT_EQ(list.GetCount() - 1, list.mCurrent) << "the caret's own entry, the innermost";
}

TEST(ViewTagList, AChoiceOutOfRangeBeepsAndOneInRangeSelectsWithoutMovingTheTagListSelection)
{
    ViewFixture test(L"<p>one <b>two</b></p>");
    const CQZ_ContentRange caret = QZ_TestRange({0, 0, 5}, {0, 0, 5});
    test.mView.SetSelection(caret);
    // Valid indexes run from 0 to count - 1, so the count itself is the smallest index that is out
    // of range.
    const int32_t count = test.mView.GetTagListContext().mTagList.GetCount();
    test.mView.SelectTagListEntry(count);
    EXPECT_EQ(1, test.mDocument.mDelegate.mBeeps);
    EXPECT_TRUE(test.mView.GetSelection().IsEqual(caret));
    // The beep count must stay at 1 after this call, which shows that a valid choice is silent.
    test.mView.SelectTagListEntry(0);
    EXPECT_EQ(1, test.mDocument.mDelegate.mBeeps);
    const CQZ_ContentRange whole = test.mView.GetTagListContext().mTagList.GetAt(0)->mRange;
    EXPECT_TRUE(test.mView.GetSelection().IsEqual(whole));
    EXPECT_TRUE(test.mView.GetLastSelectedRange().IsEqual(whole));
    // The tag list selection stays at the caret although the selection itself grew to the chosen
    // element. Only the current index moves, so the user can go on to pick another entry from the
    // same list.
    EXPECT_TRUE(test.mView.GetTagListSelection().IsEqual(caret));
    EXPECT_EQ(0, test.mView.GetTagListContext().mTagList.mCurrent);
}

// ---- Selection routines ----

namespace {

// Anchor first, then focus, without sorting them. A selection made backwards reads
// "[0,0,13]>[0,0,0]", so the texts also check direction.
std::string RangeText(const CQZ_ContentRange& range)
{
    return QZ_TestPathText(range.GetAnchor()) + ">" + QZ_TestPathText(range.GetFocus());
}

} // namespace

TEST(ViewSelection, TheTagListSelectionIsTheSelectionOrACaretAtTheInnermostCommonElement)
{
    const struct
    {
        const char* mName;
        std::initializer_list<int32_t> mAnchor, mFocus;
        // Expected anchor and focus as text. The paths [0,0,0,1] and [0,0,1,2] agree only in their
        // first two numbers, so the tag list selection becomes a caret at [0,0].
        const char* mTagList;
    } cases[] = {
        {"a caret", {0, 0, 0, 1}, {0, 0, 0, 1}, "[0,0,0,1]>[0,0,0,1]"},
        {"a range within one paragraph", {0, 0, 0, 0}, {0, 0, 0, 2}, "[0,0,0,0]>[0,0,0,2]"},
        {"a range across paragraphs", {0, 0, 0, 1}, {0, 0, 1, 2}, "[0,0]>[0,0]"},
    };
    ViewFixture test(L"<div><p>one</p><p>two</p></div>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        test.mView.SetSelection(QZ_TestRange(c.mAnchor, c.mFocus));
        EXPECT_EQ(c.mTagList, RangeText(test.mView.GetTagListSelection()));
    }
}

TEST(ViewSelection, SelectAllTakesTheBodysChildrenOnlyWhenInteractive)
{
    ViewFixture test(L"<p>one</p><p>two</p>");
    const CQZ_ContentRange caret = QZ_TestRange({0, 0, 1}, {0, 0, 1});
    test.mView.SetSelection(caret);
    // While the editor is not interactive, both SelectAll and SelectRange must leave the caret
    // where it was.
    test.mDocument.mEditor.SetInteractive(0);
    test.mView.SelectAll();
    test.mView.SelectRange(QZ_TestRange({0, 0, 0}, {0, 1, 1}), false);
    EXPECT_EQ(RangeText(caret), RangeText(test.mView.GetSelection())) << "not interactive: nothing selected";
    test.mDocument.mEditor.SetInteractive(1);
    test.mView.SelectAll();
    // Runs from before the body's first child to after its second, hence 0 to 2 for two
    // paragraphs.
    EXPECT_EQ("[0,0]>[0,2]", RangeText(test.mView.GetSelection()));
}

// A line edge the navigation cannot find (a position between body-level elements has no line) beeps and
// leaves the selection.
TEST(ViewSelection, LineStartAndEndMoveOrExtendAndBeepWithoutALine)
{
    // The first paragraph has 13 characters, so its line runs from offset 0 to offset 13.
    ViewFixture test(L"<p>one two three</p><p>four</p>");
    // When extending, the anchor stays and only the focus moves, even past it: from a caret at 13
    // the result is 13 to 0. Without extending, both ends land on the line's edge, so the range 4
    // to 8 collapses to 0.
    const struct
    {
        const char* mName;
        std::initializer_list<int32_t> mAnchor, mFocus;
        bool mEnd, mExtend;
        const char* mSelection;
        int32_t mBeeps;
    } cases[] = {
        {"to the line's end", {0, 0, 4}, {0, 0, 4}, true, false, "[0,0,13]>[0,0,13]", 0},
        {"to the start from a range's start", {0, 0, 4}, {0, 0, 8}, false, false, "[0,0,0]>[0,0,0]", 0},
        {"extended to the start", {0, 0, 13}, {0, 0, 13}, false, true, "[0,0,13]>[0,0,0]", 0},
        {"extended to the end", {0, 0, 4}, {0, 0, 4}, true, true, "[0,0,4]>[0,0,13]", 0},
        {"between paragraphs", {0, 1}, {0, 1}, true, false, "[0,1]>[0,1]", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        test.mView.SetSelection(QZ_TestRange(c.mAnchor, c.mFocus));
        // The rows share one document, so the count is reset to let each row see only its own
        // beeps.
        test.mDocument.mDelegate.mBeeps = 0;
        if (c.mEnd)
            test.mView.SelectLineEnd(c.mExtend);
        else
            test.mView.SelectLineStart(c.mExtend);
        EXPECT_EQ(c.mSelection, RangeText(test.mView.GetSelection()));
        EXPECT_EQ(c.mBeeps, test.mDocument.mDelegate.mBeeps);
    }
}

// ---- Selected URL ----

TEST(ViewSelectedURL, TheSelectedTextGivesTheURLTheCommandsOffer)
{
    struct Case
    {
        const wchar_t* mText;
        const wchar_t* mURL; // empty: none offered
    };
    const Case cases[] = {
        {L"www.example.org", L"http://www.example.org"},
        {L"ftp.example.org", L"ftp://ftp.example.org"},
        {L"a@b.example", L"mailto:a@b.example"},
        {L"http://x.example/", L"http://x.example"},
        {L"file:///C:/t/a.htm", L"file:///C:/t/a.htm"},
        {L"app:/Help/Help.htm", L"app:/Help/Help.htm"},
        {L"news:x", L""},
        {L"plain words", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mText)));
        std::wstring html = L"<p>" + std::wstring(c.mText) + L"</p>";
        ViewFixture test(html.c_str());
        const int32_t length = static_cast<int32_t>(wcslen(c.mText));
        // Each letter is one step, so the length as the end offset selects the whole text of the
        // paragraph.
        test.mView.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, length}));
        const bool offered = *c.mURL != 0;
        EXPECT_EQ(offered, test.mView.HasSelectedURL());
        if (offered) {
            EXPECT_TRUE(test.mView.GetSelectedURL().GetText().EqualNoCase(c.mURL))
                << testing::PrintToString(std::wstring(test.mView.GetSelectedURL().GetText().GetText()));
        }
        EXPECT_EQ(offered, test.mView.CanOpenSelectedURL()) << "an unmodified document";
        // A modified document blocks only opening in place; whether a URL is there to offer does
        // not change.
        test.mDocument.mDocument.SetModified(true);
        EXPECT_FALSE(test.mView.CanOpenSelectedURL()) << "a modified document";
        EXPECT_EQ(offered, test.mView.HasSelectedURL()) << "the new window and the bookmark stay";
        // Set back to unmodified, so that the missing file commands are the only reason left for
        // the refusal below.
        test.mDocument.mDocument.SetModified(false);
        test.mDocument.mEditor.SetCapabilities(CQZ_VEditor_S_Document::kOrdinaryCapabilities &
                                               ~CQZ_VEditor_S_Document::kFileCommandGroup);
        EXPECT_FALSE(test.mView.CanOpenSelectedURL()) << "without the file commands";
        // The caller owns the events returned, so both are held in unique_ptr.
        std::unique_ptr<CQZ_VEvent_S_VisitLink> same(test.mView.MakeVisitLinkEvent(false));
        std::unique_ptr<CQZ_VEvent_S_VisitLink> blank(test.mView.MakeVisitLinkEvent(true));
        // Whether an event is made depends on the URL's text alone. The file commands are still
        // off here, yet a row with a URL must get its event.
        ASSERT_EQ(!test.mView.GetSelectedURL().GetText().IsEmpty(), same != nullptr);
        if (same) {
            EXPECT_STREQ(L"", same->GetTarget().GetText());
            EXPECT_STREQ(L"_blank", blank->GetTarget().GetText());
            EXPECT_TRUE(same->GetURL().EqualsText(test.mView.GetSelectedURL()));
        }
    }
}
