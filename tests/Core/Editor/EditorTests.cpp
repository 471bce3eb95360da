// Tests of the document editor: its constructed state, title, view settings, status bar, Abort and Stop, fetch queue and closing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLCache.h"
#include "QZ_UIDelegate.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_UIDelegate_S_Window.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VThreadLock.h"
#include "TestDebugOutput.h"
#include "TestRecordingDelegate.h"
#include "TestSignal.h"
#include "TestSupport.h"

namespace {

// A document editor that notes what reaches its window side and what it is told.
class CQZ_WatchedEditor : public CQZ_VEditor_S_Document
{
public:
    CQZ_WatchedEditor() = default;
    explicit CQZ_WatchedEditor(CQZ_UIDelegate* delegate) : CQZ_VEditor_S_Document(delegate) {}
    ~CQZ_WatchedEditor() override
    {
        // The flag belongs to the test and must outlive the editor. It stays null for editors that
        // live on the stack, where nobody asks about deletion.
        if (mDeleted)
            *mDeleted = true;
    }

    // A null text is noted as "<null>" because building a std::wstring from a null pointer is
    // undefined, and because it must stay distinct from the empty text that a reset sends. The
    // base method is not called.
    void SetStatusText(const wchar_t* text) override { mStatusLines.push_back(text ? text : L"<null>"); }
    // Keeps just the pointer and never follows it, so the entry may still be compared after the
    // embedded editor is gone.
    void RemoveEmbeddedEditor(CQZ_VEditor* editor) override { mForgotten.push_back(editor); }

    std::vector<std::wstring> mStatusLines;
    std::vector<CQZ_VEditor*> mForgotten;
    bool* mDeleted = nullptr;
};

// Sets settings for one test; the store's entries come back at its end.
class CQZ_TestSettings
{
public:
    void Set(const wchar_t* key, const wchar_t* value) { QZ_GetSettingsStore().SetValue(key, value); }

private:
    // Being a member, this is built before the first Set can run and is destroyed together with
    // the helper, so a helper declared inside a loop restores the entries after each pass.
    CQZ_TestMainSettings mKept;
};

} // namespace

TEST(DocumentEditor, StartsWithItsThreadAttachedAndTheOrdinaryOptions)
{
    CQZ_VEditor_S_Document editor;
    struct Case
    {
        // Everything is widened to int64_t so that bytes, flags, counts and pointer comparisons
        // share one table. The getters run while the table is being built, before CreateDocument
        // below, which is why the document row expects 0.
        const char* what;
        int64_t actual;
        int64_t expected;
    } cases[] = {
        {"kind", editor.GetKind(), 1},
        {"capabilities", editor.GetCapabilities(), 0xBFFB},
        {"frame options (both scroll bars)", editor.GetFrameOptions(), 0x0C},
        {"layout options (positioning, margin collapsing)", editor.GetViewSettings(), 0x60},
        {"frame display", editor.GetFrameDisplay(), 0},
        {"display options", editor.GetDisplayOptions(), 0},
        {"interactive", editor.GetInteractive(), 1},
        {"ask to save", editor.AsksToSave(), 1},
        {"read-only", editor.IsReadOnly(), 0},
        {"embedded", editor.IsEmbedded(), 0},
        {"fixed page width", editor.GetFixedPageWidth(), 0},
        {"fixed page height", editor.GetFixedPageHeight(), 0},
        {"layout controller options", editor.GetLayoutControllerOptions(), 0},
        {"page count", editor.GetPageCount(), 0},
        {"thread attached", editor.GetThread().IsAttached(), 1},
        {"thread owner is the editor", editor.GetThread().GetOwner() == &editor, 1},
        {"a document before it is made", editor.GetDocument() != nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.actual);
    }
    // The four sides are numbered 0 to 3, and each must have the same gap and the same unit code.
    for (int32_t side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        EXPECT_FLOAT_EQ(10.0f, editor.GetPageGap(side).mNumber);
        EXPECT_EQ(10, editor.GetPageGap(side).mUnit);
    }
    EXPECT_FLOAT_EQ(1.0f, editor.GetScaleX());
    EXPECT_FLOAT_EQ(1.0f, editor.GetScaleY());
    // The two names differ on purpose of this check: the thread carries the placeholder text while
    // the editor itself answers "Document Editor". Changing when or how the thread gets its name
    // shows up here.
    EXPECT_EQ(CQZ_String(L"<GetPrettyTypeName: should never been seen"), editor.GetThread().GetName());
    EXPECT_EQ(CQZ_String(L"Document Editor"), CQZ_String(editor.GetPrettyTypeName()));
    // This has to be an ASSERT: typeid on a dereferenced null pointer throws std::bad_typeid. On a
    // real object it gives the dynamic type, so a derived delegate would fail the next check.
    ASSERT_NE(nullptr, editor.GetUIDelegate());
    EXPECT_EQ(typeid(CQZ_UIDelegate), typeid(*editor.GetUIDelegate())) << "a plain delegate of its own";
    EXPECT_EQ(CQZ_String(L"file://C:/"), editor.GetBaseURL().GetText());

    editor.CreateDocument();
    ASSERT_NE(nullptr, editor.GetDocument());
    EXPECT_EQ(&editor, editor.GetDocument()->GetEditor());
    // Making the document must not itself count as a modification.
    EXPECT_TRUE(editor.IsClean());
}

