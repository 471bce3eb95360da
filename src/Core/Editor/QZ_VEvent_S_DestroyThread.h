// CQZ_VEvent_S_DestroyThread: the "destroy-thread" event that deletes a finished, orphaned child thread.
#pragma once

#include "QZ_EventKind.h"

class CQZ_VThread;

// Deletes the thread only when processed: an event dropped unprocessed leaves the thread alone,
// because the one dropping it may be the very thread it names, still finishing its run.
class CQZ_VEvent_S_DestroyThread : public TQZ_EventKind<CQZ_VEvent_S_DestroyThread, kQZ_EventDestroyThread>
{
public:
    explicit CQZ_VEvent_S_DestroyThread(CQZ_VThread* thread);

    void ProcessEvent(CQZ_DocumentContext& context) override;

private:
    CQZ_VThread* moThread;
};
