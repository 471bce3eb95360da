// Tests of the layout controller: pagination, page positions and extent, the empty-page guard, updates by code, cancellation, drawing guards and its views.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "PagedWalkFixture.h"
#include "TableLayoutSupport.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPrintSettings.h"
#include "QZ_VThread.h"
#include "QZ_VView.h"
#include "QZ_VLayoutDump.h"
#include "TestDebugOutput.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestRecordingDelegate.h"
#include "TestShimRecorders.h"
#include "TestSliceClock.h"
#include "TestSupport.h"

namespace {

// A view that counts what it is told; it belongs to the test, as a view belongs to its window.
class CQZ_TestView : public CQZ_VView
{
public:
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override
    {
        ++mUpdates;
        mDirty = update.GetDirtyRect();
    }
    void HandleNotification(CQZ_VViewNotification& notification) override
    {
        ++mNotices;
        if (mSetsDone)
            notification.Answer(this);
    }

    int32_t mUpdates = 0;
    int32_t mNotices = 0;
    bool mSetsDone = false;
    CQZ_Rect mDirty;
};

// Pages 800 by 600 points: a view 615 by 815 points less the gaps of 10 pixels (7.5 points).
class CQZ_TestController
{
public:
    explicit CQZ_TestController(int32_t groups, uint8_t settings = CQZ_VEditor_S_Document::kPageLayout)
        : CQZ_TestController(QZ_TestGroupedBody(groups), settings)
    {
    }
    CQZ_TestController(CQZ_Content_S_Block* body, uint8_t settings)
        : mEditor(&mDelegate), mBody(body), mDocumentContext(nullptr, &mDelegate)
    {
        mEditor.SetViewSettings(settings);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, mBody.get(), &mView));
        Layout().SetViewSize(CQZ_Point(615, 815));
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    void Run(int32_t code, const CQZ_ContentRange& range = CQZ_ContentRange())
    {
        mUpdate = CQZ_LayoutUpdate();
        mUpdate.SetCode(code);
        mUpdate.SetDocumentContext(&mDocumentContext);
        mUpdate.GetStartPosition().Reset(range);
        Layout().Update(mUpdate);
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_DocumentContext mDocumentContext;
    CQZ_TestView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
    CQZ_LayoutUpdate mUpdate;
};

// A page that places nothing for the first `empty` pages a controller makes, then lays out as usual.
class CQZ_TestEmptyPage : public CQZ_VFrame_S_Box_S_Page
{
public:
    explicit CQZ_TestEmptyPage(bool empty) : mEmpty(empty) {}
    bool Layout(CQZ_VLayoutPass& pass) override
    {
        if (!mEmpty)
            return CQZ_VFrame_S_Box_S_Page::Layout(pass);
        ComputeSize(*pass.mLayoutContext);
        SetFlag(kValid, true);
        return true;
    }

private:
    bool mEmpty;
};

class CQZ_TestEmptyPagesLayout : public CQZ_VLayout
{
public:
    CQZ_TestEmptyPagesLayout(CQZ_Content* root, int32_t empty) : CQZ_VLayout(root), mEmpty(empty) {}

protected:
    CQZ_VFrame_S_Box_S_Page* CreatePage() override { return new CQZ_TestEmptyPage(mMade++ < mEmpty); }

private:
    int32_t mEmpty;
    int32_t mMade = 0;
};

// The page frame that holds a page's body: without a style sheet, the page's one frame.
CQZ_VFrame_S_Box& Body(CQZ_VFrame_S_Box_S_Page* page)
{
    return static_cast<CQZ_VFrame_S_Box&>(*page->GetChild(0));
}

CQZ_ContentRange Collapsed(std::initializer_list<int32_t> path)
{
    return CQZ_ContentRange::ConstructCollapsed(QZ_TestPath(path));
}

} // namespace

TEST(LayoutController, PagesStandBelowEachOtherInsideTheGaps)
{
    CQZ_TestController test(12);
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    const float ys[] = {7.5f, 815.0f, 1622.5f};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CQZ_Rect& page = layout.GetPage(i)->GetRect();
        EXPECT_FLOAT_EQ(7.5f, page.GetX());
        EXPECT_FLOAT_EQ(ys[i], page.GetY());
        EXPECT_FLOAT_EQ(800, page.GetHeight());
        EXPECT_EQ(4, Body(layout.GetPage(i)).GetChildCount());
    }
    EXPECT_FLOAT_EQ(2430, layout.GetExtent().GetY());
    EXPECT_FLOAT_EQ(615, layout.GetExtent().GetX());
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    EXPECT_EQ(3, layout.GetCompletePageCount());
    EXPECT_EQ(3, test.mEditor.GetPageCount());
    EXPECT_FLOAT_EQ(2430, test.mEditor.GetLayoutSize().GetY());
    EXPECT_EQ(1, test.mView.mUpdates);
}

// Pages stand at 7.5 + 807.5 * i, 800 points high: the gaps, the edges and the ends of the list.
TEST(LayoutController, TheAreaToDrawFindsThePagesItReaches)
{
    CQZ_TestController test(100);
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    ASSERT_EQ(25, test.Layout().GetPageCount());
    struct Case
    {
        const char* mName;
        CQZ_Rect mArea;
        int32_t mFirst;
        int32_t mLast;
    };
    const Case cases[] = {
        {"the gap above the first page", CQZ_Rect(0, 0, 615, 7.5f), 0, -1},
        {"the first view", CQZ_Rect(0, 0, 615, 815), 0, 0},
        {"the gap between two pages", CQZ_Rect(0, 807.5f, 615, 7.5f), 0, -1},
        {"across three pages", CQZ_Rect(0, 400, 615, 1700), 0, 2},
        {"a view ending where page 13 starts", CQZ_Rect(0, 12 * 807.5f, 615, 815), 12, 12},
        {"the last points of the last page", CQZ_Rect(0, 24 * 807.5f + 800, 615, 100), 24, 24},
        {"below the last page", CQZ_Rect(0, 25 * 807.5f, 615, 815), 0, -1},
        {"beside the pages", CQZ_Rect(700, 0, 100, 20000), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext);
        drawing.SetFlag(CQZ_VFrameContext::kPaged, true);
        drawing.SetAreaRect(c.mArea);
        test.Layout().FindPagesInRect(drawing);
        EXPECT_EQ(c.mFirst, drawing.GetFirstPage());
        EXPECT_EQ(c.mLast, drawing.GetLastPage());
    }
}