TEST(DocumentEditor, TitlesTemplatesAsUntitledAndMarksAModifiedDocument)
{
    // The two template rows ignore the given title: "Sheet" at a .csst address becomes "Untitled
    // Style Sheet", and " *" is added because it is modified. With an empty title the name comes
    // from the address, so intro.html gives "intro" without folder or extension.
    struct Case
    {
        const wchar_t* url;
        const wchar_t* title;
        bool modified;
        const wchar_t* expected;
    } cases[] = {
        {L"file:///C:/Templates/Document.htt", L"Document", false, L"Untitled"},
        {L"file:///C:/Templates/Sheet.csst", L"Sheet", true, L"Untitled Style Sheet *"},
        {L"file:///C:/site/page.htm", L"My Page", false, L"My Page"},
        {L"file:///C:/site/page.htm", L"My Page", true, L"My Page *"},
        {L"http://example.test/docs/intro.html", L"", false, L"intro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        CQZ_VEditor_S_Document editor;
        editor.CreateDocument();
        CQZ_Bookmark location(CQZ_URL(c.url, false));
        location.SetTitle(c.title);
        // GetLocation hands out a reference to the editor's own bookmark, so this assignment sets
        // address and title together, before GetTitle reads them.
        editor.GetLocation() = location;
        editor.SetModified(c.modified);
        EXPECT_EQ(!c.modified, editor.IsClean());
        CQZ_String title;
        editor.GetTitle(title);
        EXPECT_EQ(CQZ_String(c.expected), title);
    }
}

TEST(DocumentEditor, CopiesEachViewSettingIntoItsOwnBit)
{
    using E = CQZ_VEditor_S_Document;
    struct Case
    {
        const wchar_t* key;
        // Names the getter of the option byte that holds the bit, so one loop can serve four
        // different bytes. The last two fields say whether the key is heeded in a writable and in
        // a read-only editor.
        uint8_t (E::*byte)() const;
        uint8_t bit;
        bool writable;
        bool readOnly;
    } cases[] = {
        {kQZ_KeyAutoloadSourceWindow, &E::GetFrameOptions, E::kAutoloadSource, true, true},
        {kQZ_KeyShowLayoutGrid, &E::GetDisplayOptions, E::kShowLayoutGrid, true, true},
        {kQZ_KeyUseLayoutGrid, &E::GetDisplayOptions, E::kUseLayoutGrid, true, true},
        {kQZ_KeyShowSpace, &E::GetFrameDisplay, E::kShowSpace, true, false},
        {kQZ_KeyReadOnlyShowSpace, &E::GetFrameDisplay, E::kShowSpace, false, true},
        {kQZ_KeyShowHotzones, &E::GetFrameDisplay, E::kShowHotzones, true, true},
        {kQZ_KeyShowPageFrames, &E::GetFrameDisplay, E::kShowPageFrames, true, true},
        {kQZ_KeyShowPageLayoutFrames, &E::GetFrameDisplay, E::kShowPageLayoutFrames, true, true},
        {kQZ_KeyShowBlockFrames, &E::GetFrameDisplay, E::kShowBlockFrames, true, true},
        {kQZ_KeyShowStaticFrames, &E::GetFrameDisplay, E::kShowStaticFrames, true, true},
        {kQZ_KeyShowNonBorderedCells, &E::GetFrameDisplay, E::kShowNonBorderedCells, true, true},
        {kQZ_KeyShowHiddenFrames, &E::GetDisplayOptions, E::kShowHiddenFrames, true, true},
        {kQZ_KeyShowFeatureButtons, &E::GetFrameDisplay, E::kShowFeatureButtons, true, true},
        {kQZ_KeyShowVariables, &E::GetDisplayOptions, E::kShowVariables, true, true},
        {kQZ_KeyShowTargets, &E::GetDisplayOptions, E::kShowTargets, true, true},
        {kQZ_KeyShowHiddenOnScreenText, &E::GetViewSettings, E::kShowHiddenOnScreenText, true, true},
        {kQZ_KeyHideHiddenOnPrinterText, &E::GetViewSettings, E::kHideHiddenOnPrinterText, true, true},
        {kQZ_KeyPageLayout, &E::GetViewSettings, E::kPageLayout, true, true},
        {kQZ_KeyUseFixedPageWidth, &E::GetViewSettings, E::kUseFixedPageWidth, true, true},
        {kQZ_KeyEnableElementPositioning, &E::GetViewSettings, E::kEnableElementPositioning, true, true},
        {kQZ_KeyEnableMarginCollapsing, &E::GetViewSettings, E::kEnableMarginCollapsing, true, true},
        {kQZ_KeyShowGlyphsForPositionedObjects, &E::GetViewSettings, E::kShowGlyphsForPositionedObjects, true,
         false},
    };
    // Must live until the last editor has loaded its settings, since the keys are rewritten
    // throughout the loops below.
    CQZ_TestSettings settings;
    // Every setting read false, then each alone true: only its bit may differ.
    for (const Case& c : cases)
        settings.Set(c.key, L"FALSE");
    for (bool readOnly : {false, true}) {
        // Loaded while every listed key is FALSE, so it holds whatever bits the bytes have without
        // any of these settings. It is made anew for each mode because the keys heeded differ
        // between them.
        E baseline;
        baseline.SetReadOnly(readOnly);
        baseline.LoadViewSettings();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.key) << (readOnly ? " read-only" : " writable"));
            settings.Set(c.key, L"TRUE");
            E editor;
            // The mode has to be set before loading, because it decides which keys count. The two
            // show-space keys share the bit kShowSpace: one feeds it in a writable editor, the
            // other in a read-only one.
            editor.SetReadOnly(readOnly);
            editor.LoadViewSettings();
            // The editor has already copied its bits, so the key can go back to FALSE at once.
            // Left TRUE, it would leak into the following cases.
            settings.Set(c.key, L"FALSE");
            const bool copied = readOnly ? c.readOnly : c.writable;
            // For example, with kQZ_KeyReadOnlyShowSpace TRUE, a writable editor must show 0 in
            // the kShowSpace bit and a read-only one must show the bit set.
            EXPECT_EQ(copied ? c.bit : 0, (editor.*c.byte)() & c.bit);
            // The other three bytes are compared whole with the baseline, which catches a setting
            // that lands in the wrong byte.
            for (auto byte : {&E::GetFrameOptions, &E::GetDisplayOptions, &E::GetFrameDisplay, &E::GetViewSettings}) {
                if (byte != c.byte) {
                    EXPECT_EQ((baseline.*byte)(), (editor.*byte)());
                }
            }
        }
    }
}

