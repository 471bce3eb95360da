// The small computed-value records: background, borders, float, clear, columns, clip, line spacing, lists, alignment.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_Rect.h"
#include "QZ_String.h"

// Holds computed CSS values as small records with public fields, whose member initialisers define
// the starting state. The records that point to a colour or URL (background, border side, border
// box, list style) declare their own copy operations and destructor, because a member-wise copy
// would leave two records owning one object. The others hold plain values and rely on the implicit
// copy. An inline Reset or Clear assigns a freshly built record over the old one, so a new field
// with an initialiser is reset without further work.
class CQZ_Color;
class CQZ_URL;

enum QZ_CSSBorderStyle : int32_t
{
    // Zero is also what QZ_ParseCSSBorderStyle returns for text it does not know, so a failed
    // parse looks the same as a style never set. An explicit "none" is a separate code, 1.
    QZ_CSS_BORDER_NOT_SET = 0,
    QZ_CSS_BORDER_NONE = 1,
    QZ_CSS_BORDER_DOTTED = 2,
    QZ_CSS_BORDER_DASHED = 3,
    QZ_CSS_BORDER_SOLID = 4,
    QZ_CSS_BORDER_DOUBLE = 5,
    QZ_CSS_BORDER_THIN_THICK = 6,
    QZ_CSS_BORDER_THICK_THIN = 7,
    QZ_CSS_BORDER_BEVELED = 8,
    QZ_CSS_BORDER_RAISED = 9,
    QZ_CSS_BORDER_RIDGE = 10,
    QZ_CSS_BORDER_GROOVE = 11,
    QZ_CSS_BORDER_INSET = 12,
    QZ_CSS_BORDER_OUTSET = 13,
    QZ_CSS_BORDER_TABLE = 14,
    QZ_CSS_BORDER_CELL = 15,
};

// The codes run from 0 to 15 without a gap, so the count is the last code plus one. A style added
// at the end must raise it as well.
constexpr int32_t kCSSBorderStyleCount = 16;

// The keyword a border style is written as ("" for 0 and unknown codes), its mirror, and the keyword reader.
const wchar_t* QZ_GetCSSBorderStyleKeyword(int32_t style);
int32_t QZ_GetMirroredCSSBorderStyle(int32_t style);
// 0 when the text is no border keyword.
int32_t QZ_ParseCSSBorderStyle(const CQZ_String& text);

// The colours and URLs the records point to are owned and copied deeply.
class CQZ_CSSBackgroundValue
{
public:
    CQZ_CSSBackgroundValue();
    CQZ_CSSBackgroundValue(const CQZ_CSSBackgroundValue& other);
    CQZ_CSSBackgroundValue& operator=(const CQZ_CSSBackgroundValue& other);
    ~CQZ_CSSBackgroundValue();

    void SetColor(CQZ_Color* color);
    void SetImageURL(CQZ_URL* url);
    void SetWrittenImageURL(CQZ_URL* url);
    void Clear();
    bool Equals(const CQZ_CSSBackgroundValue& other) const;

    // Null means no colour is held. The field is public but owning: code that overwrites it
    // directly takes on the release of the old colour.
    CQZ_Color* mColor = nullptr;
    CQZ_URL* mImageURL = nullptr;
    CQZ_URL* mWrittenImageURL = nullptr;
    CQZ_CSSLength mPositionX;
    CQZ_CSSLength mPositionY;
    int32_t mAnchor = 0;
    int32_t mRepeat = 0;
    int32_t mAttachment = 0;
};

class CQZ_CSSBorderSide
{
public:
    CQZ_CSSBorderSide();
    CQZ_CSSBorderSide(const CQZ_CSSBorderSide& other);
    CQZ_CSSBorderSide& operator=(const CQZ_CSSBorderSide& other);
    ~CQZ_CSSBorderSide();

    void SetColor(CQZ_Color* color);
    bool IsVisible() const;
    // Compares raw codes, so "not set" (0) and "none" (1) count as different styles.
    bool SameStyle(const CQZ_CSSBorderSide& other) const { return mStyle == other.mStyle; }
    bool SameWidth(const CQZ_CSSBorderSide& other) const { return mWidth.Equals(other.mWidth); }
    bool SameSecondWidth(const CQZ_CSSBorderSide& other) const { return mSecondWidth.Equals(other.mSecondWidth); }
    bool SameColor(const CQZ_CSSBorderSide& other) const;
    bool Equals(const CQZ_CSSBorderSide& other) const;
    void Reset();

    // Kept as int32_t, the type the keyword, mirror and parse functions use, so codes pass between
    // them without a cast.
    int32_t mStyle = QZ_CSS_BORDER_NOT_SET;
    CQZ_CSSLength mWidth;
    CQZ_CSSLength mSecondWidth;
    CQZ_Color* mColor = nullptr;
};

class CQZ_CSSBorderBox
{
public:
    CQZ_CSSBorderBox() = default;
    CQZ_CSSBorderBox(const CQZ_CSSBorderBox& other);
    CQZ_CSSBorderBox& operator=(const CQZ_CSSBorderBox& other);
    ~CQZ_CSSBorderBox();

    bool HasVisibleSide() const;
    void Reset();
    void InvertStyles();
    void MergeFrom(const CQZ_CSSBorderBox& other);

    CQZ_CSSBorderSide mLeft;
    CQZ_CSSBorderSide mRight;
    CQZ_CSSBorderSide mTop;
    CQZ_CSSBorderSide mBottom;
    // A colour of the box itself, apart from the mColor that each of the four sides owns.
    CQZ_Color* mColor = nullptr;

