// CQZ_VEvent_S_UpdateSource: the "update-source" event that loads the event's stream into the source pane.
#pragma once

#include "QZ_EventKind.h"

class CQZ_VEvent_S_UpdateSource : public TQZ_EventKind<CQZ_VEvent_S_UpdateSource, kQZ_EventUpdateSource>
{
public:
    // The stream is the base's, counted.
    explicit CQZ_VEvent_S_UpdateSource(CQZ_Stream* stream = nullptr);

    void ProcessEvent(CQZ_DocumentContext& context) override;
};
