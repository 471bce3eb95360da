// QZ_DebugPrint: the system's internal diagnostics, handed to the operating system's debugger output.
#pragma once

#include <cstdarg>

#include "QZ_String.h"

// Formats like CQZ_String::Format, at most 10240 units, and sends the narrow text to the debugger.
void QZ_DebugPrint(const wchar_t* pattern, ...);

// The text QZ_DebugPrint hands over: the formatted pattern cut after its first 10240 units.
CQZ_String QZ_FormatDebugText(const wchar_t* pattern, va_list args);
