// G521t32w.dll: writes mgf files as JPEG pictures for the picture program.
#include "QZ_GraphicsFilter.h"

extern "C" int QZ_MODULE_CALL QZ_ConvertPicture(const wchar_t* source, const wchar_t* target)
{
    return QZ_ConvertFromMGF(source, target, QZ_EncodeJPEG);
}
