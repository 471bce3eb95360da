// Tests of the application core: the object itself, its editor list, closing everything and the idle routine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VWaitCursor.h"
#include "TestClocks.h"
#include "TestSignal.h"
#include "TestShimRecorders.h"
#include "TestSupport.h"

namespace {

// The shared log that the recording classes write to in call order, so comparing the whole vector
// checks order and count together. It has no lock, so whatever notes here must run on the test's
// own thread; the event that blocks on a worker notes nothing.
std::vector<std::wstring> gCalls;

void Note(const std::wstring& call)
{
    gCalls.push_back(call);
}

// An editor that notes its idle calls, its bringing to the top and its closing, and answers the
// close question as scripted.
class CQZ_RecordingEditor : public CQZ_VEditor_S_Document
{
public:
    explicit CQZ_RecordingEditor(const wchar_t* name, bool agrees = true) : mName(name), mAgrees(agrees) {}
    // Noting from the destructor shows when a deferred deletion really happens, not just when the
    // editor left the list.
    ~CQZ_RecordingEditor() override { Note(L"deleted " + mName); }

    void OnIdle() override { Note(L"editor " + mName); }
    void BringToTop() override { Note(L"top " + mName); }
    // An agreeing editor destroys itself before it answers true, so the caller must not count on
    // it staying in the list. A refusing one answers false and changes nothing.
    bool CloseAsking() override
    {
        Note(L"asked " + mName);
        return mAgrees ? (Destroy(), true) : false;
    }

private:
    std::wstring mName;
    bool mAgrees;
};

class CQZ_RecordingIdleClient : public CQZ_VIdleClient
{
public:
    explicit CQZ_RecordingIdleClient(const wchar_t* name) : mName(name) {}
    void OnIdle() override { Note(mName); }

private:
    std::wstring mName;
};

// The quit message the last removal posts, or -1 when none waits.
int32_t TakeQuitMessage()
{
    MSG message;
    // The filter takes the quit message alone and leaves other queued messages where they are.
    // PM_REMOVE makes each quit visible once, so a second call returns -1 unless another was
    // posted.
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return -1;
    // The wParam of WM_QUIT is the exit code, so a normal end of the program reads as 0 and stays
    // distinct from -1.
    return static_cast<int32_t>(message.wParam);
}

// Editors made for one test and put in the application's list; whatever is left goes at its end,
// and the quit message that posts is taken away.
class ApplicationEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mApplication = CQZ_VApplication::GetApplication();
        ASSERT_NE(nullptr, mApplication);
        ASSERT_EQ(0, mApplication->GetEditorCount()) << "another test left editors behind";
        // An editor of an earlier test whose thread still had a worker leaves that thread to the application's
        // queue to delete; the cases below count what one pass of that queue runs.
        for (int i = 0; i < 100 && mApplication->GetThread().GetEventCount() > 0; ++i)
            mApplication->GetThread().PumpEvent();
        // Cleared after the pumping, because an editor deleted by one of those events notes its
        // own deletion.
        gCalls.clear();
    }

    void TearDown() override
    {
        // Removal takes the editor out of the list at once, so index 0 moves on to the next one
        // until the list is empty and GetEditorAt returns null.
        while (CQZ_VEditor* editor = mApplication->GetEditorAt(0))
            mApplication->RemoveEditor(editor);
        // RemoveEditor only queues the deletion; this carries it out, so no editor lives on into
        // the next test.
        mApplication->DeletePendingObjects();
        mApplication->SetActiveEditor(nullptr);
        // Emptying the list posts a quit message. Left in the queue, it would be picked up by the
        // next test that expects -1.
        TakeQuitMessage();
    }

    // The location is set before the editor joins the list. The list then has charge of the
    // editor: the returned pointer is for looking only, unless the test takes the editor out with
    // RemoveEditorFromList.
    CQZ_RecordingEditor* Add(const wchar_t* name, const wchar_t* url, bool agrees = true)
    {
        auto* editor = new CQZ_RecordingEditor(name, agrees);
        editor->SetURL(CQZ_URL(url, false));
        mApplication->AddEditor(editor);
        return editor;
    }

    // The one application of the process, not owned here. Every test of the fixture shares it,
    // which is why set-up and tear-down clean its list, queue and active editor.
    CQZ_VApplication* mApplication = nullptr;
};

} // namespace

