// The computed style records: what they own, and the text record's family and font description.
#include "QZ_CSSComputedGroups.h"

#include <cstring>

#include "QZ_Color.h"
#include "QZ_URL.h"

namespace {

// The faces of the generic families, indexed by their code; "Arial" for the rest.
const wchar_t* const kGenericFaces[] = {L"Arial", L"Times New Roman", L"Arial", L"Script", L"Wingdings", L"Courier New"};

const CQZ_String& GetGenericFace(int32_t generic)
{
    static const CQZ_String faces[] = {kGenericFaces[0], kGenericFaces[1], kGenericFaces[2],
                                       kGenericFaces[3], kGenericFaces[4], kGenericFaces[5]};
    bool known = generic >= 0 && generic < static_cast<int32_t>(sizeof(faces) / sizeof(faces[0]));
    return faces[known ? generic : 0];
}

bool SameBorder(const CQZ_CSSBorderBox& a, const CQZ_CSSBorderBox& b)
{
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i)
        if (!a.GetSide(i).Equals(b.GetSide(i)))
            return false;
    return QZ_ColorsEqual(a.mColor, b.mColor);
}

// URLs by their exact texts: a list's picture is written back as it was given.
bool SameURL(const CQZ_URL* a, const CQZ_URL* b)
{
    return !a || !b ? a == b : a->GetText() == b->GetText();
}

bool SameBackground(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return a.Equals(b) && SameURL(a.mImageURL, b.mImageURL) && SameURL(a.mWrittenImageURL, b.mWrittenImageURL);
}

bool SameExtras(const CQZ_CSSComputedBoxExtras& a, const CQZ_CSSComputedBoxExtras& b)
{
    const CQZ_CSSListStyleValue& x = a.mListStyle;
    const CQZ_CSSListStyleValue& y = b.mListStyle;
    return x.mType == y.mType && x.mPosition == y.mPosition && SameURL(x.mImageURL, y.mImageURL) &&
           SameURL(x.mWrittenImageURL, y.mWrittenImageURL) && a.mPrefix == b.mPrefix && a.mFormat == b.mFormat;
}

// Equals on these values leaves some flag bits out; sharing needs every bit.
bool SameFloat(const CQZ_CSSFloatValue& a, const CQZ_CSSFloatValue& b)
{
    return a.Equals(b) && a.mFlags == b.mFlags;
}

bool SameClear(const CQZ_CSSClearValue& a, const CQZ_CSSClearValue& b)
{
    return a.Equals(b) && a.mFlags == b.mFlags;
}

bool SameLength(const CQZ_CSSLength& a, const CQZ_CSSLength& b)
{
    return a.Equals(b);
}

size_t Mix(size_t hash, float number)
{
    const float positive = number + 0.0f; // -0 equals 0
    uint32_t bits = 0;
    std::memcpy(&bits, &positive, sizeof bits);
    return hash * 1000003u ^ bits;
}

size_t Mix(size_t hash, const CQZ_CSSLengthBox& box)
{
    return Mix(Mix(Mix(Mix(hash, box.mLeft.mNumber), box.mRight.mNumber), box.mTop.mNumber), box.mBottom.mNumber);
}

} // namespace

CQZ_CSSComputedColor::~CQZ_CSSComputedColor()
{
    delete mTextColor;
    delete mSecondColor;
}

void CQZ_CSSComputedColor::SetTextColor(CQZ_Color* color)
{
    if (color == mTextColor)
        return;
    delete mTextColor;
    mTextColor = color;
}

bool CQZ_CSSComputedColor::Equals(const CQZ_CSSComputedColor& other) const
{
    return mGroupFlags == other.mGroupFlags && QZ_ColorsEqual(mTextColor, other.mTextColor) &&
           QZ_ColorsEqual(mSecondColor, other.mSecondColor) && SameBackground(mBackground, other.mBackground);
}

size_t CQZ_CSSComputedColor::Hash() const
{
    size_t hash = mBackground.mImageURL ? static_cast<size_t>(mBackground.mImageURL->GetText().GetLength()) : 0;
    for (const CQZ_Color* color : {mTextColor, mSecondColor, mBackground.mColor})
        hash = color ? Mix(Mix(Mix(hash, color->GetRed()), color->GetGreen()), color->GetBlue()) : hash * 31 + 1;
    return hash;
}

size_t CQZ_CSSComputedColor::GetOwnBytes() const
{
    const int32_t colors = (mTextColor ? 1 : 0) + (mSecondColor ? 1 : 0) + (mBackground.mColor ? 1 : 0);
    return sizeof(CQZ_CSSComputedColor) + static_cast<size_t>(colors) * sizeof(CQZ_Color);
}

