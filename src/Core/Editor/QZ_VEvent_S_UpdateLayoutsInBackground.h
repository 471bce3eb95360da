// CQZ_VEvent_S_UpdateLayoutsInBackground: the "update-layouts-in-background" event that continues an incomplete layout on its own thread.
#pragma once

#include <functional>

#include "QZ_EventKind.h"

// Queued by the editor's idle work. The rest of the document is laid out in slices of about
// CQZ_VLayout::kBackgroundSliceMilliseconds, each under the document lock and followed by a cancel
// check, so that the views and a keystroke's Abort wait at most one slice; after each slice that
// laid something out, one update-views waits on the editor's thread.
class CQZ_VEvent_S_UpdateLayoutsInBackground
    : public TQZ_EventKind<CQZ_VEvent_S_UpdateLayoutsInBackground, kQZ_EventUpdateLayoutsInBackground>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
    // Called between two slices, the document lock let go (tests take it there); none by default.
    static void SetSliceGapHook(std::function<void()> hook);
};