TEST(Application, HasAPlainDelegateAndTheDefaultSheetAfterConstruction)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    ASSERT_NE(nullptr, application->GetUIDelegate());
    // typeid of the dereferenced pointer gives the dynamic type, so a delegate of a derived class
    // would fail here.
    EXPECT_EQ(typeid(CQZ_UIDelegate), typeid(*application->GetUIDelegate()));
    EXPECT_NE(nullptr, CQZ_CSSStyleSheet::GetDefault());
}

TEST_F(ApplicationEditorsTest, FindsEditorsAtALocationNewestOrOldestFirstLeavingEmbeddedOnesToTheFirst)
{
    CQZ_RecordingEditor* embedded = Add(L"embedded", L"file:///C:/site/page.htm");
    embedded->SetEmbedded(true);
    // The match ignores letter case, the query and the fragment: this location and the next one
    // both count as the page looked up below.
    CQZ_RecordingEditor* older = Add(L"older", L"file:///C:/SITE/Page.htm?x=1");
    CQZ_RecordingEditor* newer = Add(L"newer", L"file:///c:/site/page.htm#part");
    Add(L"elsewhere", L"file:///C:/site/other.htm");

    const CQZ_URL page(L"file:///C:/site/page.htm", false);
    EXPECT_EQ(newer, mApplication->FindEditorByURL(page));
    EXPECT_EQ(older, mApplication->FindEditorForOpen(page)) << "the embedded editor is older but skipped";
    EXPECT_EQ(nullptr, mApplication->FindEditorByURL(CQZ_URL(L"file:///C:/site/none.htm", false)));

    // Only the flag changes here, so finding the embedded editor afterwards proves that the flag,
    // and not its place in the list, had hidden it.
    embedded->SetEmbedded(false);
    EXPECT_EQ(embedded, mApplication->FindEditorForOpen(page));
}

TEST_F(ApplicationEditorsTest, TheActiveEditorIsTheOneSetElseTheNewestThatIsNotEmbedded)
{
    EXPECT_EQ(nullptr, mApplication->GetActiveEditor());
    CQZ_RecordingEditor* first = Add(L"first", L"file:///C:/a.htm");
    CQZ_RecordingEditor* second = Add(L"second", L"file:///C:/b.htm");
    // The newest editor is now embedded, so the fallback passes over it and lands on the first.
    second->SetEmbedded(true);
    EXPECT_EQ(first, mApplication->GetActiveEditor());

    // An explicit activation counts even for an embedded editor; the embedded flag matters only to
    // the fallback.
    second->NotifyActivated();
    EXPECT_EQ(second, mApplication->GetActiveEditor());
    second->NotifyDeactivated();
    EXPECT_EQ(first, mApplication->GetActiveEditor());

    first->NotifyActivated();
    // Only the embedded second editor remains, so the fallback finds nothing either. A null answer
    // therefore also shows that the removed editor is no longer remembered as active.
    mApplication->RemoveEditorFromList(first);
    EXPECT_EQ(nullptr, mApplication->GetActiveEditor()) << "the active editor leaves with the list";
    // RemoveEditorFromList does not queue a deletion as RemoveEditor does, so the test has to
    // delete the editor itself.
    delete first;
}

TEST_F(ApplicationEditorsTest, BringsAnEditorToTheTopByIndexAndNothingOutsideTheList)
{
    Add(L"first", L"file:///C:/a.htm");
    Add(L"second", L"file:///C:/b.htm");
    // Two editors make 0 and 1 the valid indexes. -1 and 2 lie just outside on either side and
    // must leave no note, so the log holds the call for 1 alone.
    for (int32_t index : {-1, 2, 1}) {
        SCOPED_TRACE(index);
        mApplication->BringEditorToTop(index);
    }
    EXPECT_EQ(std::vector<std::wstring>({L"top second"}), gCalls);
}

