// CQZ_VEvent_S_ComputeStatistics: the "compute-statistics" event that counts the editor's document.
#pragma once

#include "QZ_VEvent.h"

// Counts into the document editor's statistics record on a thread of its own. It has no cancellation
// point, and a canceller waits for it, so that the counts describe one state of the document.
class CQZ_VEvent_S_ComputeStatistics : public CQZ_VEvent
{
public:
    CQZ_VEvent_S_ComputeStatistics() = default;
    CQZ_VEvent_S_ComputeStatistics(const CQZ_VEvent_S_ComputeStatistics& other) : CQZ_VEvent(other) {}

    const wchar_t* GetName() const override;
    int32_t GetTypeCode() const override;
    void ProcessEvent(CQZ_DocumentContext& context) override;
    bool WaitWhenCancelled() const override;
};
