// Tests of event queues on real threads: queue order, pumping, child threads, cancelling, stopping and reaping.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_VApplication.h"
#include "QZ_VEvent.h"
#include "QZ_VThread.h"
#include "TestClocks.h"
#include "TestSignal.h"

namespace {

// What the test events did, in order, from whichever thread ran them.
class CQZ_TestLog
{
public:
    // The name and the thread id go in under one lock, so index i of both vectors describes the
    // same run even when two threads log at once.
    void Add(const wchar_t* name)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mNames.push_back(name);
        mThreads.push_back(GetCurrentThreadId());
    }
    // Joins with single spaces in run order, so two runs give "a b" and an empty log gives "". It
    // returns a copy, which stays valid while other threads go on logging.
    std::wstring Names()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::wstring joined;
        for (const std::wstring& name : mNames)
            joined += (joined.empty() ? L"" : L" ") + name;
        return joined;
    }
    uint32_t ThreadOf(size_t index)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // at() throws when no event has run at that index, so a test asking for the thread of an
        // event that never ran fails instead of reading past the end.
        return mThreads.at(index);
    }

    // Counted by the event destructor on whichever thread deletes the event, hence atomic. It also
    // counts events created on a test's stack, but those die at the end of their scope, after the
    // expectations have read the count.
    std::atomic<int32_t> mDeleted{0};

private:
    std::mutex mMutex;
    std::vector<std::wstring> mNames;
    std::vector<uint32_t> mThreads;
};

// An event that logs itself when processed and when deleted, and runs an optional body.
class CQZ_TestEvent : public CQZ_VEvent
{
public:
    using Body = std::function<void(CQZ_DocumentContext&)>;

    // The log is kept by reference and must outlive the event. The body is kept too, and it may
    // run on another thread, so what it captures by reference must live until the event has run.
    CQZ_TestEvent(CQZ_TestLog& log, const wchar_t* name, int32_t type = 1000, Body body = nullptr)
        : mLog(log), mName(name), mType(type), mBody(std::move(body))
    {
    }
    ~CQZ_TestEvent() override { mLog.mDeleted.fetch_add(1); }

    const wchar_t* GetName() const override { return mName.c_str(); }
    int32_t GetTypeCode() const override { return mType; }
    bool WaitWhenCancelled() const override { return mWaitWhenCancelled; }
    bool HasSameKeys(const CQZ_VEvent& other) const override
    {
        // The cast is unchecked: it holds as long as the events compared here derive from
        // CQZ_TestEvent, as those in these tests do.
        return static_cast<const CQZ_TestEvent&>(other).mKey == mKey;
    }
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        // Logged before the body runs, so an event whose body blocks or starts another event is
        // already in the log, ahead of what it starts.
        mLog.Add(mName.c_str());
        if (mBody)
            mBody(context);
    }

    // Returns the event so the call can sit inside the QueueEvent argument. The flags have to be
    // set before queueing, because the queue call may already run and delete the event.
    CQZ_TestEvent* OnOwnThread(bool detached)
    {
        SetFlag(kRunInOwnThread, true);
        SetFlag(kDetached, detached);
        return this;
    }

    bool mWaitWhenCancelled = true;
    // Stays 0 unless a test sets it, so an event left alone does not have the same keys as one
    // given key 1.
    int32_t mKey = 0;

private:
    CQZ_TestLog& mLog;
    std::wstring mName;
    int32_t mType;
    Body mBody;
};

// An editor-like owner with its own thread attached to this (the user-interface) thread.
class CQZ_TestOwner : public CQZ_VThreadOwner
{
public:
    CQZ_TestOwner()
    {
        mThread.SetName(L"test owner");
        mThread.SetOwner(this);
        mThread.RunHere();
    }
    // Runs before the members are destroyed, so the thread stops while the delegate is still
    // there. Some tests have called Shutdown themselves by then, so a second call has to be
    // harmless.
    ~CQZ_TestOwner() override { mThread.Shutdown(); }

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }
    void Abort() override { mAbortCount.fetch_add(1); }

    // Declared before mThread and so destroyed after it.
    CQZ_UIDelegate mDelegate;
    CQZ_VThread mThread;
    std::atomic<int32_t> mAbortCount{0};
};