TEST_F(ApplicationEditorsTest, RemovingTheLastEditorPostsQuitWithZeroAndDeletesItAfterTheMessage)
{
    CQZ_RecordingEditor* first = Add(L"first", L"file:///C:/a.htm");
    CQZ_RecordingEditor* second = Add(L"second", L"file:///C:/b.htm");
    mApplication->RemoveEditor(first);
    // One editor is still listed, so no quit message may be waiting yet.
    EXPECT_EQ(-1, TakeQuitMessage());
    mApplication->RemoveEditor(second);
    EXPECT_TRUE(gCalls.empty()) << "nothing is deleted while the message that removed it runs";
    EXPECT_EQ(0, TakeQuitMessage());
    mApplication->DeletePendingObjects();
    // The pending objects are deleted in the order in which they were removed.
    EXPECT_EQ(std::vector<std::wstring>({L"deleted first", L"deleted second"}), gCalls);
    EXPECT_EQ(0, mApplication->GetEditorCount());
}

TEST_F(ApplicationEditorsTest, ExitAsksNewestFirstAndStopsAtTheFirstThatRefuses)
{
    Add(L"oldest", L"file:///C:/a.htm");
    Add(L"middle", L"file:///C:/b.htm", false);
    Add(L"newest", L"file:///C:/c.htm");
    EXPECT_FALSE(mApplication->CloseAll());
    mApplication->DeletePendingObjects();
    // The newest had agreed before the middle one refused, so it is gone for good, while the
    // oldest is never asked. Of three editors two remain, and no quit is posted.
    EXPECT_EQ(std::vector<std::wstring>({L"asked newest", L"asked middle", L"deleted newest"}), gCalls);
    ASSERT_EQ(2, mApplication->GetEditorCount());
    EXPECT_EQ(-1, TakeQuitMessage());
}

TEST_F(ApplicationEditorsTest, ExitWithEveryoneAgreeingEndsTheProgram)
{
    Add(L"oldest", L"file:///C:/a.htm");
    Add(L"newest", L"file:///C:/b.htm");
    EXPECT_TRUE(mApplication->CloseAll());
    EXPECT_EQ(0, mApplication->GetEditorCount());
    EXPECT_EQ(0, TakeQuitMessage());
}

namespace {

// Runs on a worker thread of the editor until the test lets it end.
class CQZ_BlockingEvent : public CQZ_VEvent
{
public:
    // Keeps a reference only, so the signal must outlive the event. The idle test therefore waits
    // for the worker threads before its signal goes out of scope.
    explicit CQZ_BlockingEvent(CQZ_TestSignal& release) : mRelease(release) {}
    void ProcessEvent(CQZ_DocumentContext&) override { mRelease.WaitFor(); }

private:
    CQZ_TestSignal& mRelease;
};

// An event queued on the application thread from another thread waits for the idle pump.
class CQZ_NotingEvent : public CQZ_VEvent
{
public:
    void ProcessEvent(CQZ_DocumentContext&) override { Note(L"application event"); }
};

EQZ_Cursor gLastCursor = EQZ_Cursor::kWait;

// A plain function, since it is installed as the cursor setter and has no object to note into.
// Every shape other than the arrow is logged as "wait".
void RecordCursor(EQZ_Cursor cursor)
{
    gLastCursor = cursor;
    Note(cursor == EQZ_Cursor::kArrow ? L"arrow" : L"wait");
}

// A style sheet in the cache loaded from a file of the folder; Touch makes the file newer on disk.
class CQZ_CachedSheetFile
{
public:
    explicit CQZ_CachedSheetFile(const std::wstring& path) : mURL(path.c_str(), true), mPath(path)
    {
        // The file must be on disk before its details are read into the sheet below; those details
        // are what a later Touch makes out of date.
        QZ_WriteWholeFile(path, "P { color: red }");
        auto* sheet = new CQZ_CSSStyleSheet;
        sheet->SetURL(mURL);
        sheet->GetFileInfo().Read(mURL);
        CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
        guard.Lock();
        CQZ_CSSStyleSheetCache::AddSheet(sheet, mURL);
    }
    // This also runs after the idle check has evicted the sheet, so evicting a location that is no
    // longer cached has to be harmless.
    ~CQZ_CachedSheetFile() { CQZ_CSSStyleSheetCache::EvictSheet(mURL); }

