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

CQZ_VThreadLockGuard::CQZ_VThreadLockGuard() : mMutex(nullptr), mHeld(false) {}

CQZ_VThreadLockGuard::CQZ_VThreadLockGuard(CQZ_VThreadLock& lock) : mMutex(lock.GetHandle()), mHeld(false) {}

CQZ_VThreadLockGuard::~CQZ_VThreadLockGuard()
{
    Unlock();
}

void CQZ_VThreadLockGuard::Bind(CQZ_VThreadLock& lock)
{
    Unlock();
    mMutex = lock.GetHandle();
}

bool CQZ_VThreadLockGuard::Lock(const wchar_t* description)
{
    if (!mMutex)
        return false;
    if (mHeld)
        return true;
    switch (WaitForMutex(mMutex, gGuardTimeout.load())) {
    case WaitResult::kObtained:
        mHeld = true;
        return true;
    case WaitResult::kTimedOut: {
        TimeoutReporter reporter = gTimeoutReporter.load();
        (reporter ? reporter : ShowDeadlockMessage)(description);
        return Wait(kNoTimeLimit);
    }
    case WaitResult::kFailed:
        break;
    }
    return false;
}

bool CQZ_VThreadLockGuard::LockWithoutTimeLimit()
{
    if (!mMutex)
        return false;
    return mHeld || Wait(kNoTimeLimit);
}

bool CQZ_VThreadLockGuard::Wait(uint32_t milliseconds)
{
    mHeld = WaitForMutex(mMutex, milliseconds) == WaitResult::kObtained;
    return mHeld;
}

void CQZ_VThreadLockGuard::Unlock()
{
    if (!mHeld)
        return;
    mHeld = false;
    ReleaseMutex(mMutex);
}

bool CQZ_VThreadLockGuard::IsLockedElsewhere()
{
    if (!mMutex)
        return false;
    if (WaitForMutex(mMutex, 0) != WaitResult::kObtained)
        return true;
    ReleaseMutex(mMutex);
    return false;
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