namespace {

// Runs on a worker of the editor and reports busy without a total until the test lets it end.
class CQZ_BusyEvent : public CQZ_VEvent
{
public:
    // The signals and the lock are kept by reference or pointer, not copied. A test must therefore
    // wait for the worker to end before they leave scope.
    CQZ_BusyEvent(CQZ_TestSignal& started, CQZ_TestSignal& release, int32_t type = 0,
                  CQZ_TestSignal* cancelled = nullptr, CQZ_VThreadLock* held = nullptr)
        : mStarted(started), mRelease(release), mType(type), moCancelled(cancelled), moHeld(held)
    {
        // The test thread blocks on the started signal and drives the editor while this event is
        // busy, so the event needs a thread of its own.
        SetFlag(kRunInOwnThread, true);
    }
    // The test chooses the type because Abort picks the workers it ends by their type.
    int32_t GetTypeCode() const override { return mType; }
    void GetStatus(CQZ_VEventStatus& status) override
    {
        // Busy with a total of 0 is what makes the progress indeterminate; the editor then
        // supplies a position and a total itself.
        status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
        status.mTotal = 0;
    }
    // Holding the lock it was given, if any, for as long as it is busy; such a worker gives up after a
    // few seconds, so that a caller waiting for the lock finds the fault instead of hanging.
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        // Declared outside the if so that it lasts to the end of the method and the lock stays
        // held through the whole loop. Without a lock to hold it simply stays unbound.
        CQZ_VThreadLockGuard guard;
        if (moHeld) {
            guard.Bind(*moHeld);
            guard.Lock();
        }
        // Raised after the lock is taken, so a test that gets past its wait knows the document is
        // already held when it calls Abort or Stop.
        mStarted.Raise();
        // Two things end the loop, the test's release and the thread's cancel. Each pass sleeps at
        // least a millisecond, so 5000 passes last about five seconds or more.
        for (int32_t waited = 0; !mRelease.IsRaised() && !context.GetThread()->IsCancelled(); ++waited) {
            // This return skips the cancelled signal below, so giving up is reported as a worker
            // that was not ended, and the test that expected a cancel fails.
            if (moHeld && waited > 5000)
                return;
            QZ_Sleep(1);
        }
        // With the release still down, the loop can have ended only through the cancel. A worker
        // that the test released reports nothing.
        if (moCancelled && !mRelease.IsRaised())
            moCancelled->Raise();
    }

private:
    CQZ_TestSignal& mStarted;
    CQZ_TestSignal& mRelease;
    int32_t mType;
    // Null when the test does not ask how the worker ended.
    CQZ_TestSignal* moCancelled;
    CQZ_VThreadLock* moHeld;
};

} // namespace

