// CQZ_VEvent_S_UpdateViews: the "update-views" event that redraws the editor's body panes after a layout pass and clears the status line.
#pragma once

#include "QZ_EventKind.h"

class CQZ_VEvent_S_UpdateViews : public TQZ_EventKind<CQZ_VEvent_S_UpdateViews, kQZ_EventUpdateViews>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
};
