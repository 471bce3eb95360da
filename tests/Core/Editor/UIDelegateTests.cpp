// Tests of the UI delegates: what the plain, window and forwarding delegates do with each call, their copies, and their questions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_UIDelegate_S_Window.h"
#include "QZ_UILogSink.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ForwardUserMessage.h"
#include "QZ_VThread.h"
#include "TestDebugOutput.h"
#include "TestSupport.h"

namespace {

// What one call did, in order: "log t", "clear", "update" (the log), "status t" (the editor's status
// line), "beep", "send 3:t" (a forward-message event with its code and text).
std::wstring gEffects;

// Effects are joined with a comma and a space, so "log t" followed by "update" reads "log t,
// update". Callers clear gEffects first to see one call alone.
void Note(const std::wstring& effect)
{
    gEffects += (gEffects.empty() ? L"" : L", ") + effect;
}

class CQZ_TestLog : public CQZ_UILogSink
{
public:
    void ClearLog() override { Note(L"clear"); }
    void AppendToLog(const wchar_t* text) override { Note(std::wstring(L"log ") + text); }
    void UpdateLog() override { Note(L"update"); }
};

class CQZ_TestEditor : public CQZ_VEditor_S_Document
{
public:
    void SetStatusText(const wchar_t* text) override { Note(std::wstring(L"status ") + text); }
};

// The system beep cannot be heard here; these note it instead.
class CQZ_TestPlainDelegate : public CQZ_UIDelegate
{
public:
    void Beep() override { Note(L"beep"); }
};

// Only the beep is replaced; logging, status and the stored message still come from the real
// window delegate.
class CQZ_TestWindowDelegate : public CQZ_UIDelegate_S_Window
{
public:
    void Beep() override { Note(L"beep"); }
};

// Sets "Verbose" for one test and turns it off again.
class CQZ_VerboseSetting
{
public:
    explicit CQZ_VerboseSetting(bool on) { QZ_SetBoolSetting(kQZ_KeyVerbose, on); }
    ~CQZ_VerboseSetting() { QZ_SetBoolSetting(kQZ_KeyVerbose, false); }
};

// The forward-message events queued on a thread that nobody else pumps, in the order queued, noted and run.
void NoteSentEvents(CQZ_VThread& thread)
{
    while (CQZ_VEvent* event = thread.PeekEvent()) {
        // The cast is unchecked, so only forward-message events may wait on this thread. Code and
        // text are noted before the pump, which takes the event off the queue.
        auto* forward = static_cast<CQZ_VEvent_S_ForwardUserMessage*>(event);
        Note(L"send " + std::to_wstring(forward->GetCode()) + L":" + forward->GetText().GetText());
        thread.PumpEvent();
    }
}

// callNames in the table test is indexed by these values, so both lists must keep the same order.
enum class ECall { kClearLog, kShowMessage, kShowError, kTrace, kShowStatus, kLog, kSetStatusText, kUpdate };

// Passes the fixed text "t" wherever the call takes one, so that a new message can be told from
// the "old" one stored beforehand.
void Call(CQZ_UIDelegate& delegate, ECall call)
{
    switch (call) {
    case ECall::kClearLog:
        delegate.ClearLog();
        break;
    case ECall::kShowMessage:
        delegate.ShowMessage(L"t");
        break;
    case ECall::kShowError:
        delegate.ShowError(L"t");
        break;
    case ECall::kTrace:
        delegate.Trace(L"t");
        break;
    case ECall::kShowStatus:
        delegate.ShowStatus(L"t");
        break;
    case ECall::kLog:
        delegate.Log(L"t");
        break;
    case ECall::kSetStatusText:
        delegate.SetStatusText(L"t");
        break;
    case ECall::kUpdate:
        delegate.Update();
        break;
    }
}

// stateNames in the table test is indexed by these values and must follow the same order.
enum class EState { kPlain, kVerbose, kQuiet, kClosed };

// The three delegates in one state, each with the last message "old".
class CQZ_DelegateSet
{
public:
    explicit CQZ_DelegateSet(EState state) : mForwarder(&mTarget, &mTargetThread)
    {
        mWindow.SetLogControl(&mLog);
        mWindow.SetEditor(&mEditor);
        CQZ_UIDelegate* all[] = {&mPlain, &mWindow, &mForwarder};
        for (CQZ_UIDelegate* delegate : all) {
            // "old" is shown before the marks are set, because a closed window delegate would no
            // longer store it. The forwarder sends the text on instead of keeping it, so its last
            // message stays empty.
            delegate->ShowMessage(L"old");
            delegate->SetQuiet(state == EState::kQuiet);
            delegate->SetClosed(state == EState::kClosed);
        }
        // The forwarder's "old" is waiting on the target thread and the window's has been noted in
        // gEffects; both are dropped so that only the tested call shows.
        mTargetThread.RemoveEvents(0);
        gEffects.clear();
    }

