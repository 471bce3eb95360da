// CQZ_VEvent_S_ComputeStatistics: the "compute-statistics" event that counts the editor's document.
#pragma once

#include "QZ_EventKind.h"

// Counts into the document editor's statistics record on a thread of its own. It has no cancellation
// point, and a canceller waits for it, so that the counts describe one state of the document.
class CQZ_VEvent_S_ComputeStatistics : public TQZ_EventKind<CQZ_VEvent_S_ComputeStatistics, kQZ_EventComputeStatistics>
{
public:
    CQZ_VEvent_S_ComputeStatistics() = default;

    void ProcessEvent(CQZ_DocumentContext& context) override;
};
