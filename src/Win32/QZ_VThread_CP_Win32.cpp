// The Windows part of the threads: operating-system threads, thread ids and the user-interface thread's id.
#include "QP_Windows.h"
#include "QZ_VThread.h"

namespace {

// The thread that runs static construction is the one that runs the program's entry.
std::atomic<uint32_t> gUIThreadId{::GetCurrentThreadId()};

DWORD WINAPI QZ_ThreadStart(void* thread)
{
    static_cast<CQZ_VThread*>(thread)->Run();
    return 0;
}

} // namespace

uint32_t CQZ_VThread::GetCurrentThreadId()
{
    return ::GetCurrentThreadId();
}

bool CQZ_VThread::StartSystemThread(CQZ_VThread* thread)
{
    HANDLE handle = CreateThread(nullptr, 0, QZ_ThreadStart, thread, 0, nullptr);
    if (!handle)
        return false;
    CloseHandle(handle);
    return true;
}

uint32_t QZ_GetUIThreadId()
{
    return gUIThreadId.load();
}

void QZ_SetUIThreadId(uint32_t id)
{
    gUIThreadId.store(id);
}
