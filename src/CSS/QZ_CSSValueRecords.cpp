// The small computed-value records: defaults, deep copies, comparisons and the border-style table.
#include "QZ_CSSValueRecords.h"

#include <type_traits>

#include "QZ_CSSUnits.h"
#include "QZ_Color.h"
#include "QZ_URL.h"

namespace {

// One border style: its code, the keywords it is read from and the style that takes its place when
// a border is inverted.
struct BorderStyleRow
{
    // Equals the row's index, which the keyword and mirror lookups rely on.
    int32_t mStyle;
    const wchar_t* mKeyword;
    // Another spelling accepted when reading, or null; it is not written.
    const wchar_t* mSecondKeyword;
    int32_t mMirror;
};

// Indexed by the style code; the first keyword is the one written.
const BorderStyleRow kBorderStyles[kCSSBorderStyleCount] = {
    {QZ_CSS_BORDER_NOT_SET, L"", nullptr, QZ_CSS_BORDER_NONE},
    {QZ_CSS_BORDER_NONE, L"none", nullptr, QZ_CSS_BORDER_NONE},
    {QZ_CSS_BORDER_DOTTED, L"dotted", nullptr, QZ_CSS_BORDER_SOLID},
    {QZ_CSS_BORDER_DASHED, L"dashed", nullptr, QZ_CSS_BORDER_SOLID},
    {QZ_CSS_BORDER_SOLID, L"solid", L"single", QZ_CSS_BORDER_DOTTED},
    {QZ_CSS_BORDER_DOUBLE, L"double", nullptr, QZ_CSS_BORDER_SOLID},
    {QZ_CSS_BORDER_THIN_THICK, L"thin-thick", nullptr, QZ_CSS_BORDER_THICK_THIN},
    {QZ_CSS_BORDER_THICK_THIN, L"thick-thin", nullptr, QZ_CSS_BORDER_THIN_THICK},
    {QZ_CSS_BORDER_BEVELED, L"beveled", nullptr, QZ_CSS_BORDER_RAISED},
    {QZ_CSS_BORDER_RAISED, L"raised", nullptr, QZ_CSS_BORDER_BEVELED},
    {QZ_CSS_BORDER_RIDGE, L"ridge", nullptr, QZ_CSS_BORDER_GROOVE},
    {QZ_CSS_BORDER_GROOVE, L"groove", nullptr, QZ_CSS_BORDER_RIDGE},
    {QZ_CSS_BORDER_INSET, L"inset", L"shaded", QZ_CSS_BORDER_OUTSET},
    {QZ_CSS_BORDER_OUTSET, L"outset", nullptr, QZ_CSS_BORDER_INSET},
    {QZ_CSS_BORDER_TABLE, L"table", nullptr, QZ_CSS_BORDER_INSET},
    {QZ_CSS_BORDER_CELL, L"cell", nullptr, QZ_CSS_BORDER_OUTSET},
};

// A border is "medium" unless a width is given.
const CQZ_CSSLength kMediumBorderWidth(4.0f, QZ_CSS_VALUE_PX);

// Guards the table lookups, since a style code arrives as a plain int32_t.
bool IsStyleCode(int32_t style)
{
    return style >= 0 && style < kCSSBorderStyleCount;
}

// The records own what they point to: a replaced object is deleted, a copied one cloned.
template <typename T>
void Replace(T*& slot, std::common_type_t<T*> object)
{
    // Deleting first would leave the slot pointing to a dead object if it were given its own
    // pointer. The parameter type keeps T from being deduced from the second argument, which is
    // what lets callers pass a plain nullptr.
    if (slot == object)
        return;
    delete slot;
    slot = object;
}

// The clone belongs to the caller, who hands it to a slot; null stays null, so an unset colour or
// URL is copied as unset.
template <typename T>
T* CopyOf(const T* object)
{
    return object ? object->Clone() : nullptr;
}

bool SameURL(const CQZ_URL* a, const CQZ_URL* b)
{
    // Two missing URLs are equal, and a missing one differs from any that is there.
    if (!a || !b)
        return a == b;
    return a->EqualsText(*b);
}

} // namespace

const wchar_t* QZ_GetCSSBorderStyleKeyword(int32_t style)
{
    return IsStyleCode(style) ? kBorderStyles[style].mKeyword : L"";
}

// Not its own inverse throughout: dashed gives solid, and solid gives dotted. A code outside the
// table comes back unchanged.
int32_t QZ_GetMirroredCSSBorderStyle(int32_t style)
{
    return IsStyleCode(style) ? kBorderStyles[style].mMirror : style;
}

