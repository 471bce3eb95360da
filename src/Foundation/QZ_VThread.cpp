// Event queues: queue order, dispatching, child threads for one event, cancelling and shutting down.
#include "QZ_VThread.h"

#include "QZ_Clock.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_VApplication.h"
#include "QZ_VEvent.h"
#include "QZ_VEvent_S_DestroyThread.h"

namespace {

// In milliseconds, so one minute unless SetChildWaitTimeout changes it. It is atomic because the
// thread that shuts down and reads it need not be the one that set it.
std::atomic<uint32_t> gChildWaitTimeout{60000};
std::atomic<CQZ_VThread::WakeHook> gWakeHook{nullptr};

// An event not deleted after use still goes when its waiting creator abandoned it.
void QZ_DropEvent(CQZ_VEvent* event)
{
    // LetGo is asked only for an event without the delete flag. When it answers false the event is
    // left alone here, as its creator still holds it.
    if (event->HasFlag(CQZ_VEvent::kDeleteAfterUse) || event->LetGo())
        delete event;
}

// Holds the thread-list lock for a block.
class CQZ_ThreadListGuard : public CQZ_VThreadLockHold
{
public:
    CQZ_ThreadListGuard() : CQZ_VThreadLockHold(QZ_GetThreadListLock()) {}
};

bool QZ_ShouldSimulateThreads()
{
    return QZ_GetBoolSetting(kQZ_KeySimulateThreads) || QZ_GetDebugSwitch(kQZ_KeySimulateThreads);
}

} // namespace

void CQZ_VThreadOwner::Abort() {}

CQZ_HTMLDocument* CQZ_VThreadOwner::GetDocument() const
{
    return nullptr;
}

CQZ_SpellChecker* CQZ_VThreadOwner::GetSpellChecker() const
{
    return nullptr;
}

CQZ_UndoChain* CQZ_VThreadOwner::GetUndoChain()
{
    return nullptr;
}

void CQZ_VThreadOwner::RequestImageFetch(const CQZ_URL&) {}

const CQZ_URL& CQZ_VThreadOwner::GetBaseURL()
{
    return GetFallbackBaseURL();
}

const CQZ_URL& CQZ_VThreadOwner::GetFallbackBaseURL()
{
    // Its text is composed here, once, so that threads reading it later change nothing.
    static const CQZ_URL* fallback = [] {
        // The object is not deleted, so the reference handed out stays good until the process
        // ends.
        auto* url = new CQZ_URL(L"file://C:/", false);
        url->GetText();
        url->GetFilePath();
        return url;
    }();
    return *fallback;
}

CQZ_VThread::CQZ_VThread()
    : mEvents(false),
      moCurrentEvent(nullptr),
      mChildren(false),
      moOwner(nullptr),
      mThreadId(0),
      mState(0),
      mCancelBits(0),
      mPinCount(0),
      mStarted(false)
{
    // Registration comes last, when every member has its starting value, because other threads can
    // find the thread through the list from here on.
    QZ_RegisterThread(this);
}

CQZ_VThread::~CQZ_VThread()
{
    Shutdown();
}

uint32_t CQZ_VThread::SetChildWaitTimeout(uint32_t milliseconds)
{
    return gChildWaitTimeout.exchange(milliseconds);
}

CQZ_VThread::WakeHook CQZ_VThread::SetWakeHook(WakeHook hook)
{
    return gWakeHook.exchange(hook);
}

bool CQZ_VThread::IsOnOwnThread() const
{
    return mThreadId.load() == GetCurrentThreadId();
}

bool CQZ_VThread::IsCurrentThread() const
{
    // HasStateBits answers true when any of the bits passed is set, so the two states need two
    // calls; one call with both bits would also accept a running worker that is not attached.
    return HasStateBits(kRunning) && HasStateBits(kAttached) && IsOnOwnThread();
}

