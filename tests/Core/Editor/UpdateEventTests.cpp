// Tests of the update events: status texts, the document lock around a layout pass, and the update-views that follows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "ContentTestTree.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_ParserMessages.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"
#include "TestCallEvent.h"
#include "TestClocks.h"
#include "TestSliceClock.h"
#include "TestSupport.h"

namespace {

// Logs the status texts and the status-line texts it is given.
class CQZ_StatusDelegate : public CQZ_UIDelegate
{
public:
    void ShowStatus(const wchar_t* text) override { mLog += L"status:" + std::wstring(text) + L";"; }
    void SetStatusText(const wchar_t* text) override { mLog += L"line:" + std::wstring(text) + L";"; }

    std::wstring mLog;
};

// After each layout pass: whether a probe thread found the document lock held by another thread.
class CQZ_ProbingView : public CQZ_VView
{
public:
    explicit CQZ_ProbingView(CQZ_VThreadLock& lock) : mLock(lock) {}
    void OnLayoutUpdated(CQZ_LayoutUpdate&) override
    {
        std::thread probe([this] { mHeldDuringPass = mLock.IsHeldElsewhere(); });
        probe.join();
        ++mPasses;
    }

    CQZ_VThreadLock& mLock;
    bool mHeldDuringPass = false;
    int32_t mPasses = 0;
};

// A document editor with a one-paragraph document; what other threads queue on its thread waits.
class UpdateEvents : public ::testing::Test
{
protected:
    UpdateEvents() : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_ParserMessages messages;
        mChapter = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        mChapter->AppendChild(QZ_TestParagraph(L"one"));
        mChapter->RenumberChildren();
        mDocument.FinishLastChapter(messages);
        mEditor.SetDocument(&mDocument);
    }

    std::string QueuedTypes()
    {
        std::string types;
        CQZ_VThread& thread = mEditor.GetThread();
        while (CQZ_VEvent* event = thread.PeekEvent()) {
            types += std::to_string(event->GetTypeCode()) + ";";
            thread.RemoveEvents(event->GetTypeCode());
        }
        return types;
    }

    CQZ_StatusDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_Content_S_Block* mChapter = nullptr;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
};

} // namespace

// Every code is followed by update-views; the full layouts say so on the status line.
TEST_F(UpdateEvents, AFullLayoutShowsItsStatusTextsAndEveryCodeQueuesUpdateViews)
{
    const std::wstring full = L"status:Paginating...;status:Displaying...;";
    const std::pair<int32_t, std::wstring> cases[] = {
        {CQZ_LayoutUpdate::kFullLayout, full},        {CQZ_LayoutUpdate::kPaneRequest, full},
        {CQZ_LayoutUpdate::kStylesChanged, full},     {CQZ_LayoutUpdate::kSpellingChanged, full},
        {CQZ_LayoutUpdate::kStyleSheetsFetched, full}, {CQZ_LayoutUpdate::kTypedLetters, L""},
        {CQZ_LayoutUpdate::kTextStyleChanged, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        mDelegate.mLog.clear();
        CQZ_VEvent_S_UpdateLayouts event(c.first);
        // Run from another thread, what it queues waits for the editor's thread.
        std::thread([&] { event.ProcessEvent(mContext); }).join();
        EXPECT_EQ(c.second, mDelegate.mLog);
        ASSERT_EQ(1, mEditor.GetThread().GetEventCount());
        CQZ_VEvent* next = mEditor.GetThread().PeekEvent();
        EXPECT_EQ(kQZ_EventUpdateViews, next->GetTypeCode());
        EXPECT_EQ(std::to_string(kQZ_EventUpdateViews) + ";", QueuedTypes());
    }
}

TEST_F(UpdateEvents, ACancelledUpdateQueuesNoUpdateViews)
{
    CQZ_VThread& thread = mEditor.GetThread();
    thread.DispatchEvent(new CQZ_TestCallEvent([&](CQZ_DocumentContext& context) {
        thread.MarkCancelled(0);
        CQZ_VEvent_S_UpdateLayouts event(CQZ_LayoutUpdate::kFullLayout);
        event.ProcessEvent(context);
    }));
    EXPECT_EQ(L"status:Paginating...;", mDelegate.mLog);
    EXPECT_EQ(0, thread.GetEventCount());
}

// The pass of an update on a thread of its own holds the document lock against the editor's views.
TEST_F(UpdateEvents, AnUpdateOnItsOwnThreadHoldsTheDocumentLock)
{
    CQZ_ProbingView view(mEditor.GetDocumentLock());
    mEditor.AddPane(new CQZ_VPane_S_Body(&mEditor, mChapter, &view));
    mEditor.GetThread().RunHere();
    auto* event = new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kFullLayout);
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    event->SetFlag(CQZ_VEvent::kDetached, false); // the queueing call waits for the worker
    mEditor.GetThread().QueueEvent(event, true);
    EXPECT_EQ(1, view.mPasses);
    EXPECT_TRUE(view.mHeldDuringPass);
}

