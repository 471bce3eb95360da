// CQZ_VFont: a face at a size, weight and slant, realised as a GDI font; its description and metrics records.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_VFrameContext;
struct HDC__;
struct HFONT__;

// What a font is asked for by.
class CQZ_VFontDescription
{
public:
    float mSize = 12.0f;
    int32_t mWeight = 400;
    CQZ_String mFaceName;
    uint8_t mItalic = 0;
};

// Font metrics in points; the primed values are divided by the screen factor once more.
class CQZ_VFontMetrics
{
public:
    enum : uint32_t { kStale = 1u << 0 };

    float mHeight = 0.0f;
    float mHeight2 = 0.0f;
    float mAscent = 0.0f;
    float mAscent2 = 0.0f;
    float mDescent = 0.0f;
    float mDescent2 = 0.0f;
    float mExternalLeading = 0.0f;
    float mAverageCharWidth = 0.0f;
    uint32_t mFlags = kStale;
};

// The measures of one character, and the state the text style carries from character to character.
class CQZ_VCharMetrics
{
public:
    enum : uint8_t
    {
        kLowerCase = 1u << 0,
        kSmallCapsSwitched = 1u << 1,
        kSmallCapsSelected = 1u << 2,
        kBoxStarts = 1u << 3,
        kBoxEnds = 1u << 4,
        kWantSmallCaps = 1u << 5,
        kWantTransform = 1u << 6,
    };

    int32_t mCode = 0;
    float mAdvance = 0.0f;
    float mBreakAdvance = 0.0f;
    float mA = 0.0f;
    float mB = 0.0f;
    float mC = 0.0f;
    int32_t mPrevious = 0;
    uint8_t mPreviousBoxStyle = 0;
    uint8_t mBoxStyle = 0;
    uint8_t mFlags = 0;
};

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
    void Select(HDC__* dc);
    void Deselect(HDC__* dc);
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
    void* mPrevious = nullptr;
};
