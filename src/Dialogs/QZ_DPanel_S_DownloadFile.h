// CQZ_DPanel_S_DownloadFile: the Download File dialog, which takes a protocol, host, login and file and gives their URL.
//
// A least form: the dialog comes with the application dialogs; until then a run answers cancel, or asks the
// installed test answer.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_URL.h"

struct HWND__;

class CQZ_DPanel_S_DownloadFile
{
public:
    // Non-zero when the user confirmed; moURL is then the address entered.
    int32_t DoModal(HWND__* owner);

    CQZ_String moTitle;
    // Prefilled on entry, the result on exit.
    CQZ_URL moURL;
};