// Returns only after the work has ended. That makes the order of events from several workers
// certain, and lets the work capture the caller's locals by reference.
void QZ_OnWorker(const std::function<void()>& work)
{
    std::thread worker(work);
    worker.join();
}

// Only the address is used here and the thread is not read through it, so this can be asked about
// a thread that may already have destroyed itself. The list lock is held during the search because
// threads come and go meanwhile.
bool QZ_IsListed(CQZ_VThread* thread)
{
    CQZ_VThreadLockHold guard(QZ_GetThreadListLock());
    return QZ_GetThreadList().Find(thread) >= 0;
}

// Pumps `thread` from this thread until `done` holds; a few seconds at most.
bool QZ_PumpUntil(CQZ_VThread& thread, const std::function<bool()>& done)
{
    // `done` is tested before the first pump, so nothing is pumped when it already holds. It may
    // be called up to 5001 times, counting the last one below, and should have no side effects.
    for (int32_t i = 0; i < 5000 && !done(); ++i) {
        thread.PumpEvent();
        QZ_Sleep(1);
    }
    return done();
}

// mLog is declared before mOwner and so destroyed after it: events dropped by the owner's shutdown
// still have a log to count their deletion in.
class ThreadQueue : public testing::Test
{
protected:
    // The queue takes over the event: it is deleted after its run, and also when it is dropped or
    // refused. A test must not touch it afterwards unless it knows the event is still waiting.
    CQZ_TestEvent* NewEvent(const wchar_t* name, int32_t type = 1000, CQZ_TestEvent::Body body = nullptr)
    {
        return new CQZ_TestEvent(mLog, name, type, std::move(body));
    }
    // The event is already in the queue, or refused, when this returns, since the worker is
    // joined. It runs only when the fixture's thread pumps.
    void QueueFromWorker(CQZ_VEvent* event, bool urgent = false)
    {
        QZ_OnWorker([&] { mOwner.GetThread().QueueEvent(event, urgent); });
    }
    CQZ_VThread& Thread() { return mOwner.GetThread(); }

    CQZ_TestLog mLog;
    CQZ_TestOwner mOwner;
};

} // namespace

TEST_F(ThreadQueue, NormalEventsRunFirstInFirstOutAndAtOnceOnlyWhenNothingWaits)
{
    Thread().QueueEvent(NewEvent(L"alone"), false);
    EXPECT_EQ(L"alone", mLog.Names()) << "queued from the user-interface thread on an empty queue";

    QueueFromWorker(NewEvent(L"first"));
    QueueFromWorker(NewEvent(L"second"));
    EXPECT_EQ(L"alone", mLog.Names()) << "events from workers wait for a pump";
    EXPECT_EQ(2, Thread().GetEventCount());

    // The queue holds first, second, third at this point, and the call pumps one event, the
    // oldest, not the one just queued.
    Thread().QueueEvent(NewEvent(L"third"), false);
    EXPECT_EQ(L"alone first", mLog.Names()) << "the queue call pumps the oldest event";
    Thread().PumpEvent();
    Thread().PumpEvent();
    EXPECT_EQ(L"alone first second third", mLog.Names());
    EXPECT_EQ(4, mLog.mDeleted.load()) << "events marked for deletion after use are deleted";
    // Index 0 is "alone", queued here, and index 1 is "first", queued by a worker: both ran on the
    // same thread.
    EXPECT_EQ(mLog.ThreadOf(1), mLog.ThreadOf(0)) << "pumped on the user-interface thread";
}