TEST_F(UpdateEvents, ABackgroundPassThatLaysNothingOutQueuesNoUpdateViews)
{
    CQZ_VEvent_S_UpdateLayoutsInBackground event;
    event.ProcessEvent(mContext);
    EXPECT_EQ(L"status:Repaginating...\n;status:;", mDelegate.mLog);
    EXPECT_EQ(0, mEditor.GetThread().GetEventCount());
    EXPECT_FALSE(mEditor.GetDocumentLock().IsHeldElsewhere());
}

// A pane's own request (a new document's first page, a new width) that stops below the view queues
// the rest at once with the idle work's deadline, instead of waiting for the idle tick that finds
// it; one that lays the whole document out queues update-views alone.
TEST_F(UpdateEvents, APanesRequestThatStopsBelowTheViewQueuesTheBackgroundAtOnce)
{
    const CQZ_TestClocks clocks(1000000, 10, 0, 0, 0);
    CQZ_VView view;
    view.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
    mEditor.SetViewSettings(0);
    auto* pane = new CQZ_VPane_S_Body(&mEditor, mChapter, &view);
    mEditor.AddPane(pane);
    pane->GetLayout()->SetViewSize(CQZ_Point(615, 815));
    const std::string views = std::to_string(kQZ_EventUpdateViews) + ";";
    const std::string background = std::to_string(kQZ_EventUpdateLayoutsInBackground) + ";";
    for (const bool longer : {false, true}) {
        SCOPED_TRACE(longer ? "a thousand paragraphs" : "one paragraph");
        for (int32_t i = 0; longer && i < 1000; ++i)
            mChapter->AppendChild(QZ_TestParagraph(L"line"));
        mChapter->RenumberChildren();
        CQZ_VEvent_S_UpdateLayouts request(CQZ_LayoutUpdate::kPaneRequest);
        std::thread([&] { request.ProcessEvent(mContext); }).join();
        EXPECT_EQ(longer, pane->GetLayout()->HasStateFlag(CQZ_VLayout::kIncomplete));
        const CQZ_VEvent* next = mEditor.GetThread().PeekEventOfType(kQZ_EventUpdateLayoutsInBackground);
        if (longer) {
            ASSERT_NE(nullptr, next);
            EXPECT_EQ(1000u, next->GetTimeToDeadline()) << "the idle work's one-second deadline";
        }
        EXPECT_EQ(longer ? background + views : views, QueuedTypes());
    }
}

TEST_F(UpdateEvents, UpdateViewsClearsTheStatusLine)
{
    CQZ_VEvent_S_UpdateViews event;
    event.ProcessEvent(mContext);
    EXPECT_EQ(L"line:;", mDelegate.mLog);
}