    void Touch()
    {
        // The right to write attributes is all that SetFileTime needs; the contents stay as they
        // were.
        HANDLE file = CreateFileW(mPath.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        FILETIME written;
        GetSystemTimeAsFileTime(&written);
        // A FILETIME counts units of 100 nanoseconds in two 32-bit halves. Adding through the
        // 64-bit value carries from the low half to the high one: 10,000,000 units a second times
        // 60 gives 600,000,000.
        ULARGE_INTEGER later{};
        later.LowPart = written.dwLowDateTime;
        later.HighPart = written.dwHighDateTime;
        later.QuadPart += 10ull * 1000 * 1000 * 60; // a minute ahead of any time the sheet recorded
        written.dwLowDateTime = later.LowPart;
        written.dwHighDateTime = later.HighPart;
        // Only the time of the last write is set; the null arguments leave the creation and access
        // times alone.
        SetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);
    }

    bool IsCached() const
    {
        CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
        guard.Lock();
        return CQZ_CSSStyleSheetCache::FindSheet(mURL) != nullptr;
    }

private:
    CQZ_URL mURL;
    std::wstring mPath;
};

} // namespace

TEST_F(ApplicationEditorsTest, TheIdleRoutineRunsWhatTheCountsAndTheWorkersAllow)
{
    // Busy stops the pass before anything, even the arrow. An open question or a worker holds back
    // the sheet check alone. A changed sheet ends the pass right after the arrow, so neither the
    // queued event nor any idle client gets its turn.
    struct Case
    {
        const char* name;
        bool busy;
        bool modal;
        bool worker;
        bool sheetChanged;
        std::vector<std::wstring> calls;
        // Whether the check is due to look at the sheet. Eviction also needs sheetChanged, so in
        // the first case the sheet is checked and stays cached.
        bool sheetChecked;
    } cases[] = {
        {"nothing in the way", false, false, false, false,
         {L"arrow", L"application event", L"designer", L"panel", L"editor newer", L"editor older"}, true},
        {"busy", true, false, false, true, {}, false},
        {"a question is open", false, true, false, true,
         {L"arrow", L"application event", L"designer", L"panel", L"editor newer", L"editor older"}, false},
        {"an editor has a worker", false, false, true, true,
         {L"arrow", L"application event", L"designer", L"panel", L"editor newer", L"editor older"}, false},
        {"a sheet changed on disk", false, false, false, true, {L"arrow"}, true},
    };
    CQZ_TestTempFolder folder;
    CQZ_RecordingIdleClient designer(L"designer");
    CQZ_RecordingIdleClient panel(L"panel");
    mApplication->AddDesigner(&designer);
    mApplication->AddIdlePanel(&panel);
    // Added twice on purpose: each expected list holds "panel" once, so a second registration must
    // not bring a second call.
    mApplication->AddIdlePanel(&panel);
    CQZ_RecordingEditor* older = Add(L"older", L"file:///C:/a.htm");
    Add(L"newer", L"file:///C:/b.htm");
    const QZ_CursorSetter kept = QZ_SetCursorSetter(RecordCursor);
    CQZ_TestClocks clocks(1000000, 10, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_CachedSheetFile sheet(folder.PathOf(L"linked.css"));
        if (c.sheetChanged)
            sheet.Touch();
        CQZ_TestSignal release;
        if (c.worker) {
            // One worker on one editor, the older, is enough to hold back the sheet check for the
            // whole application.
            auto* event = new CQZ_BlockingEvent(release);
            event->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
            older->GetThread().QueueEvent(event, false);
        }
        // Joining at once makes sure that the event is in the queue before the idle pass starts.
        std::thread([this] { mApplication->GetThread().QueueEvent(new CQZ_NotingEvent, false); }).join();
        // Puts up the wait cursor so that the pass has something to turn back into the arrow. The
        // log is cleared after it, because the recording setter may note this change too.
        QZ_ShowWaitCursor();
        gCalls.clear();
        {
            // The guards stay empty unless the case asks for them, and the inner block releases
            // them before the cleaning up below.
            std::unique_ptr<CQZ_VApplicationCountGuard> busy, modal;
            if (c.busy)
                busy.reset(new CQZ_VApplicationCountGuard(CQZ_VApplicationCountGuard::ECount::kBusy));
            if (c.modal)
                modal.reset(new CQZ_VApplicationCountGuard(CQZ_VApplicationCountGuard::ECount::kModal));
            // Moves the clock far enough for the sheet check to be due in each pass, so a check
            // that does not happen was held back by the case itself.
            clocks.Advance(1000);
            mApplication->OnIdle();
        }
        EXPECT_EQ(c.calls, gCalls);
        EXPECT_EQ(c.sheetChecked && c.sheetChanged, !sheet.IsCached()) << "evicted by the check";
        // The worker blocks until this signal, so raising it must come before the wait, which
        // would otherwise not end.
        release.Raise();
        older->GetThread().WaitForChildThreads();
        // The busy and changed-sheet cases leave the noting event unrun. Draining it here keeps it
        // out of the next case's log.
        while (mApplication->GetThread().GetEventCount() > 0)
            mApplication->GetThread().PumpEvent();
        QZ_RestoreCursor();
    }
    QZ_SetCursorSetter(kept);
    // Both clients live on this test's stack, so they must leave the application's lists before
    // the function returns.
    mApplication->RemoveDesigner(&designer);
    mApplication->RemoveIdlePanel(&panel);
}