    // What the call did to one of the three, and its last message afterwards.
    std::wstring Effects(CQZ_UIDelegate& delegate, ECall call)
    {
        gEffects.clear();
        Call(delegate, call);
        // The forwarder's effect is an event on the target thread, so the queue has to be read
        // before the result is put together. For the other two delegates it is empty.
        NoteSentEvents(mTargetThread);
        // The part before the bar is what happened, the part after it the stored message: "log t |
        // old" means logged but not stored, and " | old" means nothing happened.
        return gEffects + L" | " + delegate.GetLastMessage().GetText();
    }

    CQZ_TestLog mLog;
    CQZ_TestEditor mEditor;
    CQZ_TestPlainDelegate mPlain;
    CQZ_TestWindowDelegate mWindow;
    CQZ_UIDelegate mTarget;
    CQZ_VThread mTargetThread;
    // Declared last, because its constructor takes the addresses of the target and the thread, and
    // so that it is destroyed before them.
    CQZ_UIDelegate_S_Forwarder mForwarder;
};

// Notes each call it gets by its slot and text.
class CQZ_SlotRecorder : public CQZ_UIDelegate
{
public:
    void ShowStatus(const wchar_t* text) override { mCalls += std::wstring(L"status ") + text; }
    void ShowMessage(const wchar_t* text) override { mCalls += std::wstring(L"message ") + text; }
    void ShowError(const wchar_t* text) override { mCalls += std::wstring(L"error ") + text; }
    void Trace(const wchar_t* text) override { mCalls += std::wstring(L"trace ") + text; }
    void Log(const wchar_t* text) override { mCalls += std::wstring(L"log ") + text; }
    void ClearLog() override { mCalls += L"clear"; }
    void SetStatusText(const wchar_t* text) override { mCalls += std::wstring(L"status-text ") + text; }
    // Calls are appended without a separator, so two in a row read like "message a\nlog c\n" when
    // the texts bring their own line ends.
    std::wstring mCalls;
};

// A document editor in the application's list, made active for one test, with a recording delegate.
class CQZ_ActiveEditor
{
public:
    CQZ_ActiveEditor() : mEditor(&mDelegate)
    {
        // The editor joins the application's list before it is made active.
        CQZ_VApplication::GetApplication()->AddEditor(&mEditor);
        CQZ_VApplication::GetApplication()->SetActiveEditor(&mEditor);
    }
    // The editor leaves the list before the members are destroyed, so the application keeps no
    // list entry for an editor that is gone.
    ~CQZ_ActiveEditor() { CQZ_VApplication::GetApplication()->RemoveEditorFromList(&mEditor); }
    // The application holds the address of this object's editor, which a copy would not share.
    CQZ_ActiveEditor(const CQZ_ActiveEditor&) = delete;
    CQZ_ActiveEditor& operator=(const CQZ_ActiveEditor&) = delete;

    // Declared before mEditor, which is built with its address and must not outlive it.
    CQZ_SlotRecorder mDelegate;
    CQZ_VEditor_S_Document mEditor;
};

// Notes an error with whether another thread could have taken its lock meanwhile.
class CQZ_LockProbeDelegate : public CQZ_UIDelegate
{
public:
    explicit CQZ_LockProbeDelegate(std::wstring& log) : mLog(log) {}
    void ShowError(const wchar_t* text) override
    {
        bool held = false;
        // The lock is probed from another thread, since the question is whether someone other than
        // the asking thread holds it. The join keeps the probe within this call, while the
        // caller's lock state is unchanged.
        std::thread([&] { held = GetLock().IsHeldElsewhere(); }).join();
        mLog += std::wstring(L"error ") + text + (held ? L" under its lock;" : L" unlocked;");
    }

private:
    std::wstring& mLog;
};

// On the editor's thread: a worker reports an error through a forwarder to that thread, then the event ends.
class CQZ_ReportingWorkerEvent : public CQZ_VEvent
{
public:
    CQZ_ReportingWorkerEvent(CQZ_UIDelegate_S_Forwarder& forwarder, std::wstring& log)
        : mForwarder(forwarder), mLog(log)
    {
    }
    void ProcessEvent(CQZ_DocumentContext&) override
    {
        // The worker is joined while this event is still running. The forwarder therefore must
        // only queue the error and return; waiting for its delivery would block this thread for
        // good.
        std::thread([this] { mForwarder.ShowError(L"late"); }).join();
        mLog += L"event ends;";
    }

private:
    CQZ_UIDelegate_S_Forwarder& mForwarder;
    std::wstring& mLog;
};

} // namespace

