// CQZ_DPanel_S_OpenAddress: the Open dialog (201), in which the user types the address to open.
//
// A least form: the dialog comes with the application dialogs; until then a run answers cancel, or asks the
// installed test answer.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HWND__;

class CQZ_DPanel_S_OpenAddress
{
public:
    static constexpr int32_t kDialogID = 201;

    // Non-zero when the user confirmed; moAddress is then the text entered.
    int32_t DoModal(HWND__* owner);

    // Prefilled on entry, the result on exit.
    CQZ_String moAddress;
};
