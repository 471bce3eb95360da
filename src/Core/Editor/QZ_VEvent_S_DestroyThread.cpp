// The destroy-thread event: deletes the thread it names on the application core's thread.
#include "QZ_VEvent_S_DestroyThread.h"

#include "QZ_VThread.h"

CQZ_VEvent_S_DestroyThread::CQZ_VEvent_S_DestroyThread(CQZ_VThread* thread) : moThread(thread) {}

void CQZ_VEvent_S_DestroyThread::ProcessEvent(CQZ_DocumentContext&)
{
    delete moThread;
    moThread = nullptr;
}
