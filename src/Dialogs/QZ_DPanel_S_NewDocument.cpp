// The run of the New Document gallery, which answers cancel until its dialog is built.
#include "QZ_DPanel_S_NewDocument.h"

#include "QZ_DPanelTestAnswer.h"

int32_t CQZ_DPanel_S_NewDocument::DoModal(HWND__*)
{
    CQZ_DPanelTestAnswer* answer = CQZ_DPanelTestAnswer::Get();
    return answer ? answer->Answer(*this) : 0;
}
