// A converter library that lacks ConvertGraphics: the program's binding must refuse it and free it.
#include "QZ_ConverterEntryPoints.h"

extern "C" {
__declspec(dllexport) int QZ_EXPORT_CALL ConvertDoc(const CQZ_String*, wchar_t*, CQZ_ConverterCallback*)
{
    return -1;
}

__declspec(dllexport) int QZ_EXPORT_CALL ExportDoc(const CQZ_String*, const CQZ_String*, wchar_t*,
                                                   CQZ_ConverterCallback*)
{
    return -1;
}

__declspec(dllexport) int QZ_EXPORT_CALL GetDocumentConverter(const CQZ_String*, CQZ_ConverterCallback*)
{
    return -1;
}
}