TEST_F(ThreadQueue, UrgentEventsRunNextAndWaitForThePumpWhenQueuedFromAWorker)
{
    QueueFromWorker(NewEvent(L"normal"));
    QueueFromWorker(NewEvent(L"urgent-from-worker"), true);
    EXPECT_EQ(L"", mLog.Names());

    // Both earlier events still wait. This one goes ahead of the urgent one from the worker and is
    // pumped within the call, which leaves urgent-from-worker and then normal.
    Thread().QueueEvent(NewEvent(L"urgent"), true);
    EXPECT_EQ(L"urgent", mLog.Names());
    Thread().PumpEvent();
    Thread().PumpEvent();
    EXPECT_EQ(L"urgent urgent-from-worker normal", mLog.Names());
    EXPECT_EQ(nullptr, Thread().PeekEvent());
}

TEST_F(ThreadQueue, EventWhoseTimeHasNotComeGoesBackToTheFrontUntilItComesEvenAcrossMidnight)
{
    // The clock starts at 23:59:59.500, so a deadline of 1000 ms falls at 00:00:00.500. Comparing
    // times of day alone would go wrong here.
    CQZ_TestClocks clocks(5000000, 23, 59, 59, 500);
    CQZ_TestEvent* later = NewEvent(L"later");
    later->SetDeadline(1000);
    Thread().QueueEvent(later, false);
    EXPECT_EQ(1, Thread().GetEventCount()) << "pumped at once, and put back";
    // This call pumps once and takes "later", which is not due and is put back. "now" is then
    // next, so an event waiting for its time does not hold up the others.
    Thread().QueueEvent(NewEvent(L"now"), false);
    EXPECT_EQ(L"", mLog.Names());
    ASSERT_NE(nullptr, Thread().PeekEvent());
    EXPECT_STREQ(L"now", Thread().PeekEvent()->GetName()) << "the waiting event went back to the front";
    Thread().PumpEvent();
    // This pump meets "later" again, which must survive being taken and put back any number of
    // times.
    Thread().PumpEvent();
    EXPECT_EQ(L"now", mLog.Names());
    EXPECT_EQ(later, Thread().PeekEvent());

    clocks.Advance(999); // the time of day is past midnight now
    Thread().PumpEvent();
    EXPECT_EQ(L"now", mLog.Names()) << "one millisecond early";
    clocks.Advance(1);
    Thread().PumpEvent();
    // A second pump on the emptied queue shows that the event is not run twice.
    Thread().PumpEvent();
    EXPECT_EQ(L"now later", mLog.Names()) << "run once when its time has come";
    EXPECT_EQ(0, Thread().GetEventCount());
}

TEST_F(ThreadQueue, RemovingEventsByTypeOrKeysDeletesOnlyThoseMarkedForDeletion)
{
    CQZ_TestEvent keptByCreator(mLog, L"kept-by-creator", 61);
    // This event lives on the stack, so the mark has to be cleared before it is queued. Otherwise
    // the queue would delete an object it cannot free.
    keptByCreator.SetFlag(CQZ_VEvent::kDeleteAfterUse, false);
    QueueFromWorker(&keptByCreator);
    for (int32_t key : {1, 2, 1}) {
        CQZ_TestEvent* event = NewEvent(L"keyed", 60);
        event->mKey = key;
        QueueFromWorker(event);
    }
    CQZ_TestEvent model(mLog, L"model", 60);
    model.mKey = 1;
    // The model is only compared, never queued. Of the type 60 events with keys 1, 2, 1 two go,
    // which leaves key 2 and the type 61 event.
    Thread().RemoveSimilarEvents(model);
    EXPECT_EQ(2, Thread().GetEventCount());
    EXPECT_EQ(2, mLog.mDeleted.load());

    Thread().RemoveEvents(61);
    EXPECT_EQ(1, Thread().GetEventCount());
    EXPECT_EQ(2, mLog.mDeleted.load()) << "an event not marked for deletion stays its creator's";
    // Type 0 stands for every type: it removes the remaining type 60 event with key 2.
    Thread().RemoveEvents(0);
    EXPECT_EQ(0, Thread().GetEventCount());
}

