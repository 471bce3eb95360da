// G521f32w.dll: reads JPEG pictures into mgf files for the picture program.
#include "QZ_GraphicsFilter.h"

extern "C" int QZ_MODULE_CALL QZ_ConvertPicture(const wchar_t* source, const wchar_t* target)
{
    return QZ_ConvertToMGF(source, target, QZ_DecodeJPEG);
}
