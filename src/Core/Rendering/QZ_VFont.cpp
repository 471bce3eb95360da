// The portable part of fonts: construction, comparison and the per-character cache.
#include "QZ_VFont.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_VFrameContext.h"

CQZ_VFont::CQZ_VFont(const wchar_t* face, float size, bool bold, bool italic)
    : mSize(size), mWeight(bold ? CQZ_VFontDescription::kBoldWeight : CQZ_VFontDescription::kNormalWeight),
      mFaceName(face),
      mFlags(static_cast<uint8_t>(kNeedsRealizing | (italic ? kItalic : 0))),
      mScale(static_cast<float>(QZ_GetPixel2PointFactor()))
{
}

CQZ_VFont::CQZ_VFont(const CQZ_VFontDescription& description)
    : mSize(description.mSize), mWeight(description.mWeight), mFaceName(description.mFaceName),
      mFlags(static_cast<uint8_t>(kNeedsRealizing | ((description.mItalic & 1) ? kItalic : 0))),
      mScale(static_cast<float>(QZ_GetPixel2PointFactor()))
{
}

// The copy shares no GDI handle, cache or metrics with its original.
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

const CQZ_VFontMetrics& CQZ_VFont::GetMetrics(CQZ_VFrameContext&)
{
    if (mMetrics.mFlags & CQZ_VFontMetrics::kStale)
        MeasureMetrics();
    return mMetrics;
}

void CQZ_VFont::GetCharMetrics(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context)
{
    bool cacheable = code >= 0 && code < kCachedChars;
    if (cacheable && mCharCache && mCharCache[code].mCode == code && code != 0) {
        const CachedChar& cached = mCharCache[code];
        record.mAdvance = cached.mAdvance;
        record.mBreakAdvance = cached.mBreakAdvance;
        record.mA = cached.mA;
        record.mB = cached.mB;
        record.mC = cached.mC;
        return;
    }
    bool pushed = context.GetCurrentFont() != this;
    if (pushed)
        context.PushFont(this);
    MeasureChar(code, record, context.GetDC());
    if (pushed)
        context.PopFont();
    if (!cacheable)
        return;
    if (!mCharCache)
        mCharCache = new CachedChar[kCachedChars]();
    mCharCache[code] = {code, record.mAdvance, record.mBreakAdvance, record.mA, record.mB, record.mC};
}
