// The program's window classes: their names and their registration, each once, in one table.
#pragma once

#include "QP_Windows.h"

// The plain program window (QP_Window.h).
inline constexpr wchar_t kQP_BaseWindowClassName[] = L"QZ_Window";

// Registers every class of the table in its order; a class that fails writes an internal-check
// trace and the others are still registered.
void QP_RegisterWindowClasses();

// Registers one program class unless it is registered: the procedure, class style, icon and cursor given, the
// button-face background, no menu; false when Windows refused it.
bool QP_RegisterProgramClass(const wchar_t* name, WNDPROC procedure, UINT style, HICON icon, HCURSOR cursor);
