// The five computed style records that layout and drawing read: colour, box, table, text and layout.
//
// The text record's font and measuring methods live in src/Core/Rendering (QZ_CSSComputedText_C_Fonts.cpp,
// _C_Measure.cpp), beside the fonts they call.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSNameItem.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_PointerArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"
#include "QZ_VFontDescription.h"
#include "QZ_VTabStop.h"

class CQZ_Color;
class CQZ_VFont;
class CQZ_VFrameContext;

// The common start of the records: one flag byte.
class CQZ_CSSComputedGroup : public CQZ_PoolAllocated
{
public:
    enum : uint8_t
    {
        kStale = 1u << 0,
        kConstructed = 1u << 1,
    };

    CQZ_CSSComputedGroup() = default;
    CQZ_CSSComputedGroup(const CQZ_CSSComputedGroup&) = delete;
    CQZ_CSSComputedGroup& operator=(const CQZ_CSSComputedGroup&) = delete;

    bool IsStale() const { return (mGroupFlags & kStale) != 0; }
    void SetStale(bool on) { mGroupFlags = on ? (mGroupFlags | kStale) : (mGroupFlags & ~kStale); }

    uint8_t mGroupFlags = kStale | kConstructed;
    // The holds of a record in its shared table (TQZ_CSSSharedRecords), which alone reads and writes them.
    mutable std::atomic<uint32_t> mHolds{0};
};

class CQZ_CSSComputedColor : public CQZ_CSSComputedGroup
{
public:
    ~CQZ_CSSComputedColor();
    void SetTextColor(CQZ_Color* color);
    // Every field, exactly, image addresses by their texts.
    bool Equals(const CQZ_CSSComputedColor& other) const;
    size_t Hash() const;
    size_t GetOwnBytes() const;

    CQZ_Color* mTextColor = nullptr;
    CQZ_Color* mSecondColor = nullptr;
    CQZ_CSSBackgroundValue mBackground;
};

// The parts of a box record that few elements set (lists and templates): the list style, the prefix
// template's name and a template's format.
struct CQZ_CSSComputedBoxExtras : public CQZ_PoolAllocated
{
    CQZ_CSSListStyleValue mListStyle;
    CQZ_String mPrefix;
    CQZ_String mFormat;
};

// Few boxes have a border or a list style: those parts are made when a declaration first sets them.
// A computed record is held in TQZ_CSSSharedRecords, shared with every style whose values equal
// its own, and never changes there.
class CQZ_CSSComputedBox : public CQZ_CSSComputedGroup
{
public:
    enum Display : int32_t { kDisplayNotGiven = 0, kDisplayBlock = 1, kDisplayInline = 2, kDisplayListItem = 3, kDisplayNone = 4 };

    CQZ_CSSComputedBox() = default;
    ~CQZ_CSSComputedBox();
    // Field for field, the border and extras by their values: records that are equal may be one.
    bool Equals(const CQZ_CSSComputedBox& other) const;
    // Equal records have equal hashes.
    size_t Hash() const;
    // The record's bytes, its border and extras included.
    size_t GetOwnBytes() const;
    bool HasBorder() const { return moBorder != nullptr; }
    const CQZ_CSSBorderBox& GetBorder() const;
    CQZ_CSSBorderBox& EditBorder();
    bool HasExtras() const { return moExtras != nullptr; }
    const CQZ_CSSListStyleValue& GetListStyle() const { return GetExtras().mListStyle; }
    CQZ_CSSListStyleValue& EditListStyle() { return EditExtras().mListStyle; }
    const CQZ_String& GetPrefix() const { return GetExtras().mPrefix; }
    CQZ_String& EditPrefix() { return EditExtras().mPrefix; }
    const CQZ_String& GetFormat() const { return GetExtras().mFormat; }
    CQZ_String& EditFormat() { return EditExtras().mFormat; }

