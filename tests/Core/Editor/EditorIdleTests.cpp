// Tests of the document editor's idle work: what each call does in each state, on the held clocks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_ContentRange.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VThread.h"
#include "QZ_VView.h"
#include "TestClocks.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// A string may give a null pointer for its text, and a std::wstring must not be built from null,
// so that case becomes an empty string.
std::wstring Text(const CQZ_String& text)
{
    return text.GetText() ? text.GetText() : L"";
}

// Answers the reload question as told and notes each question with the busy count it was asked under.
class CQZ_AskingDelegate : public CQZ_RecordingDelegate
{
public:
    // Caption, text, icon kind and busy count are joined with bars into one string, so a single
    // comparison checks them all; -1 marks a missing application. The tests leave mAnswer at 0,
    // which the editor takes as No.
    int32_t AskYesNo(HWND__*, const wchar_t* caption, const wchar_t* text, int32_t iconKind, bool) override
    {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        mQuestions.push_back(std::wstring(caption) + L"|" + text + L"|" + std::to_wstring(iconKind) + L"|busy " +
                             std::to_wstring(application ? application->GetBusyCount() : -1));
        return mAnswer;
    }

    std::vector<std::wstring> mQuestions;
    int32_t mAnswer = 0;
};

// Counts the periodic ticks and keeps the range it was asked to show.
class CQZ_TickView : public CQZ_VView
{
public:
    // Ticks and requests to show a range are counted apart, and other kinds are ignored. A later
    // request to show a range replaces the one kept before.
    void HandleNotification(CQZ_VViewNotification& notification) override
    {
        if (notification.mKind == CQZ_VEditor_S_Document::kNotifyTick)
            ++mTicks;
        if (notification.mKind == CQZ_VEditor_S_Document::kNotifyShowRange) {
            ++mShown;
            mRange = notification.mRange;
        }
    }

    int32_t mTicks = 0;
    int32_t mShown = 0;
    CQZ_ContentRange mRange;
};

// A document editor of the test's thread at a local file, on clocks that move only when told.
class EditorIdle : public ::testing::Test
{
protected:
    // The file is written first, because the file info is read from it at the end. The document
    // and the location get the same address: the disk check is skipped when the two differ, as one
    // of the tests shows. EnsureContent provides the content at index 0 that AddBodyPane needs.
    void SetUp() override
    {
        mApplication = CQZ_VApplication::GetApplication();
        ASSERT_NE(nullptr, mApplication);
        // The application keeps the idle frequency beyond a single test, so it is forgotten here
        // and again in TearDown; a frequency set by one test would otherwise govern the next.
        mApplication->ForgetIdleFrequencyForTests();
        mPath = mTemp.PathOf(L"page.htm");
        QZ_WriteWholeFile(mPath, "<p>one</p>");
        mURL = CQZ_URL(mPath.c_str(), true);
        mEditor.CreateDocument();
        mEditor.GetDocument()->EnsureContent();
        mEditor.GetDocument()->SetURL(mURL);
        mEditor.GetLocation().SetURL(mURL);
        mEditor.GetFileInfo().Read(mURL);
    }

    void TearDown() override { mApplication->ForgetIdleFrequencyForTests(); }

    // The file's last write moves the seconds on, as a later save by another program would.
    void RewriteLater(const std::string& content, int32_t seconds)
    {
        QZ_WriteWholeFile(mPath, content);
        HANDLE file = CreateFileW(mPath.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER later;
        later.LowPart = now.dwLowDateTime;
        later.HighPart = now.dwHighDateTime;
        // A FILETIME counts steps of 100 nanoseconds, so a second is 10,000,000 of them and 10
        // seconds add 100,000,000. The sum is made on the joined 64-bit value, so a carry out of
        // the low half reaches the high half.
        later.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ULL;
        now.dwLowDateTime = later.LowPart;
        now.dwHighDateTime = later.HighPart;
        // The two null pointers leave the creation and access times alone; just the last write
        // moves.
        SetFileTime(file, nullptr, nullptr, &now);
        CloseHandle(file);
    }

    // The pane connects the document's first content with mView, which is how the periodic ticks
    // reach the view. Tests that count ticks or expect a layout have to call this first.
    void AddBodyPane() { mEditor.AddPane(new CQZ_VPane_S_Body(&mEditor, mEditor.GetDocument()->GetContentAt(0), &mView)); }

    CQZ_TestMainSettings mKept;
    CQZ_TestClocks mClocks{1000000, 10, 0, 0, 0};
    CQZ_TestTempFolder mTemp;
    std::wstring mPath;
    CQZ_URL mURL;
    CQZ_VApplication* mApplication = nullptr;
    CQZ_AskingDelegate mDelegate;
    CQZ_TickView mView;
    // Declared last so that it is destroyed first, while the delegate and the view it was given
    // still exist.
    CQZ_VEditor_S_Document mEditor{&mDelegate};
};

} // namespace

