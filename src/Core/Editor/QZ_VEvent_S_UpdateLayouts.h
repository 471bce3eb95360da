// CQZ_VEvent_S_UpdateLayouts: the "update-layouts" event that carries one layout update to the editor's body panes, then queues update-views.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_LayoutUpdate.h"

// Queued urgent by operations once they have released the document lock; some callers mark it to run on
// a thread of its own. On every thread it holds the document lock for the pass, which the lock's
// re-entry makes safe on the editor's thread too.
class CQZ_VEvent_S_UpdateLayouts : public TQZ_EventKind<CQZ_VEvent_S_UpdateLayouts, kQZ_EventUpdateLayouts>
{
public:
    CQZ_VEvent_S_UpdateLayouts() = default;
    explicit CQZ_VEvent_S_UpdateLayouts(int32_t code) { moUpdate.SetCode(code); }

    void ProcessEvent(CQZ_DocumentContext& context) override;
    // Two updates are alike when their codes, targets and URLs are.
    bool HasSameKeys(const CQZ_VEvent& other) const override;

    CQZ_LayoutUpdate& GetUpdate() { return moUpdate; }

private:
    CQZ_LayoutUpdate moUpdate;
};
