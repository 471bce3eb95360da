// CQP_Application: the Windows application object, as far as the core asks it for the module instance.
#pragma once

#include "QP_Windows.h"

class CQP_Application
{
public:
    // The module whose resources (bitmaps, icons) the program loads: the running program.
    static HINSTANCE GetInstance();
};
