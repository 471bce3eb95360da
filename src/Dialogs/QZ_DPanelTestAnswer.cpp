// The installed test answer of the modal panels.
#include "QZ_DPanelTestAnswer.h"

namespace {

CQZ_DPanelTestAnswer* gAnswer = nullptr;

} // namespace

CQZ_DPanelTestAnswer* CQZ_DPanelTestAnswer::Get()
{
    return gAnswer;
}

void CQZ_DPanelTestAnswer::Install(CQZ_DPanelTestAnswer* answer)
{
    gAnswer = answer;
}
