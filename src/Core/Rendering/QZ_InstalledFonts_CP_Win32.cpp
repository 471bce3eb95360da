// The GDI part of QZ_IsFontInstalled: enumerating the font families of a screen device.
#include "QZ_InstalledFonts.h"

#include "QP_APIShim.h"
#include "QZ_VFrameContext.h"

namespace {

int CALLBACK StopAtFirstFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data)
{
    *reinterpret_cast<bool*>(data) = true;
    return 0;
}

} // namespace

bool QZ_EnumerateFontFamily(const wchar_t* face)
{
    HDC dc = QZ_CreateScreenDC();
    if (!dc)
        return false;
    bool found = false;
    QP_EnumFontFamilies(dc, face, &StopAtFirstFamily, reinterpret_cast<LPARAM>(&found));
    DeleteDC(dc);
    return found;
}
