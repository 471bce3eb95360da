// CQZ_VFont: a face at a size, weight and slant, realised as a GDI font.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_VFontDescription.h"

class CQZ_VFrameContext;
struct HDC__;
struct HFONT__;

class CQZ_VFont : public CQZ_Exportable
{
public:
    CQZ_VFont(const wchar_t* face, float size, bool bold, bool italic);
    explicit CQZ_VFont(const CQZ_VFontDescription& description);
    CQZ_VFont(const CQZ_VFont& other);
    CQZ_VFont& operator=(const CQZ_VFont&) = delete;
    ~CQZ_VFont() override;

    float GetSize() const { return mSize; }
    int32_t GetWeight() const { return mWeight; }
    bool IsItalic() const { return (mFlags & kItalic) != 0; }
    const CQZ_String& GetFaceName() const { return mFaceName; }
    float GetScale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }

    bool IsEqual(const CQZ_VFontDescription& description) const;
    bool IsEqual(const CQZ_VFont& other) const;

    // The device height of the GDI font: the size in device units, rounded up, negated.
    int32_t GetDeviceHeight() const;
    void Realize();
    // The GDI font, realised first; selected through a guard (CQP_SelectObjectGuard), which keeps
    // the object to put back, so one font may be selected into several device contexts at once.
    HFONT__* GetHandle();
    void DeleteHandle();
    const CQZ_VFontMetrics& GetMetrics(CQZ_VFrameContext& context);
    void GetCharMetrics(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context);

private:
    enum : uint8_t
    {
        kItalic = 1u << 0,
        kNeedsRealizing = 1u << 1,
    };
    struct CachedChar
    {
        int32_t mCode;
        float mAdvance, mBreakAdvance, mA, mB, mC;
    };
    static constexpr int32_t kCachedChars = 256;

    void MeasureMetrics();
    void MeasureChar(int32_t code, CQZ_VCharMetrics& record, HDC__* dc) const;

    float mSize;
    int32_t mWeight;
    CQZ_String mFaceName;
    CQZ_VFontMetrics mMetrics;
    uint8_t mFlags;
    CachedChar* mCharCache = nullptr;
    float mScale;
    HFONT__* mHandle = nullptr;
};