bool CQZ_VThread::QueueEditorEvent(CQZ_VEvent* event, bool urgent)
{
    if (!event)
        return false;
    // A disabled thread has lost its owner or is about to, so the event would land in its own
    // queue, where a one-event child takes no further turn.
    if (IsDisabled()) {
        QZ_DebugPrint(L"QueueEditorEvent: Thread disabled: freeing event %s\n", event->GetName());
        QZ_DropEvent(event);
        return false;
    }
    CQZ_VThreadOwner* owner = GetOwner();
    // Work on a child thread thus sends its events to the owner's thread and not to the child's
    // own queue. Only a thread without an owner queues on itself.
    return (owner ? owner->GetThread() : *this).QueueEvent(event, urgent);
}

bool CQZ_VThread::QueueEvent(CQZ_VEvent* event, bool urgent)
{
    if (!event)
        return false;
    PurgeFinishedChildren();
    bool oneEventChild = HasStateBits(kOneEventChild);
    bool onOwnThread = IsOnOwnThread();
    // While an abort is under way only the thread itself may queue: work that other threads
    // queue now belongs to what is being aborted.
    if (IsAborting() && !oneEventChild && !onOwnThread) {
        QZ_DropEvent(event);
        return false;
    }
    // This ends an abort: kAborting stays set until the thread itself queues its next event, and
    // from then on events from other threads are accepted again.
    if (onOwnThread && !oneEventChild)
        mCancelBits.fetch_and(~kAborting);
    if (HasStateBits(kStopping | kStopped)) {
        QZ_DropEvent(event);
        return false;
    }
    CQZ_VThreadOwner* owner = GetOwner();
    // The owner aborts before the event is inserted, so the new event is not yet in the queue when
    // older work is cancelled.
    if (!oneEventChild && owner && event->AbortsEditorWork())
        owner->Abort();
    mCancelBits.fetch_and(~kCancelled);
    // The delay is read before the insertion. Once the event is in the queue another thread may
    // run and delete it, so it is not touched after that.
    const uint32_t delay = event->GetTimeToDeadline();
    {
        // With C, B, A in the queue, A runs next. A plain D gives D, C, B, A and runs last; an
        // urgent D gives C, B, A, D and runs first.
        CQZ_VThreadLockHold guard(mLock);
        // The last element runs next: urgent events go to the end, others to the front.
        mEvents.InsertOneAt(urgent ? mEvents.GetSize() : 0, event);
    }
    // One turn is taken at once, but for the event at the end of the queue, which is this one only
    // if it is urgent or the queue was empty. Queueing from inside a running event therefore runs
    // another event nested within it.
    if (IsCurrentThread())
        PumpEvent();
    // An attached thread needs a wake when the event came from another thread, or when it is not
    // due yet. A worker queueing a due event gives wake(this, 0); the thread itself queueing one
    // due in 200 ms gives wake(this, 200). Its own due events had their turn above.
    if (HasStateBits(kAttached) && HasStateBits(kRunning) && (!onOwnThread || delay > 0)) {
        if (WakeHook wake = gWakeHook.load())
            wake(this, delay);
    }
    return true;
}

bool CQZ_VThread::StartEditorEvent(CQZ_VEvent* event)
{
    CQZ_VThreadOwner* owner = GetOwner();
    CQZ_VThread& target = owner ? owner->GetThread() : *this;
    // The tests on the target repeat what QueueEvent would refuse. If one fails, or the event is
    // null, QueueEditorEvent below decides and disposes of the event as usual.
    const bool startsAtOnce = event && event->HasFlag(CQZ_VEvent::kRunInOwnThread) &&
                              event->HasFlag(CQZ_VEvent::kDetached) && !QZ_ShouldSimulateThreads() &&
                              !IsDisabled() && !target.IsAborting() && !target.HasStateBits(kStopping | kStopped);
    if (!startsAtOnce)
        return QueueEditorEvent(event, false);
    // The deadline must go, since the child gets a single turn: an event not yet due would be put
    // back in the child's queue and the child would end without running it.
    event->SetDeadline(0);
    target.RunEventInChildThread(event);
    return true;
}