TEST(DocumentEditor, AnIndeterminateBarSwingsWhileBusyAndClearsOnceWhenDone)
{
    CQZ_VEditor_S_Document editor;
    CQZ_TestSignal started, release;
    editor.GetThread().QueueEvent(new CQZ_BusyEvent(started, release), false);
    started.WaitFor();
    // A reference to the editor's own status, so the flags, total and position read below are the
    // live ones, carried over from one update to the next.
    CQZ_VEventStatus& status = editor.GetStatus();
    std::vector<float> positions;
    // Each update moves the bar by 10. Ten updates take it from 10 to 100, and the last three of
    // the thirteen show it turning back through 90 and 80 to 70 instead of jumping to the start.
    // These whole numbers are exact as floats, so plain equality will do.
    for (int32_t i = 0; i < 13; ++i) {
        editor.UpdateStatus(status);
        EXPECT_TRUE(status.mFlags & CQZ_VEventStatus::kShown);
        EXPECT_EQ(100.0f, status.mTotal);
        positions.push_back(status.mPosition);
    }
    EXPECT_EQ(std::vector<float>({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 80, 70}), positions);
    release.Raise();
    // The worker must be gone before the next update, or the editor would still count as busy and
    // move the bar again.
    editor.GetThread().WaitForChildThreads();
    // The first update after the work ends keeps kShown with total and position at 0, which gives
    // the display one chance to draw an empty bar. The second drops the flag.
    editor.UpdateStatus(status);
    EXPECT_TRUE(status.mFlags & CQZ_VEventStatus::kShown) << "cleared once";
    EXPECT_EQ(0.0f, status.mTotal);
    EXPECT_EQ(0.0f, status.mPosition);
    editor.UpdateStatus(status);
    EXPECT_FALSE(status.mFlags & CQZ_VEventStatus::kShown) << "and then left alone";
}

