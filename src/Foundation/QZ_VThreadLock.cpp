// Lock guards, named locks and semaphore guards: everything but the operating-system calls.
#include "QZ_VThreadLock.h"

#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringToPointerMap.h"
#include "QZ_UIDelegate.h"

namespace {

std::atomic<uint32_t> gGuardTimeout{CQZ_VThreadLockGuard::kDefaultTimeout};
std::atomic<CQZ_VThreadLockGuard::TimeoutReporter> gTimeoutReporter{nullptr};

// The named-lock registry: made on first use and never destroyed, so that a worker still
// running at process exit cannot find it gone.
struct QZ_NamedLockRegistry
{
    CQZ_VThreadLock mLock;
    CQZ_StringToPointerMap mLocks{10};
};

QZ_NamedLockRegistry& QZ_GetNamedLockRegistry()
{
    static QZ_NamedLockRegistry* registry = new QZ_NamedLockRegistry;
    return *registry;
}

} // namespace

// The holder's tag is exchanged in one instruction on 32-bit builds too, never behind a library lock.
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the holder's tag is taken atomically");

CQZ_VThreadLock::CQZ_VThreadLock() : mHolder(0), mDepth(0), mWaiters(0), mEvent(nullptr), mRefCount(0) {}

CQZ_VThreadLock::WaitResult CQZ_VThreadLock::Enter(uint32_t milliseconds)
{
    uint64_t self = CurrentThreadTag();
    if (mHolder.load(std::memory_order_relaxed) == self) {
        ++mDepth;
        return WaitResult::kObtained;
    }
    if (TryClaim(self))
        return WaitResult::kObtained;
    return WaitToClaim(self, milliseconds);
}

bool CQZ_VThreadLock::TryClaim(uint64_t self)
{
    uint64_t free = 0;
    if (!mHolder.compare_exchange_strong(free, self))
        return false;
    mDepth = 1;
    return true;
}

// The holder's thread ended holding the lock: the first waiter to notice takes it over.
bool CQZ_VThreadLock::TakeOverFromEndedHolder(uint64_t self)
{
    uint64_t holder = mHolder.load();
    if (holder == 0 || holder == self || !HasThreadEnded(holder))
        return false;
    if (!mHolder.compare_exchange_strong(holder, self))
        return false;
    mDepth = 1;
    return true;
}

void CQZ_VThreadLock::Leave()
{
    if (mHolder.load(std::memory_order_relaxed) != CurrentThreadTag())
        return;
    LeaveOwnHold();
}

// A waiter counts itself before it tries the lock and the holder clears itself before it counts
// the waiters (both sequentially consistent), so either the waiter finds the lock free or the
// holder finds the waiter and sets the event.
void CQZ_VThreadLock::LeaveOwnHold()
{
    if (--mDepth > 0)
        return;
    mHolder.store(0);
    if (mWaiters.load() > 0)
        WakeWaiter();
}

bool CQZ_VThreadLock::IsHeldElsewhere()
{
    uint64_t self = CurrentThreadTag();
    if (mHolder.load(std::memory_order_relaxed) == self)
        return false;
    if (!TryClaim(self) && !TakeOverFromEndedHolder(self))
        return true;
    Leave();
    return false;
}

CQZ_VThreadLockGuard::CQZ_VThreadLockGuard() : mLock(nullptr), mHeld(false) {}

CQZ_VThreadLockGuard::CQZ_VThreadLockGuard(CQZ_VThreadLock& lock) : mLock(&lock), mHeld(false) {}

CQZ_VThreadLockGuard::~CQZ_VThreadLockGuard()
{
    Unlock();
}

void CQZ_VThreadLockGuard::Bind(CQZ_VThreadLock& lock)
{
    Unlock();
    mLock = &lock;
}

bool CQZ_VThreadLockGuard::Lock(const wchar_t* description)
{
    if (!mLock)
        return false;
    if (mHeld)
        return true;
    switch (mLock->Enter(gGuardTimeout.load())) {
    case CQZ_VThreadLock::WaitResult::kObtained:
        mHeld = true;
        return true;
    case CQZ_VThreadLock::WaitResult::kTimedOut: {
        TimeoutReporter reporter = gTimeoutReporter.load();
        (reporter ? reporter : ShowDeadlockMessage)(description);
        return Wait(CQZ_VThreadLock::kNoTimeLimit);
    }
    case CQZ_VThreadLock::WaitResult::kFailed:
        break;
    }
    return false;
}