CQZ_CSSComputedBox::~CQZ_CSSComputedBox()
{
    delete moBorder;
    delete moExtras;
}

bool CQZ_CSSComputedBox::Equals(const CQZ_CSSComputedBox& other) const
{
    if (!mMargins.Equals(other.mMargins) || !SameLength(mTextIndent, other.mTextIndent) ||
        !mCellSpacing.Equals(other.mCellSpacing) || !SameLength(mLineSpacing.mLength, other.mLineSpacing.mLength) ||
        mLineSpacing.mKind != other.mLineSpacing.mKind || !mTextAlign.Equals(other.mTextAlign) ||
        !SameFloat(mFloat, other.mFloat) || !SameClear(mClear, other.mClear) || !mTabStops.Equals(other.mTabStops) ||
        !mPadding.Equals(other.mPadding) || !SameLength(mWidth, other.mWidth) || !SameLength(mHeight, other.mHeight) ||
        !SameLength(mTop, other.mTop) || !SameLength(mLeft, other.mLeft) || mDisplay != other.mDisplay ||
        mGroupFlags != other.mGroupFlags)
        return false;
    if (HasBorder() != other.HasBorder() || (HasBorder() && !SameBorder(*moBorder, *other.moBorder)))
        return false;
    return HasExtras() == other.HasExtras() && (!HasExtras() || SameExtras(*moExtras, *other.moExtras));
}

size_t CQZ_CSSComputedBox::Hash() const
{
    size_t hash = static_cast<size_t>(mDisplay) * 31 + static_cast<size_t>(mTabStops.GetSize());
    hash = Mix(Mix(hash, mMargins), mPadding);
    hash = Mix(Mix(Mix(hash, mWidth.mNumber), mHeight.mNumber), mTextIndent.mNumber);
    return hash * 31 + (HasBorder() ? 2 : 0) + (HasExtras() ? 1 : 0);
}

size_t CQZ_CSSComputedBox::GetOwnBytes() const
{
    return sizeof(CQZ_CSSComputedBox) + (HasBorder() ? sizeof(CQZ_CSSBorderBox) : 0) +
           (HasExtras() ? sizeof(CQZ_CSSComputedBoxExtras) : 0);
}

bool CQZ_CSSComputedTable::Equals(const CQZ_CSSComputedTable& other) const
{
    return mLengthBox.Equals(other.mLengthBox) && mTextAlign.Equals(other.mTextAlign) &&
           mContentAlign == other.mContentAlign && mCellContentAlign == other.mCellContentAlign &&
           SameBackground(mBackground, other.mBackground) &&
           SameBorder(mCellBorder, other.mCellBorder) && mCellPadding.Equals(other.mCellPadding) &&
           mBorderSpacing.Equals(other.mBorderSpacing) && mTableFlags == other.mTableFlags &&
           mGroupFlags == other.mGroupFlags;
}

size_t CQZ_CSSComputedTable::Hash() const
{
    size_t hash = static_cast<size_t>(mContentAlign) * 31 + static_cast<size_t>(mCellContentAlign);
    hash = Mix(Mix(hash, mLengthBox), mCellPadding);
    hash = Mix(Mix(hash, mBorderSpacing.mHorizontal.mNumber), mBorderSpacing.mVertical.mNumber);
    return hash * 31 + mTableFlags;
}

const CQZ_CSSBorderBox& CQZ_CSSComputedBox::GetBorder() const
{
    static const CQZ_CSSBorderBox kNoBorder;
    return moBorder ? *moBorder : kNoBorder;
}

CQZ_CSSBorderBox& CQZ_CSSComputedBox::EditBorder()
{
    if (!moBorder)
        moBorder = new CQZ_CSSBorderBox;
    return *moBorder;
}

const CQZ_CSSComputedBoxExtras& CQZ_CSSComputedBox::GetExtras() const
{
    static const CQZ_CSSComputedBoxExtras kNoExtras;
    return moExtras ? *moExtras : kNoExtras;
}

CQZ_CSSComputedBoxExtras& CQZ_CSSComputedBox::EditExtras()
{
    if (!moExtras)
        moExtras = new CQZ_CSSComputedBoxExtras;
    return *moExtras;
}

CQZ_CSSComputedLayout::CQZ_CSSComputedLayout() : mFrames(true) {}