// Every shorthand value of a border is tried as a style: a keyword is compared in full only when the
// text's first unit could begin it (the keywords begin with lower-case letters, which | 0x20 leaves alone).
int32_t QZ_ParseCSSBorderStyle(const CQZ_String& text)
{
    // Has to come before the first character is read.
    if (text.IsEmpty())
        return QZ_CSS_BORDER_NOT_SET;
    // Turns an ASCII capital into its small letter: "Dotted" starts with 0x44, which becomes 0x64,
    // "d". A chance match costs one full comparison and no wrong result.
    const wchar_t first = static_cast<wchar_t>(text.GetText()[0] | 0x20);
    for (const BorderStyleRow& row : kBorderStyles) {
        // The row for NOT_SET is left out because its keyword is empty and stands for no text a
        // sheet could hold.
        if (row.mStyle != QZ_CSS_BORDER_NOT_SET && row.mKeyword[0] == first && text.EqualNoCase(row.mKeyword))
            return row.mStyle;
        // "single" reads as solid and "shaded" as inset; both are written back with the first
        // keyword.
        if (row.mSecondKeyword && row.mSecondKeyword[0] == first && text.EqualNoCase(row.mSecondKeyword))
            return row.mStyle;
    }
    // An unknown word gives the same answer as an empty text, so the caller can go on to try it as
    // something else.
    return QZ_CSS_BORDER_NOT_SET;
}

// The position starts at 0% 0%; percent is set explicitly so that the zero carries a unit.
CQZ_CSSBackgroundValue::CQZ_CSSBackgroundValue()
    : mPositionX(0.0f, QZ_CSS_VALUE_PERCENT), mPositionY(0.0f, QZ_CSS_VALUE_PERCENT)
{
}

// The colour and both URLs are cloned, because both records delete theirs in the end.
CQZ_CSSBackgroundValue::CQZ_CSSBackgroundValue(const CQZ_CSSBackgroundValue& other)
    : mColor(CopyOf(other.mColor)), mImageURL(CopyOf(other.mImageURL)),
      mWrittenImageURL(CopyOf(other.mWrittenImageURL)), mPositionX(other.mPositionX),
      mPositionY(other.mPositionY), mAnchor(other.mAnchor), mRepeat(other.mRepeat), mAttachment(other.mAttachment)
{
}

CQZ_CSSBackgroundValue& CQZ_CSSBackgroundValue::operator=(const CQZ_CSSBackgroundValue& other)
{
    // Without this, assigning a record to itself would clone and delete its objects for nothing.
    if (this == &other)
        return *this;
    // The clone is complete before the setter deletes the old object.
    SetColor(CopyOf(other.mColor));
    SetImageURL(CopyOf(other.mImageURL));
    SetWrittenImageURL(CopyOf(other.mWrittenImageURL));
    mPositionX = other.mPositionX;
    mPositionY = other.mPositionY;
    mAnchor = other.mAnchor;
    mRepeat = other.mRepeat;
    mAttachment = other.mAttachment;
    return *this;
}

CQZ_CSSBackgroundValue::~CQZ_CSSBackgroundValue()
{
    Clear();
}

// Takes ownership, as do the URL setters: pass an object made for this record, such as a clone, or
// null to drop the present one.
void CQZ_CSSBackgroundValue::SetColor(CQZ_Color* color)
{
    Replace(mColor, color);
}

void CQZ_CSSBackgroundValue::SetImageURL(CQZ_URL* url)
{
    Replace(mImageURL, url);
}

void CQZ_CSSBackgroundValue::SetWrittenImageURL(CQZ_URL* url)
{
    Replace(mWrittenImageURL, url);
}

// Also serves the destructor. The setters delete the objects and leave null behind, so the record
// can be filled again or cleared twice.
void CQZ_CSSBackgroundValue::Clear()
{
    SetColor(nullptr);
    SetImageURL(nullptr);
    SetWrittenImageURL(nullptr);
    mAnchor = mRepeat = mAttachment = 0;
}

// mWrittenImageURL takes no part: two backgrounds that differ in it alone are equal. Colours and
// URLs are compared by content, not by pointer.
bool CQZ_CSSBackgroundValue::Equals(const CQZ_CSSBackgroundValue& other) const
{
    return QZ_ColorsEqual(mColor, other.mColor) && SameURL(mImageURL, other.mImageURL) &&
           mPositionX.Equals(other.mPositionX) && mPositionY.Equals(other.mPositionY) &&
           mAnchor == other.mAnchor && mRepeat == other.mRepeat && mAttachment == other.mAttachment;
}

// Starts with the medium width of 4px, which does not make the side visible by itself, as
// IsVisible also asks for a style.
CQZ_CSSBorderSide::CQZ_CSSBorderSide() : mWidth(kMediumBorderWidth) {}