TEST(DocumentEditor, AbortOnAnIdleEditorTouchesNothing)
{
    CQZ_RecordingDelegate delegate;
    // The delegate is declared first, so it is destroyed after the editor that uses it.
    CQZ_WatchedEditor editor(&delegate);
    // A marker for the check below: an Abort that resets the status would replace kBusy, as it
    // does in the next test, where kShown alone remains.
    editor.GetStatus().mFlags = CQZ_VEventStatus::kBusy;
    editor.Abort();
    EXPECT_TRUE(editor.mStatusLines.empty());
    EXPECT_EQ(CQZ_VEventStatus::kBusy, editor.GetStatus().mFlags);
}

TEST(DocumentEditor, AbortAndStopEmptyTheQueueEndTheWorkerAndTraceWhenVerbose)
{
    // The FTP session rows show the difference between the two calls: Abort empties the queue and
    // resets the status but lets that worker run on, while Stop ends it too.
    struct Case
    {
        const char* name;
        bool stop;
        bool verbose;
        int32_t workerType;
        const wchar_t* trace;
        bool workerEnded;
        // Defaulted so that the rows whose worker takes no lock can leave it out.
        bool holdsDocument = false;
    } cases[] = {
        {"abort, verbose", false, true, kQZ_EventFetchImageDocument, L"trace:Abort...\ntrace:Aborted.\n", true},
        {"abort, quiet", false, false, kQZ_EventFetchImageDocument, L"", true},
        {"abort leaves work it does not list", false, true, kQZ_EventFTPSession,
         L"trace:Abort...\ntrace:Aborted.\n", false},
        {"stop, verbose", true, true, kQZ_EventFTPSession, L"trace:Stop...\ntrace:Stopped.\n", true},
        // The background layout holds the document lock until it sees the cancel.
        {"abort of work holding the document", false, false, kQZ_EventUpdateLayoutsInBackground, L"", true, true},
        {"stop of work holding the document", true, false, kQZ_EventUpdateLayoutsInBackground, L"", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestSettings settings;
        settings.Set(kQZ_KeyVerbose, c.verbose ? L"TRUE" : L"FALSE");
        CQZ_RecordingDelegate delegate;
        CQZ_WatchedEditor editor(&delegate);
        CQZ_Bookmark request(CQZ_URL(L"http://example.test/a.gif", false));
        request.SetKindText(L"image");
        // One waiting fetch makes the emptied queue visible. The queueing itself must write no
        // status line, since exactly one line is expected afterwards.
        editor.QueueResourceFetch(request);
        CQZ_TestSignal started, release, cancelled;
        // In the last two cases the worker holds the document lock. If Abort or Stop waited for
        // that lock before cancelling, the worker would run into its time limit and the cancelled
        // signal would stay down.
        editor.GetThread().QueueEvent(new CQZ_BusyEvent(started, release, c.workerType, &cancelled,
                                                        c.holdsDocument ? &editor.GetDocumentLock() : nullptr),
                                      false);
        started.WaitFor();
        if (c.stop)
            editor.Stop();
        else
            editor.Abort();
        EXPECT_EQ(0, editor.GetQueuedFetchCount());
        EXPECT_EQ(std::vector<std::wstring>({L""}), editor.mStatusLines) << "the status was reset";
        EXPECT_EQ(CQZ_String(c.trace), delegate.TakeLog());
        EXPECT_EQ(CQZ_VEventStatus::kShown, editor.GetStatus().mFlags) << "the bar clears at the next refresh";
        // Frees a worker that Abort left running. A cancelled one must have noticed the cancel
        // before this point, because it does not raise its signal once the release is up.
        release.Raise();
        // The signals were declared after the editor and are destroyed before it, so the worker
        // that refers to them has to end here.
        editor.GetThread().WaitForChildThreads();
        EXPECT_EQ(c.workerEnded, cancelled.IsRaised());
    }
}

TEST(DocumentEditor, TheFetchQueueTakesEachResourceOnceAndNoneThatFailed)
{
    CQZ_TestDebugOutput debug;
    CQZ_WatchedEditor editor;
    // The kind text matters as much as the address: the queue compares both when it looks for a
    // duplicate.
    auto queue = [&](const wchar_t* url, const wchar_t* kind) {
        CQZ_Bookmark request(CQZ_URL(url, false));
        request.SetKindText(kind);
        editor.QueueResourceFetch(request);
    };
    const CQZ_URL failed(L"http://example.test/gone.gif", false);
    {
        // The registry is entered under its lock, and the block ends the hold before the editor is
        // asked to queue anything.
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(failed, L"gone"), failed);
    }
    // Of the five requests three are kept. The second differs in its query and the fourth in its
    // kind, so both count as new. The third is a duplicate, since neither the fragment #top nor
    // the case of "IMAGE" sets it apart. The fifth is refused because its address is registered as
    // failed.
    queue(L"http://example.test/img.cgi?id=1", L"image");
    queue(L"http://example.test/img.cgi?id=2", L"image");
    queue(L"http://example.test/img.cgi?id=1#top", L"IMAGE");
    queue(L"http://example.test/img.cgi?id=1", L"applet");
    queue(L"http://example.test/gone.gif", L"image");
    EXPECT_EQ(3, editor.GetQueuedFetchCount());
    // The message quotes the address as it was asked for, fragment included, not as the earlier
    // request had it.
    EXPECT_NE(std::string::npos,
              debug.Take().find("Resources http://example.test/img.cgi?id=1#top already queued to be fetched...\n"));
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        // The registry outlives this editor, so the entry is taken out again to keep later tests
        // unaffected.
        QZ_ForgetFailedURL(failed);
    }

    // Each call announces how many items are waiting before it takes one, hence 3, 2 and 1. The
    // third call removes the applet but returns false, so false does not by itself mean that the
    // queue is empty. The fourth finds nothing and writes no line.
    EXPECT_TRUE(editor.FetchNextResource());
    EXPECT_TRUE(editor.FetchNextResource());
    EXPECT_FALSE(editor.FetchNextResource()) << "an applet is not fetched here";
    EXPECT_FALSE(editor.FetchNextResource()) << "the queue is empty";
    EXPECT_EQ(std::vector<std::wstring>({L"3 items remain to be fetched...", L"2 items remain to be fetched...",
                                         L"1 item remains to be fetched..."}),
              editor.mStatusLines);
    editor.GetThread().WaitForChildThreads();
}