// The clocks move 100 per call, so the frequency of 1000 is reached at call 10 and again at call
// 20, and the title mark appears there. The views do not wait for it: they get a tick in each of
// the 20 calls.
TEST_F(EditorIdle, WithIdleFrequency1000TheViewsTickEveryCallAndTheTitleMarkOnceASecond)
{
    QZ_GetSettingsStore().SetValue(kQZ_KeyIdleFrequency, L"1000");
    AddBodyPane();
    // Starts the interval at the present tick time; otherwise the first mark would depend on
    // whatever time the editor held before, and not fall on call 10.
    mEditor.SetLastIdleTime(QZ_GetTickTime());
    mEditor.SetModified(true);
    std::vector<int32_t> markedAt;
    for (int32_t call = 1; call <= 20; ++call) {
        mClocks.Advance(100);
        mEditor.OnIdle();
        if (mEditor.GetTitleMarks() & CQZ_VEditor::kTitleModified) {
            markedAt.push_back(call);
            // Clearing the marks lets the next one be seen as new; left in place, it would be
            // recorded again at every later call.
            mEditor.SetTitleMarks(0);
        }
    }
    EXPECT_EQ(20, mView.mTicks);
    EXPECT_EQ((std::vector<int32_t>{10, 20}), markedAt);
}

// The two causes are tested one after the other. The busy guard ends with its block, so by the
// second OnIdle the missing document is what holds the tick back.
TEST_F(EditorIdle, NothingHappensWhileTheApplicationIsBusyOrWithoutADocument)
{
    AddBodyPane();
    {
        CQZ_VApplicationCountGuard busy(CQZ_VApplicationCountGuard::ECount::kBusy);
        mClocks.Advance(1000);
        mEditor.OnIdle();
        EXPECT_EQ(0, mView.mTicks);
    }
    mEditor.SetDocument(nullptr);
    mEditor.OnIdle();
    EXPECT_EQ(0, mView.mTicks);
}

TEST_F(EditorIdle, AnUnmodifiedFileChangedOnDiskReloadsWithoutAQuestion)
{
    RewriteLater("<p>two</p>", 10);
    mClocks.Advance(1000);
    // Kept for its address, to tell when the document has been replaced; it is not read through
    // after the reload.
    const CQZ_HTMLDocument* old = mEditor.GetDocument();
    mEditor.OnIdle();
    EXPECT_TRUE(mDelegate.mQuestions.empty());
    EXPECT_NE(std::wstring::npos,
              Text(mDelegate.TakeLog()).find(L"status:'" + mPath + L"' has changed. Reloading...\n"));
    // The reload is completed by events of the editor's thread, so they are pumped here until a
    // new document is in place and no child thread is left. The limit of 4000 rounds of 5 ms,
    // about 20 seconds, makes a stuck reload fail at the assertion below and not hang the run.
    for (int i = 0; i < 4000 && (mEditor.GetDocument() == old || mEditor.GetThread().HasChildThreads()); ++i) {
        mEditor.GetThread().PumpEvent();
        Sleep(5);
    }
    ASSERT_NE(old, mEditor.GetDocument()) << "the reload installed the file's new text";

    mClocks.Advance(1000);
    mEditor.OnIdle();
    EXPECT_EQ(std::wstring::npos, Text(mDelegate.TakeLog()).find(L"has changed")) << "the same change is not reported twice";
}

TEST_F(EditorIdle, AModifiedFileChangedOnDiskAsksOnceAndNoKeepsTheEditUntilTheNextChange)
{
    mEditor.SetModified(true);
    RewriteLater("<p>two</p>", 10);
    const CQZ_HTMLDocument* kept = mEditor.GetDocument();
    // Three calls but one question: after a No, the same change on disk must not be asked about
    // again. The second rewrite is stamped 20 seconds ahead where the first had 10, so it counts
    // as a new change and brings the total to 2.
    for (int32_t call = 0; call < 3; ++call) {
        mClocks.Advance(1000);
        mEditor.OnIdle();
    }
    // The busy 1 at the end shows that the application counts as busy while the question is open.
    // The check for 0 further down shows that the count is lowered again afterwards.
    const std::wstring question = L"Reload?|" + Text(mURL.GetText()) +
                                  L"\n\nThis file has been modified outside the editor.\nDo you want to reload it?|4|busy 1";
    EXPECT_EQ(std::vector<std::wstring>{question}, mDelegate.mQuestions);
    EXPECT_EQ(kept, mEditor.GetDocument());
    EXPECT_TRUE(mEditor.GetDocument()->IsModified());
    EXPECT_EQ(0, mApplication->GetBusyCount());

    RewriteLater("<p>three</p>", 20);
    mClocks.Advance(1000);
    mEditor.OnIdle();
    EXPECT_EQ(2u, mDelegate.mQuestions.size()) << "the next change asks again";
}

