// CQZ_VEvent_S_DestroyThread: the "destroy-thread" event that deletes a finished, orphaned child thread.
#pragma once

#include "QZ_VEvent.h"

class CQZ_VThread;

// Owns the thread it names until it has deleted it, so that the thread goes also when the
// event itself is dropped unprocessed.
class CQZ_VEvent_S_DestroyThread : public CQZ_VEvent
{
public:
    explicit CQZ_VEvent_S_DestroyThread(CQZ_VThread* thread);
    ~CQZ_VEvent_S_DestroyThread() override;

    const wchar_t* GetName() const override;
    int32_t GetTypeCode() const override;
    void ProcessEvent(CQZ_DocumentContext& context) override;

private:
    CQZ_VThread* moThread;
};