TEST_F(ApplicationEditorsTest, TheStyleSheetCheckWaitsItsIntervalReadOnceWithZeroGiving200)
{
    CQZ_TestMainSettings keep;
    QZ_GetSettingsStore().SetValue(kQZ_KeyIdleFrequency, L"0");
    // The frequency is remembered once read, so the stored value has no effect until the
    // remembered one is forgotten.
    mApplication->ForgetIdleFrequencyForTests();
    CQZ_TestTempFolder folder;
    CQZ_TestClocks clocks(5000000, 10, 0, 0, 0);
    // The first pass reads the frequency and starts the interval, so that the steps below measure
    // from a known time.
    mApplication->OnIdle();
    struct Step
    {
        uint32_t advance;
        // Null leaves the setting as it is.
        const wchar_t* frequency;
        bool checked;
    } steps[] = {
        {199, nullptr, false},
        {1, nullptr, true},
        {200, L"5000", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advance);
        if (step.frequency)
            QZ_GetSettingsStore().SetValue(kQZ_KeyIdleFrequency, step.frequency);
        CQZ_CachedSheetFile sheet(folder.PathOf(L"linked.css"));
        sheet.Touch();
        clocks.Advance(step.advance);
        mApplication->OnIdle();
        EXPECT_EQ(step.checked, !sheet.IsCached());
    }
    // Makes later tests read the frequency afresh instead of keeping the 200 found here.
    mApplication->ForgetIdleFrequencyForTests();
}

