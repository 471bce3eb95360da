// The Windows part of the locks: thread tags, waits on the lock's event, the deadlock message box,
// semaphores and sleep.
#include <cstdlib>

#include "QP_APIShim.h"
#include "QZ_VThreadLock.h"

namespace {

// Serialises the making of every lock's event; a function-local static is made exactly once
// even when threads race to the first use.
HANDLE QZ_GetCreationMutex()
{
    static HANDLE creationMutex = QP_CreateMutex(nullptr, FALSE, nullptr);
    return creationMutex;
}

} // namespace

CQZ_VThreadLock::~CQZ_VThreadLock()
{
    if (void* event = mEvent.load())
        CloseHandle(event);
}

void* CQZ_VThreadLock::GetHandle()
{
    if (void* event = mEvent.load(std::memory_order_acquire))
        return event;
    HANDLE creationMutex = QZ_GetCreationMutex();
    WaitForSingleObject(creationMutex, INFINITE);
    void* event = mEvent.load(std::memory_order_acquire);
    if (!event) {
        event = QP_CreateEvent(nullptr, FALSE, TRUE, nullptr);
        mEvent.store(event, std::memory_order_release);
    }
    ReleaseMutex(creationMutex);
    return event;
}

// The serial lives in a thread-local slot of the system's own: the compiler's thread-local
// variables take a lock of the thread library on every access here.
uint64_t CQZ_VThreadLock::CurrentThreadTag()
{
    static std::atomic<uint32_t> lastSerial{0};
    static const DWORD slot = [] {
        DWORD made = TlsAlloc();
        if (made == TLS_OUT_OF_INDEXES)
            std::abort(); // no thread could ever find itself holding a lock
        return made;
    }();
    auto serial = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(TlsGetValue(slot)));
    if (serial == 0) {
        serial = lastSerial.fetch_add(1) + 1;
        TlsSetValue(slot, reinterpret_cast<void*>(static_cast<uintptr_t>(serial)));
    }
    return (uint64_t(serial) << 32) | GetCurrentThreadId();
}

// An id the system no longer knows belongs to an ended thread. When the id was given to a new
// thread meanwhile, that thread is taken for the holder: the lock stays held (and the wait is
// reported as a possible deadlock) until that thread ends too, but no live holder loses it.
bool CQZ_VThreadLock::HasThreadEnded(uint64_t tag)
{
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, static_cast<DWORD>(tag & 0xFFFFFFFFu));
    if (!thread)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    bool ended = WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

// The event wakes one waiter per release; the waiter tries again, and a holder that ended is
// looked for between slices of the wait.
CQZ_VThreadLock::WaitResult CQZ_VThreadLock::WaitToClaim(uint64_t self, uint32_t milliseconds)
{
    constexpr DWORD kSlice = 50;
    HANDLE event = GetHandle();
    if (!event)
        return WaitResult::kFailed;
    ULONGLONG start = GetTickCount64();
    WaitResult result = WaitResult::kTimedOut;
    mWaiters.fetch_add(1);
    for (;;) {
        if (TryClaim(self)) {
            result = WaitResult::kObtained;
            break;
        }
        DWORD slice = kSlice;
        if (milliseconds != kNoTimeLimit) {
            ULONGLONG elapsed = GetTickCount64() - start;
            if (elapsed >= milliseconds)
                break;
            if (milliseconds - elapsed < slice)
                slice = static_cast<DWORD>(milliseconds - elapsed);
        }
        DWORD waited = WaitForSingleObject(event, slice);
        if (waited == WAIT_TIMEOUT && TakeOverFromEndedHolder(self)) {
            result = WaitResult::kObtained;
            break;
        }
        if (waited != WAIT_OBJECT_0 && waited != WAIT_TIMEOUT) {
            result = WaitResult::kFailed;
            break;
        }
    }
    mWaiters.fetch_sub(1);
    return result;
}

void CQZ_VThreadLock::WakeWaiter()
{
    SetEvent(GetHandle());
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