TEST(DocumentEditor, ResolvesAgainstItsBaseAndFindsItsOutermostAndEnclosingEditors)
{
    // Locals are destroyed in reverse order, so each embedded editor goes before the parent it
    // points to.
    CQZ_VEditor_S_Document outer, middle, inner;
    outer.SetURL(CQZ_URL(L"file:///C:/site/frames.htm", false));
    middle.SetURL(CQZ_URL(L"file:///C:/site/left.htm", false));
    middle.SetEmbedded(true);
    middle.SetParentEditor(&outer);
    inner.SetEmbedded(true);
    inner.SetParentEditor(&middle);
    // The walk climbs from parent to parent for as long as the current editor is embedded: inner,
    // middle, then outer, which is not.
    EXPECT_EQ(&outer, inner.GetOutermostEditor());
    EXPECT_EQ(&outer, outer.GetOutermostEditor());
    // The match ignores letter case and the fragment: SITE/frames.htm#x finds the editor at
    // site/frames.htm.
    EXPECT_EQ(&outer, inner.FindEnclosingEditorAt(CQZ_URL(L"file:///C:/SITE/frames.htm#x", false)));
    EXPECT_EQ(&middle, inner.FindEnclosingEditorAt(CQZ_URL(L"file:///C:/site/left.htm", false)));
    EXPECT_EQ(nullptr, inner.FindEnclosingEditorAt(CQZ_URL(L"file:///C:/site/other.htm", false)));
    // The parent pointer of middle stays set; clearing the embedded flag alone is enough to stop
    // the walk there.
    middle.SetEmbedded(false);
    EXPECT_EQ(&middle, inner.GetOutermostEditor()) << "the chain ends at an editor that is not embedded";
    // The search begins at the parent, so an editor never finds itself, even when the address is
    // its own.
    EXPECT_EQ(nullptr, outer.FindEnclosingEditorAt(CQZ_URL(L"file:///C:/site/frames.htm", false)));

    CQZ_URL base(L"http://example.test/docs/", false);
    // The extra text travels beside the address and is not part of it, as the unchanged base
    // address below shows.
    base.SetExtraText(L"main");
    inner.SetBaseURL(base);
    EXPECT_EQ(CQZ_String(L"http://example.test/docs/"), inner.GetBaseURL().GetText());
    struct Case
    {
        const wchar_t* url;
        // Null means that no extra text is set at all. An absolute address without one takes
        // "main" from the base, and one with "side" keeps it. The relative page.html is joined to
        // the base folder and ends up with no extra text.
        const wchar_t* own;
        const wchar_t* text;
        const wchar_t* target;
    } cases[] = {
        {L"http://other.test/page.html", nullptr, L"http://other.test/page.html", L"main"},
        {L"http://other.test/page.html", L"side", L"http://other.test/page.html", L"side"},
        {L"page.html", nullptr, L"http://example.test/docs/page.html", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        CQZ_URL url(c.url, false);
        if (c.own)
            url.SetExtraText(c.own);
        CQZ_URL result;
        inner.ResolveURL(url, result);
        EXPECT_EQ(CQZ_String(c.text), result.GetText());
        EXPECT_EQ(CQZ_String(c.target), result.GetExtraText());
    }
}

TEST(DocumentEditor, MakesAForwarderWhenEmbeddedAndAWindowDelegateOtherwise)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    CQZ_VEditor_S_Document top;
    top.CreateUIDelegate();
    EXPECT_EQ(typeid(CQZ_UIDelegate_S_Window), typeid(*top.GetUIDelegate()));

    struct Case
    {
        const char* name;
        CQZ_VEditor* parent;
        // The owner whose thread must receive what the forwarder passes on: the parent editor, or
        // the application when an embedded editor has no parent.
        CQZ_VThreadOwner* target;
    } cases[] = {
        {"inside another editor", &top, &top},
        {"without a parent", nullptr, application},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VEditor_S_Document embedded;
        embedded.SetEmbedded(true);
        embedded.SetParentEditor(c.parent);
        embedded.CreateUIDelegate();
        ASSERT_EQ(typeid(CQZ_UIDelegate_S_Forwarder), typeid(*embedded.GetUIDelegate()));
        // A text from another thread is queued on the target's thread for its delegate.
        const int32_t before = c.target->GetThread().GetEventCount();
        // The join blocks this thread, which is also the one that pumps the target's events below.
        // ShowStatus must therefore queue the text and return; if it waited for an answer, the
        // test would hang.
        std::thread([&] { embedded.GetUIDelegate()->ShowStatus(L"from a frame"); }).join();
        EXPECT_EQ(before + 1, c.target->GetThread().GetEventCount());
        // Pumps back down to the earlier count, so that the forwarded text is dealt with before
        // the embedded editor goes at the end of the pass.
        while (c.target->GetThread().GetEventCount() > before)
            c.target->GetThread().PumpEvent();
    }
}

