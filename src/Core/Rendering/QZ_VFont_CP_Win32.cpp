// The GDI part of fonts: realising the GDI font and deleting it.
#include "QZ_VFont.h"

#include <cwchar>

#include "QP_APIShim.h"

void CQZ_VFont::Realize()
{
    if (!(mFlags & kNeedsRealizing))
        return;
    mFlags &= static_cast<uint8_t>(~kNeedsRealizing);
    mRealizedFace = QZ_GetRealizedFace(mFaceName);
    LOGFONTW description = {};
    description.lfHeight = GetDeviceHeight();
    description.lfWeight = mWeight;
    description.lfItalic = IsItalic() ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = PROOF_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    std::wcsncpy(description.lfFaceName, mRealizedFace.GetText(), LF_FACESIZE - 1);
    mHandle = QP_CreateFontIndirect(&description);
}

HFONT__* CQZ_VFont::GetHandle()
{
    Realize();
    return mHandle;
}

void CQZ_VFont::DeleteHandle()
{
    if (mHandle)
        DeleteObject(mHandle);
    mHandle = nullptr;
    mFlags |= kNeedsRealizing;
}