namespace {

// The rest of a long document for the background event: the pane's view shows its first lines only,
// so a foreground pass stops below it.
class BackgroundSlices : public UpdateEvents
{
protected:
    // Paged, a thousand paragraphs; or in the continuous view, the same inside two wrapping blocks,
    // where the first layout stops inside the wrappers below the view.
    explicit BackgroundSlices(bool wrapped = false)
    {
        CQZ_Content_S_Block* lines = mChapter;
        if (wrapped) {
            CQZ_Content_S_Block* inner = QZ_TestBlock(kTypeDiv);
            mChapter->AppendChild(QZ_TestBlock(kTypeDiv, {inner}));
            mChapter->RenumberChildren();
            lines = inner;
        }
        for (int32_t i = 0; i < 1000; ++i)
            lines->AppendChild(QZ_TestParagraph(L"line"));
        lines->RenumberChildren();
        mEditor.SetViewSettings(wrapped ? 0 : CQZ_VEditor_S_Document::kPageLayout);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 400));
        mPane = new CQZ_VPane_S_Body(&mEditor, mChapter, &mView);
        mEditor.AddPane(mPane);
        mPane->GetLayout()->SetViewSize(CQZ_Point(615, 815));
        CQZ_LayoutUpdate update;
        update.SetCode(wrapped ? CQZ_LayoutUpdate::kPaneRequest : CQZ_LayoutUpdate::kPasted);
        update.SetDocumentContext(&mContext);
        update.GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0})));
        mEditor.ApplyLayoutUpdate(update);
        mDelegate.mLog.clear();
    }
    ~BackgroundSlices() override { CQZ_VEvent_S_UpdateLayoutsInBackground::SetSliceGapHook(nullptr); }

    bool Incomplete() { return mPane->GetLayout()->HasStateFlag(CQZ_VLayout::kIncomplete); }

    // Runs the event on a thread of its own; between two slices a probe thread takes the document
    // lock. Answers the gaps between slices, and counts in `locked` the probes that got the lock.
    int32_t RunWithProbesBetweenSlices(int32_t& locked)
    {
        int32_t gaps = 0;
        CQZ_VEvent_S_UpdateLayoutsInBackground::SetSliceGapHook([&] {
            ++gaps;
            std::thread probe([&] {
                CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
                ++locked;
            });
            probe.join();
        });
        CQZ_VEvent_S_UpdateLayoutsInBackground event;
        std::thread([&] { event.ProcessEvent(mContext); }).join();
        return gaps;
    }

    CQZ_TestSliceClock mClock;
    CQZ_VView mView;
    CQZ_VPane_S_Body* mPane = nullptr;
};

class WrappedBackgroundSlices : public BackgroundSlices
{
protected:
    WrappedBackgroundSlices() : BackgroundSlices(true) {}
};

} // namespace

// Between two slices the lock is free for the views; one update-views waits at the end.
TEST_F(BackgroundSlices, TheDocumentLockIsFreeBetweenSlices)
{
    ASSERT_TRUE(Incomplete());
    int32_t lockedInGap = 0;
    const int32_t gaps = RunWithProbesBetweenSlices(lockedInGap);
    EXPECT_FALSE(Incomplete());
    EXPECT_GE(gaps, 2);
    EXPECT_EQ(gaps, lockedInGap);
    EXPECT_EQ(L"status:Repaginating...\n;status:;", mDelegate.mLog);
    EXPECT_EQ(std::to_string(kQZ_EventUpdateViews) + ";", QueuedTypes()) << "each slice's update-views replaces the one waiting";
}

// Inside the wrappers of the continuous view a slice stops when its time is up as well: the lock is
// free between slices there too, instead of held for the rest of the page.
TEST_F(WrappedBackgroundSlices, TheDocumentLockIsFreeBetweenSlicesInsideTheWrappers)
{
    ASSERT_TRUE(Incomplete());
    ASSERT_GT(mPane->GetLayout()->GetResumePath().GetSize(), 2) << "the first layout stopped inside the wrappers";
    int32_t lockedInGap = 0;
    const int32_t gaps = RunWithProbesBetweenSlices(lockedInGap);
    EXPECT_FALSE(Incomplete());
    EXPECT_GE(gaps, 100) << "a thousand paragraphs, a few a slice";
    EXPECT_EQ(gaps, lockedInGap);
}

// A cancel (a keystroke's Abort) that comes during a slice ends the event, on its own thread as
// the idle work queues it, at the next check.
TEST_F(BackgroundSlices, ACancelEndsTheEventAfterItsSlice)
{
    CQZ_VThread& thread = mEditor.GetThread();
    thread.RunHere();
    int32_t gaps = 0;
    CQZ_VEvent_S_UpdateLayoutsInBackground::SetSliceGapHook([&] {
        if (++gaps == 1)
            thread.MarkCancelled(0);
    });
    const int32_t before = mPane->GetLayout()->GetPageCount();
    auto* event = new CQZ_VEvent_S_UpdateLayoutsInBackground;
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    event->SetFlag(CQZ_VEvent::kDetached, false); // the queueing call waits for the worker
    thread.QueueEvent(event, true);
    EXPECT_EQ(1, gaps);
    EXPECT_TRUE(Incomplete());
    EXPECT_GT(mPane->GetLayout()->GetPageCount(), before) << "the first slice laid pages out";
}
