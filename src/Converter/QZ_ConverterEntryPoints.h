// The converter library's entry points as both sides see them: their calling convention and types.
#pragma once

#include <cstdint>

class CQZ_ConverterCallback;
class CQZ_String;

// C names; the caller removes the arguments.
#if defined(_WIN32) && !defined(_WIN64)
#define QZ_EXPORT_CALL __cdecl
#else
#define QZ_EXPORT_CALL
#endif

// Strings are read through their text only; path buffers hold 1024 UTF-16 units and receive the
// path the library used.
extern "C" {
typedef int(QZ_EXPORT_CALL* QZ_ConvertDocProc)(const CQZ_String*, wchar_t*, CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_ExportDocProc)(const CQZ_String*, const CQZ_String*, wchar_t*,
                                              CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_ConvertGraphicsProc)(const CQZ_String*, const CQZ_String*, wchar_t*,
                                                    CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_GetDocumentConverterProc)(const CQZ_String*, CQZ_ConverterCallback*);
}

// Units in a caller's path buffer, the terminating zero included.
inline constexpr int32_t kQZ_PathBufferUnits = 1024;
