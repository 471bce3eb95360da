// The converter library's four exports.
#pragma once

#include "QZ_ConverterEntryPoints.h"
#include "QZ_String.h"

// No exception leaves any of them.
extern "C" {
int QZ_EXPORT_CALL ConvertDoc(const CQZ_String* source, wchar_t* htmlPath, CQZ_ConverterCallback* callback);
// Empty text in targetPath asks for a default path, which is written back. Results: -1 failure, 1
// unsupported extension, 2 missing module, otherwise the filter's own.
int QZ_EXPORT_CALL ExportDoc(const CQZ_String* intermediate, const CQZ_String* extension, wchar_t* targetPath,
                             CQZ_ConverterCallback* callback);
// Here 2 also stands for an unsupported extension.
int QZ_EXPORT_CALL ConvertGraphics(const CQZ_String* source, const CQZ_String* extension, wchar_t* targetPath,
                                   CQZ_ConverterCallback* callback);
int QZ_EXPORT_CALL GetDocumentConverter(const CQZ_String* path, CQZ_ConverterCallback* callback);
}
