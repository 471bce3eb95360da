// Recursive locks that call the operating system only to wait: the lock, its guard, named locks and the semaphore.
//
// The holder's thread tag and the depth live in the lock, taken with one atomic exchange (under Wine every wait
// on a mutex and every release is a round trip to the wine server). Only a thread that must wait sleeps, on the
// lock's unnamed event made on first use; waiters notice a holder whose thread ended and take the lock over, so
// an abandoned lock counts as obtained. Locks are taken through CQZ_VThreadLockHold, which locks when it is made,
// or where a description or a wait without limit is needed through the two-step CQZ_VThreadLockGuard. A guard
// releases only its own hold; after its 120000 ms time-out it reports the possible deadlock once and keeps
// waiting, never running the guarded work unlocked. Named locks are a registry inside the process, never
// operating-system names. The Windows halves sit in src/Win32 (QZ_VThreadLock_CP_Win32.cpp).
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DocumentContext;

// A recursive lock that costs no call to the operating system while nobody else wants it: the
// holder (a tag of its thread) and the depth of its holds live in the lock, a free lock is taken
// with one atomic exchange and a held one entered again by its holder with an increment. Only a
// thread that must wait sleeps on the lock's event, made on first use under one process-wide
// creation mutex and unnamed, so that no other process can share it. A holder whose thread ended
// without letting go is noticed by the waiters, one of which takes the lock over: an abandoned
// lock counts as obtained.
class CQZ_VThreadLock : public CQZ_Exportable
{
public:
    enum class WaitResult { kObtained, kTimedOut, kFailed };
    static constexpr uint32_t kNoTimeLimit = 0xFFFFFFFFu;

    CQZ_VThreadLock();
    ~CQZ_VThreadLock() override;
    CQZ_VThreadLock(const CQZ_VThreadLock&) = delete;
    CQZ_VThreadLock& operator=(const CQZ_VThreadLock&) = delete;

    // The event the waiters sleep on, set while the lock may have come free since a waiter last
    // looked (so it is set when made).
    void* GetHandle();

    // Waits at most `milliseconds` (kNoTimeLimit: for ever); holds nest.
    WaitResult Enter(uint32_t milliseconds);
    // Gives back one hold of the calling thread; nothing when it holds none.
    void Leave();
    // The same for a caller that holds the lock (a guard that took it, on its own thread), without
    // looking up the calling thread: guards take and give back locks by the million in a layout.
    void LeaveOwnHold();
    // True when a thread other than the caller holds the lock; it is never kept.
    bool IsHeldElsewhere();

    // A name for traces of the lock's use; most locks have none.
    const CQZ_String& GetName() const { return mName; }
    void SetName(const CQZ_String& name) { mName = name; }

    // The count kept by the named-lock registry.
    int32_t AddRef() { return ++mRefCount; }
    int32_t Release() { return --mRefCount; }

private:
    // The calling thread's tag: a serial number no other thread of the process ever gets (high
    // half) and the operating system's thread id (low half), so that a waiter can ask whether
    // the holder's thread has ended, and a later thread with the same id is never taken for it.
    static uint64_t CurrentThreadTag();
    static bool HasThreadEnded(uint64_t tag);
    bool TryClaim(uint64_t self);
    bool TakeOverFromEndedHolder(uint64_t self);
    WaitResult WaitToClaim(uint64_t self, uint32_t milliseconds);
    void WakeWaiter();

    std::atomic<uint64_t> mHolder; // 0 when free
    uint32_t mDepth;               // the holder's holds; read and written by the holder alone
    std::atomic<int32_t> mWaiters;
    std::atomic<void*> mEvent;
    int32_t mRefCount;
    CQZ_String mName;
};

// Takes a lock for one block of code and gives it back on every path out of the block.
// A wait that runs past the time-out is reported once as a possible deadlock, and the guard
// then goes on waiting: its caller never runs the guarded work without the lock.
class CQZ_VThreadLockGuard
{
public:
    using TimeoutReporter = void (*)(const wchar_t* description);
    static constexpr uint32_t kDefaultTimeout = 120000;

    CQZ_VThreadLockGuard();
    explicit CQZ_VThreadLockGuard(CQZ_VThreadLock& lock);
    ~CQZ_VThreadLockGuard();
    CQZ_VThreadLockGuard(const CQZ_VThreadLockGuard&) = delete;
    CQZ_VThreadLockGuard& operator=(const CQZ_VThreadLockGuard&) = delete;

