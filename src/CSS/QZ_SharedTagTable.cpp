// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"

bool CQZ_SharedTagTable::IsCommon(const CQZ_HTMLTag& tag)
{
    const int32_t count = tag.GetAttributeCount();
    return count == 0 || (count == 1 && tag.GetAttributeNameAt(0).EqualNoCase(CQZ_HTMLTag::kClassAttribute));
}

// The attribute's name is left out of the hash: it is "class" in one spelling or another, or none, and
// the comparison tells those apart.
size_t CQZ_SharedTagTable::SKeyHash::operator()(const SKey& key) const
{
    return static_cast<size_t>(QZ_HashString(*key.mName)) * 31 + QZ_HashString(*key.mValue);
}

// Only a common tag is looked up: no attribute, or its class alone.
CQZ_SharedTagTable::SKey CQZ_SharedTagTable::MakeKey(const CQZ_HTMLTag& tag) const
{
    if (tag.GetAttributeCount() == 0)
        return SKey{&tag.GetName(), &mNone, &mNone};
    return SKey{&tag.GetName(), &tag.GetAttributeNameAt(0), &tag.GetAttributeValueAt(0).GetText()};
}

// The first tag offered of a spelling is kept, and its key points at its texts. A tag held in common
// came from the table, or is held in common anyway.
void CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || tag.IsShared() || !IsCommon(*tag.Get()))
        return;
    const SKey key = MakeKey(*tag.Get());
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        tag = kept->second;
    else
        mKept.emplace(key, tag);
}

CQZ_SharedTag CQZ_SharedTagTable::Find(const CQZ_String& name, const CQZ_String* attribute, const CQZ_String* value) const
{
    const SKey key{&name, attribute ? attribute : &mNone, value ? value : &mNone};
    auto kept = mKept.find(key);
    return kept != mKept.end() ? kept->second : CQZ_SharedTag();
}