// Two separate causes hold the check back: first an open modal count, then a document whose
// address is not that of the file. The log is read once, after both calls, so a report from either
// would be found.
TEST_F(EditorIdle, TheDiskCheckWaitsWhileAQuestionIsOpenOrTheFileIsAnotherDocuments)
{
    RewriteLater("<p>two</p>", 10);
    {
        CQZ_VApplicationCountGuard modal(CQZ_VApplicationCountGuard::ECount::kModal);
        mClocks.Advance(1000);
        mEditor.OnIdle();
    }
    mEditor.GetDocument()->SetURL(CQZ_URL(mTemp.PathOf(L"other.htm").c_str(), true));
    mClocks.Advance(1000);
    mEditor.OnIdle();
    EXPECT_EQ(std::wstring::npos, Text(mDelegate.TakeLog()).find(L"has changed"));
}

// The queue is looked at with peeks and counts, which leave the events where they are. Each step
// therefore builds on what the previous OnIdle left waiting, and the steps cannot be reordered.
TEST_F(EditorIdle, TheBackgroundLayoutIsQueuedOnceWithItsDeadline)
{
    AddBodyPane();
    mClocks.Advance(1000);
    mEditor.OnIdle();
    CQZ_VEvent* background = mEditor.GetThread().PeekEventOfType(kQZ_EventUpdateLayoutsInBackground);
    ASSERT_NE(nullptr, background) << "an incomplete layout is continued in the background";
    EXPECT_FALSE(background->IsDeadlineReached());
    mClocks.Advance(100);
    mEditor.OnIdle();
    EXPECT_EQ(1, mEditor.GetThread().GetEventCount()) << "not queued again while one is next";

    // An event a worker queues after it: the next call pumps the waiting one, which goes back behind
    // that event, not yet due, and is then not next; it still waits, so none is queued beside it.
    std::thread([this] { mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_UpdateViews, false); }).join();
    mClocks.Advance(100);
    mEditor.OnIdle();
    // The worker's event is now next, and the count of 2 is made up of it and the one background
    // layout behind it. A third event would mean that the check had looked at the next event
    // alone.
    EXPECT_EQ(kQZ_EventUpdateViews, mEditor.GetThread().PeekEvent()->GetTypeCode());
    EXPECT_EQ(2, mEditor.GetThread().GetEventCount()) << "not queued again while one waits behind another event";
}

// Two images wait at the start. The first call leaves 1 and the second 0, and the third finds
// nothing to take. The target is served along the way, which shows as its kind going back to 0.
TEST_F(EditorIdle, APendingTargetIsServedOnceAndOneFetchIsQueuedPerCall)
{
    CQZ_DocumentTarget target(CQZ_VEditor_S_Document::kTargetRange);
    target.SetRange(CQZ_ContentRange::ConstructCollapsed(CQZ_IntArray()));
    mEditor.GetLocation().SetDocumentTarget(target);
    for (const wchar_t* name : {L"C:\\site\\a.gif", L"C:\\site\\b.gif"}) {
        // A failed fetch is remembered by the process; an earlier run of this test must not skip the queue.
        QZ_ForgetFailedURL(CQZ_URL(name, true));
        CQZ_Bookmark image{CQZ_URL(name, true)};
        image.SetKindText(L"image");
        mEditor.QueueResourceFetch(image);
    }
    std::vector<int32_t> waiting;
    for (int32_t call = 0; call < 3; ++call) {
        // The fetch runs on a worker; while it runs the idle work starts nothing new.
        for (int i = 0; i < 4000 && mEditor.GetThread().HasChildThreads(); ++i)
            Sleep(5);
        mEditor.OnIdle();
        // Noted right after each call, so the list shows how many requests that call took and not
        // just that the queue is empty in the end.
        waiting.push_back(mEditor.GetQueuedFetchCount());
    }
    EXPECT_EQ(0, mEditor.GetLocation().GetDocumentTarget().GetKind()) << "served and cleared";
    EXPECT_EQ((std::vector<int32_t>{1, 0, 0}), waiting);
}
