// CQZ_VEvent_S_UpdateFrameSetViews: the "update-frame-set-views" event that redraws the frames panes and clears the status line.
#pragma once

#include "QZ_EventKind.h"

class CQZ_VEvent_S_UpdateFrameSetViews
    : public TQZ_EventKind<CQZ_VEvent_S_UpdateFrameSetViews, kQZ_EventUpdateFrameSetViews>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
};
