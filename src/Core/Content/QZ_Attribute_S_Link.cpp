// CQZ_Attribute_S_Link: what a link, target or index entry is, by its tag, and the selector of its state.
#include "QZ_Attribute_S_Link.h"

#include "QZ_CSSSimpleSelector.h"
#include "QZ_HTMLTag.h"

namespace {

constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kIndexClass = L"index";

} // namespace

static_assert(sizeof(void*) != 8 || sizeof(CQZ_Attribute_S_Link) <= 48, "a link outgrows its pool block");

CQZ_Attribute_S_Link::CQZ_Attribute_S_Link(const CQZ_Attribute_S_Link& other) : CQZ_Attribute(other)
{
}

const wchar_t* CQZ_Attribute_S_Link::GetDisplayName()
{
    if (GetHref())
        return L"Link";
    if (IsIndexEntry())
        return L"Index Entry";
    if (GetName())
        return L"Target";
    return kAttributeDisplayName;
}

const wchar_t* CQZ_Attribute_S_Link::GetHref() const
{
    return HasNonEmptyAttribute(kHrefAttribute) ? GetAttributeText(kHrefAttribute) : nullptr;
}

const wchar_t* CQZ_Attribute_S_Link::GetName() const
{
    return HasNonEmptyAttribute(kNameAttribute) ? GetAttributeText(kNameAttribute) : nullptr;
}

bool CQZ_Attribute_S_Link::IsIndexEntry() const
{
    const wchar_t* className = GetClassName();
    return GetName() && className && CQZ_String(className).EqualNoCase(kIndexClass);
}

const wchar_t* CQZ_Attribute_S_Link::GetStatePseudoClass() const
{
    if (!GetHref())
        return GetName() ? L"target" : L"link";
    switch (mState) {
    case kStateActive: return L"active";
    case kStateVisited: return L"visited";
    case kStateFailed: return L"failed";
    default: return L"link";
    }
}

CQZ_Attribute_S_Link::SRare& CQZ_Attribute_S_Link::Rare()
{
    if (!mRare)
        mRare = std::make_unique<SRare>();
    return *mRare;
}

CQZ_CSSSimpleSelector& CQZ_Attribute_S_Link::GetStateSelector()
{
    std::unique_ptr<CQZ_CSSSimpleSelector>& selector = Rare().mStateSelector;
    if (!selector)
        selector = std::make_unique<CQZ_CSSSimpleSelector>();
    WriteStateSelector(*selector);
    return *selector;
}

void CQZ_Attribute_S_Link::WriteStateSelector(CQZ_CSSSimpleSelector& step) const
{
    step = GetElementStyle().GetSimpleSelector();
    step.SetPseudoClass(GetStatePseudoClass());
}
