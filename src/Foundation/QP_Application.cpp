// CQP_Application: the module instance of the running program.
#include "QP_Application.h"

HINSTANCE CQP_Application::GetInstance()
{
    return GetModuleHandleW(nullptr);
}
