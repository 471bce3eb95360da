// CQZ_VEvent_S_UpdateViews: the "update-views" event that redraws the editor's body panes after a layout pass and clears the status line.
#pragma once

#include "QZ_EventKind.h"

class CQZ_VEvent_S_UpdateViews : public TQZ_EventKind<CQZ_VEvent_S_UpdateViews, kQZ_EventUpdateViews>
{
public:
    // After a layout update each view redraws only what the update's notices marked (nothing when they
    // marked nothing); otherwise a view with nothing marked redraws all it shows.
    explicit CQZ_VEvent_S_UpdateViews(bool afterLayout = false) : mAfterLayout(afterLayout) {}
    void ProcessEvent(CQZ_DocumentContext& context) override;
    bool HasSameKeys(const CQZ_VEvent& other) const override;

private:
    bool mAfterLayout;
};