bool CQZ_VThread::JoinNewestEvent(const std::function<bool(CQZ_VEvent&)>& join)
{
    CQZ_VThreadLockHold guard(mLock);
    if (IsAborting() || HasStateBits(kStopping | kStopped) || mEvents.GetSize() == 0)
        return false;
    // The queue lock stays held while join runs, so the event cannot be taken out and run while
    // the caller's work is being added to it.
    return join(*mEvents.GetAt(0));
}

CQZ_VEvent* CQZ_VThread::PeekEvent()
{
    CQZ_VThreadLockHold guard(mLock);
    // While the thread is stopping the queue looks empty from here, although events may still wait
    // in it until DropAllEvents.
    if (HasStateBits(kStopping) || mEvents.GetSize() == 0)
        return nullptr;
    return mEvents.GetAt(mEvents.GetSize() - 1);
}

CQZ_VEvent* CQZ_VThread::PeekEventOfType(int32_t type)
{
    CQZ_VEvent* event = PeekEvent();
    return event && event->GetTypeCode() == type ? event : nullptr;
}

bool CQZ_VThread::HasEventOfType(int32_t type)
{
    CQZ_VThreadLockHold guard(mLock);
    for (int32_t i = 0; i < mEvents.GetSize(); ++i)
        if (mEvents.GetAt(i)->GetTypeCode() == type)
            return true;
    return false;
}

int32_t CQZ_VThread::GetEventCount()
{
    CQZ_VThreadLockHold guard(mLock);
    return mEvents.GetSize();
}

bool CQZ_VThread::HasDueEvent()
{
    CQZ_VEvent* next = PeekEvent();
    // Only the next event counts: a due event behind one that is not due yet does not make this
    // true.
    return next && next->IsDeadlineReached();
}

CQZ_VEvent* CQZ_VThread::TakeNextEvent()
{
    CQZ_VThreadLockHold guard(mLock);
    int32_t count = mEvents.GetSize();
    if (count == 0)
        return nullptr;
    // Once removed, the event belongs to the caller, which must run it, put it back or drop it.
    CQZ_VEvent* event = mEvents.GetAt(count - 1);
    mEvents.RemoveAt(count - 1);
    return event;
}

void CQZ_VThread::PutBack(CQZ_VEvent* event)
{
    CQZ_VThreadLockHold guard(mLock);
    // An event that is not due goes behind all the others, so it does not block them: B, A with A
    // not due becomes A, B, and B gets the next turn.
    mEvents.InsertOneAt(0, event);
}

void CQZ_VThread::PumpEvent()
{
    if (HasStateBits(kStopping))
        return;
    PurgeFinishedChildren();
    if (CQZ_VEvent* event = TakeNextEvent())
        DispatchEvent(event);
}

// Events queued without urgency go to the front, behind those waiting: as many turns as there are events
// take those (an urgent one queued meanwhile runs next, as it would in the loop).
void CQZ_VThread::PumpQueuedEvents(int32_t stopBeforeType)
{
    // The count is taken once. With three events waiting, an event that queues a fourth still
    // leaves three turns. An event that is not due uses up its turn by going back to the front.
    for (int32_t count = GetEventCount(); count > 0; --count) {
        if (stopBeforeType != 0 && PeekEventOfType(stopBeforeType))
            return;
        PumpEvent();
    }
}

void CQZ_VThread::DispatchEvent(CQZ_VEvent* event)
{
    if (HasStateBits(kStopping)) {
        QZ_DropEvent(event);
        return;
    }
    if (!event->IsDeadlineReached()) {
        PutBack(event);
        return;
    }
    if (event->HasFlag(CQZ_VEvent::kRunInOwnThread)) {
        event->SetDeadline(0);
        RunEventInChildThread(event);
        return;
    }
    ProcessHere(event);
}

CQZ_UIDelegate* CQZ_VThread::ChooseDelegate(const CQZ_VEvent& event) const
{
    if (CQZ_UIDelegate* own = event.GetUIDelegate())
        return own;
    CQZ_VThreadOwner* owner = GetOwner();
    return owner ? owner->GetUIDelegate() : nullptr;
}

