// The program's window classes: their names and their registration, each once, in one table.
#pragma once

// The plain program window (QP_Window.h).
inline constexpr wchar_t kQP_BaseWindowClassName[] = L"QZ_Window";

// Registers every class of the table in its order; a class that fails writes an internal-check
// trace and the others are still registered.
void QP_RegisterWindowClasses();
