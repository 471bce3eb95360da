// The export-text-document event: the message that it is not implemented.
#include "QZ_VEvent_S_ExportTextDocument.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"

void CQZ_VEvent_S_ExportTextDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    SetResult(false, 0);
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowError(L"Not yet implemented!");
}