TEST(Application, VersionTextsAreExact)
{
    struct Case
    {
        const char* what;
        const CQZ_String& actual;
        const wchar_t* expected;
    } cases[] = {
        {"major", CQZ_VApplication::GetMajorVersion(), L"1.0"},
        {"minor", CQZ_VApplication::GetMinorVersion(), L"005"},
        {"version", CQZ_VApplication::GetVersion(), L"1.0-005"},
        {"build stamp", CQZ_VApplication::GetBuildStamp(), L"[May 25 1998 18:37:41 - GNU C++ for mingw-w64]"},
        {"edition", CQZ_VApplication::GetEditionText(), L"[Golden Master], [Sans Java], [Unicode]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CQZ_String(c.expected), c.actual);
    }
}

namespace {

// The threads made for the editor's events of one name that still exist.
int32_t CountThreads(CQZ_VEditor* owner, const wchar_t* name)
{
    // Held for the whole walk, since threads may come and go while the list is being counted.
    CQZ_VThreadLockHold hold(QZ_GetThreadListLock());
    int32_t count = 0;
    CQZ_VThreadList& threads = QZ_GetThreadList();
    for (int32_t i = 0; i < threads.GetSize(); ++i)
        if (threads.GetAt(i)->GetOwner() == owner && threads.GetAt(i)->GetName() == name)
            ++count;
    return count;
}

} // namespace

TEST_F(ApplicationEditorsTest, AChangedSheetIsEvictedAndEveryDocumentEditorFetchesItsSheetsAgain)
{
    CQZ_TestTempFolder folder;
    CQZ_RecordingEditor* older = Add(L"older", L"file:///C:/a.htm");
    CQZ_RecordingEditor* newer = Add(L"newer", L"file:///C:/b.htm");
    for (CQZ_RecordingEditor* editor : {older, newer}) {
        editor->CreateDocument();
        // Builds the effective sheet beforehand, so that it starts out fresh and the unchanged
        // check can be seen to leave it so.
        editor->GetDocument()->GetEffectiveStyleSheet();
    }
    CQZ_CachedSheetFile sheet(folder.PathOf(L"linked.css"));
    EXPECT_FALSE(mApplication->CheckCachedStyleSheets()) << "nothing changed";
    EXPECT_FALSE(older->GetDocument()->IsEffectiveStyleSheetStale());

    sheet.Touch();
    EXPECT_TRUE(mApplication->CheckCachedStyleSheets());
    EXPECT_FALSE(sheet.IsCached());
    // The fetch, on a thread of its own, rebuilds the sheet that the check marked stale.
    for (CQZ_RecordingEditor* editor : {older, newer}) {
        EXPECT_EQ(1, CountThreads(editor, L"fetch-style-documents")) << "on a thread of its own";
        // Lets the fetch finish before the tear-down removes the editor it works for.
        editor->GetThread().WaitForChildThreads();
    }
}

// The eight commands are enabled and run their actions; another id, and the updates that follow a
// progress change, are left alone.
TEST_F(ApplicationEditorsTest, CommandsAreTheEightIdsEnabledAndRunAndNoOther)
{
    constexpr int32_t kForeign = 2571;
    for (int32_t id : {1770, 2370, 2570, 11250, 11290, 11310, 11330, 11390, kForeign}) {
        SCOPED_TRACE(id);
        const bool own = id != kForeign;
        CQZ_VCommandRecord update;
        update.mCommandID = id;
        EXPECT_EQ(own ? 1 : 0, mApplication->UpdateCommand(update));
        EXPECT_EQ(own, update.IsEnabled());
        // A progress change must come back unhandled and disabled even for the application's own
        // ids.
        CQZ_VCommandRecord progress(CQZ_VCommandRecord::kProgressChanged);
        progress.mCommandID = id;
        EXPECT_EQ(0, mApplication->UpdateCommand(progress));
        EXPECT_FALSE(progress.IsEnabled());
    }
    // This editor refuses to close, so the exit command asks it and then stops, leaving the list
    // and the program as they were.
    Add(L"kept", L"file:///C:/site/kept.htm", false);
    CQZ_TestMessageBoxRecorder boxes;
    const std::pair<int32_t, std::vector<std::wstring>> runs[] = {
        {11310, {}},
        {2570, {L"asked kept"}},
        {kForeign, {}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.first);
        gCalls.clear();
        CQZ_VCommandRecord record;
        record.mCommandID = run.first;
        EXPECT_EQ(run.first == kForeign ? 0 : 1, mApplication->DoCommand(record));
        EXPECT_EQ(run.second, gCalls);
    }
    // Counted over all three runs, so neither the exit command nor the foreign id may open a box.
    ASSERT_EQ(1u, CQZ_TestMessageBoxRecorder::sBoxes.size()) << "the about box, once";
    // Position 0 means that the recorded text begins with this title; a title that is missing
    // gives npos and fails.
    EXPECT_EQ(0u, CQZ_TestMessageBoxRecorder::sBoxes[0].find(L"About Brelloc Tessel|"));
}