TEST(DocumentEditor, FinishingCreationReloadsTheRecentListOfItsKind)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    CQZ_TestTempFolder recent, data;
    // Points the application at temporary folders, so that reloading the recent lists does not
    // depend on the user's own files.
    CQZ_VApplication::SetUserFoldersForTests(recent.GetPath().c_str(), data.GetPath().c_str());
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly);
        CQZ_VEditor_S_Document editor;
        editor.SetReadOnly(readOnly);
        editor.SetEmbedded(true);
        // Set beforehand so that its removal by FinishCreation can be seen.
        editor.SetFrameOptions(CQZ_VEditor_S_Document::kAutoloadSource);
        // This is the list of the other kind, which must come through unchanged: a read-only
        // editor reloads the help list, a writable one the documents list.
        const int32_t kindBefore = (readOnly ? application->GetRecentDocuments() : application->GetRecentHelp()).GetKind();
        editor.FinishCreation(CQZ_Bookmark());
        EXPECT_EQ(readOnly ? CQZ_RecentFileList::kHelpPages : CQZ_RecentFileList::kDocuments,
                  (readOnly ? application->GetRecentHelp() : application->GetRecentDocuments()).GetKind());
        EXPECT_EQ(kindBefore, (readOnly ? application->GetRecentDocuments() : application->GetRecentHelp()).GetKind());
        EXPECT_EQ(0, editor.GetFrameOptions() & CQZ_VEditor_S_Document::kAutoloadSource)
            << "an embedded editor opens no Source pane by itself";
    }
    // The override is lifted and the remembered folders are dropped while the temporary folders
    // still exist; they go when the test returns.
    CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr);
    CQZ_VApplication::ForgetFoldersForTests();
}