void CQZ_VThread::ProcessHere(CQZ_VEvent* event)
{
    CQZ_UIDelegate* delegate = ChooseDelegate(*event);
    CQZ_VThreadOwner* owner = GetOwner();
    // Work on a worker thread never calls its owner's delegate directly.
    CQZ_UIDelegate_S_Forwarder forwarder(delegate, owner ? &owner->GetThread() : nullptr);
    forwarder.SetSourceThread(this);
    // Only a one-event child forwards, and only when there is both a delegate to report to and an
    // owner whose thread can take the report. Otherwise the context gets the chosen delegate
    // itself, which may be null.
    bool forward = HasStateBits(kOneEventChild) && delegate && owner;
    if (forward)
        forwarder.SetQuiet(delegate->IsQuiet());
    CQZ_DocumentContext context(this, forward ? &forwarder : delegate);
    {
        // Other threads read moCurrentEvent under this lock to learn the type of the running event
        // or ask its status.
        CQZ_VThreadLockHold guard(mLock);
        moCurrentEvent = event;
    }
    event->SetFlag(CQZ_VEvent::kInProgress, true);
    event->ProcessEvent(context);
    event->SetFlag(CQZ_VEvent::kInProgress, false);
    {
        // The pointer is cleared under the lock before the event is dropped. VisitRunningEvents
        // holds the same lock while it calls GetStatus, so the event cannot be deleted in the
        // middle of that call.
        CQZ_VThreadLockHold guard(mLock);
        moCurrentEvent = nullptr;
    }
    QZ_DropEvent(event);
}

void CQZ_VThread::RunEventInChildThread(CQZ_VEvent* event)
{
    // The flag must be cleared first: the child's DispatchEvent tests it too and would otherwise
    // make yet another child for the same event, without end.
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    CQZ_VThread* child = MakeChild(*event);
    // The event is queued before the child starts, because the child looks at its queue once and
    // then stops.
    child->QueueEvent(event, false);
    if (QZ_ShouldSimulateThreads())
        RunSimulated(child);
    else if (child->HasStateBits(kDetachedChild))
        child->Start();
    else if (!WaitForChild(child))
        OrphanChild(child);
}

CQZ_VThread* CQZ_VThread::MakeChild(const CQZ_VEvent& event)
{
    CQZ_VThread* child = new CQZ_VThread;
    child->SetName(event.GetName());
    child->SetOwner(GetOwner());
    uint32_t detached = event.HasFlag(CQZ_VEvent::kDetached) ? kDetachedChild : 0;
    // With kStopAsked set from the start, Run leaves its loop after one turn; this is what limits
    // a child to one event.
    child->mState.fetch_or(kStopAsked | kOneEventChild | detached);
    CQZ_ThreadListGuard listGuard;
    mChildren.Add(child);
    return child;
}

void CQZ_VThread::RunSimulated(CQZ_VThread* child)
{
    // The child never gets a system thread here, so nothing marks it finished and nobody reaps it;
    // it is deleted below.
    child->RunHere();
    {
        CQZ_ThreadListGuard listGuard;
        int32_t index = mChildren.Find(child);
        if (index >= 0)
            mChildren.RemoveAt(index);
    }
    // The delete stands outside the lock, since shutting the child down may wait for its own
    // children, which need the list lock to finish.
    delete child;
}

// Waits until the child has run its event, giving up when this thread is cancelled meanwhile.
// The child is pinned while waited for, so that nobody reaps it under the wait.
bool CQZ_VThread::WaitForChild(CQZ_VThread* child)
{
    // The pin is set before the start. A quick child could otherwise finish and be deleted by a
    // purge on another thread while this loop still reads its state.
    child->mPinCount.fetch_add(1);
    child->Start();
    QZ_DebugPrint(L"THREAD: %s is waiting for %s\n", mName.GetText(), child->mName.GetText());
    bool done = true;
    while (!child->IsFinished()) {
        if (IsCancelled()) {
            // The false answer makes RunEventInChildThread orphan the child; the bit records that
            // this thread's work saw the cancel.
            mCancelBits.fetch_or(kGaveUp);
            done = false;
            break;
        }
        QZ_Sleep(0);
    }
    child->mPinCount.fetch_sub(1);
    return done;
}