TEST(LayoutController, APageCapEndsTheLayoutCompleteAndContinuousModeMakesOnePage)
{
    CQZ_TestController capped(12);
    capped.Layout().SetPageCap(2);
    capped.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(2, capped.Layout().GetPageCount());
    EXPECT_FALSE(capped.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));

    CQZ_TestController continuous(12, 0);
    continuous.Run(CQZ_LayoutUpdate::kFullLayout);
    ASSERT_EQ(1, continuous.Layout().GetPageCount());
    EXPECT_EQ(12, Body(continuous.Layout().GetPage(0)).GetChildCount());
    EXPECT_FLOAT_EQ(2400, continuous.Layout().GetPage(0)->GetRect().GetHeight());
}

// Groups of 200 points: 600 of them reach beyond the 100,000 points a page offers before it is cut.
TEST(LayoutController, WithoutPagesTheOnePageHoldsADocumentLongerThanAPageOffers)
{
    CQZ_TestController continuous(600, 0);
    continuous.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = continuous.Layout();
    ASSERT_EQ(1, layout.GetPageCount());
    EXPECT_EQ(600, Body(layout.GetPage(0)).GetChildCount());
    EXPECT_FLOAT_EQ(120000, layout.GetPage(0)->GetRect().GetHeight());
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
}

TEST(LayoutController, WithoutPagesAnEditFarDownKeepsTheFramesAboveAndStopsBelowTheView)
{
    CQZ_TestController continuous(600, 0);
    continuous.mView.SetVisibleRect(CQZ_Rect(0, 550 * 200.0f, 615, 815));
    continuous.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = continuous.Layout();
    CQZ_VFrame_S_Box& body = Body(layout.GetPage(0));
    ASSERT_EQ(600, body.GetChildCount());
    CQZ_VFrame* above = body.GetChild(549);

    CQZ_Content* block = continuous.mBody->GetChildAt(550)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"30pt"}});
    continuous.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 550, 0}));
    EXPECT_EQ(above, body.GetChild(549)) << "the group before the edit stays the same frame";
    ASSERT_GT(body.GetChildCount(), 551);
    EXPECT_FLOAT_EQ(210, body.GetChild(550)->GetRect().GetHeight());
    EXPECT_LT(body.GetChildCount(), 560) << "the groups far below the view wait for the background";
    EXPECT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));

    for (int32_t slices = 0; layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 1000; ++slices)
        continuous.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
    EXPECT_EQ(600, body.GetChildCount());
    EXPECT_FLOAT_EQ(120010, layout.GetPage(0)->GetRect().GetHeight());
}

TEST(LayoutController, FourEmptyPagesInARowEndTheLoopWithOneMessage)
{
    struct Case
    {
        int32_t mEmpty;
        int32_t mPages;
        bool mMessage;
    } cases[] = {{4, 3, true}, {3, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEmpty);
        CQZ_TestController test(12);
        CQZ_TestEmptyPagesLayout layout(test.mBody.get(), c.mEmpty);
        layout.SetViewSize(CQZ_Point(615, 815));
        layout.SetViewSettingOptions(CQZ_VLayout::kPaged);
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&test.mDocumentContext);
        layout.Update(update);
        EXPECT_EQ(c.mPages, layout.GetPageCount());
        const CQZ_String log = test.mDelegate.TakeLog();
        EXPECT_STREQ(c.mMessage ? L"error:FATAL ERROR? Layout algorithm has entered infinite loop.\n" : L"",
                     log.GetText());
    }
}

TEST(LayoutController, AForegroundUpdateStopsBelowTheViewAndTheBackgroundGoesOn)
{
    CQZ_TestController test(12);
    test.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 0}));
    CQZ_VLayout& layout = test.Layout();
    EXPECT_EQ(2, layout.GetPageCount()) << "the second page starts at the view's bottom edge";
    EXPECT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    EXPECT_EQ("[0,8]", QZ_TestPathText(layout.GetResumePath()));

    test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
    EXPECT_EQ(1, test.mUpdate.GetBackgroundRounds());
    EXPECT_EQ(3, layout.GetPageCount());
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    EXPECT_EQ(4, Body(layout.GetPage(2)).GetChildCount());
}

// The highlight and the style query run after every key start at the page before the first that
// reaches the selection. Where one block wraps the body's content every page stops inside it, and a
// page's last child of the body tells nothing: each page's text then says where it ends, so that a
// caret on any page starts the walk at most two pages before its own, not at the first page. (The
// walks themselves are held to the walk of every page in the highlight and style query tests.)
TEST(LayoutController, ReadingWalksStartByTheirPageInsideABlockThatWrapsEveryPage)
{
    CQZ_Content_S_Block* body = QZ_TestPagedWalkBody(true);
    CQZ_TestParsedLayout test(body, CQZ_VLayout::kPaged);
    CQZ_VLayout& layout = QZ_TestLayOutWhole(test);
    ASSERT_GE(layout.GetPageCount(), 6);
    int32_t carets = 0;
    for (int32_t p = 0; p < layout.GetPageCount(); ++p) {
        const CQZ_VFrame* text = QZ_FirstTextOf(*layout.GetPage(p), layout.GetContentRoot());
        if (!text)
            continue;
        CQZ_IntArray caret(text->GetContentPath());
        caret.Append(text->GetFirstIndex());
        SCOPED_TRACE("caret on page " + std::to_string(p));
        const int32_t start = layout.PageBeforeReadingAt(caret);
        EXPECT_LE(start, p);
        EXPECT_GE(start, p - 2);
        ++carets;
    }
    EXPECT_GE(carets, 5);
}