TEST(DocumentEditor, DestroyTellsItsParentDropsALocalFilesRecordsAndLeavesTheList)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    // The checks for an empty list and for the quit message hold only if the editor added below is
    // the sole one.
    ASSERT_EQ(0, application->GetEditorCount());
    CQZ_WatchedEditor parent;
    // Owned by the test and declared before the editor is made, so it can still be questioned
    // after the editor's deletion.
    CQZ_UIDelegate delegate;
    // Made with new because closing leads to its deletion, which an editor on the stack would not
    // survive.
    auto* editor = new CQZ_WatchedEditor(&delegate);
    bool deleted = false;
    editor->mDeleted = &deleted;
    editor->SetEmbedded(true);
    editor->SetParentEditor(&parent);
    const CQZ_URL file(L"file:///C:/site/gone.htm", false);
    editor->SetURL(file);
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(file, L"gone"), file);
    }
    {
        CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
        guard.Lock();
        QZ_GetURLCache()->Add(new CQZ_URLCacheEntry(file), file);
    }
    application->AddEditor(editor);

    // Close takes the editor off the application's list and tells the parent, but only schedules
    // the deletion, so the object is still whole when the call returns.
    EXPECT_TRUE(editor->Close()) << "without a window manager nothing is asked";
    EXPECT_EQ(std::vector<CQZ_VEditor*>({editor}), parent.mForgotten);
    EXPECT_EQ(0, application->GetEditorCount());
    EXPECT_FALSE(deleted) << "deleted after the message that closed it";
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        EXPECT_EQ(nullptr, QZ_FindFailedURL(file));
    }
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(file));
    // Runs the postponed deletion, and with it the destructor that sets the flag. From here on the
    // editor pointer must not be used.
    application->DeletePendingObjects();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(delegate.IsClosed()) << "late calls on the delegate change nothing";
    MSG message;
    // The filter looks for WM_QUIT alone in this thread's queue. PM_REMOVE takes it out, since a
    // message loop run later on this thread would otherwise end at once.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the last editor went";
}