CQZ_CSSBorderSide::CQZ_CSSBorderSide(const CQZ_CSSBorderSide& other)
    : mStyle(other.mStyle), mWidth(other.mWidth), mSecondWidth(other.mSecondWidth), mColor(CopyOf(other.mColor))
{
}

CQZ_CSSBorderSide& CQZ_CSSBorderSide::operator=(const CQZ_CSSBorderSide& other)
{
    if (this == &other)
        return *this;
    mStyle = other.mStyle;
    mWidth = other.mWidth;
    mSecondWidth = other.mSecondWidth;
    // The side keeps a colour of its own; sharing the pointer would have both destructors delete
    // it.
    SetColor(CopyOf(other.mColor));
    return *this;
}

CQZ_CSSBorderSide::~CQZ_CSSBorderSide()
{
    delete mColor;
}

void CQZ_CSSBorderSide::SetColor(CQZ_Color* color)
{
    Replace(mColor, color);
}

// A width of 0 hides a side whatever its style. The number is tested without its unit, because the
// sign is the same in any of them.
bool CQZ_CSSBorderSide::IsVisible() const
{
    return mStyle != QZ_CSS_BORDER_NOT_SET && mStyle != QZ_CSS_BORDER_NONE && mWidth.mNumber > 0.0f;
}

bool CQZ_CSSBorderSide::SameColor(const CQZ_CSSBorderSide& other) const
{
    return QZ_ColorsEqual(mColor, other.mColor);
}

bool CQZ_CSSBorderSide::Equals(const CQZ_CSSBorderSide& other) const
{
    return SameStyle(other) && SameWidth(other) && SameSecondWidth(other) && SameColor(other);
}

// Assigns a freshly built side, which brings back the medium width; the assignment deletes the old
// colour.
void CQZ_CSSBorderSide::Reset()
{
    *this = CQZ_CSSBorderSide();
}

CQZ_CSSBorderBox::CQZ_CSSBorderBox(const CQZ_CSSBorderBox& other)
    : mLeft(other.mLeft), mRight(other.mRight), mTop(other.mTop), mBottom(other.mBottom),
      mColor(CopyOf(other.mColor))
{
}

CQZ_CSSBorderBox& CQZ_CSSBorderBox::operator=(const CQZ_CSSBorderBox& other)
{
    if (this == &other)
        return *this;
    for (int32_t i = 0; i < kSideCount; ++i)
        GetSide(i) = other.GetSide(i);
    // The box's own colour, separate from the four that the sides hold and copy themselves.
    Replace(mColor, CopyOf(other.mColor));
    return *this;
}

CQZ_CSSBorderBox::~CQZ_CSSBorderBox()
{
    delete mColor;
}

// Fixes the order left, right, top, bottom for the loops over the sides. The index is not checked
// and must lie from 0 to kSideCount - 1.
CQZ_CSSBorderSide& CQZ_CSSBorderBox::GetSide(int32_t i)
{
    CQZ_CSSBorderSide* sides[kSideCount] = {&mLeft, &mRight, &mTop, &mBottom};
    return *sides[i];
}

const CQZ_CSSBorderSide& CQZ_CSSBorderBox::GetSide(int32_t i) const
{
    // Shares the order with the overload above; that one writes nothing, and the result is const
    // again.
    return const_cast<CQZ_CSSBorderBox*>(this)->GetSide(i);
}

bool CQZ_CSSBorderBox::HasVisibleSide() const
{
    for (int32_t i = 0; i < kSideCount; ++i)
        if (GetSide(i).IsVisible())
            return true;
    return false;
}

void CQZ_CSSBorderBox::Reset()
{
    for (int32_t i = 0; i < kSideCount; ++i)
        GetSide(i).Reset();
    Replace(mColor, nullptr);
}

// Swaps the styles alone; widths and colours stay. Calling it twice need not restore a box: a
// dashed side becomes solid and then dotted.
void CQZ_CSSBorderBox::InvertStyles()
{
    for (int32_t i = 0; i < kSideCount; ++i)
        GetSide(i).mStyle = QZ_GetMirroredCSSBorderStyle(GetSide(i).mStyle);
}

void CQZ_CSSBorderBox::MergeFrom(const CQZ_CSSBorderBox& other)
{
    // A visible side of the other box replaces this one whole: style, widths and colour. An
    // invisible one leaves it as it is.
    for (int32_t i = 0; i < kSideCount; ++i)
        if (other.GetSide(i).IsVisible())
            GetSide(i) = other.GetSide(i);
    // A colour also counts on a side that is not visible: if the other left side has no style but
    // is red, a solid left side here stays solid and turns red.
    for (int32_t i = 0; i < kSideCount; ++i)
        if (other.GetSide(i).mColor)
            GetSide(i).SetColor(CopyOf(other.GetSide(i).mColor));
}