TEST(UIDelegates, EachCallStoresLogsShowsOrForwardsByClassAndState)
{
    // The three texts are compared with the result of Effects, for the same call made on each
    // class.
    struct Case
    {
        EState state;
        ECall call;
        const wchar_t* plain;
        const wchar_t* window;
        const wchar_t* forwarder;
    };
    // The order of effects matters: a window message updates the log before the status line, an
    // error after it and then beeps. A quiet forwarder drops errors, traces and statuses but still
    // sends messages, log texts and status texts. Closing silences the window delegate completely,
    // while a closed forwarder goes on sending and a closed plain delegate goes on storing. Update
    // is never forwarded.
    const Case cases[] = {
        {EState::kPlain, ECall::kClearLog, L" | old", L"clear | ", L"send 6: | "},
        {EState::kPlain, ECall::kShowMessage, L" | t", L"log t, update, status t | t", L"send 2:t | "},
        {EState::kPlain, ECall::kShowError, L" | t", L"log t, status t, update, beep | t", L"send 3:t | "},
        {EState::kPlain, ECall::kTrace, L" | old", L" | old", L"send 4:t | "},
        {EState::kPlain, ECall::kShowStatus, L" | old", L"log t, status t | t", L"send 1:t | "},
        {EState::kPlain, ECall::kLog, L" | old", L"log t | old", L"send 5:t | "},
        {EState::kPlain, ECall::kSetStatusText, L" | old", L"status t | t", L"send 7:t | "},
        {EState::kPlain, ECall::kUpdate, L" | old", L"update | old", L" | "},
        {EState::kVerbose, ECall::kTrace, L" | old", L"log t, status t | t", L"send 4:t | "},
        {EState::kQuiet, ECall::kShowMessage, L" | t", L"log t, update, status t | t", L"send 2:t | "},
        {EState::kQuiet, ECall::kShowError, L" | t", L"log t, status t, update, beep | t", L" | "},
        {EState::kQuiet, ECall::kTrace, L" | old", L" | old", L" | "},
        {EState::kQuiet, ECall::kShowStatus, L" | old", L" | old", L" | "},
        {EState::kQuiet, ECall::kLog, L" | old", L"log t | old", L"send 5:t | "},
        {EState::kQuiet, ECall::kSetStatusText, L" | old", L"status t | t", L"send 7:t | "},
        {EState::kClosed, ECall::kClearLog, L" | old", L" | old", L"send 6: | "},
        {EState::kClosed, ECall::kShowMessage, L" | t", L" | old", L"send 2:t | "},
        {EState::kClosed, ECall::kShowError, L" | t", L" | old", L"send 3:t | "},
        {EState::kClosed, ECall::kTrace, L" | old", L" | old", L"send 4:t | "},
        {EState::kClosed, ECall::kShowStatus, L" | old", L" | old", L"send 1:t | "},
        {EState::kClosed, ECall::kLog, L" | old", L" | old", L"send 5:t | "},
        {EState::kClosed, ECall::kSetStatusText, L" | old", L" | old", L"send 7:t | "},
        {EState::kClosed, ECall::kUpdate, L" | old", L" | old", L" | "},
    };
    const char* stateNames[] = {"plain", "verbose", "quiet", "closed"};
    const char* callNames[] = {"ClearLog", "ShowMessage", "ShowError", "Trace", "ShowStatus", "Log", "SetStatusText",
                               "Update"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(stateNames[static_cast<int>(c.state)]) + " " + callNames[static_cast<int>(c.call)]);
        // Quiet and closed delegates are verbose too, so that only their own mark can hold a trace back.
        CQZ_VerboseSetting verbose(c.state != EState::kPlain);
        // Each row gets a fresh set, so neither marks nor last messages carry over from one row to
        // the next.
        CQZ_DelegateSet set(c.state);
        EXPECT_EQ(c.plain, set.Effects(set.mPlain, c.call)) << "plain";
        EXPECT_EQ(c.window, set.Effects(set.mWindow, c.call)) << "window";
        EXPECT_EQ(c.forwarder, set.Effects(set.mForwarder, c.call)) << "forwarder";
    }
}

