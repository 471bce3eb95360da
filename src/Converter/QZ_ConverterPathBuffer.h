// The callers' path buffers: 1024 UTF-16 units that the exports read and write back.
#pragma once

#include <cstdint>

#include "QZ_ConverterEntryPoints.h"
#include "QZ_String.h"

// The text up to the first zero, never more than the buffer's units.
CQZ_String QZ_ReadPathBuffer(const wchar_t* buffer);
// False, leaving the buffer alone, when the path and its zero do not fit.
bool QZ_WritePathBuffer(wchar_t* buffer, const CQZ_String& path);
// The message for a path that does not fit a caller's buffer.
CQZ_String QZ_PathTooLongMessage(const CQZ_String& path);