// Leaves a child to finish alone: it is taken out of the children and disabled, and destroys
// itself when done. A child that has finished already stays to be reaped as usual.
void CQZ_VThread::OrphanChild(CQZ_VThread* child)
{
    CQZ_ThreadListGuard listGuard;
    int32_t index = mChildren.Find(child);
    // The index is tested first because a child no longer in the list may already be deleted and
    // must not be read. The finished test is made under the lock that FinishRun holds when it sets
    // that mark, so a child is either disabled in time to destroy itself or stays here to be
    // reaped, never both.
    if (index < 0 || child->IsFinished())
        return;
    mChildren.RemoveAt(index);
    child->Disable();
}

void CQZ_VThread::RunHere()
{
    // For its short life the child passes for an attached user-interface thread, so events queued
    // on it from that thread run at once, as in QueueEvent.
    mThreadId.store(QZ_GetUIThreadId());
    mState.fetch_or(kRunning | kAttached);
    while (HasStateBits(kRunning) && HasDueEvent())
        PumpEvent();
}

void CQZ_VThread::Start()
{
    // kRunning is set before the system thread exists, because Run would leave its loop at once
    // without it.
    mState.fetch_or(kRunning);
    mStarted.store(true);
    if (!StartSystemThread(this)) {
        // If no thread could be made, the child is marked finished all the same, so that
        // WaitForChild returns and a purge can delete it. Its event is then dropped unrun in
        // Shutdown.
        mState.fetch_and(~kRunning);
        mState.fetch_or(kStopped | kFinished);
    }
}

void CQZ_VThread::Run()
{
    mThreadId.store(GetCurrentThreadId());
    while (HasStateBits(kRunning)) {
        if (GetEventCount() > 0)
            PumpEvent();
        // Children leave after their first turn. A thread without this bit keeps polling its queue
        // until StopAndWait clears kRunning.
        if (HasStateBits(kStopAsked)) {
            mState.fetch_and(~kRunning);
            mState.fetch_or(kStopped);
        }
        QZ_Sleep(0);
    }
    FinishRun();
}

// The last steps of a child's own thread. The finished mark is the last thing it touches:
// from then on the thread object may be deleted under it.
void CQZ_VThread::FinishRun()
{
    // This wait comes before the list lock is taken, as the children need that lock to finish.
    if (IsDisabled() && !HasStateBits(kStopping))
        WaitForChildThreads();
    CQZ_ThreadListGuard listGuard;
    // The test is repeated because the thread may have been disabled before the lock was taken. A
    // thread that is already stopping is left out, as whoever shuts it down also deletes it.
    // QueueEvent below takes the list lock again through PurgeFinishedChildren, so the lock must
    // admit its holder a second time.
    if (IsDisabled() && !HasStateBits(kStopping)) {
        // Orphaned: nobody will reap this thread, so it has the application core destroy it.
        auto* destroy = new CQZ_VEvent_S_DestroyThread(this);
        destroy->SetDeadline(1);
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->GetThread().QueueEvent(destroy, false);
    }
    mState.fetch_or(kFinished);
}

void CQZ_VThread::StopAndWait()
{
    // There is nothing to wait for if no system thread was started or the thread is attached, and
    // a thread waiting for its own end would wait forever.
    if (!mStarted.load() || IsAttached() || IsOnOwnThread())
        return;
    mState.fetch_and(~kRunning);
    while (!IsFinished())
        QZ_Sleep(0);
}

void CQZ_VThread::Abort(CQZ_DocumentContext* context)
{
    // The bit is set before anything is cancelled, so that other threads cannot refill the queue
    // meanwhile. Only the types in kQZ_AbortList are cancelled, whereas Stop passes 0 and cancels
    // every type.
    mCancelBits.fetch_or(kAborting);
    for (int32_t type : kQZ_AbortList)
        CancelEvents(context, type);
}

void CQZ_VThread::Stop(CQZ_DocumentContext* context)
{
    mCancelBits.fetch_or(kAborting);
    CancelEvents(context, 0);
}