TEST(UIDelegates, WithoutLogOrEditorTheWindowDelegateOnlyStores)
{
    // Neither a log nor an editor is set, so each call has to cope with both missing. The error
    // stores "e", the status replaces it with "s", and Update leaves that alone.
    CQZ_UIDelegate_S_Window window;
    window.ShowError(L"e");
    window.ShowStatus(L"s");
    window.Update();
    EXPECT_EQ(window.GetLastMessage(), L"s");
}

TEST(UIDelegates, ForwardedCodesReachTheirSlotsAndTracesOnlyAVerboseUser)
{
    struct Case
    {
        int32_t code;
        bool verbose;
        const wchar_t* calls;
    };
    // Code 4 is a trace and gets through only when verbose is on. Code 8 belongs to no slot and
    // must call nothing.
    const Case cases[] = {
        {1, false, L"status t"}, {2, false, L"message t"}, {3, false, L"error t"},     {4, false, L""},
        {4, true, L"trace t"},   {5, false, L"log t"},     {6, false, L"clear"},       {7, false, L"status-text t"},
        {8, false, L""},
    };
    CQZ_VThread thread;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.verbose ? " verbose" : ""));
        CQZ_VerboseSetting verbose(c.verbose);
        CQZ_SlotRecorder target;
        CQZ_VEvent_S_ForwardUserMessage event(L"t", c.code, &target);
        // The thread has no owner, and no editor is made active here, so the target itself
        // receives the text.
        CQZ_DocumentContext context(&thread, &target);
        event.ProcessEvent(context);
        EXPECT_EQ(c.calls, target.mCalls);
    }
}