TEST(LayoutController, UpdatesThatFindNothingToDoLeaveThePages)
{
    CQZ_TestController test(12);
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = test.Layout();
    CQZ_VFrame_S_Box_S_Page* first = layout.GetPage(0);
    first->SetFlag(CQZ_VFrame::kPointerTarget, true); // marks the page a full layout would replace

    test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
    EXPECT_EQ(first, layout.GetPage(0)) << "a complete layout does not continue";
    EXPECT_EQ(0, test.mUpdate.GetBackgroundRounds());

    test.Run(CQZ_LayoutUpdate::kBackgroundRequest);
    EXPECT_EQ(0, test.mUpdate.GetBackgroundRequests()) << "counted only while incomplete";
    layout.RequestUpdate(Collapsed({0, 5, 0}), &test.mDocumentContext);
    EXPECT_TRUE(layout.GetPage(0)->HasFlag(CQZ_VFrame::kPointerTarget));

    test.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_FALSE(layout.GetPage(0)->HasFlag(CQZ_VFrame::kPointerTarget)) << "a full layout makes its pages anew";
}

TEST(LayoutController, BackgroundRequestsAreCountedWhileIncomplete)
{
    CQZ_TestController test(12);
    test.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 0}));
    ASSERT_TRUE(test.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));
    test.Run(CQZ_LayoutUpdate::kBackgroundRequest);
    EXPECT_EQ(1, test.mUpdate.GetBackgroundRequests());
    EXPECT_EQ(2, test.Layout().GetPageCount());
}

TEST(LayoutController, AnEditRelaysFromTheChangedBlockAndKeepsTheFramesBeforeIt)
{
    CQZ_TestController test(100);
    test.mView.SetVisibleRect(CQZ_Rect(0, 12 * 807.5f, 615, 815));
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(25, layout.GetPageCount());
    CQZ_VFrame_S_Box_S_Page* page = layout.GetPage(12);
    CQZ_VFrame* before = Body(page).GetChild(1);
    CQZ_VFrame* pageBefore = layout.GetPage(11);

    CQZ_Content* block = test.mBody->GetChildAt(50)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"30pt"}});
    test.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 50, 0}));
    EXPECT_EQ(pageBefore, layout.GetPage(11));
    EXPECT_EQ(page, layout.GetPage(12));
    EXPECT_EQ(before, Body(page).GetChild(1)) << "group 49 stays the same frame";
    auto* grown = static_cast<CQZ_VFrame_S_Box*>(Body(page).GetChild(2));
    EXPECT_FLOAT_EQ(210, grown->GetRect().GetHeight());
    ASSERT_EQ(4, Body(page).GetChildCount());
    auto* split = static_cast<CQZ_VFrame_S_Box*>(Body(page).GetChild(3));
    EXPECT_EQ(9, split->GetChildCount()) << "group 51 keeps nine blocks here";
    EXPECT_FALSE(split->HasFlag(CQZ_VFrame::kLastFragment));
    ASSERT_GT(layout.GetPageCount(), 13);
    auto* rest = static_cast<CQZ_VFrame_S_Box*>(Body(layout.GetPage(13)).GetChild(0));
    EXPECT_EQ(test.mBody->GetChildAt(51), rest->GetContent()) << "and its last block opens the next page";
    EXPECT_EQ(1, rest->GetChildCount());
    EXPECT_EQ(14, layout.GetPageCount()) << "the page below the view is the last one made now";
    EXPECT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
}

TEST(LayoutController, DrawingAnInvalidLayoutOnlyTraces)
{
    CQZ_TestController test(4);
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    test.Layout().Invalidate();
    EXPECT_TRUE(test.Layout().HasOption(CQZ_VLayout::kInvalid));
    CQZ_TestDebugOutput output;
    CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext);
    test.Layout().DrawPages(drawing);
    EXPECT_EQ("LAYOUT: Invalidated layout sent 'DrawPages.\n", output.Take());
    EXPECT_FALSE(test.Layout().HasStateFlag(CQZ_VLayout::kDrawing));
}

// Runs a piece of layout work inside an event of a thread, so that cancelling reaches it.
class CQZ_TestLayoutEvent : public CQZ_VEvent
{
public:
    static constexpr int32_t kType = 901;
    explicit CQZ_TestLayoutEvent(std::function<void(CQZ_DocumentContext&)> work) : mWork(std::move(work)) {}
    int32_t GetTypeCode() const override { return kType; }
    void ProcessEvent(CQZ_DocumentContext& context) override { mWork(context); }

private:
    std::function<void(CQZ_DocumentContext&)> mWork;
};

TEST(LayoutController, ACancelledThreadStopsALayoutBeforeItChangesAnything)
{
    CQZ_TestController test(12);
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VFrame_S_Box_S_Page* first = test.Layout().GetPage(0);
    CQZ_VThread thread;
    thread.RunHere();
    bool noticed = false;
    thread.QueueEvent(new CQZ_TestLayoutEvent([&](CQZ_DocumentContext& context) {
                          thread.MarkCancelled(CQZ_TestLayoutEvent::kType);
                          CQZ_LayoutUpdate update;
                          update.SetCode(CQZ_LayoutUpdate::kFullLayout);
                          update.SetDocumentContext(&context);
                          test.Layout().Update(update);
                          noticed = thread.HasSeenCancel();
                      }),
                      false);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(first, test.Layout().GetPage(0));
    EXPECT_EQ(3, test.Layout().GetPageCount());
    thread.Shutdown();
}