bool CQZ_CSSComputedLayout::Equals(const CQZ_CSSComputedLayout& other) const
{
    if (mFrames.GetSize() != other.mFrames.GetSize())
        return false;
    for (int32_t i = 0; i < mFrames.GetSize(); ++i)
        if (mFrames.GetItem(i)->GetName() != other.mFrames.GetItem(i)->GetName())
            return false;
    return mGroupFlags == other.mGroupFlags && mLayout == other.mLayout && mFlow == other.mFlow &&
           mFrame.GetName() == other.mFrame.GetName() && mColumns.Equals(other.mColumns) &&
           mColumnRule.Equals(other.mColumnRule) && mRowRule.Equals(other.mRowRule) &&
           mHeaderLeft == other.mHeaderLeft && mHeaderRight == other.mHeaderRight &&
           mFooterLeft == other.mFooterLeft && mFooterRight == other.mFooterRight && mBegin == other.mBegin &&
           mPageName == other.mPageName && mPageBreakAfter == other.mPageBreakAfter &&
           mPageBreakBefore == other.mPageBreakBefore && mPageBreakInside == other.mPageBreakInside &&
           SameLength(mBindingMargin, other.mBindingMargin) && mKeep == other.mKeep &&
           mOrientation == other.mOrientation && mPosition == other.mPosition && mZIndexFlags == other.mZIndexFlags &&
           mZIndex == other.mZIndex && mVisibility == other.mVisibility && mOverflow == other.mOverflow &&
           mClip.Equals(other.mClip);
}

size_t CQZ_CSSComputedLayout::Hash() const
{
    size_t hash = static_cast<size_t>(mLayout) * 31 + static_cast<size_t>(mFlow);
    hash = hash * 31 + static_cast<size_t>(mPosition) * 7 + static_cast<size_t>(mPageBreakBefore);
    hash = hash * 31 + static_cast<size_t>(mFrames.GetSize()) * 7 + static_cast<size_t>(mPageName.GetLength());
    return Mix(hash * 31 + static_cast<size_t>(mColumns.mCount), mColumns.mWidth.mNumber);
}

size_t CQZ_CSSComputedLayout::GetOwnBytes() const
{
    return sizeof(CQZ_CSSComputedLayout) + static_cast<size_t>(mFrames.GetSize()) * sizeof(CQZ_CSSNameItem);
}

bool CQZ_CSSComputedText::Equals(const CQZ_CSSComputedText& other) const
{
    const CQZ_CSSVerticalAlignValue& a = mVerticalAlign;
    const CQZ_CSSVerticalAlignValue& b = other.mVerticalAlign;
    const bool sameAlign = a.Equals(b) && a.mFlags == b.mFlags;
    return mGroupFlags == other.mGroupFlags && mReducedFlag == other.mReducedFlag && mFontStyle == other.mFontStyle &&
           mLineThroughByWord == other.mLineThroughByWord && mUnderlineByWord == other.mUnderlineByWord &&
           mOverlineByWord == other.mOverlineByWord && mFontSize == other.mFontSize && mSizeIndex == other.mSizeIndex &&
           mWeight == other.mWeight && mGenericFamily == other.mGenericFamily &&
           mLineThroughStyle == other.mLineThroughStyle && mUnderlineStyle == other.mUnderlineStyle &&
           mOverlineStyle == other.mOverlineStyle && mBoxStyle == other.mBoxStyle && mBlinkStyle == other.mBlinkStyle &&
           mFamilyName == other.mFamilyName && mTextTransform == other.mTextTransform &&
           mTextHidden == other.mTextHidden && mLetterSpacing == other.mLetterSpacing &&
           mWordSpacing == other.mWordSpacing && mLineHeight == other.mLineHeight && sameAlign;
}

size_t CQZ_CSSComputedText::Hash() const
{
    size_t hash = static_cast<size_t>(mWeight) * 31 + static_cast<size_t>(mGenericFamily);
    hash = hash * 31 + static_cast<size_t>(mFontStyle) * 7 + static_cast<size_t>(mVerticalAlign.mKind);
    hash = Mix(Mix(hash, mFontSize), mLineHeight);
    return hash * 31 + static_cast<size_t>(mFamilyName.GetLength());
}

const CQZ_String& CQZ_CSSComputedText::GetFamilyName() const
{
    return mFamilyName.IsEmpty() ? GetGenericFace(mGenericFamily) : mFamilyName;
}

CQZ_VFontDescription CQZ_CSSComputedText::GetFontDescription(float size) const
{
    CQZ_VFontDescription description;
    description.mFaceName = GetFamilyName();
    description.mSize = size;
    description.mWeight = mWeight;
    description.mItalic = (mFontStyle & kItalic) ? 1 : 0;
    return description;
}
