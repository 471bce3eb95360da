// CQZ_VEvent_S_ShowSource: the "show-source" event, which shows the Source pane with the document's source when autoload is on.
#pragma once

#include "QZ_EventKind.h"

// A least form: the Source pane gets its text from the pane windows, which come later; until then it does nothing.
class CQZ_VEvent_S_ShowSource : public TQZ_EventKind<CQZ_VEvent_S_ShowSource, kQZ_EventShowSource>
{
public:
    void ProcessEvent(CQZ_DocumentContext&) override {}
};