// A worker that queues an update after every piece of its work replaces the one still waiting: the wake
// that one asked for runs its replacement, so the user-interface thread is woken once however many
// pieces end before it turns.
TEST_F(ThreadQueue, AnEventReplacingASimilarWaitingOneTakesItsPlaceWithoutAnotherWake)
{
    // Static because the hook below is a lambda without captures. It keeps its value between runs
    // of the test, so it is set to 0 each time.
    static std::atomic<int32_t> wakes{0};
    wakes = 0;
    const CQZ_VThread::WakeHook previous = CQZ_VThread::SetWakeHook([](CQZ_VThread*, uint32_t) { wakes.fetch_add(1); });
    CQZ_TestEvent* first = NewEvent(L"first", 60);
    first->mKey = 1;
    QueueFromWorker(first);
    QueueFromWorker(NewEvent(L"other", 61));
    for (const wchar_t* name : {L"second", L"third"}) {
        CQZ_TestEvent* again = NewEvent(name, 60);
        again->mKey = 1;
        // The replacement is queued from a worker, so no pump happens within the call and the
        // events stay in the queue to be counted.
        QZ_OnWorker([&] { EXPECT_TRUE(Thread().ReplaceSimilarEvent(again)); });
    }
    EXPECT_EQ(2, wakes.load()) << "the replacements woke nothing";
    EXPECT_EQ(2, Thread().GetEventCount());
    // "first" was replaced by "second" and that by "third", which makes two deletions and leaves
    // "third" and "other".
    EXPECT_EQ(2, mLog.mDeleted.load()) << "the replaced events are gone";
    Thread().PumpEvent();
    Thread().PumpEvent();
    EXPECT_EQ(L"third other", mLog.Names()) << "the replacement runs in the place of the first";

    CQZ_TestEvent* alone = NewEvent(L"alone", 60);
    alone->mKey = 1;
    QZ_OnWorker([&] { EXPECT_TRUE(Thread().ReplaceSimilarEvent(alone)); });
    EXPECT_EQ(3, wakes.load()) << "with nothing to replace, the event is queued and wakes the thread";
    EXPECT_EQ(1, Thread().GetEventCount());
    // The hook is shared by all threads, so the previous one is put back before other tests run.
    // "alone" is still waiting and goes with the owner's shutdown.
    CQZ_VThread::SetWakeHook(previous);
}

TEST_F(ThreadQueue, EditorEventsGoToTheOwnersThreadAndADisabledThreadRefusesThem)
{
    // This thread never runs anything itself: it only has an owner, to whose thread the editor
    // event is passed.
    CQZ_VThread worker;
    worker.SetOwner(&mOwner);
    // The call comes from the owner's own thread and nothing waits there, so the event runs within
    // it.
    EXPECT_TRUE(worker.QueueEditorEvent(NewEvent(L"for-owner"), false));
    EXPECT_EQ(L"for-owner", mLog.Names());
    EXPECT_EQ(0, worker.GetEventCount());

    worker.Disable();
    EXPECT_FALSE(worker.QueueEditorEvent(NewEvent(L"refused"), false));
    EXPECT_EQ(L"for-owner", mLog.Names());
    // Counts one event that ran and one that was refused: a refused event is deleted as well, so
    // the caller must not free it.
    EXPECT_EQ(2, mLog.mDeleted.load());
}

TEST_F(ThreadQueue, EventThatAbortsEditorWorkAbortsTheOwnerFirst)
{
    // Differs from the plain test event only in asking for editor work to be aborted. The owner is
    // then aborted once, and the event itself still runs.
    class CQZ_AbortingEvent : public CQZ_TestEvent
    {
    public:
        using CQZ_TestEvent::CQZ_TestEvent;
        bool AbortsEditorWork() const override { return true; }
    };
    Thread().QueueEvent(new CQZ_AbortingEvent(mLog, L"edit"), true);
    EXPECT_EQ(1, mOwner.mAbortCount.load());
    EXPECT_EQ(L"edit", mLog.Names());
}

