// CQZ_VEvent_S_UpdateLayoutsInBackground: the "update-layouts-in-background" event that continues an incomplete layout on its own thread.
#pragma once

#include "QZ_EventKind.h"

// Queued by the editor's idle work; one pass under the document lock, and update-views only when the
// pass laid something out.
class CQZ_VEvent_S_UpdateLayoutsInBackground
    : public TQZ_EventKind<CQZ_VEvent_S_UpdateLayoutsInBackground, kQZ_EventUpdateLayoutsInBackground>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
};