TEST(UIDelegates, AForwardedTextGoesToTheActiveEditorWhenAskedOrWhenItsThreadHasNoOwner)
{
    struct Case
    {
        const char* name;
        bool toActiveEditor;
        bool ownedThread;
        bool activeEditor;
        const wchar_t* target;
        const wchar_t* active;
        const char* debug;
    };
    // The request for the active editor is looked at first; if there is none, the text goes to the
    // debug output and not to the target. Without that request, a thread owned by an editor uses
    // the target. A thread without an owner prefers the active editor and falls back to the
    // target.
    const Case cases[] = {
        {"to the active editor, none", true, true, false, L"", L"", "CQZ_VEvent_S_ForwardUserMessage: No editor!\nt\n"},
        {"to the active editor", true, true, true, L"", L"status t", ""},
        {"on an editor's thread", false, true, true, L"status t", L"", ""},
        {"on a thread without owner", false, false, true, L"", L"status t", ""},
        {"on a thread without owner, no editor", false, false, false, L"status t", L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_SlotRecorder target;
        CQZ_VEditor_S_Document owner;
        CQZ_VThread plain;
        // Created only for rows that want an active editor. Its destructor takes the editor off
        // the list at the end of the row, so the next row starts without it.
        std::unique_ptr<CQZ_ActiveEditor> active(c.activeEditor ? new CQZ_ActiveEditor : nullptr);
        CQZ_VEvent_S_ForwardUserMessage event(L"t", CQZ_VEvent_S_ForwardUserMessage::kStatus, &target);
        event.SetToActiveEditor(c.toActiveEditor);
        CQZ_DocumentContext context(c.ownedThread ? &owner.GetThread() : &plain, &target);
        // The capture begins just before the event is processed, so that it holds only what the
        // event writes.
        CQZ_TestDebugOutput debug;
        event.ProcessEvent(context);
        EXPECT_EQ(c.target, target.mCalls);
        EXPECT_EQ(c.active, active ? active->mDelegate.mCalls : std::wstring());
        EXPECT_EQ(c.debug, debug.Take());
    }
}

// The owner's thread is busy with an event while a worker reports: the report waits for that event to end
// and is handed over under the delegate's lock.
TEST(UIDelegates, AWorkersErrorArrivesAfterTheOwnersRunningEventUnderTheDelegatesLock)
{
    // The delegate and the event write to the same string, which therefore shows the order in
    // which they ran.
    std::wstring log;
    CQZ_LockProbeDelegate target(log);
    CQZ_VEditor_S_Document editor;
    CQZ_UIDelegate_S_Forwarder forwarder(&target, &editor.GetThread());
    // The event has already run when this call returns, as the next check shows, while the
    // worker's error is still waiting in the queue.
    editor.GetThread().QueueEvent(new CQZ_ReportingWorkerEvent(forwarder, log), true);
    EXPECT_EQ(L"event ends;", log);
    while (editor.GetThread().PeekEvent())
        editor.GetThread().PumpEvent();
    EXPECT_EQ(L"event ends;error late under its lock;", log);
}

// A worker's burst of messages and log texts waits as one event per run of the same call, each text kept in
// order, instead of one event and one wake of the owner's thread per text; a long run is cut into events of a
// bounded size.
TEST(UIDelegates, AWorkersBurstOfTextsWaitsAsOneEventPerRunOfTheSameCall)
{
    // sent lists the code and text of each call in order; events is the number expected to wait
    // before pumping, and calls is what the target has received afterwards.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32_t, std::wstring>> sent;
        int32_t events;
        std::wstring calls;
    };
    using Forward = CQZ_VEvent_S_ForwardUserMessage;
    const std::wstring eight = L"1234567\n";
    std::wstring limit;
    std::vector<std::pair<int32_t, std::wstring>> many;
    // The loop runs once more than the limit holds. Were the limit 64, it would make nine texts of
    // 8 characters, of which eight fill the first event and the ninth needs a second. This relies
    // on the limit being a multiple of 8.
    for (int32_t i = 0; i <= Forward::kJoinedLimit / 8; ++i) {
        many.emplace_back(Forward::kMessage, eight);
        limit += eight;
    }
    // Ten texts wait as eight events: a with b, c with d, then e, f, g, h, i and j alone. Statuses
    // and errors are not joined even when adjacent, and g cannot join the first messages because
    // other calls lie between them.
    const Case cases[] = {
        {"runs",
         {{Forward::kMessage, L"a\n"}, {Forward::kMessage, L"b\n"}, {Forward::kLog, L"c\n"}, {Forward::kLog, L"d\n"},
          {Forward::kStatus, L"e\n"}, {Forward::kStatus, L"f\n"}, {Forward::kMessage, L"g\n"}, {Forward::kError, L"h\n"},
          {Forward::kError, L"i\n"}, {Forward::kMessage, L"j\n"}},
         8,
         L"message a\nb\nlog c\nd\nstatus e\nstatus f\nmessage g\nerror h\nerror i\nmessage j\n"},
        {"past the limit", many, 2, L"message " + limit.substr(0, Forward::kJoinedLimit) + L"message " + eight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_SlotRecorder target;
        CQZ_VEditor_S_Document editor;
        CQZ_UIDelegate_S_Forwarder forwarder(&target, &editor.GetThread());
        // The texts are sent from a worker that is joined before the count. Nothing is pumped
        // until then, so each text finds the earlier ones still waiting.
        std::thread([&] {
            for (const auto& text : c.sent) {
                // The code selects the forwarder method to call; whatever is not a message, log or
                // status text is sent as an error.
                if (text.first == Forward::kMessage)
                    forwarder.ShowMessage(text.second.c_str());
                else if (text.first == Forward::kLog)
                    forwarder.Log(text.second.c_str());
                else if (text.first == Forward::kStatus)
                    forwarder.ShowStatus(text.second.c_str());
                else
                    forwarder.ShowError(text.second.c_str());
            }
        }).join();
        EXPECT_EQ(c.events, editor.GetThread().GetEventCount());
        while (editor.GetThread().PeekEvent())
            editor.GetThread().PumpEvent();
        // The strings can be as long as the join limit, so they are compared with EXPECT_TRUE and
        // a failure prints only the first 200 characters.
        EXPECT_TRUE(c.calls == target.mCalls) << QZ_TestNarrow(target.mCalls.substr(0, 200).c_str());
    }
}

TEST(UIDelegates, ACopyKeepsTheClosedMarkAndItsClassesTargetsUnderANewNumberAndANamedLock)
{
    CQZ_TestLog log;
    CQZ_TestEditor editor;
    CQZ_UIDelegate_S_Window window;
    window.SetLogControl(&log);
    window.SetEditor(&editor);
    // Quiet is set so that the copy can show that it does not take this mark over.
    window.SetQuiet(true);
    std::unique_ptr<CQZ_UIDelegate> copy(window.Clone());
    EXPECT_NE(window.GetID(), copy->GetID());
    EXPECT_FALSE(copy->IsQuiet()) << "only the closed mark is copied";
    CQZ_String name;
    // The expected name holds the copy's own address in hex, cut to the width of unsigned, so the
    // name tells which delegate the lock belongs to.
    name.Format(L"CQZ_UIDelegate: %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(copy.get())));
    EXPECT_EQ(copy->GetLock().GetName(), name.GetText());
    EXPECT_TRUE(window.GetLock().GetName().IsEmpty()) << "made plainly, the lock has no name";
    // Earlier effects are cleared, so that what follows comes from the copy alone.
    gEffects.clear();
    copy->ShowStatus(L"s");
    EXPECT_EQ(L"log s, status s", gEffects) << "the same log and editor";

    // Closed only now, after the first copy was made and used; a closed window delegate would have
    // shown nothing.
    window.SetClosed(true);
    std::unique_ptr<CQZ_UIDelegate> closedCopy(window.Clone());
    EXPECT_TRUE(closedCopy->IsClosed());

    CQZ_UIDelegate target;
    CQZ_VThread thread;
    CQZ_UIDelegate_S_Forwarder forwarder(&target, &thread);
    std::unique_ptr<CQZ_UIDelegate> forwarderCopy(forwarder.Clone());
    forwarderCopy->ShowMessage(L"m");
    // An assertion that ends the test, because the next line dereferences the event it peeks at.
    ASSERT_EQ(1, thread.GetEventCount()) << "the same target thread";
    EXPECT_EQ(&target, static_cast<CQZ_VEvent_S_ForwardUserMessage*>(thread.PeekEvent())->GetTargetDelegate());
    // The event is dropped without being run; only its destination mattered.
    thread.RemoveEvents(0);

    // The original is a temporary that is gone after this line, so the copy has to stand on its
    // own.
    std::unique_ptr<CQZ_UIDelegate> plainCopy(CQZ_UIDelegate().Clone());
    // typeid on the dereferenced pointer gives the dynamic type, so a derived class would not
    // pass.
    EXPECT_EQ(typeid(CQZ_UIDelegate), typeid(*plainCopy));
}

TEST(UIDelegates, FormattedTextsNeedThePatternAndEveryArgumentAndStatusAndTraceAQuietlessDelegate)
{
    // Records the finished text that the formatting calls hand to the virtual methods. None of
    // these overrides looks at the quiet mark.
    class CQZ_Recorder : public CQZ_UIDelegate
    {
    public:
        void ShowMessage(const wchar_t* text) override { mCalls += std::wstring(L"[message ") + text + L"]"; }
        void ShowError(const wchar_t* text) override { mCalls += std::wstring(L"[error ") + text + L"]"; }
        void Trace(const wchar_t* text) override { mCalls += std::wstring(L"[trace ") + text + L"]"; }
        void ShowStatus(const wchar_t* text) override { mCalls += std::wstring(L"[status ") + text + L"]"; }
        std::wstring mCalls;
    };
    CQZ_Recorder delegate;
    // The formatted calls are made with one and two arguments, and for traces also with three, as
    // each number of arguments has to reach the matching virtual method.
    delegate.ShowFormattedMessage(L"%s!", L"a");
    delegate.ShowFormattedMessage(L"%s-%s", L"a", L"b");
    delegate.ShowFormattedError(L"%s!", L"a");
    delegate.ShowFormattedError(L"%s-%s", L"a", L"b");
    delegate.ShowFormattedTrace(L"%s!", L"a");
    delegate.ShowFormattedTrace(L"%s-%s", L"a", L"b");
    delegate.ShowFormattedTrace(L"%s-%s-%s", L"a", L"b", L"c");
    delegate.ShowFormattedStatus(L"%s?", L"a");
    EXPECT_EQ(L"[message a!][message a-b][error a!][error a-b][trace a!][trace a-b][trace a-b-c][status a?]",
              delegate.mCalls);

    delegate.mCalls.clear();
    // The null is tried as pattern, as only argument, and as first or last of several. A single
    // one is enough to suppress the text.
    delegate.ShowFormattedMessage(nullptr, L"a");
    delegate.ShowFormattedMessage(L"%s", nullptr);
    delegate.ShowFormattedMessage(L"%s%s", L"a", nullptr);
    delegate.ShowFormattedError(L"%s%s", nullptr, L"b");
    delegate.ShowFormattedTrace(L"%s%s%s", L"a", L"b", nullptr);
    delegate.ShowFormattedStatus(L"%s", nullptr);
    EXPECT_EQ(L"", delegate.mCalls) << "a null pattern or argument shows nothing";

    // Since the recorder ignores the quiet mark, the trace and the status must already be held
    // back by the formatting calls themselves.
    delegate.SetQuiet(true);
    delegate.ShowFormattedTrace(L"%s", L"a");
    delegate.ShowFormattedStatus(L"%s", L"a");
    delegate.ShowFormattedError(L"%s", L"a");
    EXPECT_EQ(L"[error a]", delegate.mCalls) << "quiet: errors only";
}

namespace {

// Takes the message boxes' place: notes what each box would show and answers the button set.
struct QZ_BoxRecord
{
    int32_t count = 0;
    UINT style = 0;
    std::wstring caption;
    std::wstring text;
    // Starts at -1, so a box that never ran cannot pass for one shown at a modal count of 0.
    int32_t modalCount = -1;
    int answer = IDOK;
};
QZ_BoxRecord gBox;

// Runs in place of the box, at the moment the user would be looking at it. This is the time to
// sample the modal count, which is raised only while a question is open.
int QZ_RecordBox(HWND, const wchar_t* text, const wchar_t* caption, UINT style)
{
    ++gBox.count;
    gBox.style = style;
    gBox.caption = caption;
    gBox.text = text;
    gBox.modalCount = CQZ_VApplication::GetApplication()->GetModalCount();
    return gBox.answer;
}

class UIDelegateQuestions : public testing::Test
{
protected:
    // The hook is installed for each test and the previous one kept, so that the destructor can
    // put it back.
    UIDelegateQuestions() : mPrevious(QP_SetMessageBoxHook(QZ_RecordBox))
    {
        // gBox is global, so the answer and the counts of an earlier test must be wiped before
        // this one starts.
        gBox = QZ_BoxRecord();
        // The baseline is read before anything is asked; tests compare with it instead of assuming
        // zero.
        mModalCount = CQZ_VApplication::GetApplication()->GetModalCount();
    }
    ~UIDelegateQuestions() override { QP_SetMessageBoxHook(mPrevious); }

    QP_MessageBoxHook mPrevious;
    int32_t mModalCount = 0;
};

enum class EQuestion { kYesNo, kYesNoCancel, kAlert };

// Puts the three kinds of box behind one call for the tables. An alert has no answer, which is
// returned as -1, a value that none of the expected answers uses.
int32_t Ask(CQZ_UIDelegate& delegate, EQuestion question, const wchar_t* caption, const wchar_t* text,
            int32_t iconKind = 0)
{
    switch (question) {
    case EQuestion::kYesNo:
        return delegate.AskYesNo(nullptr, caption, text, iconKind);
    case EQuestion::kYesNoCancel:
        return delegate.AskYesNoCancel(nullptr, caption, text, iconKind);
    case EQuestion::kAlert:
        delegate.ShowAlert(nullptr, caption, text, iconKind);
        return -1;
    }
    return -1;
}

} // namespace

TEST_F(UIDelegateQuestions, BoxesShowTheIconAndButtonsAskedForUnderTheModalCountOfQuestionsOnly)
{
    // Indexed by the icon kind from 0 to 6. Kinds 1 and 2 give the same icon, and kind 6 gives
    // none, just like 0.
    const UINT icons[] = {0, MB_ICONEXCLAMATION, MB_ICONEXCLAMATION, MB_ICONINFORMATION, MB_ICONQUESTION, MB_ICONSTOP, 0};
    struct Case
    {
        const char* name;
        EQuestion question;
        UINT buttons;
        // How far the modal count must stand above the baseline while the box is up: one for a
        // question, nothing for an alert.
        int32_t modalRaise;
    };
    const Case cases[] = {
        {"yes/no", EQuestion::kYesNo, MB_YESNO, 1},
        {"yes/no/cancel", EQuestion::kYesNoCancel, MB_YESNOCANCEL, 1},
        {"alert", EQuestion::kAlert, MB_OK, 0},
    };
    CQZ_UIDelegate_S_Window window;
    CQZ_UIDelegate plain;
    CQZ_UIDelegate* delegates[] = {&plain, &window};
    for (const Case& c : cases) {
        // The upper bound must match the last index of icons.
        for (int32_t kind = 0; kind <= 6; ++kind) {
            for (CQZ_UIDelegate* delegate : delegates) {
                SCOPED_TRACE(std::string(c.name) + " icon " + std::to_string(kind) +
                             (delegate == &window ? " window" : " plain"));
                // Reset for each request, so that the check below means exactly one box for each.
                gBox.count = 0;
                Ask(*delegate, c.question, L"Caption", L"Text", kind);
                EXPECT_EQ(1, gBox.count);
                // Buttons and icon are combined in one style: yes/no with kind 4 must be MB_YESNO
                // | MB_ICONQUESTION.
                EXPECT_EQ(c.buttons | icons[kind], gBox.style);
                EXPECT_EQ(L"Caption", gBox.caption);
                EXPECT_EQ(L"Text", gBox.text);
                EXPECT_EQ(mModalCount + c.modalRaise, gBox.modalCount);
            }
        }
    }
    EXPECT_EQ(mModalCount, CQZ_VApplication::GetApplication()->GetModalCount()) << "lowered again";
}

TEST_F(UIDelegateQuestions, AnswersFollowTheButtonAndANullCaptionOrTextAnswersNoOrCancelWithoutABox)
{
    struct Case
    {
        EQuestion question;
        int button;
        int32_t answer;
    };
    // Yes is 1, no is 0 and cancel is 2. A yes/no question has no cancel, so any button other than
    // yes counts as no; with three buttons an unexpected one such as IDABORT counts as cancel.
    const Case cases[] = {
        {EQuestion::kYesNo, IDYES, 1},        {EQuestion::kYesNo, IDNO, 0},         {EQuestion::kYesNo, IDCANCEL, 0},
        {EQuestion::kYesNoCancel, IDYES, 1},  {EQuestion::kYesNoCancel, IDNO, 0},   {EQuestion::kYesNoCancel, IDCANCEL, 2},
        {EQuestion::kYesNoCancel, IDABORT, 2},
    };
    CQZ_UIDelegate delegate;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.question == EQuestion::kYesNo ? "yes/no " : "yes/no/cancel ") + std::to_string(c.button));
        gBox.answer = c.button;
        EXPECT_EQ(c.answer, Ask(delegate, c.question, L"C", L"T"));
    }
    // The loop above has counted its own boxes, so counting starts again for the null cases.
    gBox.count = 0;
    // Each question is asked once with a null caption and once with a null text, and must give its
    // most cautious answer: no for two buttons, cancel for three.
    EXPECT_EQ(0, Ask(delegate, EQuestion::kYesNo, nullptr, L"T"));
    EXPECT_EQ(0, Ask(delegate, EQuestion::kYesNo, L"C", nullptr));
    EXPECT_EQ(2, Ask(delegate, EQuestion::kYesNoCancel, nullptr, L"T"));
    EXPECT_EQ(2, Ask(delegate, EQuestion::kYesNoCancel, L"C", nullptr));
    Ask(delegate, EQuestion::kAlert, nullptr, L"T");
    EXPECT_EQ(0, gBox.count) << "no box for a null caption or text";
}

