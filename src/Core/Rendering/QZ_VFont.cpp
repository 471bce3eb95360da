// The portable part of fonts: construction, comparison, generic faces, and measuring through the glyph source.
#include "QZ_VFont.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_VFrameContext.h"
#include "QZ_VGlyphMeasurer.h"
#include "QZ_VThreadLock.h"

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
      mFaceName(face), mFlags(static_cast<uint8_t>(italic ? kItalic : 0)), mScale(ScreenFactor())
{
}

CQZ_VFont::CQZ_VFont(const CQZ_VFontDescription& description)
    : mSize(description.mSize), mWeight(description.mWeight), mFaceName(description.mFaceName),
      mFlags(static_cast<uint8_t>((description.mItalic & 1) ? kItalic : 0)),
      mScale(ScreenFactor())
{
}

CQZ_VFont::CQZ_VFont(const CQZ_VFont& other)
    : CQZ_Exportable(), mSize(other.mSize), mWeight(other.mWeight), mFaceName(other.mFaceName),
      mFlags(static_cast<uint8_t>(other.mFlags & kItalic)), mScale(other.mScale)
{
}

CQZ_VFont::~CQZ_VFont()
{
    delete[] mCharCache.load();
    DeleteHandle();
}

CQZ_VThreadLock& CQZ_VFont::MakingLock()
{
    static CQZ_VThreadLock lock;
    return lock;
}

CQZ_String CQZ_VFont::GetFaceName() const
{
    return Needs(kFaceRealized) ? mRealizedFace : mFaceName;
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
    CQZ_VThreadLockHold hold(MakingLock());
    DeleteHandle();
    delete[] mCharCache.exchange(nullptr);
    mPending.fetch_or(kNeedsMetrics);
    mMetrics = CQZ_VFontMetrics();
}

const CQZ_VFontMetrics& CQZ_VFont::GetMetrics(CQZ_VFrameContext&)
{
    if (Needs(kNeedsMetrics)) {
        CQZ_VThreadLockHold hold(MakingLock());
        if (mPending.load(std::memory_order_relaxed) & kNeedsMetrics) {
            MeasureMetrics();
            mPending.fetch_and(static_cast<uint8_t>(~kNeedsMetrics), std::memory_order_release);
        }
    }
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
    const CachedChar* cache = cacheable ? mCharCache.load(std::memory_order_acquire) : nullptr;
    if (cache && cache[code].mCode.load(std::memory_order_acquire) == code) {
        const CachedChar& cached = cache[code];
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
    if (cacheable)
        CacheChar(code, record);
}

// Another thread may have cached the same character meanwhile: its measures are the same, and
// the entry, once its code is stored, is never written again.
void CQZ_VFont::CacheChar(int32_t code, const CQZ_VCharMetrics& record)
{
    CQZ_VThreadLockHold hold(MakingLock());
    CachedChar* cache = mCharCache.load(std::memory_order_relaxed);
    if (!cache) {
        cache = new CachedChar[kCachedChars];
        mCharCache.store(cache, std::memory_order_release);
    }
    CachedChar& entry = cache[code];
    if (entry.mCode.load(std::memory_order_relaxed) == code)
        return;
    entry.mAdvance = record.mAdvance;
    entry.mBreakAdvance = record.mBreakAdvance;
    entry.mA = record.mA;
    entry.mB = record.mB;
    entry.mC = record.mC;
    entry.mCode.store(code, std::memory_order_release);
}
