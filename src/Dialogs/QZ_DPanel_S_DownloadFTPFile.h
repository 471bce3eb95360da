// CQZ_DPanel_S_DownloadFTPFile: the remote file browser, which chooses a file on an FTP server to open or to save to.
//
// A least form: the browser comes with the application dialogs; until then a run answers cancel, or asks the
// installed test answer.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_URL.h"

struct HWND__;

class CQZ_DPanel_S_DownloadFTPFile
{
public:
    // Non-zero when a file was chosen, which moURL then names.
    int32_t DoModal(HWND__* owner);

    CQZ_String moTitle;
    bool mSaveMode = false;
    // The address it starts at, and the result.
    CQZ_URL moURL;
};
