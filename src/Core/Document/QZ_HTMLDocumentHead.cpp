// The document head: looking up its META tags.
#include "QZ_HTMLDocumentHead.h"

namespace {

bool AttributeEquals(const CQZ_HTMLTag& tag, const wchar_t* attribute, const wchar_t* text)
{
    const wchar_t* value = tag.GetAttributeText(attribute);
    return value && CQZ_String(value).EqualNoCase(text);
}

} // namespace

CQZ_HTMLTag* CQZ_HTMLDocumentHead::FindMeta(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_HTMLTag* tag = mItems.GetAt(i);
        if (!tag->GetName().EqualNoCase(L"meta"))
            continue;
        const wchar_t* byName = tag->GetAttributeText(L"name");
        if (byName ? CQZ_String(byName).EqualNoCase(name) : AttributeEquals(*tag, L"http-equiv", name))
            return tag;
    }
    return nullptr;
}
