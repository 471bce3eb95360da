// The run of the Find dialog, which answers through the panels' test seam until its dialog is built.
#include "QZ_DPanel_S_Find.h"

#include "QZ_DPanelTestAnswer.h"

int32_t CQZ_DPanel_S_Find::DoModal(HWND__*)
{
    CQZ_DPanelTestAnswer* answer = CQZ_DPanelTestAnswer::Get();
    return answer ? answer->Answer(*this) : 0;
}