void CQZ_VThread::RemoveEvents(int32_t type)
{
    TQZ_ObjectArray<CQZ_VEvent> removed(false);
    {
        CQZ_VThreadLockHold guard(mLock);
        // Walking from the end keeps the indexes still to be visited valid after a removal. The
        // events are collected here and dropped after the lock is released, so their destructors
        // do not run under it.
        for (int32_t i = mEvents.GetSize() - 1; i >= 0; --i) {
            CQZ_VEvent* event = mEvents.GetAt(i);
            if (type == 0 || event->GetTypeCode() == type) {
                mEvents.RemoveAt(i);
                removed.Add(event);
            }
        }
    }
    removed.ForEach(QZ_DropEvent);
}

void CQZ_VThread::RemoveSimilarEvents(const CQZ_VEvent& model)
{
    TQZ_ObjectArray<CQZ_VEvent> removed(false);
    {
        CQZ_VThreadLockHold guard(mLock);
        for (int32_t i = mEvents.GetSize() - 1; i >= 0; --i) {
            CQZ_VEvent* event = mEvents.GetAt(i);
            // The model may itself be in the queue, as it is when ReplaceSimilarEvent calls this,
            // and it must stay there.
            if (event != &model && event->GetTypeCode() == model.GetTypeCode() && event->HasSameKeys(model)) {
                mEvents.RemoveAt(i);
                removed.Add(event);
            }
        }
    }
    removed.ForEach(QZ_DropEvent);
}

bool CQZ_VThread::ReplaceSimilarEvent(CQZ_VEvent* event)
{
    CQZ_VThreadOwner* owner = GetOwner();
    CQZ_VThread& target = owner ? owner->GetThread() : *this;
    if (IsDisabled() || !event)
        return QueueEditorEvent(event, false);
    CQZ_VEvent* replaced = nullptr;
    {
        CQZ_VThreadLockHold guard(target.mLock);
        if (!target.IsAborting() && !target.HasStateBits(kStopping | kStopped)) {
            // The search starts with the event that runs soonest, so the new one inherits the
            // earliest turn. With X1, Y, X2 waiting, X2 next, and X3 similar to both X events, the
            // queue becomes X1, Y, X3, and the removal below leaves Y, X3.
            for (int32_t i = target.mEvents.GetSize() - 1; i >= 0 && !replaced; --i) {
                CQZ_VEvent* waiting = target.mEvents.GetAt(i);
                if (waiting->GetTypeCode() == event->GetTypeCode() && waiting->HasSameKeys(*event)) {
                    target.mEvents.SetAt(i, event);
                    replaced = waiting;
                }
            }
        }
    }
    // This is also the way out when the target is aborting or stopping: no swap was tried, and
    // QueueEvent applies its own rules for refusing.
    if (!replaced)
        return target.QueueEvent(event, false);
    QZ_DropEvent(replaced);
    target.RemoveSimilarEvents(*event);
    return true;
}

bool CQZ_VThread::IsRunningEventOfType(int32_t type)
{
    CQZ_VThreadLockHold guard(mLock);
    return moCurrentEvent && (type == 0 || moCurrentEvent->GetTypeCode() == type);
}

bool CQZ_VThread::RunningEventWaitsWhenCancelled()
{
    CQZ_VThreadLockHold guard(mLock);
    // With no event running the answer is true, so callers wait for or mark such a child instead
    // of orphaning it.
    return !moCurrentEvent || moCurrentEvent->WaitWhenCancelled();
}

void CQZ_VThread::CancelEvents(CQZ_DocumentContext* context, int32_t type)
{
    RemoveEvents(type);
    bool callersOwnWork = context && context->GetThread() == this;
    // Only a one-event child is marked, and not when the cancel comes from its own work. An event
    // running on any other thread goes on; just its queue and its children are affected.
    if (HasStateBits(kOneEventChild) && !callersOwnWork && IsRunningEventOfType(type))
        mCancelBits.fetch_or(kCancelled);
    CancelChildren(context, type);
}

