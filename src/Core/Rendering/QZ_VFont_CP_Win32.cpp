// The GDI part of fonts: realising the font, selecting it and measuring with it.
#include "QZ_VFont.h"

#include <cwchar>

#include "QP_APIShim.h"
#include "QP_GDIGuards.h"
#include "QZ_CSSUnits.h"
#include "QZ_VFrameContext.h"

namespace {

struct GenericFace
{
    const wchar_t* mGeneric;
    const wchar_t* mFace;
};

const GenericFace kGenericFaces[] = {
    {L"serif", L"Times New Roman"}, {L"sans-serif", L"Arial"},  {L"cursive", L"Script"},
    {L"fantasy", L"Wingdings"},     {L"monospace", L"Courier New"},
};

// Metrics are measured on one screen device made for the process.
HDC GetMetricsDC()
{
    static HDC dc = QZ_CreateScreenDC();
    return dc;
}

} // namespace

void CQZ_VFont::Realize()
{
    if (!(mFlags & kNeedsRealizing))
        return;
    mFlags &= static_cast<uint8_t>(~kNeedsRealizing);
    for (const GenericFace& generic : kGenericFaces)
        if (mFaceName.EqualNoCase(generic.mGeneric))
            mFaceName = generic.mFace;
    LOGFONTW description = {};
    description.lfHeight = GetDeviceHeight();
    description.lfWeight = mWeight;
    description.lfItalic = IsItalic() ? TRUE : FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = PROOF_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    std::wcsncpy(description.lfFaceName, mFaceName.GetText(), LF_FACESIZE - 1);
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

void CQZ_VFont::MeasureMetrics()
{
    float factor = static_cast<float>(QZ_GetPixel2PointFactor());
    CQZ_VFont probe(*this);
    probe.mScale = factor;
    HDC dc = GetMetricsDC();
    TEXTMETRICW metrics = {};
    {
        CQP_SelectObjectGuard selected(dc, probe.GetHandle());
        QP_GetTextMetrics(dc, &metrics);
    }
    mMetrics.mHeight = metrics.tmHeight / factor;
    mMetrics.mAscent = metrics.tmAscent / factor;
    mMetrics.mDescent = metrics.tmDescent / factor;
    mMetrics.mExternalLeading = metrics.tmExternalLeading / factor;
    mMetrics.mAverageCharWidth = metrics.tmAveCharWidth / factor;
    mMetrics.mHeight2 = mMetrics.mHeight / factor;
    mMetrics.mAscent2 = mMetrics.mAscent / factor;
    mMetrics.mDescent2 = mMetrics.mDescent / factor;
    mMetrics.mFlags &= ~CQZ_VFontMetrics::kStale;
}

void CQZ_VFont::MeasureChar(int32_t code, CQZ_VCharMetrics& record, HDC__* dc) const
{
    UINT character = static_cast<UINT>(code);
    ABCFLOAT abc = {};
    int width = 0;
    record.mA = record.mB = record.mC = 0.0f;
    if (dc && QP_GetCharABCWidthsFloat(dc, character, character, &abc)) {
        record.mA = abc.abcfA / mScale;
        record.mB = abc.abcfB / mScale;
        record.mC = abc.abcfC / mScale;
        record.mAdvance = record.mA + record.mB + record.mC;
    } else if (dc && QP_GetCharWidth(dc, character, character, &width)) {
        record.mAdvance = static_cast<float>(static_cast<int32_t>(width / mScale));
    } else {
        record.mAdvance = mMetrics.mAverageCharWidth;
    }
    record.mBreakAdvance = record.mAdvance;
}
