// The converter library's four exports: C names, the caller removes the arguments.
#pragma once

#include "QZ_String.h"

class CQZ_ConverterCallback;

#if defined(_WIN32) && !defined(_WIN64)
#define QZ_EXPORT_CALL __cdecl
#else
#define QZ_EXPORT_CALL
#endif

// Strings are read through their text only; path buffers hold 1024 UTF-16 units and receive the
// path the library used. No exception leaves any of them.
extern "C" {
int QZ_EXPORT_CALL ConvertDoc(const CQZ_String* source, wchar_t* htmlPath, CQZ_ConverterCallback* callback);
int QZ_EXPORT_CALL ExportDoc(const CQZ_String* intermediate, const CQZ_String* extension, wchar_t* targetPath,
                             CQZ_ConverterCallback* callback);
int QZ_EXPORT_CALL ConvertGraphics(const CQZ_String* source, const CQZ_String* extension, wchar_t* targetPath,
                                   CQZ_ConverterCallback* callback);
int QZ_EXPORT_CALL GetDocumentConverter(const CQZ_String* path, CQZ_ConverterCallback* callback);

typedef int(QZ_EXPORT_CALL* QZ_ConvertDocProc)(const CQZ_String*, wchar_t*, CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_ExportDocProc)(const CQZ_String*, const CQZ_String*, wchar_t*,
                                              CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_ConvertGraphicsProc)(const CQZ_String*, const CQZ_String*, wchar_t*,
                                                    CQZ_ConverterCallback*);
typedef int(QZ_EXPORT_CALL* QZ_GetDocumentConverterProc)(const CQZ_String*, CQZ_ConverterCallback*);
}
