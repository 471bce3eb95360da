// The GDI part of fonts: realising the GDI font and deleting it.
#include "QZ_VFont.h"

#include <cwchar>

#include "QP_APIShim.h"
#include "QZ_VThreadLock.h"

void CQZ_VFont::Realize()
{
    if (!Needs(kNeedsRealizing))
        return;
    CQZ_VThreadLockHold hold(MakingLock());
    if (!(mPending.load(std::memory_order_relaxed) & kNeedsRealizing))
        return;
    if (!(mPending.load(std::memory_order_relaxed) & kFaceRealized)) {
        mRealizedFace = QZ_GetRealizedFace(mFaceName);
        mPending.fetch_or(kFaceRealized, std::memory_order_release);
    }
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
    mPending.fetch_and(static_cast<uint8_t>(~kNeedsRealizing), std::memory_order_release);
}

HFONT__* CQZ_VFont::GetHandle()
{
    Realize();
    return mHandle;
}

void CQZ_VFont::DeleteHandle()
{
    CQZ_VThreadLockHold hold(MakingLock());
    if (mHandle)
        DeleteObject(mHandle);
    mHandle = nullptr;
    mPending.fetch_or(kNeedsRealizing);
}
