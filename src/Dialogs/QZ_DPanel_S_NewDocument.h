// CQZ_DPanel_S_NewDocument: the New Document gallery (1140), in which the user picks the template of a new document.
//
// A least form: the gallery comes with the application dialogs; until then a run answers cancel, or asks the
// installed test answer.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HWND__;

class CQZ_DPanel_S_NewDocument
{
public:
    static constexpr int32_t kDialogID = 1140;

    // Non-zero when a template was chosen; moTemplate is then its path or URL text.
    int32_t DoModal(HWND__* owner);

    CQZ_String moTemplate;
};
