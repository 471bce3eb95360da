// CQZ_VThread: event queues on the user-interface thread and on worker threads, the thread list, and thread owners.
//
// A thread's owner (the application core or an editor) implements CQZ_VThreadOwner: its thread, its UI delegate,
// its base URL and Abort, and what a document context asks of its thread's owner (the document, spelling checker,
// undo chain and resource fetch). Threads attached to the UI thread run events queued from the UI thread at once;
// workers run one event each on their own operating-system thread and report through a forwarding UI delegate.
// Lock order in the thread tree: the thread-list lock, then a thread's own lock; no lock is held while waiting
// for a child. Other threads pin a child while they work with it, so it is not reaped under them. A worker whose
// parent stops waiting is disabled and destroys itself through a "destroy-thread" event on the application
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_SpellChecker;
class CQZ_UIDelegate;
class CQZ_UndoChain;
class CQZ_VEvent;
class CQZ_VEventStatus;
class CQZ_VThread;

// What a thread works for: an editor or the application core. The owner's own thread is where
// the owner's events are queued, and its delegate is the one events report through.
class CQZ_VThreadOwner : public CQZ_Exportable
{
public:
    virtual CQZ_VThread& GetThread() = 0;
    virtual CQZ_UIDelegate* GetUIDelegate() = 0;
    // The base of relative URLs in the owner's work; "file://C:/" by default.
    virtual const CQZ_URL& GetBaseURL();
    // Cancels the owner's background work before an event that asks for it; nothing by default.
    virtual void Abort();
    // What work on the owner's thread reaches through its document context: an editor answers for
    // its document, spelling checker, undo chain and picture fetches; other owners have none.
    virtual CQZ_HTMLDocument* GetDocument() const;
    virtual CQZ_SpellChecker* GetSpellChecker() const;
    virtual CQZ_UndoChain* GetUndoChain();
    // Queues a fetch of the picture at the URL; nothing by default.
    virtual void RequestImageFetch(const CQZ_URL& url);

    // The shared "file://C:/", the base of work that has no base of its own.
    static const CQZ_URL& GetFallbackBaseURL();
};

// A queue of events and the thread that processes them. A thread attached to the
// user-interface thread processes events queued from that thread at once; a child thread runs
// one event on an operating-system thread of its own and ends. Threads form a tree that abort,
// stop and shutdown walk.
class CQZ_VThread : public CQZ_Exportable
{
public:
    CQZ_VThread();
    ~CQZ_VThread() override;
    CQZ_VThread(const CQZ_VThread&) = delete;
    CQZ_VThread& operator=(const CQZ_VThread&) = delete;

    void SetName(const wchar_t* name) { mName = name; }
    const CQZ_String& GetName() const { return mName; }
    void SetOwner(CQZ_VThreadOwner* owner) { moOwner.store(owner); }
    CQZ_VThreadOwner* GetOwner() const { return moOwner.load(); }

    // Queueing: the thread takes the event over; an event it refuses is deleted when it is
    // marked for deletion after use. True when the event was queued.
    bool QueueEditorEvent(CQZ_VEvent* event, bool urgent);
    bool QueueEvent(CQZ_VEvent* event, bool urgent);
    // From a worker: a detached own-thread event starts at once on a child of the owner's thread instead of
    // waiting behind that thread's queue, which a busy user-interface thread may not reach for a while. Queued as
    // QueueEditorEvent queues it when threads are simulated, the owner's thread is stopping or aborting, or the
    // event is not of that kind.
    bool StartEditorEvent(CQZ_VEvent* event);

    // Offers the event at the queue's front, the last one queued without urgency, which runs after
    // every other, to `join` under the queue's lock: true when it took the caller's work in, which
    // then runs with it and needs no event or wake of its own.
    bool JoinNewestEvent(const std::function<bool(CQZ_VEvent&)>& join);
    CQZ_VEvent* PeekEvent();
    CQZ_VEvent* PeekEventOfType(int32_t type);
    // Whether an event of the type waits anywhere in the queue, not only next.
    bool HasEventOfType(int32_t type);
    int32_t GetEventCount();
    void PumpEvent();
    // The loop's turns for the events queued now: those queued meanwhile by other threads wait for the loop. With a
    // type, the turns end before the first event of that type, which waits for the loop too.
    void PumpQueuedEvents(int32_t stopBeforeType = 0);
    void DispatchEvent(CQZ_VEvent* event);
    // Runs the event on a new child thread and waits for it, unless it is marked detached; a
    // cancel of this thread ends the wait early (the child is then left to finish alone).
    // Under "SimulateThreads" the event runs at once on this thread.
    void RunEventInChildThread(CQZ_VEvent* event);

    void RunHere();
    void Start();
    void Run();
    bool IsCurrentThread() const;
    void StopAndWait();

    // Cancelling, from the thread that runs `context`'s work (its own event is never cancelled).
    void Abort(CQZ_DocumentContext* context);
    void Stop(CQZ_DocumentContext* context);
    void CancelEvents(CQZ_DocumentContext* context, int32_t type);
    void MarkCancelled(int32_t type);
    void RemoveEvents(int32_t type);
    void RemoveSimilarEvents(const CQZ_VEvent& event);
    // Puts an editor event in the place of a similar one still waiting, which goes: the wake that one asked
    // for runs this one, so the user-interface thread is not woken again. Without one it is queued as
    // QueueEditorEvent queues it (not urgent).
    bool ReplaceSimilarEvent(CQZ_VEvent* event);