// Pages that count their drawing and run something while they draw.
class CQZ_TestDrawnPage : public CQZ_VFrame_S_Box_S_Page
{
public:
    explicit CQZ_TestDrawnPage(std::function<void()>& whileDrawn, int32_t& drawn) : mWhileDrawn(whileDrawn), mDrawn(drawn) {}
    void Draw(CQZ_VFrameContext_S_Drawing&) override
    {
        ++mDrawn;
        if (mWhileDrawn)
            mWhileDrawn();
    }

private:
    std::function<void()>& mWhileDrawn;
    int32_t& mDrawn;
};

class CQZ_TestDrawnLayout : public CQZ_VLayout
{
public:
    explicit CQZ_TestDrawnLayout(CQZ_Content* root) : CQZ_VLayout(root) {}

    std::function<void()> mWhileDrawn;
    int32_t mDrawn = 0;

protected:
    CQZ_VFrame_S_Box_S_Page* CreatePage() override { return new CQZ_TestDrawnPage(mWhileDrawn, mDrawn); }
};

TEST(LayoutController, DrawingStopsAfterTheCurrentPageWhenCancelledAndDoesNotNest)
{
    CQZ_TestController test(12);
    CQZ_TestDrawnLayout layout(test.mBody.get());
    layout.SetViewSize(CQZ_Point(615, 815));
    layout.SetViewSettingOptions(CQZ_VLayout::kPaged);
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kFullLayout);
    update.SetDocumentContext(&test.mDocumentContext);
    layout.Update(update);
    ASSERT_EQ(3, layout.GetPageCount());

    CQZ_VFrameContext_S_Drawing nested(&test.mDocumentContext);
    nested.SetPageRange(0, 2);
    layout.mWhileDrawn = [&]() { layout.DrawPages(nested); };
    layout.DrawPages(nested);
    EXPECT_EQ(3, layout.mDrawn) << "each page once: the call from inside returned at once";
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kDrawing));

    CQZ_VThread thread;
    thread.RunHere();
    layout.mDrawn = 0;
    bool noticed = false;
    CQZ_TestDebugOutput output;
    thread.QueueEvent(new CQZ_TestLayoutEvent([&](CQZ_DocumentContext& context) {
                          layout.mWhileDrawn = [&]() { thread.MarkCancelled(CQZ_TestLayoutEvent::kType); };
                          CQZ_VFrameContext_S_Drawing drawing(&context);
                          drawing.SetPageRange(0, 2);
                          layout.DrawPages(drawing);
                          noticed = thread.HasSeenCancel();
                      }),
                      false);
    EXPECT_EQ(1, layout.mDrawn);
    EXPECT_TRUE(noticed);
    EXPECT_EQ("LAYOUT: Layout 'DrawPages' stopped!\n", output.Take());
    thread.Shutdown();
}

// A printer that refuses its third page: two pages are started, drawn and ended, then nothing.
TEST(LayoutController, PrintingStopsAtAFailedPageCallAndAnswersFalse)
{
    CQZ_TestController test(12);
    CQZ_TestDrawnLayout layout(test.mBody.get());
    layout.SetViewSize(CQZ_Point(615, 815));
    layout.SetViewSettingOptions(CQZ_VLayout::kPaged);
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kFullLayout);
    update.SetDocumentContext(&test.mDocumentContext);
    layout.Update(update);
    ASSERT_EQ(3, layout.GetPageCount());

    CQZ_TestPrinterPageRecorder printer(3);
    CQZ_VPrintSettings settings;
    settings.SetPrinterDC(CreateCompatibleDC(nullptr));
    CQZ_VFrameContext_S_Drawing printing(&test.mDocumentContext);
    printing.BeginPrinting(settings);
    EXPECT_FALSE(layout.DrawPages(printing));
    EXPECT_EQ((std::vector<std::wstring>{L"start 1", L"end 1", L"start 2", L"end 2", L"start 3"}),
              CQZ_TestPrinterPageRecorder::sCalls);
    EXPECT_EQ(2, layout.mDrawn);
    EXPECT_TRUE(printing.GetPrintSettings().HasResult(CQZ_VPrintSettings::kPrinterFailed));
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kDrawing));

    CQZ_TestPrinterPageRecorder working(0);
    layout.mDrawn = 0;
    EXPECT_TRUE(layout.DrawPages(printing));
    EXPECT_EQ(3, layout.mDrawn);
}

TEST(LayoutController, GoingAwayDetachesItsViewsAndDeletesNone)
{
    CQZ_TestView other;
    {
        CQZ_TestController test(1);
        test.Layout().AddView(&other);
        EXPECT_EQ(2, test.Layout().GetViewCount());
        EXPECT_EQ(&test.Layout(), other.GetLayout());
        test.mPane.reset();
        EXPECT_EQ(nullptr, test.mView.GetLayout());
        EXPECT_EQ(nullptr, other.GetLayout());
    }
    EXPECT_EQ(nullptr, other.GetLayout()) << "still alive: the controller never deleted it";
}

TEST(LayoutController, AViewThatGoesDetachesItselfAndNoticesStopAtDone)
{
    CQZ_TestController test(1);
    CQZ_TestView second;
    CQZ_TestView third;
    test.Layout().AddView(&second);
    test.Layout().AddView(&third);
    second.mSetsDone = true;
    CQZ_VViewNotification notice(nullptr, 6);
    test.Layout().NotifyViews(notice);
    EXPECT_EQ(1, test.mView.mNotices);
    EXPECT_EQ(1, second.mNotices);
    EXPECT_EQ(0, third.mNotices);
    {
        CQZ_TestView passing;
        test.Layout().AddView(&passing);
        EXPECT_EQ(4, test.Layout().GetViewCount());
    }
    EXPECT_EQ(3, test.Layout().GetViewCount());
}