TEST_F(ThreadQueue, StoppingThreadDropsEveryEventAndDeletesThoseMarkedForDeletion)
{
    QueueFromWorker(NewEvent(L"waiting"));
    Thread().Shutdown();
    EXPECT_EQ(1, mLog.mDeleted.load()) << "the waiting event goes with the queue";

    CQZ_TestEvent keptByCreator(mLog, L"kept-by-creator");
    keptByCreator.SetFlag(CQZ_VEvent::kDeleteAfterUse, false);
    // After Shutdown the queue refuses events but still deletes those marked for it. The count
    // goes from 1 to 2 here and stays at 2 for the next one, which its creator keeps.
    EXPECT_FALSE(Thread().QueueEvent(NewEvent(L"dropped"), true));
    EXPECT_FALSE(Thread().QueueEvent(&keptByCreator, true));
    Thread().PumpEvent();
    EXPECT_EQ(L"", mLog.Names());
    EXPECT_EQ(2, mLog.mDeleted.load());
}

TEST_F(ThreadQueue, AbortRefusesWorkQueuedByOtherThreadsUntilTheOwnThreadQueuesAgain)
{
    CQZ_DocumentContext context(&Thread(), &mOwner.mDelegate);
    // Of these three types Abort drops 42 and 61 and leaves 75 waiting, so one event remains and
    // two are deleted.
    for (int32_t type : {42, 75, 61})
        QueueFromWorker(NewEvent(type == 75 ? L"kept" : L"aborted", type));
    Thread().Abort(&context);
    EXPECT_EQ(1, Thread().GetEventCount());
    EXPECT_EQ(2, mLog.mDeleted.load());

    QueueFromWorker(NewEvent(L"refused"));
    EXPECT_EQ(3, mLog.mDeleted.load());
    // Queueing from the thread's own side ends the refusal, so the next event from a worker is
    // accepted. "kept" is older than "own" and runs before it.
    Thread().QueueEvent(NewEvent(L"own"), false);
    QueueFromWorker(NewEvent(L"accepted"));
    EXPECT_TRUE(QZ_PumpUntil(Thread(), [&] { return Thread().GetEventCount() == 0; }));
    EXPECT_EQ(L"kept own accepted", mLog.Names());
}

TEST_F(ThreadQueue, WaitedForChildRunsTheEventOnItsOwnThreadAndForwardsItsMessages)
{
    uint32_t uiThread = GetCurrentThreadId();
    bool viaForwarder = false;
    Thread().QueueEvent(NewEvent(L"child-work", 1000,
                                 [&](CQZ_DocumentContext& context) {
                                     // The child gets a delegate other than the owner's. Its
                                     // messages go through that one to the owner's queue, so the
                                     // owner's delegate is called on the owner's thread.
                                     viaForwarder = context.GetUIDelegate() != &mOwner.mDelegate;
                                     context.GetUIDelegate()->ShowMessage(L"from the worker");
                                 })
                            ->OnOwnThread(false),
                        false);
    // Because the call waits, the body can safely write to viaForwarder and the log can be read
    // without pumping.
    EXPECT_EQ(L"child-work", mLog.Names()) << "the queue call waited for the child";
    EXPECT_NE(uiThread, mLog.ThreadOf(0));
    EXPECT_TRUE(viaForwarder);
    EXPECT_FALSE(Thread().HasChildThreads()) << "the finished child is reaped";

    EXPECT_EQ(mOwner.mDelegate.GetLastMessage(), L"") << "a worker's message waits for the owner's pump";
    Thread().PumpEvent();
    EXPECT_EQ(mOwner.mDelegate.GetLastMessage(), L"from the worker");
}

TEST_F(ThreadQueue, AForwardedClearLogReachesTheTargetDelegate)
{
    struct CQZ_ClearCounter : CQZ_UIDelegate
    {
        void ClearLog() override { ++mClears; }
        int32_t mClears = 0;
    } target;
    CQZ_UIDelegate_S_Forwarder forwarder(&target, &Thread());
    // The call on the worker only queues something for the owner's thread. The target must
    // therefore outlive that queued event, which the pump below takes care of before the scope
    // ends.
    QZ_OnWorker([&] { forwarder.ClearLog(); });
    EXPECT_EQ(target.mClears, 0) << "it waits for the owner's pump";
    Thread().PumpEvent();
    EXPECT_EQ(target.mClears, 1);
}

