// The destroy-thread event: deletes the thread it names on the application core's thread.
#include "QZ_VEvent_S_DestroyThread.h"

#include "QZ_VThread.h"

CQZ_VEvent_S_DestroyThread::CQZ_VEvent_S_DestroyThread(CQZ_VThread* thread) : moThread(thread) {}

const wchar_t* CQZ_VEvent_S_DestroyThread::GetName() const
{
    return L"destroy-thread";
}

int32_t CQZ_VEvent_S_DestroyThread::GetTypeCode() const
{
    return kQZ_EventDestroyThread;
}

void CQZ_VEvent_S_DestroyThread::ProcessEvent(CQZ_DocumentContext&)
{
    delete moThread;
    moThread = nullptr;
}
