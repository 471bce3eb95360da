// The Windows part of the locks: mutexes, waits, the deadlock message box, semaphores and sleep.
#include "QP_APIShim.h"
#include "QZ_VThreadLock.h"

namespace {

HANDLE QZ_CreateUnnamedMutex()
{
    return QP_CreateMutex(nullptr, FALSE, nullptr);
}

// Serialises the making of every lock's mutex; a function-local static is made exactly once
// even when threads race to the first use.
HANDLE QZ_GetCreationMutex()
{
    static HANDLE creationMutex = QZ_CreateUnnamedMutex();
    return creationMutex;
}

} // namespace

CQZ_VThreadLock::CQZ_VThreadLock() : mRefCount(0), mMutex(nullptr) {}

CQZ_VThreadLock::~CQZ_VThreadLock()
{
    if (void* mutex = mMutex.load())
        CloseHandle(mutex);
}

void* CQZ_VThreadLock::GetHandle()
{
    if (void* mutex = mMutex.load(std::memory_order_acquire))
        return mutex;
    HANDLE creationMutex = QZ_GetCreationMutex();
    WaitForSingleObject(creationMutex, INFINITE);
    void* mutex = mMutex.load(std::memory_order_acquire);
    if (!mutex) {
        mutex = QZ_CreateUnnamedMutex();
        mMutex.store(mutex, std::memory_order_release);
    }
    ReleaseMutex(creationMutex);
    return mutex;
}

CQZ_VThreadLockGuard::WaitResult CQZ_VThreadLockGuard::WaitForMutex(void* mutex, uint32_t milliseconds)
{
    switch (WaitForSingleObject(mutex, milliseconds == kNoTimeLimit ? INFINITE : milliseconds)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        return WaitResult::kObtained;
    case WAIT_TIMEOUT:
        return WaitResult::kTimedOut;
    default:
        return WaitResult::kFailed;
    }
}

void CQZ_VThreadLockGuard::ReleaseMutex(void* mutex)
{
    ::ReleaseMutex(mutex);
}

void CQZ_VThreadLockGuard::ShowDeadlockMessage(const wchar_t*)
{
    QP_MessageBox(nullptr, L"Fatal Exception: Possible Deadlock - OS Lock Timed out!", L"Fatal Exception",
                MB_OK | MB_ICONEXCLAMATION);
}

CQZ_VThreadSemaphore::CQZ_VThreadSemaphore() : mSemaphore(nullptr) {}

CQZ_VThreadSemaphore::~CQZ_VThreadSemaphore()
{
    if (mSemaphore)
        CloseHandle(mSemaphore);
}

bool CQZ_VThreadSemaphore::Create(int32_t maximum, int32_t initial)
{
    if (mSemaphore)
        CloseHandle(mSemaphore);
    mSemaphore = QP_CreateSemaphore(nullptr, initial, maximum, nullptr);
    return mSemaphore != nullptr;
}

int32_t CQZ_VThreadSemaphore::Release(int32_t count)
{
    LONG previous = 0;
    if (!mSemaphore || !ReleaseSemaphore(mSemaphore, count, &previous))
        return -1;
    return previous;
}

bool CQZ_VThreadSemaphore::Wait()
{
    return mSemaphore && WaitForSingleObject(mSemaphore, INFINITE) == WAIT_OBJECT_0;
}

bool CQZ_VThreadSemaphore::WaitFor(uint32_t milliseconds)
{
    return mSemaphore && WaitForSingleObject(mSemaphore, milliseconds) == WAIT_OBJECT_0;
}

void QZ_Sleep(uint32_t milliseconds)
{
    Sleep(milliseconds);
}