    CQZ_CSSLengthBox mMargins;
    CQZ_CSSLength mTextIndent;
    CQZ_CSSLengthPair mCellSpacing;
    CQZ_CSSLineSpacingValue mLineSpacing;
    CQZ_CSSTextAlignValue mTextAlign;
    CQZ_CSSFloatValue mFloat;
    CQZ_CSSClearValue mClear;
    CQZ_VTabStopList mTabStops;
    CQZ_CSSLengthBox mPadding;
    CQZ_CSSLength mWidth;
    CQZ_CSSLength mHeight;
    CQZ_CSSLength mTop;
    CQZ_CSSLength mLeft;
    Display mDisplay = kDisplayNotGiven;

private:
    const CQZ_CSSComputedBoxExtras& GetExtras() const;
    CQZ_CSSComputedBoxExtras& EditExtras();

    CQZ_CSSBorderBox* moBorder = nullptr;
    CQZ_CSSComputedBoxExtras* moExtras = nullptr;
};

// Held in TQZ_CSSSharedRecords like the box record, and never changed there.
class CQZ_CSSComputedTable : public CQZ_CSSComputedGroup
{
public:
    enum : uint8_t
    {
        kCollapse = 1u << 0,
        kEmptyCellsShown = 1u << 1,
    };

    // Field for field, colours and pictures by their values.
    bool Equals(const CQZ_CSSComputedTable& other) const;
    size_t Hash() const;
    size_t GetOwnBytes() const { return sizeof(CQZ_CSSComputedTable); }

    CQZ_CSSLengthBox mLengthBox;
    CQZ_CSSTextAlignValue mTextAlign;
    int32_t mContentAlign = 0;
    int32_t mCellContentAlign = 0;
    CQZ_CSSBackgroundValue mBackground;
    CQZ_CSSBorderBox mCellBorder;
    CQZ_CSSLengthBox mCellPadding;
    CQZ_CSSLengthPair mBorderSpacing;
    uint8_t mTableFlags = 0;
};

// Font size, weights and spacing in points; the helpers turn the record into a font and measure with it.
// Held in TQZ_CSSSharedRecords like the box record, and never changed there: a font it selects is
// the frame context's to pop (the caller pairs SelectFont with DeselectFont).
class CQZ_CSSComputedText : public CQZ_CSSComputedGroup
{
public:
    enum : uint8_t
    {
        kItalic = 1u << 0,
        kSmallCaps = 1u << 1,
    };
    enum Transform : int32_t { kTransformNone = 0, kCapitalize = 1, kUppercase = 2, kLowercase = 3 };
    enum Generic : int32_t { kGenericNone = 0, kSerif = 1, kSansSerif = 2, kCursive = 3, kFantasy = 4, kMonospace = 5 };
    static constexpr float kReducedFactor = 0.9f;

    // Field for field, the family by its text.
    bool Equals(const CQZ_CSSComputedText& other) const;
    size_t Hash() const;
    size_t GetOwnBytes() const { return sizeof(CQZ_CSSComputedText); }
    // The size the font is made at: reduced for a reduced record.
    float GetFontSize() const { return (mReducedFlag & 1) ? kReducedFactor * mFontSize : mFontSize; }
    const CQZ_String& GetFamilyName() const;
    CQZ_VFontDescription GetFontDescription(float size) const;
    CQZ_VFont* GetFont(CQZ_VFrameContext& context) const;
    void SelectFont(CQZ_VFrameContext& context) const;
    void SelectSmallCapsFont(CQZ_VFrameContext& context) const;
    void DeselectFont(CQZ_VFrameContext& context) const;
    const CQZ_VFontMetrics& GetMetrics(CQZ_VFrameContext& context) const;
    void GetLineMetrics(CQZ_VFontMetrics& out, CQZ_VFrameContext& context) const;
    void MeasureCharacter(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context) const;
    // Whether a character is measured as it stands, with no state carried from the one before: no
    // transformation, no small capitals.
    bool MeasuresPlainly() const { return mTextTransform == kTransformNone && !(mFontStyle & kSmallCaps); }
    void ApplyVerticalAlign(CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context) const;