    bool WaitForChildThreads();
    bool HasChildThreads();
    // Whether an event is being processed on this thread right now.
    bool IsProcessingEvent() { return IsRunningEventOfType(0); }
    void PurgeFinishedChildren();
    void Disable();
    void Shutdown();
    void VisitRunningEvents(CQZ_VEventStatus& visitor);

    // Cancellation as the running work sees it: it polls IsCancelled and, when it stops
    // because of it, notes that it has seen it.
    bool IsCancelled() const { return HasCancelBits(kCancelled); }
    void NoteCancelSeen() { mCancelBits.fetch_or(kGaveUp); }
    bool HasSeenCancel() const { return HasCancelBits(kGaveUp); }
    bool IsDisabled() const { return HasCancelBits(kDisabled); }
    bool IsAborting() const { return HasCancelBits(kAborting); }
    bool IsFinished() const { return HasStateBits(kFinished); }
    bool IsAttached() const { return HasStateBits(kAttached); }

    // How long shutting down waits for child threads (tests shorten it); returns the previous.
    static uint32_t SetChildWaitTimeout(uint32_t milliseconds);
    // Called with a thread attached to the user-interface thread when another thread queued an
    // event on it, so that the event runs at the next message rather than the next idle tick, and
    // when an event with a deadline was queued on it, with the milliseconds until then, so that it
    // runs when it falls due; the platform's application object sets it. Answers the previous hook.
    using WakeHook = void (*)(CQZ_VThread* thread, uint32_t delay);
    static WakeHook SetWakeHook(WakeHook hook);

private:
    // State bits.
    static constexpr uint32_t kRunning = 0x01;
    static constexpr uint32_t kAttached = 0x02;
    static constexpr uint32_t kStopping = 0x04;
    static constexpr uint32_t kFinished = 0x08;
    static constexpr uint32_t kStopped = 0x10;
    static constexpr uint32_t kStopAsked = 0x20;
    static constexpr uint32_t kOneEventChild = 0x40;
    static constexpr uint32_t kDetachedChild = 0x80;
    // Cancel bits.
    static constexpr uint32_t kDisabled = 0x01;
    static constexpr uint32_t kGaveUp = 0x02;
    static constexpr uint32_t kCancelled = 0x04;
    static constexpr uint32_t kAborting = 0x08;

    bool HasStateBits(uint32_t bits) const { return (mState.load() & bits) != 0; }
    bool HasCancelBits(uint32_t bits) const { return (mCancelBits.load() & bits) != 0; }
    bool IsOnOwnThread() const;
    static uint32_t GetCurrentThreadId();
    static bool StartSystemThread(CQZ_VThread* thread);

    bool HasDueEvent();
    CQZ_VEvent* TakeNextEvent();
    void PutBack(CQZ_VEvent* event);
    void ProcessHere(CQZ_VEvent* event);
    CQZ_UIDelegate* ChooseDelegate(const CQZ_VEvent& event) const;
    CQZ_VThread* MakeChild(const CQZ_VEvent& event);
    void RunSimulated(CQZ_VThread* child);
    bool WaitForChild(CQZ_VThread* child);
    void OrphanChild(CQZ_VThread* child);
    void FinishRun();
    void CancelChildren(CQZ_DocumentContext* context, int32_t type);
    bool RunningEventWaitsWhenCancelled();
    bool IsRunningEventOfType(int32_t type);
    void AskChildrenToFinish();
    TQZ_ObjectArray<CQZ_VThread> PinChildren();
    void LeaveChildrenAlone();
    void DropAllEvents();

    CQZ_String mName;
    TQZ_ObjectArray<CQZ_VEvent> mEvents;
    CQZ_VEvent* moCurrentEvent;
    TQZ_ObjectArray<CQZ_VThread> mChildren;
    std::atomic<CQZ_VThreadOwner*> moOwner;
    std::atomic<uint32_t> mThreadId;
    CQZ_VThreadLock mLock;
    std::atomic<uint32_t> mState;
    std::atomic<uint32_t> mCancelBits;
    // Walks over the tree from other threads pin a child, so that it is not reaped under them.
    std::atomic<int32_t> mPinCount;
    std::atomic<bool> mStarted;
};

// Every thread of the process, in the order they were made.
class CQZ_VThreadList : public TQZ_ObjectArray<CQZ_VThread>
{
public:
    CQZ_VThreadList() : TQZ_ObjectArray<CQZ_VThread>(false) {}
};

// The thread list and its lock guard the list and every thread's children.
CQZ_VThreadLock& QZ_GetThreadListLock();
CQZ_VThreadList& QZ_GetThreadList();
void QZ_RegisterThread(CQZ_VThread* thread);
void QZ_UnregisterThread(CQZ_VThread* thread);
// Whether the thread is alive: in the list from its construction to its shutdown.
bool QZ_IsThreadRegistered(const CQZ_VThread* thread);

// The operating-system id of the user-interface thread, kept by the platform application
// object; until it sets it, the thread that started the program.
uint32_t QZ_GetUIThreadId();
void QZ_SetUIThreadId(uint32_t id);
