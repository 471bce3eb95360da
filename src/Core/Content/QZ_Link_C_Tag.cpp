// CQZ_Link: reading a LINK tag.
#include "QZ_HTMLTag.h"
#include "QZ_Link.h"

// Refills the link from a tag. Clear runs first, so a field whose attribute is missing does not
// keep the value of an earlier tag.
void CQZ_Link::ReadFromTag(const CQZ_HTMLTag& tag)
{
    Clear();
    if (const wchar_t* type = tag.GetAttributeText(L"type"))
        mType = type;
    if (const wchar_t* rel = tag.GetAttributeText(L"rel"))
        mRel = rel;
    if (const wchar_t* rev = tag.GetAttributeText(L"rev"))
        mRev = rev;
    if (const wchar_t* title = tag.GetAttributeText(L"title"))
        mTitle = title;
    if (const wchar_t* href = tag.GetAttributeText(L"href"))
        mURL.SetText(href);
    GetTitle();
}