TEST(LayoutController, DumpsAsItsFixtures)
{
    struct Case
    {
        const char* mName;
        int32_t mGroups;
        uint8_t mSettings;
        int32_t mCode;
        std::initializer_list<int32_t> mStart;
    } cases[] = {
        {"paged", 5, CQZ_VEditor_S_Document::kPageLayout, CQZ_LayoutUpdate::kFullLayout, {}},
        {"continuous", 2, 0, CQZ_LayoutUpdate::kFullLayout, {}},
        {"stopped-below-the-view", 12, CQZ_VEditor_S_Document::kPageLayout, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestController test(c.mGroups, c.mSettings);
        test.mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
        test.Run(c.mCode, c.mStart.size() ? Collapsed(c.mStart) : CQZ_ContentRange());
        CQZ_TestExportContext out;
        QZ_DumpLayout(test.Layout(), out);
        const std::string name = std::string("dumps/layout/") + c.mName + ".expected";
        QZ_DumpCase fixture = {c.mName, L"", QZ_TestDataPath(std::wstring(name.begin(), name.end()).c_str())};
        QZ_ExpectDumpMatches(fixture, out.GetText());
    }
}

namespace {

std::string DumpOf(CQZ_VLayout& layout)
{
    CQZ_TestExportContext out;
    QZ_DumpLayout(layout, out);
    return QZ_TestNarrow(out.GetText());
}

} // namespace

// The rest of a long document, laid out a few pages a slice, comes out as one full layout makes it.
TEST(LayoutController, TheBackgroundGoesOnInSlicesToTheFullLayoutsPages)
{
    CQZ_TestSliceClock clock;
    CQZ_TestController sliced(100);
    sliced.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 0}));
    CQZ_VLayout& layout = sliced.Layout();
    ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    int32_t slices = 0;
    std::vector<int32_t> pages;
    while (layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100) {
        sliced.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
        ASSERT_EQ(1, sliced.mUpdate.GetBackgroundRounds());
        pages.push_back(layout.GetPageCount());
        ++slices;
    }
    EXPECT_GT(slices, 5) << "an 8 ms slice ends after its third page";
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));

    CQZ_TestController full(100);
    full.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(25, full.Layout().GetPageCount());
    EXPECT_EQ(DumpOf(full.Layout()), DumpOf(layout));
}

namespace {

// The contents under `content`, itself included, that keep a selector path.
int32_t KeptPaths(CQZ_Content* content)
{
    int32_t kept = content->GetElementStyle().HasSelectorPath() ? 1 : 0;
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        kept += KeptPaths(content->GetChildAt(i));
    return kept;
}

} // namespace

// Only cascades read an element's path: a full layout gives every path back once it is complete,
// in its own pass or in its last background slice, and an edit builds the few it reads again.
TEST(LayoutController, AFullLayoutGivesThePathsBackOnceCompleteAndAnEditBuildsWhatItReads)
{
    CQZ_TestSliceClock clock;
    CQZ_TestController sliced(20, 0); // continuous: the full layout stops below the view
    sliced.Run(CQZ_LayoutUpdate::kPaneRequest);
    CQZ_VLayout& layout = sliced.Layout();
    ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    EXPECT_GT(KeptPaths(sliced.mBody.get()), 0) << "the slices to come still cascade under them";
    for (int32_t slices = 0; layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 1000; ++slices)
        sliced.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
    ASSERT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    EXPECT_EQ(0, KeptPaths(sliced.mBody.get()));

    CQZ_TestController full(100);
    full.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(0, KeptPaths(full.mBody.get()));
    CQZ_Content* block = full.mBody->GetChildAt(50)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"30pt"}});
    full.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 50, 0}));
    for (int32_t slices = 0; full.Layout().HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100; ++slices)
        full.Run(CQZ_LayoutUpdate::kBackgroundContinuation);

    CQZ_TestController edited(100);
    CQZ_Content* same = edited.mBody->GetChildAt(50)->GetChildAt(0);
    same->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(same, {{L"height", L"30pt"}});
    edited.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(DumpOf(edited.Layout()), DumpOf(full.Layout()));
}

// Freeing the frames of every page after the edit would make a keystroke cost in proportion to
// the document: the edit drops them, and the background frees them in its slices.
TEST(LayoutController, TheBackgroundFreesThePagesAnEditDroppedAndEndsWithTheFullLayoutsPages)
{
    CQZ_TestSliceClock clock;
    CQZ_TestController test(100);
    test.mView.SetVisibleRect(CQZ_Rect(0, 12 * 807.5f, 615, 815));
    test.Run(CQZ_LayoutUpdate::kFullLayout);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(25, layout.GetPageCount());
    EXPECT_EQ(0, layout.GetRetiredPageCount()) << "a full layout frees what it drops";

    CQZ_Content* block = test.mBody->GetChildAt(50)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"30pt"}});
    test.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 50, 0}));
    ASSERT_EQ(14, layout.GetPageCount());
    EXPECT_EQ(12, layout.GetRetiredPageCount()) << "pages 13 to 24 wait for the background";

    std::vector<int32_t> retired;
    for (int32_t slices = 0; layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100; ++slices) {
        test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
        retired.push_back(layout.GetRetiredPageCount());
    }
    ASSERT_FALSE(retired.empty());
    EXPECT_LT(retired.front(), 12) << "the first slice frees some";
    EXPECT_GT(retired.front(), 0) << "and stops at its deadline";
    EXPECT_EQ(0, retired.back()) << "none are left once the layout is complete";

    CQZ_TestController full(100);
    CQZ_Content* same = full.mBody->GetChildAt(50)->GetChildAt(0);
    same->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(same, {{L"height", L"30pt"}});
    full.Run(CQZ_LayoutUpdate::kFullLayout);
    EXPECT_EQ(DumpOf(full.Layout()), DumpOf(layout));
}

namespace {

// Every page answers its place in the walk of the controller's pages, and its page before.
void ExpectIndexesFollowTheWalk(CQZ_VLayout& layout)
{
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        const CQZ_VFrame_S_Box_S_Page* page = layout.GetPage(i);
        EXPECT_EQ(i, layout.GetPageIndex(page)) << "page " << i;
        EXPECT_EQ(i, page->GetPageIndex()) << "page " << i;
        EXPECT_EQ(i > 0 ? layout.GetPage(i - 1) : nullptr, layout.GetPageBefore(page)) << "page " << i;
    }
}

