// Locks over operating-system mutexes: the lock, its guard, named locks and the semaphore.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DocumentContext;

// A recursive lock. The mutex is made the first time it is needed, under one process-wide
// creation mutex. It has no name in the operating system, so that no other process, and no
// second copy of the program, can share or hold it.
class CQZ_VThreadLock : public CQZ_Exportable
{
public:
    CQZ_VThreadLock();
    ~CQZ_VThreadLock() override;
    CQZ_VThreadLock(const CQZ_VThreadLock&) = delete;
    CQZ_VThreadLock& operator=(const CQZ_VThreadLock&) = delete;

    void* GetHandle();

    // The count kept by the named-lock registry.
    int32_t AddRef() { return ++mRefCount; }
    int32_t Release() { return --mRefCount; }

private:
    int32_t mRefCount;
    std::atomic<void*> mMutex;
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
    // True once the mutex is held (a mutex abandoned by a thread that ended counts as held);
    // false only when the guard is unbound or the wait itself failed.
    bool Lock(const wchar_t* description = nullptr);
    bool LockWithoutTimeLimit();
    // Releases only what this guard took: a guard that never locked cannot release the hold
    // of another guard of the same thread on the same recursive mutex.
    void Unlock();
    bool IsLocked() const { return mHeld; }
    // True when another thread holds the mutex; the mutex is never kept.
    bool IsLockedElsewhere();

    // The time-out of every guard, and what a guard does when it passes (a message box unless
    // replaced). Both return the previous setting so that tests can put it back.
    static uint32_t SetTimeout(uint32_t milliseconds);
    static TimeoutReporter SetTimeoutReporter(TimeoutReporter reporter);

private:
    enum class WaitResult { kObtained, kTimedOut, kFailed };
    static constexpr uint32_t kNoTimeLimit = 0xFFFFFFFFu;

    static WaitResult WaitForMutex(void* mutex, uint32_t milliseconds);
    static void ReleaseMutex(void* mutex);
    static void ShowDeadlockMessage(const wchar_t* description);
    bool Wait(uint32_t milliseconds);

    void* mMutex;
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

    // Whether the registry holds a shared lock of the name (for tests and diagnostics).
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