    // Valid indexes for GetSide are 0 to 3. Their order is not that of the CSS shorthands (top,
    // right, bottom, left), so shorthand values need mapping: the first one, top, belongs to side
    // 2.
    static constexpr int32_t kSideCount = 4;
    // Left, right, top, bottom.
    CQZ_CSSBorderSide& GetSide(int32_t i);
    const CQZ_CSSBorderSide& GetSide(int32_t i) const;
};

class CQZ_CSSFloatValue
{
public:
    // Single bits, combined in mFlags; the 8-bit type leaves four of them free.
    enum : uint8_t
    {
        kOutside = 1u << 0,
        kFlowAround = 1u << 1,
        kFlowLocal = 1u << 2,
        kContour = 1u << 3,
    };

    void Reset() { *this = CQZ_CSSFloatValue(); }
    bool Equals(const CQZ_CSSFloatValue& other) const;
    bool IsFloating() const { return mSide != 0; }
    bool IsOutOfFlowAnchored() const;
    bool FlowsAround() const;
    // The kFlowLocal bit does not suffice by itself, as FlowsAround must hold too. With the
    // default flags, 2 & 4 is 0 and the answer is false.
    bool FlowsLocally() const { return FlowsAround() && (mFlags & kFlowLocal) != 0; }

    int32_t mSide = 0;
    int32_t mReference = 0;
    int32_t mExtent = 0;
    // Starts as 2, not 0, so filling the record with zeros is not the same as Reset.
    uint8_t mFlags = kFlowAround;
};

class CQZ_CSSClearValue
{
public:
    enum : uint8_t { kOutside = 1u << 0 };

    void Reset() { *this = CQZ_CSSClearValue(); }
    bool Equals(const CQZ_CSSClearValue& other) const;

    int32_t mSide = 0;
    int32_t mReference = 0;
    int32_t mExtent = 0;
    uint8_t mFlags = 0;
    CQZ_CSSLength mDistance;
};

class CQZ_CSSColumnsValue
{
public:
    void Clear() { *this = CQZ_CSSColumnsValue(); }
    bool Equals(const CQZ_CSSColumnsValue& other) const;

    int32_t mCount = 0;
    CQZ_CSSLength mWidth;
    CQZ_CSSLength mGap;
};

// A zero side stands for "auto".
class CQZ_CSSClipValue
{
public:
    bool Equals(const CQZ_CSSClipValue& other) const;
    CQZ_Rect GetRect() const;

    CQZ_CSSLength mLeft;
    CQZ_CSSLength mRight;
    CQZ_CSSLength mTop;
    CQZ_CSSLength mBottom;
};

class CQZ_CSSLineSpacingValue
{
public:
    // Length and kind go back together, so no old length stays behind under a new kind.
    void Clear() { *this = CQZ_CSSLineSpacingValue(); }

    CQZ_CSSLength mLength;
    int32_t mKind = 0;
};

class CQZ_CSSListStyleValue
{
public:
    static constexpr int32_t kImageMarker = 9;

    CQZ_CSSListStyleValue() = default;
    CQZ_CSSListStyleValue(const CQZ_CSSListStyleValue& other);
    CQZ_CSSListStyleValue& operator=(const CQZ_CSSListStyleValue& other);
    ~CQZ_CSSListStyleValue();

    void Reset();
    void SetImageURL(CQZ_URL* url);
    void SetWrittenImageURL(CQZ_URL* url);
    bool Equals(const CQZ_CSSListStyleValue& other) const;
    bool HasMarker() const;

    int32_t mType = 0;
    CQZ_URL* mImageURL = nullptr;
    CQZ_URL* mWrittenImageURL = nullptr;
    int32_t mPosition = 0;
};

class CQZ_CSSTextAlignValue
{
public:
    // "decimal" and "char" align on a character.
    enum Kind : int32_t { kNotGiven = 0, kLeft = 1, kCenter = 2, kRight = 3, kJustify = 4, kOnCharacter = 5 };

    // Goes back to kLeft and a full stop, not to kNotGiven.
    void Reset() { *this = CQZ_CSSTextAlignValue(); }
    // The character counts whatever the kind: two kLeft values with '.' and ',' are unequal
    // although neither aligns on a character.
    bool Equals(const CQZ_CSSTextAlignValue& other) const
    {
        return mKind == other.mKind && mCharacter == other.mCharacter;
    }

    Kind mKind = kLeft;
    wchar_t mCharacter = L'.';
};

class CQZ_CSSVerticalAlignValue
{
public:
    enum Kind : int32_t
    {
        kNotGiven = 0,
        kBaseline = 1,
        kMiddle = 2,
        kSub = 3,
        kSuper = 4,
        kTextTop = 5,
        kTextBottom = 6,
        kTop = 7,
        kBottom = 8,
        kCenter = 9,
        // The numbering skips 10, so a table indexed by kind needs 13 entries for the 12 kinds.
        kAbsoluteTop = 11,
        kAbsoluteBottom = 12,
    };
    enum : uint8_t { kOutside = 1u << 0 };

    void Reset() { *this = CQZ_CSSVerticalAlignValue(); }
    bool Equals(const CQZ_CSSVerticalAlignValue& other) const;

    // Starts as not given, unlike the horizontal alignment, which starts as left.
    Kind mKind = kNotGiven;
    int32_t mDepth = 0;
    CQZ_CSSLength mOffset;
    int32_t mReference = 0;
    int32_t mExtent = 0;
    uint8_t mFlags = 0;
};
