// CQZ_VFontDescription, CQZ_VFontMetrics, CQZ_VCharMetrics: plain records of what a font is asked for and measures.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// What a font is asked for by.
class CQZ_VFontDescription
{
public:
    static constexpr int32_t kNormalWeight = 400;
    static constexpr int32_t kBoldWeight = 700;

    float mSize = 12.0f;
    int32_t mWeight = kNormalWeight;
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
        kLowerCase = 1u << 0, // a lower-case letter measured in small capitals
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
