// CQZ_VFont: a face at a size, weight and slant, measured through the glyph source and realised as a GDI font.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_VFontDescription.h"

class CQZ_VFrameContext;
class CQZ_VThreadLock;
struct HDC__;
struct HFONT__;

// Fonts belong to the font tables and live as long as the process. A font is realised at a fixed
// number of device units per point (its scale: the pixel factor on screen, 10 for printing) and
// measures in points. Its metrics are always those of the screen: a printing font breaks lines
// as the screen would (the break advance), and lays characters out at its own scale.
// Every thread that lays out or draws shares the tables' fonts, whichever document lock it holds:
// the first measure, the GDI font and each cached character are made under one lock for all
// fonts and published through atomics, so that a font already measured is read without a lock.
class CQZ_VFont : public CQZ_Exportable
{
public:
    CQZ_VFont(const wchar_t* face, float size, bool bold, bool italic);
    explicit CQZ_VFont(const CQZ_VFontDescription& description);
    // Size, weight, slant, face and scale; no handle, cache or metrics.
    CQZ_VFont(const CQZ_VFont& other);
    CQZ_VFont& operator=(const CQZ_VFont&) = delete;
    ~CQZ_VFont() override;

    float GetSize() const { return mSize; }
    int32_t GetWeight() const { return mWeight; }
    bool IsItalic() const { return (mFlags & kItalic) != 0; }
    // The face as asked for: a generic CSS family stays its key, so that a second request finds it.
    const CQZ_String& GetRequestedFace() const { return mFaceName; }
    // The face the font is realised with: a generic CSS family becomes a Windows face.
    CQZ_String GetFaceName() const;
    float GetScale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }

    // Same slant and weight, exactly the same size, requested faces equal ignoring case.
    bool IsEqual(const CQZ_VFontDescription& description) const;
    bool IsEqual(const CQZ_VFont& other) const;

    // The height of the GDI font: the size in device units, rounded up, negated.
    int32_t GetDeviceHeight() const;
    // Creates the GDI font when it must be (re)created.
    void Realize();
    // The GDI font, realised first; selected through a guard (CQP_SelectObjectGuard), which keeps
    // the object to put back, so one font may be selected into several device contexts at once.
    HFONT__* GetHandle();
    // Deletes the GDI font; the next use realises it again.
    void DeleteHandle();
    // Forgets every measure and the GDI font, as when the glyph source changes.
    void MakeStale();

    // The metrics in points, measured once.
    const CQZ_VFontMetrics& GetMetrics(CQZ_VFrameContext& context);
    // The advance, break advance and A, B, C widths in points; characters below 256 are cached.
    void GetCharMetrics(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context);
    // The advance and break advance GetCharMetrics gives a character it has cached, read without a
    // call or lock; false when the character is not cached yet.
    bool FindCachedAdvances(int32_t code, float& advance, float& breakAdvance) const
    {
        const CachedChar* cache = mCharCache.load(std::memory_order_acquire);
        if (!cache || code <= 0 || code >= kCachedChars || cache[code].mCode.load(std::memory_order_acquire) != code)
            return false;
        advance = cache[code].mAdvance;
        breakAdvance = cache[code].mBreakAdvance;
        return true;
    }

private:
    enum : uint8_t
    {
        kItalic = 1u << 0,
    };
    // What is still to be made; bits are cleared (with release) only once what they guard is written.
    enum : uint8_t
    {
        kNeedsRealizing = 1u << 0,
        kNeedsMetrics = 1u << 1,
        kFaceRealized = 1u << 2, // set, never cleared, once the realised face is written
    };
    // A cached character is read only once its code is seen (with acquire); the code is stored last.
    struct CachedChar
    {
        std::atomic<int32_t> mCode{0};
        float mAdvance = 0.0f, mBreakAdvance = 0.0f, mA = 0.0f, mB = 0.0f, mC = 0.0f;
    };
    static constexpr int32_t kCachedChars = 256;

    // The one lock under which any font is realised, measured first or given a cached character.
    static CQZ_VThreadLock& MakingLock();
    bool Needs(uint8_t what) const { return (mPending.load(std::memory_order_acquire) & what) != 0; }
    void CacheChar(int32_t code, const CQZ_VCharMetrics& record);
    void MeasureMetrics();
    // The character's advance at `scale` on `dc` (null: the glyph source's own screen device);
    // false when the source cannot measure it.
    bool MeasureAdvance(HDC__* dc, float scale, int32_t code, CQZ_VCharMetrics& record);

    float mSize;
    int32_t mWeight;
    CQZ_String mFaceName;
    CQZ_String mRealizedFace;
    CQZ_VFontMetrics mMetrics;
    uint8_t mFlags;
    std::atomic<uint8_t> mPending{kNeedsRealizing | kNeedsMetrics};
    std::atomic<CachedChar*> mCharCache{nullptr};
    float mScale;
    HFONT__* mHandle = nullptr;
};

// The Windows face a CSS generic family ("serif", "monospace", ...) is realised with; the name
// itself when it names no generic family.
CQZ_String QZ_GetRealizedFace(const CQZ_String& face);