TEST_F(ThreadQueue, DetachedChildIsNotWaitedForAndIsReapedWhenDone)
{
    // Holds the child inside its event, so HasChildThreads cannot be asked after the child has
    // already finished.
    CQZ_TestSignal release;
    Thread().QueueEvent(NewEvent(L"detached", 1000, [&](CQZ_DocumentContext&) { release.WaitFor(); })->OnOwnThread(true),
                        false);
    EXPECT_TRUE(Thread().HasChildThreads());
    release.Raise();
    // The child ends by itself, but it is the parent's pumping that takes it off the list of
    // children.
    EXPECT_TRUE(QZ_PumpUntil(Thread(), [&] { return !Thread().HasChildThreads(); }));
    EXPECT_EQ(L"detached", mLog.Names());
    EXPECT_EQ(1, mLog.mDeleted.load());
}

TEST_F(ThreadQueue, PumpingTheQueuedEventsLeavesThoseQueuedMeanwhileByWorkersToTheLoop)
{
    // The inner worker is joined within the body, so "meanwhile" is surely in the queue before
    // "second" runs, and yet it is left for the next pump.
    QueueFromWorker(NewEvent(L"first", 1000, [&](CQZ_DocumentContext&) { QueueFromWorker(NewEvent(L"meanwhile")); }));
    QueueFromWorker(NewEvent(L"second"));
    Thread().PumpQueuedEvents();
    EXPECT_EQ(L"first second", mLog.Names());
    EXPECT_EQ(1, Thread().GetEventCount());
    Thread().PumpEvent();
    EXPECT_EQ(L"first second meanwhile", mLog.Names());
}

TEST_F(ThreadQueue, PumpingTheQueuedEventsUpToATypeLeavesThatEventAndThoseAfterItToTheLoop)
{
    QueueFromWorker(NewEvent(L"first"));
    QueueFromWorker(NewEvent(L"stop", 1001));
    QueueFromWorker(NewEvent(L"after"));
    // Stops before the event of type 1001 without running it, so "stop" and "after" still wait.
    // Without an argument the second call runs both.
    Thread().PumpQueuedEvents(1001);
    EXPECT_EQ(L"first", mLog.Names());
    EXPECT_EQ(2, Thread().GetEventCount());
    Thread().PumpQueuedEvents();
    EXPECT_EQ(L"first stop after", mLog.Names());
}

TEST_F(ThreadQueue, SimulateThreadsRunsTheChildsEventInsideTheQueueCall)
{
    // With this setting even an event marked as detached runs on the calling thread. The body uses
    // the owner's delegate directly, so the message is there without a pump.
    QZ_SetBoolSetting(L"SimulateThreads", true);
    Thread().QueueEvent(NewEvent(L"simulated", 400,
                                 [](CQZ_DocumentContext& context) {
                                     context.GetUIDelegate()->ShowMessage(L"simulated message");
                                 })
                            ->OnOwnThread(true),
                        false);
    // Switched back right after the call, since the setting is not part of the fixture and would
    // change how later tests run.
    QZ_SetBoolSetting(L"SimulateThreads", false);
    EXPECT_EQ(L"simulated", mLog.Names());
    EXPECT_EQ(GetCurrentThreadId(), mLog.ThreadOf(0));
    EXPECT_FALSE(Thread().HasChildThreads());
    EXPECT_EQ(mOwner.mDelegate.GetLastMessage(), L"simulated message");
}

namespace {

struct QZ_CancelCase
{
    const char* name;
    int32_t type;
    // True calls Stop, false calls Abort.
    bool stop;
    // What the child is expected to see in IsCancelled before its event ends.
    bool cancelled;
};

} // namespace

