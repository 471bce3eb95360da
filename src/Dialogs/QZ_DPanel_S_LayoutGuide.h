// CQZ_DPanel_S_LayoutGuide: the layout-guide dialog, where the layout grid's size and its display are set.
//
// A least form: it answers through the panels' test seam, and cancels without one, until the dialog is built.
#pragma once

#include <cstdint>

struct HWND__;

class CQZ_DPanel_S_LayoutGuide
{
public:
    // Runs modally over the window: non-zero for OK (the dialog stores its choices in the settings).
    int32_t DoModal(HWND__* parent);
};