// Pins every unfinished child, so that the caller can walk them without the list lock.
TQZ_ObjectArray<CQZ_VThread> CQZ_VThread::PinChildren()
{
    TQZ_ObjectArray<CQZ_VThread> pinned(false);
    CQZ_ThreadListGuard listGuard;
    for (int32_t i = mChildren.GetSize() - 1; i >= 0; --i) {
        CQZ_VThread* child = mChildren.GetAt(i);
        if (!child->IsFinished()) {
            child->mPinCount.fetch_add(1);
            pinned.Add(child);
        }
    }
    return pinned;
}

void CQZ_VThread::CancelChildren(CQZ_DocumentContext* context, int32_t type)
{
    TQZ_ObjectArray<CQZ_VThread> pinned = PinChildren();
    for (int32_t i = 0; i < pinned.GetSize(); ++i) {
        CQZ_VThread* child = pinned.GetAt(i);
        // This goes down the tree first, so a child's own children are cancelled before the child
        // is waited for.
        child->CancelEvents(context, type);
        if (child->IsCancelled()) {
            // Work that does not stop on a cancel is left to end alone; for the rest this thread
            // waits. No list lock is held here, because the child needs it in FinishRun.
            if (!child->RunningEventWaitsWhenCancelled())
                OrphanChild(child);
            else
                while (!child->HasStateBits(kFinished | kStopped))
                    QZ_Sleep(0);
        }
        child->mPinCount.fetch_sub(1);
    }
}

void CQZ_VThread::MarkCancelled(int32_t type)
{
    RemoveEvents(type);
    if (IsRunningEventOfType(type))
        mCancelBits.fetch_or(kCancelled);
    // Unlike CancelEvents this only marks and does not wait, so the list lock can be held through
    // the whole walk down the tree.
    CQZ_ThreadListGuard listGuard;
    for (int32_t i = mChildren.GetSize() - 1; i >= 0; --i)
        mChildren.GetAt(i)->MarkCancelled(type);
}

// Running children whose event stops by itself are asked to cancel everything; the others
// are left to finish alone.
void CQZ_VThread::AskChildrenToFinish()
{
    CQZ_ThreadListGuard listGuard;
    for (int32_t i = mChildren.GetSize() - 1; i >= 0; --i) {
        CQZ_VThread* child = mChildren.GetAt(i);
        if (!child->HasStateBits(kRunning))
            continue;
        if (child->RunningEventWaitsWhenCancelled())
            child->MarkCancelled(0);
        else
            OrphanChild(child);
    }
}

bool CQZ_VThread::WaitForChildThreads()
{
    AskChildrenToFinish();
    // With the default of 60000 ms and a pause of 50 ms a pass, this gives up after about 1200
    // passes. Each pass also deletes the children that have finished.
    const uint64_t deadline = QZ_GetTickTime() + gChildWaitTimeout.load();
    for (int32_t pass = 0;; ++pass) {
        if (!HasChildThreads())
            return true;
        if (QZ_GetTickTime() >= deadline) {
            QZ_DebugPrint(L"Thread %s time out while waiting for childthreads.\n", mName.GetText());
            return false;
        }
        if (pass > 0)
            QZ_DebugPrint(L"Thread %s still waiting for childthreads.\n", mName.GetText());
        QZ_Sleep(50);
    }
}

bool CQZ_VThread::HasChildThreads()
{
    PurgeFinishedChildren();
    CQZ_ThreadListGuard listGuard;
    return mChildren.GetSize() > 0;
}

// Finished children are taken out under the list lock and deleted after it is released:
// deleting one may wait for its own children, which need the lock to finish.
void CQZ_VThread::PurgeFinishedChildren()
{
    TQZ_ObjectArray<CQZ_VThread> finished(false);
    {
        CQZ_ThreadListGuard listGuard;
        for (int32_t i = mChildren.GetSize() - 1; i >= 0; --i) {
            CQZ_VThread* child = mChildren.GetAt(i);
            // A pinned child stays in the list even when finished, and so still counts in
            // HasChildThreads until its last pin goes.
            if (child->IsFinished() && child->mPinCount.load() == 0) {
                mChildren.RemoveAt(i);
                finished.Add(child);
            }
        }
    }
    finished.ForEach([](CQZ_VThread* child) { delete child; });
}

