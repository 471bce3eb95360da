// CQZ_VEvent_S_UpdateFrameSetLayouts: the "update-frame-set-layouts" event that brings the frames panes in line with a changed frame set.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_IntArray.h"

class CQZ_VEvent_S_UpdateFrameSetLayouts
    : public TQZ_EventKind<CQZ_VEvent_S_UpdateFrameSetLayouts, kQZ_EventUpdateFrameSetLayouts>
{
public:
    explicit CQZ_VEvent_S_UpdateFrameSetLayouts(const CQZ_IntArray& framePath) : moFramePath(framePath) {}

    // Under the document lock: with a frame set the frames panes (one made when missing) select the
    // changed frame and rebuild; without one they empty and the first chapter's body pane shows.
    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_IntArray& GetFramePath() const { return moFramePath; }

private:
    CQZ_IntArray moFramePath;
};