bool CQZ_VThreadLockGuard::LockWithoutTimeLimit()
{
    if (!mLock)
        return false;
    return mHeld || Wait(CQZ_VThreadLock::kNoTimeLimit);
}

bool CQZ_VThreadLockGuard::Wait(uint32_t milliseconds)
{
    mHeld = mLock->Enter(milliseconds) == CQZ_VThreadLock::WaitResult::kObtained;
    return mHeld;
}

void CQZ_VThreadLockGuard::Unlock()
{
    if (!mHeld)
        return;
    mHeld = false;
    mLock->LeaveOwnHold();
}

bool CQZ_VThreadLockGuard::IsLockedElsewhere()
{
    return mLock && mLock->IsHeldElsewhere();
}

uint32_t CQZ_VThreadLockGuard::SetTimeout(uint32_t milliseconds)
{
    return gGuardTimeout.exchange(milliseconds);
}

CQZ_VThreadLockGuard::TimeoutReporter CQZ_VThreadLockGuard::SetTimeoutReporter(TimeoutReporter reporter)
{
    return gTimeoutReporter.exchange(reporter);
}

CQZ_VThreadNamedLock::CQZ_VThreadNamedLock(const wchar_t* name) : mShared(nullptr), mName(name)
{
    QZ_NamedLockRegistry& registry = QZ_GetNamedLockRegistry();
    {
        CQZ_VThreadLockGuard registryGuard(registry.mLock);
        registryGuard.LockWithoutTimeLimit();
        void*& slot = registry.mLocks[mName];
        if (!slot)
            slot = new CQZ_VThreadLock;
        mShared = static_cast<CQZ_VThreadLock*>(slot);
        mShared->AddRef();
    }
    mGuard.Bind(*mShared);
}

CQZ_VThreadNamedLock::~CQZ_VThreadNamedLock()
{
    Unlock();
    QZ_NamedLockRegistry& registry = QZ_GetNamedLockRegistry();
    CQZ_VThreadLockGuard registryGuard(registry.mLock);
    registryGuard.LockWithoutTimeLimit();
    if (mShared->Release() == 0) {
        registry.mLocks.RemoveKey(mName);
        delete mShared;
    }
}

bool CQZ_VThreadNamedLock::LockWithUI(CQZ_DocumentContext& context, const wchar_t* prefix)
{
    static const bool alwaysWithUI = QZ_GetBoolSetting(kQZ_KeyAlwaysLockWithUI);
    if (!alwaysWithUI && !IsLocked())
        return Lock();
    CQZ_UIDelegate* delegate = CQZ_UIDelegate::IsVerbose() ? context.GetUIDelegate() : nullptr;
    bool hasPrefix = prefix && *prefix;
    const wchar_t* shownPrefix = hasPrefix ? prefix : L"";
    const wchar_t* space = hasPrefix ? L" " : L"";
    CQZ_String line;
    if (delegate) {
        line.Format(L"Waiting for %s%s%s to be unlocked...\n", shownPrefix, space, mName.GetText());
        delegate->Trace(line);
    }
    bool locked = Lock();
    if (delegate) {
        line.Format(L"%s%s%s unlocked!\n", shownPrefix, space, mName.GetText());
        delegate->Trace(line);
    }
    return locked;
}

bool CQZ_VThreadNamedLock::IsRegistered(const wchar_t* name)
{
    QZ_NamedLockRegistry& registry = QZ_GetNamedLockRegistry();
    CQZ_VThreadLockGuard registryGuard(registry.mLock);
    registryGuard.LockWithoutTimeLimit();
    return registry.mLocks.Contains(name);
}

CQZ_VThreadSemaphoreGuard::~CQZ_VThreadSemaphoreGuard()
{
    if (mWaited)
        mSemaphore->Release(1);
}

bool CQZ_VThreadSemaphoreGuard::Wait()
{
    if (!mSemaphore || mWaited)
        return mWaited;
    mWaited = mSemaphore->Wait();
    return mWaited;
}