    void Bind(CQZ_VThreadLock& lock);
    // True once the lock is held (a lock abandoned by a thread that ended counts as held);
    // false only when the guard is unbound or the wait itself failed.
    bool Lock(const wchar_t* description = nullptr);
    bool LockWithoutTimeLimit();
    // Releases only what this guard took: a guard that never locked cannot release the hold
    // of another guard of the same thread on the same recursive lock.
    void Unlock();
    bool IsLocked() const { return mHeld; }
    // True when another thread holds the lock; the lock is never kept.
    bool IsLockedElsewhere();

    // The time-out of every guard, and what a guard does when it passes (a message box unless
    // replaced). Both return the previous setting so that tests can put it back.
    static uint32_t SetTimeout(uint32_t milliseconds);
    static TimeoutReporter SetTimeoutReporter(TimeoutReporter reporter);

private:
    static void ShowDeadlockMessage(const wchar_t* description);
    bool Wait(uint32_t milliseconds);

    CQZ_VThreadLock* mLock;
    bool mHeld;
};

// The common case of a guard: holds the lock from its making to the end of the block, so that a
// forgotten Lock cannot leave the block unguarded. The two-step guard remains for a wait with a
// description or without a time limit.
class CQZ_VThreadLockHold
{
public:
    explicit CQZ_VThreadLockHold(CQZ_VThreadLock& lock) : mGuard(lock) { mGuard.Lock(); }
    CQZ_VThreadLockHold(const CQZ_VThreadLockHold&) = delete;
    CQZ_VThreadLockHold& operator=(const CQZ_VThreadLockHold&) = delete;

private:
    CQZ_VThreadLockGuard mGuard;
};

// A lock shared by everybody in the process who names the same text (one URL fetched by
// several threads, for example). The shared locks live in a registry while any user of the
// name exists. Waits have no time limit.
class CQZ_VThreadNamedLock
{
public:
    explicit CQZ_VThreadNamedLock(const wchar_t* name);
    ~CQZ_VThreadNamedLock();
    CQZ_VThreadNamedLock(const CQZ_VThreadNamedLock&) = delete;
    CQZ_VThreadNamedLock& operator=(const CQZ_VThreadNamedLock&) = delete;

    const CQZ_String& GetName() const { return mName; }
    bool Lock() { return mGuard.LockWithoutTimeLimit(); }
    void Unlock() { mGuard.Unlock(); }
    // True when another thread holds the lock; it is never kept.
    bool IsLocked() { return mGuard.IsLockedElsewhere(); }
    // Takes the lock; when somebody else holds it, or the setting "AlwaysLockWithUI" is on,
    // the wait is traced through the context's delegate when the setting "Verbose" is on.
    bool LockWithUI(CQZ_DocumentContext& context, const wchar_t* prefix);

    // Whether the registry holds a shared lock of the name: whether anybody holds or waits for it.
    static bool IsRegistered(const wchar_t* name);

private:
    CQZ_VThreadLock* mShared;
    CQZ_String mName;
    CQZ_VThreadLockGuard mGuard;
};

// An unnamed counting semaphore: limits how many holders proceed at once.
class CQZ_VThreadSemaphore
{
public:
    CQZ_VThreadSemaphore();
    ~CQZ_VThreadSemaphore();
    CQZ_VThreadSemaphore(const CQZ_VThreadSemaphore&) = delete;
    CQZ_VThreadSemaphore& operator=(const CQZ_VThreadSemaphore&) = delete;

    bool Create(int32_t maximum, int32_t initial);
    // Gives back `count` and returns the count before; -1 when that would pass the maximum.
    int32_t Release(int32_t count);
    bool Wait();
    // Takes a count when one comes within the time; false otherwise.
    bool WaitFor(uint32_t milliseconds);

private:
    void* mSemaphore;
};

// Waits on a semaphore and gives one count back at the end of its block when it had waited.
class CQZ_VThreadSemaphoreGuard
{
public:
    CQZ_VThreadSemaphoreGuard() : mSemaphore(nullptr), mWaited(false) {}
    explicit CQZ_VThreadSemaphoreGuard(CQZ_VThreadSemaphore& semaphore) : mSemaphore(&semaphore), mWaited(false) {}
    ~CQZ_VThreadSemaphoreGuard();
    CQZ_VThreadSemaphoreGuard(const CQZ_VThreadSemaphoreGuard&) = delete;
    CQZ_VThreadSemaphoreGuard& operator=(const CQZ_VThreadSemaphoreGuard&) = delete;

    void Bind(CQZ_VThreadSemaphore& semaphore) { mSemaphore = &semaphore; }
    bool Wait();

private:
    CQZ_VThreadSemaphore* mSemaphore;
    bool mWaited;
};

// The operating system's sleep; 0 gives up the rest of the time slice.
void QZ_Sleep(uint32_t milliseconds);