std::set<CQZ_VFrame_S_Box_S_Page*> PagesOf(CQZ_VLayout& layout)
{
    std::set<CQZ_VFrame_S_Box_S_Page*> pages;
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        pages.insert(layout.GetPage(i));
    return pages;
}

} // namespace

// A page's index feeds its page number and finds the page before it: it must follow every page a
// pass appends, lays out again in place or drops, whichever way the pass goes.
TEST(LayoutController, EveryPageKnowsItsIndexWhilePassesAppendRelayAndDropPages)
{
    CQZ_TestSliceClock clock;
    struct Step
    {
        const char* mName;
        int32_t mCode;
        int32_t mGroup; // the group whose first block takes the height, -1 for none
        const wchar_t* mHeight;
    };
    const Step steps[] = {
        {"a full layout", CQZ_LayoutUpdate::kFullLayout, -1, nullptr},
        {"a block below the view grows", CQZ_LayoutUpdate::kPasted, 50, L"30pt"},
        {"the background goes on", CQZ_LayoutUpdate::kBackgroundContinuation, -1, nullptr},
        {"a block on the first page shrinks", CQZ_LayoutUpdate::kPasted, 1, L"10pt"},
        {"the background goes on", CQZ_LayoutUpdate::kBackgroundContinuation, -1, nullptr},
        {"a block on the first page grows by most of a page", CQZ_LayoutUpdate::kPasted, 2, L"400pt"},
        {"the background goes on", CQZ_LayoutUpdate::kBackgroundContinuation, -1, nullptr},
        {"a full layout again", CQZ_LayoutUpdate::kFullLayout, -1, nullptr},
    };
    CQZ_TestController test(100);
    test.mView.SetVisibleRect(CQZ_Rect(0, 12 * 807.5f, 615, 815));
    CQZ_VLayout& layout = test.Layout();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mName);
        const std::set<CQZ_VFrame_S_Box_S_Page*> before = PagesOf(layout);
        if (step.mCode == CQZ_LayoutUpdate::kBackgroundContinuation) {
            for (int32_t slices = 0; layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100; ++slices) {
                test.Run(step.mCode);
                ExpectIndexesFollowTheWalk(layout);
            }
            EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
            continue;
        }
        if (step.mGroup >= 0) {
            CQZ_Content* block = test.mBody->GetChildAt(step.mGroup)->GetChildAt(0);
            block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
            QZ_Styled(block, {{L"height", step.mHeight}});
        }
        test.Run(step.mCode, step.mGroup >= 0 ? Collapsed({0, step.mGroup, 0}) : CQZ_ContentRange());
        ExpectIndexesFollowTheWalk(layout);
        if (step.mCode != CQZ_LayoutUpdate::kPasted)
            continue;
        // An edit keeps the pages it drops for the background to free: they are no page of the
        // layout's any more, whatever index they had.
        const std::set<CQZ_VFrame_S_Box_S_Page*> after = PagesOf(layout);
        std::vector<CQZ_VFrame_S_Box_S_Page*> dropped;
        for (CQZ_VFrame_S_Box_S_Page* page : before)
            if (!after.count(page))
                dropped.push_back(page);
        EXPECT_GT(layout.GetPageCount(), 1);
        ASSERT_FALSE(dropped.empty());
        ASSERT_EQ(static_cast<int32_t>(dropped.size()), layout.GetRetiredPageCount());
        for (const CQZ_VFrame_S_Box_S_Page* page : dropped) {
            EXPECT_EQ(-1, layout.GetPageIndex(page));
            EXPECT_EQ(nullptr, layout.GetPageBefore(page));
        }
    }
}

namespace {

// Pages often wrap all their content in a few blocks: a body holding one wrapper, which holds a
// header paragraph and `groups` groups of ten 20-point blocks spaced by collapsing margins.
CQZ_Content_S_Block* WrappedBody(int32_t groups)
{
    CQZ_Content_S_Block* inner = QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"Contents")});
    for (int32_t g = 0; g < groups; ++g) {
        CQZ_Content_S_Block* group = QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"margin-top", L"6pt"}, {L"margin-bottom", L"4pt"}});
        for (int32_t b = 0; b < 10; ++b)
            group->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"20pt"}, {L"margin-top", L"2pt"}}));
        group->RenumberChildren();
        inner->AppendChild(group);
    }
    inner->RenumberChildren();
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody, {QZ_Styled(QZ_TestBlock(kTypeDiv, {inner}), {{L"padding-top", L"3pt"}})});
    body->RenumberChildren();
    return body;
}

// The block frames of the flow a dump shows (a list item's marker is a block outside it).
int32_t BlocksIn(const std::string& dump)
{
    int32_t count = 0;
    const std::string block = "\\u0009Box_S_Block"; // the dump's indent, escaped
    for (size_t at = dump.find(block); at != std::string::npos; at = dump.find(block, at + 1))
        ++count;
    return count;
}

// Groups of a fixed height: a group whose slice goes on inside it keeps its bottom where it was.
CQZ_Content_S_Block* FixedHeightGroups(int32_t groups)
{
    CQZ_Content_S_Block* body = QZ_TestGroupedBody(groups);
    for (int32_t g = 0; g < groups; ++g)
        QZ_Styled(body->GetChildAt(g), {{L"height", L"200pt"}});
    return body;
}

// Groups that are list items: each shows its marker in a prefix frame, made once with the item.
CQZ_Content_S_Block* ListItemGroups(int32_t groups)
{
    CQZ_Content_S_Block* body = QZ_TestGroupedBody(groups);
    for (int32_t g = 0; g < groups; ++g)
        QZ_Styled(body->GetChildAt(g), {{L"display", L"list-item"}, {L"list-style-type", L"disc"}});
    return body;
}