TEST(AbortList, HoldsItsFourteenCodesFromReplaceDocumentToCode606)
{
    // The size and both ends are pinned, so an entry added, removed or moved to either end shows
    // up here.
    ASSERT_EQ(14u, sizeof kQZ_AbortList / sizeof kQZ_AbortList[0]);
    EXPECT_EQ(32, kQZ_AbortList[0]);
    EXPECT_EQ(606, kQZ_AbortList[13]);
}

TEST_F(ThreadQueue, AbortCancelsRunningChildrenOfItsKindsAndStopCancelsAll)
{
    const QZ_CancelCase cases[] = {
        {"fetch-image-document under Abort", 400, false, true},
        {"print under Abort", 51, false, true},
        {"ftp-session under Abort", 71, false, false},
        {"ftp-session under Stop", 71, true, true},
    };
    for (const QZ_CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestSignal started;
        CQZ_TestSignal release;
        std::atomic<bool> sawCancel{false};
        Thread().QueueEvent(NewEvent(L"running", c.type,
                                     [&](CQZ_DocumentContext& context) {
                                         started.Raise();
                                         // Leaves the loop on cancelling or, for a child that is
                                         // not cancelled, once the test raises `release`. Without
                                         // the second condition the third case would never end.
                                         while (!context.GetThread()->IsCancelled() && !release.IsRaised())
                                             QZ_Sleep(1);
                                         sawCancel.store(context.GetThread()->IsCancelled());
                                     })
                                ->OnOwnThread(true),
                            false);
        // The child must be inside its event before Abort or Stop is called, since they are to
        // cancel running events.
        started.WaitFor();
        CQZ_DocumentContext context(&Thread(), &mOwner.mDelegate);
        if (c.stop)
            Thread().Stop(&context);
        else
            Thread().Abort(&context);
        release.Raise();
        // The body refers to the signals and sawCancel of this round, so the child has to be gone
        // before the next round destroys them.
        EXPECT_TRUE(QZ_PumpUntil(Thread(), [&] { return !Thread().HasChildThreads(); }));
        EXPECT_EQ(c.cancelled, sawCancel.load());
    }
}

TEST_F(ThreadQueue, AbortNeverCancelsTheEventThatCallsIt)
{
    // Starts as true so that the last expectation also fails if the body never ran.
    std::atomic<bool> cancelled{true};
    Thread().QueueEvent(NewEvent(L"aborter", 400,
                                 [&](CQZ_DocumentContext& context) {
                                     // Called on the child's own thread. Type 400 is a kind that
                                     // Abort cancels when the parent calls it, yet here the
                                     // running event must not be marked.
                                     context.GetThread()->Abort(&context);
                                     cancelled.store(context.GetThread()->IsCancelled());
                                 })
                            ->OnOwnThread(false),
                        false);
    EXPECT_EQ(L"aborter", mLog.Names());
    EXPECT_FALSE(cancelled.load());
}

