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

size_t CQZ_SharedTagTable::SKeyHash::operator()(const SKey& key) const
{
    return (static_cast<size_t>(QZ_HashString(key.mName)) * 31 + QZ_HashString(key.mAttribute)) * 31 +
           QZ_HashString(key.mValue);
}

// Only a common tag is looked up: no attribute, or its class alone.
void CQZ_SharedTagTable::MakeKey(const CQZ_HTMLTag& tag)
{
    mKey.mName = tag.GetName();
    if (tag.GetAttributeCount() == 0) {
        mKey.mAttribute.Empty();
        mKey.mValue.Empty();
        return;
    }
    mKey.mValue = tag.GetAttributeAt(0, mKey.mAttribute)->GetText();
}

// Most offered tags are kept already: they are looked up before a key is copied into the table.
void CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || !IsCommon(*tag.Get()))
        return;
    MakeKey(*tag.Get());
    auto kept = mKept.find(mKey);
    if (kept != mKept.end())
        tag = kept->second;
    else
        mKept.emplace(mKey, tag);
}
