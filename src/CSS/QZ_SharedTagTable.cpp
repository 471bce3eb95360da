// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"

bool CQZ_SharedTagTable::IsCommon(const CQZ_HTMLTag& tag)
{
    const int32_t count = tag.GetAttributeCount();
    CQZ_String name;
    return count == 0 || (count == 1 && tag.GetAttributeAt(0, name) && name.EqualNoCase(CQZ_HTMLTag::kClassAttribute));
}

// Names and texts as they are written, each behind a separator that no name holds.
std::wstring CQZ_SharedTagTable::KeyOf(const CQZ_HTMLTag& tag)
{
    std::wstring key(tag.GetName().GetText());
    CQZ_String name;
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
        const CQZ_CSSValue* value = tag.GetAttributeAt(i, name);
        key += L'\x1';
        key += name.GetText();
        key += L'\x2';
        key += value->GetText().GetText();
    }
    return key;
}

void CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || !IsCommon(*tag.Get()))
        return;
    auto kept = mKept.emplace(KeyOf(*tag.Get()), tag);
    if (!kept.second)
        tag = kept.first->second;
}