TEST_F(ThreadQueue, ChildWhoseParentGivesUpWaitingIsOrphanedAndDestroysItself)
{
    // Fetched on this thread before any child starts. It is the thread pumped at the end, when the
    // orphan is to disappear.
    CQZ_VThread& applicationThread = CQZ_VApplication::GetApplication()->GetThread();
    CQZ_TestSignal innerStarted;
    CQZ_TestSignal releaseInner;
    std::atomic<CQZ_VThread*> outer{nullptr};
    std::atomic<CQZ_VThread*> inner{nullptr};
    std::atomic<bool> gaveUp{false};
    auto innerBody = [&](CQZ_DocumentContext& context) {
        inner.store(context.GetThread());
        innerStarted.Raise();
        releaseInner.WaitFor();
    };
    auto outerBody = [&](CQZ_DocumentContext& context) {
        outer.store(context.GetThread());
        // Waits for the inner child, as that is not detached, until the inner event ends or the
        // outer thread is cancelled.
        context.GetThread()->DispatchEvent(NewEvent(L"inner", 1000, innerBody)->OnOwnThread(false));
        gaveUp.store(context.GetThread()->HasSeenCancel());
    };
    Thread().QueueEvent(NewEvent(L"outer", 1000, outerBody)->OnOwnThread(true), false);
    // The outer pointer is stored before the inner child is started and the inner one before the
    // signal, so both are set from here on.
    innerStarted.WaitFor();

    outer.load()->MarkCancelled(1000);
    EXPECT_TRUE(QZ_PumpUntil(Thread(), [&] { return !Thread().HasChildThreads(); })) << "the outer child ended";
    EXPECT_TRUE(gaveUp.load());
    // Reading the inner thread is allowed here because its event is still blocked. Once it is
    // released, only its address may be used.
    EXPECT_TRUE(inner.load()->IsDisabled());
    EXPECT_TRUE(QZ_IsListed(inner.load())) << "the orphan lives on while its event runs";

    releaseInner.Raise();
    EXPECT_TRUE(QZ_PumpUntil(applicationThread, [&] { return !QZ_IsListed(inner.load()); }));
    EXPECT_EQ(L"outer inner", mLog.Names());
    // Both events are deleted, the inner one too, although no parent was left to wait for its
    // thread.
    EXPECT_EQ(2, mLog.mDeleted.load());
}

TEST_F(ThreadQueue, ShutdownLeavesAChildThatOutlastsTheWaitToDestroyItself)
{
    // The application core exists on this thread before the child needs it, as in the program.
    CQZ_VThread& applicationThread = CQZ_VApplication::GetApplication()->GetThread();
    // A short wait makes Shutdown give up on the blocked child quickly. The old value is put back
    // right after it, as the timeout applies to all threads.
    uint32_t oldTimeout = CQZ_VThread::SetChildWaitTimeout(20);
    CQZ_TestSignal started;
    CQZ_TestSignal release;
    std::atomic<CQZ_VThread*> child{nullptr};
    Thread().QueueEvent(NewEvent(L"stubborn", 1000,
                                 [&](CQZ_DocumentContext& context) {
                                     child.store(context.GetThread());
                                     started.Raise();
                                     release.WaitFor();
                                 })
                            ->OnOwnThread(true),
                        false);
    started.WaitFor();
    Thread().Shutdown();
    CQZ_VThread::SetChildWaitTimeout(oldTimeout);
    // The child is blocked in its event, so it still exists and can be asked. After the release it
    // may be gone at any time.
    EXPECT_TRUE(child.load()->IsDisabled());

    release.Raise();
    EXPECT_TRUE(QZ_PumpUntil(applicationThread, [&] { return !QZ_IsListed(child.load()); }));
    EXPECT_EQ(1, mLog.mDeleted.load());
}

TEST_F(ThreadQueue, RunningEventsOfChildrenReportTheirProgress)
{
    class CQZ_BusyEvent : public CQZ_TestEvent
    {
    public:
        using CQZ_TestEvent::CQZ_TestEvent;
        void GetStatus(CQZ_VEventStatus& status) override
        {
            // Adds its flags with |= so that those already set by another event's status would be
            // kept.
            status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
            status.mTotal = 10;
        }
    };
    CQZ_TestSignal started;
    CQZ_TestSignal release;
    auto* busy = new CQZ_BusyEvent(mLog, L"busy", 1000, [&](CQZ_DocumentContext&) {
        started.Raise();
        release.WaitFor();
    });
    Thread().QueueEvent(busy->OnOwnThread(true), false);
    started.WaitFor();
    CQZ_VEventStatus status;
    // Called while the child is blocked, so its event is alive and running. The status is passed
    // to that event, which fills it in.
    Thread().VisitRunningEvents(status);
    release.Raise();
    EXPECT_EQ(CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy, status.mFlags);
    EXPECT_EQ(10, status.mTotal);
    EXPECT_TRUE(QZ_PumpUntil(Thread(), [&] { return !Thread().HasChildThreads(); }));
}
