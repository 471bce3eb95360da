// The new-editor event: opens its location through the application core.
#include "QZ_VEvent_S_NewEditor.h"

#include "QZ_VApplication.h"

void CQZ_VEvent_S_NewEditor::ProcessEvent(CQZ_DocumentContext&)
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->OpenDocument(moLocation);
}