bool CQZ_CSSFloatValue::Equals(const CQZ_CSSFloatValue& other) const
{
    // Just the low four flag bits take part; a difference in the higher ones does not make two
    // values unequal.
    return mSide == other.mSide && mReference == other.mReference && mExtent == other.mExtent &&
           (mFlags & 0x0F) == (other.mFlags & 0x0F);
}

// A reference is enough by itself, floating or not; without one, the value must float and carry
// kOutside.
bool CQZ_CSSFloatValue::IsOutOfFlowAnchored() const
{
    return mReference != 0 || (IsFloating() && (mFlags & kOutside) != 0);
}

bool CQZ_CSSFloatValue::FlowsAround() const
{
    // Side code 3 is excluded even when kFlowAround is set.
    return IsFloating() && mSide != 3 && (mFlags & kFlowAround) != 0;
}

bool CQZ_CSSClearValue::Equals(const CQZ_CSSClearValue& other) const
{
    // Of the flags, kOutside alone is compared.
    return mSide == other.mSide && mReference == other.mReference && mExtent == other.mExtent &&
           (mFlags & kOutside) == (other.mFlags & kOutside) && mDistance.Equals(other.mDistance);
}

bool CQZ_CSSColumnsValue::Equals(const CQZ_CSSColumnsValue& other) const
{
    return mCount == other.mCount && mWidth.Equals(other.mWidth) && mGap.Equals(other.mGap);
}

bool CQZ_CSSClipValue::Equals(const CQZ_CSSClipValue& other) const
{
    return mLeft.Equals(other.mLeft) && mRight.Equals(other.mRight) && mTop.Equals(other.mTop) &&
           mBottom.Equals(other.mBottom);
}

// Turns four edges into a corner and a size: left 10, top 5, right 50, bottom 25 give x 10, y 5,
// width 40, height 20. The bare numbers are subtracted, so the edges must share one unit; a right
// edge before the left one gives a negative width.
CQZ_Rect CQZ_CSSClipValue::GetRect() const
{
    return CQZ_Rect(mLeft.mNumber, mTop.mNumber, mRight.mNumber - mLeft.mNumber, mBottom.mNumber - mTop.mNumber);
}

// Clones both URLs, since each record deletes its own.
CQZ_CSSListStyleValue::CQZ_CSSListStyleValue(const CQZ_CSSListStyleValue& other)
    : mType(other.mType), mImageURL(CopyOf(other.mImageURL)), mWrittenImageURL(CopyOf(other.mWrittenImageURL)),
      mPosition(other.mPosition)
{
}

CQZ_CSSListStyleValue& CQZ_CSSListStyleValue::operator=(const CQZ_CSSListStyleValue& other)
{
    if (this == &other)
        return *this;
    mType = other.mType;
    SetImageURL(CopyOf(other.mImageURL));
    SetWrittenImageURL(CopyOf(other.mWrittenImageURL));
    mPosition = other.mPosition;
    return *this;
}

// Reset deletes both URLs through the setters.
CQZ_CSSListStyleValue::~CQZ_CSSListStyleValue()
{
    Reset();
}

void CQZ_CSSListStyleValue::Reset()
{
    mType = mPosition = 0;
    SetImageURL(nullptr);
    SetWrittenImageURL(nullptr);
}

void CQZ_CSSListStyleValue::SetImageURL(CQZ_URL* url)
{
    Replace(mImageURL, url);
}

void CQZ_CSSListStyleValue::SetWrittenImageURL(CQZ_URL* url)
{
    Replace(mWrittenImageURL, url);
}

bool CQZ_CSSListStyleValue::Equals(const CQZ_CSSListStyleValue& other) const
{
    // As with backgrounds, mWrittenImageURL is left out of the comparison.
    return SameURL(mImageURL, other.mImageURL) && mPosition == other.mPosition && mType == other.mType;
}

bool CQZ_CSSListStyleValue::HasMarker() const
{
    // An image URL is enough whatever the type. The type kImageMarker without a URL gives no
    // marker, as there is nothing to draw.
    return mImageURL || (mType != 0 && mType != kImageMarker);
}

// Of the flags, kOutside alone decides; values that differ in other bits are still equal.
bool CQZ_CSSVerticalAlignValue::Equals(const CQZ_CSSVerticalAlignValue& other) const
{
    return mKind == other.mKind && mDepth == other.mDepth && mOffset.Equals(other.mOffset) &&
           mReference == other.mReference && mExtent == other.mExtent &&
           (mFlags & kOutside) == (other.mFlags & kOutside);
}
