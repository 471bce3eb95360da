// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"

bool CQZ_SharedTagTable::IsCommon(const CQZ_HTMLTag& tag)
{
    const int32_t count = tag.GetAttributeCount();
    return count == 0 || (count == 1 && tag.GetAttributeNameAt(0).EqualNoCase(CQZ_HTMLTag::kClassAttribute));
}

size_t CQZ_SharedTagTable::SKeyHash::operator()(const SKey& key) const
{
    return (static_cast<size_t>(QZ_HashString(*key.mName)) * 31 + QZ_HashString(*key.mAttribute)) * 31 +
           QZ_HashString(*key.mValue);
}

// Only a common tag is looked up: no attribute, or its class alone.
CQZ_SharedTagTable::SKey CQZ_SharedTagTable::MakeKey(const CQZ_HTMLTag& tag) const
{
    if (tag.GetAttributeCount() == 0)
        return SKey{&tag.GetName(), &mNone, &mNone};
    return SKey{&tag.GetName(), &tag.GetAttributeNameAt(0), &tag.GetAttributeValueAt(0).GetText()};
}

// The first tag offered of a spelling is kept, and its key points at its texts.
void CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || !IsCommon(*tag.Get()))
        return;
    const SKey key = MakeKey(*tag.Get());
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        tag = kept->second;
    else
        mKept.emplace(key, tag);
}