    // The byte-sized members come first, beside the group's flag byte, where they pad the record least.
    uint8_t mReducedFlag = 0;
    uint8_t mFontStyle = 0;
    bool mLineThroughByWord = false;
    bool mUnderlineByWord = false;
    bool mOverlineByWord = false;
    float mFontSize = 12.0f;
    int32_t mSizeIndex = 3;
    int32_t mWeight = 400;
    int32_t mGenericFamily = kGenericNone;
    int32_t mLineThroughStyle = 0;
    int32_t mUnderlineStyle = 0;
    int32_t mOverlineStyle = 0;
    int32_t mBoxStyle = 0;
    int32_t mBlinkStyle = 0;
    CQZ_String mFamilyName;
    int32_t mTextTransform = kTransformNone;
    int32_t mTextHidden = 0;
    float mLetterSpacing = 0.0f;
    float mWordSpacing = 0.0f;
    float mLineHeight = 0.0f;
    CQZ_CSSVerticalAlignValue mVerticalAlign;

    // One character under a text-transform value; previous is the character before it (0 at the
    // paragraph's start), which decides capitalisation. Measuring and drawing share it.
    static int32_t TransformCharacter(int32_t transform, int32_t code, int32_t previous);

private:
    int32_t TransformCharacter(int32_t code, int32_t previous) const
    {
        return TransformCharacter(mTextTransform, code, previous);
    }
    void SwitchSmallCaps(bool lowerCase, CQZ_VCharMetrics& record, CQZ_VFrameContext& context) const;
    float ResolveVerticalOffset(float height) const;
};

class CQZ_CSSComputedLayout : public CQZ_CSSComputedGroup
{
public:
    enum : uint32_t { kZIndexAuto = 1u << 0 };
    // The stored codes of the keyword properties that layout reads.
    enum PageBreak : int32_t
    {
        kBreakAuto = 0,
        kBreakAlways = 1,
        kBreakAvoid = 2,
        kBreakLeft = 3,
        kBreakRight = 4,
        kBreakInherit = 5,
    };
    // "with-anybody" and "with-nobody" are stored as none.
    enum Keep : int32_t { kKeepNone = 0, kKeepWithNext = 1, kKeepWithPrevious = 2, kKeepOnSamePage = 3 };
    enum Position : int32_t { kPositionStatic = 0, kPositionRelative = 1, kPositionAbsolute = 2 };
    enum Overflow : int32_t { kOverflowVisible = 0, kOverflowAuto = 1, kOverflowHidden = 2, kOverflowScroll = 3 };
    enum Visibility : int32_t { kVisibilityInherit = 0, kVisible = 1, kHidden = 2 };

    CQZ_CSSComputedLayout();
    // Every field, exactly: a record is shared with every style whose values equal its own.
    bool Equals(const CQZ_CSSComputedLayout& other) const;
    size_t Hash() const;
    size_t GetOwnBytes() const;

    int32_t mLayout = 0;
    int32_t mFlow = 0;
    CQZ_CSSNameItem mFrame;
    CQZ_CSSNameItemArray mFrames;
    CQZ_CSSColumnsValue mColumns;
    CQZ_CSSBorderSide mColumnRule;
    CQZ_CSSBorderSide mRowRule;
    CQZ_String mHeaderLeft;
    CQZ_String mHeaderRight;
    CQZ_String mFooterLeft;
    CQZ_String mFooterRight;
    int32_t mBegin = 0;
    CQZ_String mPageName;
    PageBreak mPageBreakAfter = kBreakAuto;
    PageBreak mPageBreakBefore = kBreakAuto;
    int32_t mPageBreakInside = 0;
    CQZ_CSSLength mBindingMargin;
    Keep mKeep = kKeepNone;
    uint8_t mOrientation = 0;
    Position mPosition = kPositionStatic;
    uint32_t mZIndexFlags = kZIndexAuto;
    int32_t mZIndex = 0;
    Visibility mVisibility = kVisibilityInherit;
    Overflow mOverflow = kOverflowVisible;
    CQZ_CSSClipValue mClip;
};
