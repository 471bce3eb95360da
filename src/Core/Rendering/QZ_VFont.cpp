// The portable part of fonts: construction, comparison, generic faces, and measuring through the glyph source.
#include "QZ_VFont.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_VFrameContext.h"
#include "QZ_VGlyphMeasurer.h"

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

float ScreenFactor()
{
    return static_cast<float>(QZ_GetPixel2PointFactor());
}

} // namespace

CQZ_String QZ_GetRealizedFace(const CQZ_String& face)
{
    for (const GenericFace& generic : kGenericFaces)
        if (face.EqualNoCase(generic.mGeneric))
            return CQZ_String(generic.mFace);
    return face;
}

CQZ_VFont::CQZ_VFont(const wchar_t* face, float size, bool bold, bool italic)
    : mSize(size), mWeight(bold ? CQZ_VFontDescription::kBoldWeight : CQZ_VFontDescription::kNormalWeight),
      mFaceName(face), mFlags(static_cast<uint8_t>(kNeedsRealizing | (italic ? kItalic : 0))), mScale(ScreenFactor())
{
}

CQZ_VFont::CQZ_VFont(const CQZ_VFontDescription& description)
    : mSize(description.mSize), mWeight(description.mWeight), mFaceName(description.mFaceName),
      mFlags(static_cast<uint8_t>(kNeedsRealizing | ((description.mItalic & 1) ? kItalic : 0))),
      mScale(ScreenFactor())
{
}

CQZ_VFont::CQZ_VFont(const CQZ_VFont& other)
    : CQZ_Exportable(), mSize(other.mSize), mWeight(other.mWeight), mFaceName(other.mFaceName),
      mFlags(static_cast<uint8_t>(kNeedsRealizing | (other.mFlags & kItalic))), mScale(other.mScale)
{
}

CQZ_VFont::~CQZ_VFont()
{
    delete[] mCharCache;
    DeleteHandle();
}

CQZ_String CQZ_VFont::GetFaceName() const
{
    return mRealizedFace.IsEmpty() ? mFaceName : mRealizedFace;
}

bool CQZ_VFont::IsEqual(const CQZ_VFontDescription& description) const
{
    return IsItalic() == ((description.mItalic & 1) != 0) && mWeight == description.mWeight &&
           mSize == description.mSize && mFaceName.EqualNoCase(description.mFaceName);
}

bool CQZ_VFont::IsEqual(const CQZ_VFont& other) const
{
    return IsItalic() == other.IsItalic() && mWeight == other.mWeight && mSize == other.mSize &&
           mFaceName.EqualNoCase(other.mFaceName);
}

int32_t CQZ_VFont::GetDeviceHeight() const
{
    return -static_cast<int32_t>(std::ceil(mSize * mScale));
}

void CQZ_VFont::MakeStale()
{
    DeleteHandle();
    delete[] mCharCache;
    mCharCache = nullptr;
    mMetrics = CQZ_VFontMetrics();
}

const CQZ_VFontMetrics& CQZ_VFont::GetMetrics(CQZ_VFrameContext&)
{
    if (mMetrics.mFlags & CQZ_VFontMetrics::kStale)
        MeasureMetrics();
    return mMetrics;
}

// Metrics are those of the screen at every scale; the primed values are divided once more.
void CQZ_VFont::MeasureMetrics()
{
    float factor = ScreenFactor();
    CQZ_VGlyphFontMetrics device;
    mMetrics = CQZ_VFontMetrics();
    if (QZ_GetGlyphMeasurer().MeasureFont(*this, factor, device)) {
        mMetrics.mHeight = device.mHeight / factor;
        mMetrics.mAscent = device.mAscent / factor;
        mMetrics.mDescent = device.mDescent / factor;
        mMetrics.mExternalLeading = device.mExternalLeading / factor;
        mMetrics.mAverageCharWidth = device.mAverageCharWidth / factor;
        mMetrics.mHeight2 = mMetrics.mHeight / factor;
        mMetrics.mAscent2 = mMetrics.mAscent / factor;
        mMetrics.mDescent2 = mMetrics.mDescent / factor;
    }
    mMetrics.mFlags &= ~CQZ_VFontMetrics::kStale;
}

bool CQZ_VFont::MeasureAdvance(HDC__* dc, float scale, int32_t code, CQZ_VCharMetrics& record)
{
    CQZ_VGlyphMeasurer& measurer = QZ_GetGlyphMeasurer();
    int32_t whole = 0;
    if (QZ_MeasuresWholeAdvancesOnly()) {
        if (!measurer.MeasureAdvance(dc, *this, scale, code, whole))
            return false;
        record.mAdvance = whole / scale;
        return true;
    }
    CQZ_VGlyphWidths widths;
    if (measurer.MeasureWidths(dc, *this, scale, code, widths)) {
        record.mA = widths.mA / scale;
        record.mB = widths.mB / scale;
        record.mC = widths.mC / scale;
        record.mAdvance = record.mA + record.mB + record.mC;
        return true;
    }
    if (!measurer.MeasureAdvance(dc, *this, scale, code, whole))
        return false;
    record.mAdvance = std::trunc(whole / scale);
    return true;
}

void CQZ_VFont::GetCharMetrics(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context)
{
    bool cacheable = code > 0 && code < kCachedChars;
    if (cacheable && mCharCache && mCharCache[code].mCode == code) {
        const CachedChar& cached = mCharCache[code];
        record.mAdvance = cached.mAdvance;
        record.mBreakAdvance = cached.mBreakAdvance;
        record.mA = cached.mA;
        record.mB = cached.mB;
        record.mC = cached.mC;
        return;
    }
    record.mA = record.mB = record.mC = 0.0f;
    bool pushed = context.GetCurrentFont() != this;
    if (pushed)
        context.PushFont(this);
    bool measured = MeasureAdvance(context.GetDC(), mScale, code, record);
    if (pushed)
        context.PopFont();
    if (!measured)
        record.mAdvance = GetMetrics(context).mAverageCharWidth;
    record.mBreakAdvance = record.mAdvance;
    if (context.IsPrinting()) {
        // Lines break where the screen breaks them.
        CQZ_VCharMetrics screen;
        if (MeasureAdvance(nullptr, ScreenFactor(), code, screen))
            record.mBreakAdvance = screen.mAdvance;
    }
    if (!cacheable)
        return;
    if (!mCharCache)
        mCharCache = new CachedChar[kCachedChars]();
    mCharCache[code] = {code, record.mAdvance, record.mBreakAdvance, record.mA, record.mB, record.mC};
}