// Tables of ten rows, two cells a row, one 20-point block a cell.
CQZ_Content_S_Block* TableRows(int32_t tables)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody);
    for (int32_t t = 0; t < tables; ++t) {
        CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(10, 2);
        for (int32_t r = 0; r < 10; ++r)
            for (int32_t c = 0; c < 2; ++c)
                QZ_TestFillCell(*table, r, c, L"20pt");
        body->AppendChild(table);
    }
    body->RenumberChildren();
    return body;
}

// Index pages: tables as wide as the page, of one row whose two cells, a third of it each, hold long
// runs of blocks, the second cell's run longer than the first's; the first is aligned in the middle of
// the row's height. In every other table a word too long for the cells to share the page opens each
// run, and the table overflows the page.
CQZ_Content_S_Block* LongCells(int32_t tables)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody);
    for (int32_t t = 0; t < tables; ++t) {
        CQZ_Content_S_Block_S_Table* table = QZ_Styled(QZ_TestEmptyTable(1, 2), {{L"width", L"100%"}});
        for (int32_t c = 0; c < 2; ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = table->GetCell(0, c);
            QZ_Styled(cell, {{L"width", L"33%"}, {L"cell-content-align", L"center"}});
            for (int32_t b = 0; b < 12 + 6 * c; ++b)
                QZ_TestFillCell(*table, 0, c, L"20pt");
            if (t % 2 == 1) {
                cell->InsertChild(QZ_TestParagraph(std::wstring(60, L'm').c_str()), 0);
                cell->RenumberChildren();
            }
        }
        body->AppendChild(table);
    }
    body->RenumberChildren();
    return body;
}

// The box frames under the frame; a slice that lays out one of them again replaces it by another.
void CollectBoxes(const CQZ_VFrame& frame, std::set<const CQZ_VFrame*>& boxes)
{
    if (!frame.IsBox())
        return;
    boxes.insert(&frame);
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        CollectBoxes(*box.GetChild(i), boxes);
}

std::set<const CQZ_VFrame*> BoxesOf(CQZ_VLayout& layout)
{
    std::set<const CQZ_VFrame*> boxes;
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        CollectBoxes(*layout.GetPage(i), boxes);
    return boxes;
}

} // namespace

// In the continuous view the one page holds everything: a full layout stops below the view, inside
// the wrappers when the page has them, and the background goes on, in slices that stop inside them
// too, to what one full layout makes. A group of a fixed height keeps its bottom while a slice
// goes on inside it, and the slice must still go on to what follows it.
TEST(LayoutController, TheContinuousViewStopsBelowTheViewInsideWrappersAndGoesOnToTheFullLayout)
{
    CQZ_TestSliceClock clock;
    struct Case
    {
        const char* mName;
        CQZ_Content_S_Block* (*mBody)(int32_t);
        int32_t mCount;
        const char* mResume;
    } cases[] = {
        {"groups", QZ_TestGroupedBody, 30, "[0,2,1]"},
        {"wrapped", WrappedBody, 30, "[0,0,0,2,8]"},
        {"fixed-height groups", FixedHeightGroups, 30, "[0,2,1]"},
        {"list items", ListItemGroups, 30, "[0,2,1]"},
        {"table rows", TableRows, 8, "[0,3]"},
        {"long cells", LongCells, 8, "[0,3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestController full(c.mBody(c.mCount), 0);
        full.Run(CQZ_LayoutUpdate::kFullLayout);
        ASSERT_FALSE(full.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));

        CQZ_TestController test(c.mBody(c.mCount), 0);
        test.mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
        test.Run(CQZ_LayoutUpdate::kPaneRequest);
        CQZ_VLayout& layout = test.Layout();
        ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
        EXPECT_EQ(c.mResume, QZ_TestPathText(layout.GetResumePath()));

        // The slice clock steps 3 ms a reading, and a box reads it after each child it places while
        // more follow: an 8 ms slice ends at its third reading, a handful of blocks in (five frames
        // at most, when it crosses from one group into the next).
        // Each slice goes on from the stop: the boxes laid out before it all stay.
        int32_t slices = 0;
        int32_t blocks = BlocksIn(DumpOf(layout));
        std::set<const CQZ_VFrame*> boxes = BoxesOf(layout);
        while (layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 1000) {
            test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
            EXPECT_EQ(1, test.mUpdate.GetBackgroundRounds());
            const int32_t now = BlocksIn(DumpOf(layout));
            EXPECT_GT(now, blocks) << "slice " << slices << " laid nothing out";
            EXPECT_LE(now - blocks, 5) << "slice " << slices << " went on past its time";
            std::set<const CQZ_VFrame*> after = BoxesOf(layout);
            EXPECT_TRUE(std::includes(after.begin(), after.end(), boxes.begin(), boxes.end()))
                << "slice " << slices << " laid out again what an earlier one had";
            boxes = std::move(after);
            blocks = now;
            ++slices;
        }
        EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
        const std::string expected = DumpOf(full.Layout());
        const std::string got = DumpOf(layout);
        EXPECT_TRUE(expected == got) << got.substr(0, 2000);
    }
}

namespace {

// A slice clock that never ends a slice and cancels the thread's running test event at its n-th reading.
class CQZ_TestCancellingClock
{
public:
    CQZ_TestCancellingClock(CQZ_VThread& thread, int32_t reading) : mPrevious(CQZ_VLayout::SetSliceClock(Read))
    {
        sThread = &thread;
        sLeft = reading;
    }
    ~CQZ_TestCancellingClock()
    {
        CQZ_VLayout::SetSliceClock(mPrevious);
        sThread = nullptr;
    }
    CQZ_TestCancellingClock(const CQZ_TestCancellingClock&) = delete;
    CQZ_TestCancellingClock& operator=(const CQZ_TestCancellingClock&) = delete;

private:
    static uint64_t Read()
    {
        if (sThread && --sLeft == 0)
            sThread->MarkCancelled(CQZ_TestLayoutEvent::kType);
        return 0;
    }

