// The run of the remote file browser, which answers cancel until its dialog is built.
#include "QZ_DPanel_S_DownloadFTPFile.h"

#include "QZ_DPanelTestAnswer.h"

int32_t CQZ_DPanel_S_DownloadFTPFile::DoModal(HWND__*)
{
    CQZ_DPanelTestAnswer* answer = CQZ_DPanelTestAnswer::Get();
    return answer ? answer->Answer(*this) : 0;
}
