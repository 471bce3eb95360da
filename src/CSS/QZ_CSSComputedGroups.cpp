// The computed style records: what they own, and the text record's family and font description.
#include "QZ_CSSComputedGroups.h"

#include "QZ_Color.h"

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

CQZ_CSSComputedBox::~CQZ_CSSComputedBox()
{
    delete moBorder;
    delete moExtras;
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