    static inline CQZ_VThread* sThread = nullptr;
    static inline int32_t sLeft = 0;
    CQZ_VLayout::SliceClock mPrevious;
};


// Runs one background slice inside an event of a thread whose clock cancels it at the given reading;
// whether the slice saw the cancellation.
bool RunCancelledSlice(CQZ_VLayout& layout, int32_t reading)
{
    CQZ_VThread thread;
    thread.RunHere();
    bool noticed = false;
    {
        CQZ_TestCancellingClock clock(thread, reading);
        thread.QueueEvent(new CQZ_TestLayoutEvent([&](CQZ_DocumentContext& context) {
                              CQZ_LayoutUpdate update;
                              update.SetCode(CQZ_LayoutUpdate::kBackgroundContinuation);
                              update.SetDocumentContext(&context);
                              layout.Update(update);
                              noticed = thread.HasSeenCancel();
                          }),
                          false);
    }
    thread.Shutdown();
    return noticed;
}

void FinishInSlices(CQZ_TestController& test)
{
    CQZ_TestSliceClock steps;
    for (int32_t slices = 0; test.Layout().HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 1000; ++slices)
        test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
}

} // namespace

// A keystroke's Abort cancels the background wherever it is: inside a table's cell it stops there, at
// the next child, and the next slices go on from that cell to what one full layout makes.
TEST(LayoutController, ACancelInsideATableCellStopsThereAndTheNextSlicesFinishTheLayout)
{
    CQZ_TestController full(LongCells(6), 0);
    full.Run(CQZ_LayoutUpdate::kFullLayout);

    CQZ_TestController test(LongCells(6), 0);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
    test.Run(CQZ_LayoutUpdate::kPaneRequest);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ("[0,3]", QZ_TestPathText(layout.GetResumePath()));

    EXPECT_TRUE(RunCancelledSlice(layout, 8));
    ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    const CQZ_IntArray& resume = layout.GetResumePath();
    ASSERT_EQ(5, resume.GetSize()) << "stopped at " << QZ_TestPathText(resume) << ", not inside a cell";
    EXPECT_EQ(3, resume[1]) << "in the table the slice began in";

    FinishInSlices(test);
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    const std::string expected = DumpOf(full.Layout());
    const std::string got = DumpOf(layout);
    EXPECT_TRUE(expected == got) << got.substr(0, 2000);
}

// A table measures every cell's content before it lays out a row: on an index page that is a long
// wait of its own. A cancel that comes as the next table starts stops its measure (none of its cells
// reports a width), and the next slices measure it again and finish the layout.
TEST(LayoutController, ACancelAsATableStartsStopsItsMeasureAndTheNextSlicesMeasureItAgain)
{
    CQZ_TestController full(LongCells(6), 0);
    full.Run(CQZ_LayoutUpdate::kFullLayout);

    // The first reading whose cancel the slice sees in the table after the one it began in: the one
    // after that table, before the next starts.
    std::unique_ptr<CQZ_TestController> test;
    for (int32_t reading = 1; reading < 200; ++reading) {
        test.reset(); // its fixed glyphs go before the next controller's come
        test.reset(new CQZ_TestController(LongCells(6), 0));
        test->mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
        test->Run(CQZ_LayoutUpdate::kPaneRequest);
        ASSERT_EQ("[0,3]", QZ_TestPathText(test->Layout().GetResumePath()));
        ASSERT_TRUE(RunCancelledSlice(test->Layout(), reading));
        if (test->Layout().GetResumePath()[1] == 4)
            break;
    }
    CQZ_VLayout& layout = test->Layout();
    ASSERT_EQ(4, layout.GetResumePath()[1]) << QZ_TestPathText(layout.GetResumePath());
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(test->mBody->GetChildAt(4));
    for (int32_t c = 0; c < 2; ++c)
        EXPECT_EQ(0.0f, table->GetCell(0, c)->GetMinimumWidth()) << "cell " << c << " was measured";

    FinishInSlices(*test);
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    const std::string expected = DumpOf(full.Layout());
    const std::string got = DumpOf(layout);
    EXPECT_TRUE(expected == got) << got.substr(0, 2000);
}

// An edit near the top of a layout that stopped inside the wrappers relays up to where that layout stopped. It
// stops below the view again, inside the wrappers, rather than lay the rest of the page out in the foreground,
// and the background then ends where one full layout of the edited page does.
TEST(LayoutController, AnEditInTheContinuousViewStopsBelowTheViewInsideWrappersAndTheBackgroundGoesOn)
{
    auto taller = [](CQZ_Content_S_Block& body) {
        CQZ_Content* block = body.GetChildAt(0)->GetChildAt(0)->GetChildAt(1)->GetChildAt(0);
        block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
        QZ_Styled(block, {{L"height", L"30pt"}});
    };
    CQZ_TestController full(WrappedBody(30), 0);
    taller(*full.mBody);
    full.Run(CQZ_LayoutUpdate::kFullLayout);
    ASSERT_FALSE(full.Layout().HasStateFlag(CQZ_VLayout::kIncomplete));

    CQZ_TestController test(WrappedBody(30), 0);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
    test.Run(CQZ_LayoutUpdate::kPaneRequest);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));

    taller(*test.mBody);
    test.Run(CQZ_LayoutUpdate::kPasted, Collapsed({0, 0, 0, 1, 0}));
    ASSERT_TRUE(layout.HasStateFlag(CQZ_VLayout::kIncomplete)) << "the edit laid out the rest of the page";

    for (int32_t slices = 0; layout.HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100; ++slices)
        test.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
    EXPECT_FALSE(layout.HasStateFlag(CQZ_VLayout::kIncomplete));
    const std::string expected = DumpOf(full.Layout());
    const std::string got = DumpOf(layout);
    EXPECT_TRUE(expected == got) << got.substr(0, 2000);
}