void CQZ_VThread::Disable()
{
    // The bits are set before the owner is cleared, so a thread that finds the owner gone can
    // already see that this one is disabled.
    mCancelBits.fetch_or(kDisabled | kCancelled);
    SetOwner(nullptr);
}

void CQZ_VThread::Shutdown()
{
    // fetch_or returns the state before the change, so only the first caller goes on. The
    // destructor can thus follow an explicit Shutdown without doing the work twice.
    if (mState.fetch_or(kStopping) & kStopping)
        return;
    mCancelBits.fetch_or(kCancelled);
    StopAndWait();
    // StopAndWait returns early for an attached thread and leaves this bit set, so it is cleared
    // here for those.
    mState.fetch_and(~kRunning);
    if (!WaitForChildThreads())
        LeaveChildrenAlone();
    // Another thread may still be working with this one through a pin, so its members must live
    // until that is over.
    while (mPinCount.load() > 0)
        QZ_Sleep(0);
    QZ_UnregisterThread(this);
    DropAllEvents();
}

// Children still running after the wait are left to finish alone rather than waited for
// without end; they destroy themselves. Those that have just finished are deleted here.
void CQZ_VThread::LeaveChildrenAlone()
{
    TQZ_ObjectArray<CQZ_VThread> finished(false);
    {
        CQZ_ThreadListGuard listGuard;
        for (int32_t i = mChildren.GetSize() - 1; i >= 0; --i) {
            CQZ_VThread* child = mChildren.GetAt(i);
            mChildren.RemoveAt(i);
            // As in OrphanChild, holding the list lock settles the choice: FinishRun cannot set
            // the finished mark between this test and Disable.
            if (child->IsFinished())
                finished.Add(child);
            else
                child->Disable();
        }
    }
    finished.ForEach([](CQZ_VThread* child) { delete child; });
}

void CQZ_VThread::DropAllEvents()
{
    CQZ_VThreadLockHold guard(mLock);
    mEvents.ForEach(QZ_DropEvent);
    mEvents.RemoveAll();
}

void CQZ_VThread::VisitRunningEvents(CQZ_VEventStatus& visitor)
{
    if (!HasStateBits(kRunning) || IsDisabled())
        return;
    if (IsAborting())
        visitor.SetDone();
    {
        CQZ_ThreadListGuard listGuard;
        // The list lock is held during the descent, so no child is reaped while it is visited.
        // Each child takes its own lock after it, which keeps the lock order.
        mChildren.ForEach([&](CQZ_VThread* child) { child->VisitRunningEvents(visitor); });
    }
    // Only one-event children report their event; for other threads the visit ends with their
    // children.
    if (!HasStateBits(kOneEventChild) || visitor.IsDone())
        return;
    CQZ_VThreadLockHold guard(mLock);
    if (moCurrentEvent)
        moCurrentEvent->GetStatus(visitor);
}

CQZ_VThreadLock& QZ_GetThreadListLock()
{
    // Never destroyed: worker threads may still use it while the process ends.
    static CQZ_VThreadLock* lock = new CQZ_VThreadLock;
    return *lock;
}

CQZ_VThreadList& QZ_GetThreadList()
{
    static CQZ_VThreadList* list = new CQZ_VThreadList;
    return *list;
}

void QZ_RegisterThread(CQZ_VThread* thread)
{
    CQZ_ThreadListGuard listGuard;
    QZ_GetThreadList().Add(thread);
}

bool QZ_IsThreadRegistered(const CQZ_VThread* thread)
{
    CQZ_ThreadListGuard listGuard;
    return QZ_GetThreadList().Find(const_cast<CQZ_VThread*>(thread)) >= 0;
}

void QZ_UnregisterThread(CQZ_VThread* thread)
{
    CQZ_ThreadListGuard listGuard;
    CQZ_VThreadList& list = QZ_GetThreadList();
    int32_t index = list.Find(thread);
    if (index >= 0)
        list.RemoveAt(index);
}