TEST_F(UIDelegateQuestions, AForwarderAsksItsTargetOnTheUserInterfaceThreadAndAnswersNoOrCancelFromAWorker)
{
    CQZ_UIDelegate target;
    CQZ_VThread thread;
    CQZ_UIDelegate_S_Forwarder forwarder(&target, &thread);
    // The box answers yes, so an answer that really came through the target is 1 and cannot be
    // confused with the 0 or 2 given without asking.
    gBox.answer = IDYES;
    EXPECT_EQ(1, forwarder.AskYesNo(nullptr, L"C", L"T", CQZ_UIDelegate::kIconQuestion));
    EXPECT_EQ(1, gBox.count) << "the target's box";
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), gBox.style);
    EXPECT_EQ(1, forwarder.AskYesNoCancel(nullptr, L"C", L"T", 0));
    forwarder.ShowAlert(nullptr, L"C", L"T", 0);
    // Two questions and one alert, each shown at once by the target. The queue checked next is
    // therefore still empty.
    EXPECT_EQ(3, gBox.count);
    EXPECT_EQ(0, thread.GetEventCount());

    // Both start at -1, which is no possible answer, so the checks prove that the worker has set
    // them.
    int32_t yesNo = -1;
    int32_t yesNoCancel = -1;
    std::thread worker([&] {
        yesNo = forwarder.AskYesNo(nullptr, L"Caption", L"Text", 0);
        // An empty caption is allowed, unlike a null one: the status text then consists of the
        // text alone, without the blank line.
        yesNoCancel = forwarder.AskYesNoCancel(nullptr, L"", L"Only text", 0);
        forwarder.ShowAlert(nullptr, L"Alert", L"Dropped", 0);
        forwarder.AskYesNo(nullptr, nullptr, L"Null caption", 0);
    });
    // The worker writes to local variables by reference, so it must have ended before they are
    // read.
    worker.join();
    EXPECT_EQ(3, gBox.count) << "no box from a worker";
    EXPECT_EQ(0, yesNo);
    EXPECT_EQ(2, yesNoCancel);
    gEffects.clear();
    NoteSentEvents(thread);
    // Caption and text are joined by an empty line and sent with code 1, a status. The three stay
    // separate events, since status texts are not joined.
    EXPECT_EQ(L"send 1:Caption\n\nText, send 1:Only text, send 1:Alert\n\nDropped", gEffects)
        << "each question is a status text for the target, the null one none";
}
