// CQZ_VEditor_S_Document: the editor's share of the idle work.
#include "QZ_VEditor_S_Document.h"

// Events that workers queued on the editor's thread run here, one a tick.
void CQZ_VEditor_S_Document::OnIdle()
{
    GetThread().PumpEvent();
}
