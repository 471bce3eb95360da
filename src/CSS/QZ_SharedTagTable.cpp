// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include <utility>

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

// A value with arguments is more than its text, and a shape's messages give the tag's own line.
bool CQZ_SharedTagTable::IsSpeltOnly(const CQZ_HTMLTag& tag)
{
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i)
        if (tag.GetAttributeValueAt(i).HasArguments() || tag.GetAttributeNameAt(i).EqualNoCase(L"shape"))
            return false;
    return true;
}

uint32_t CQZ_SharedTagTable::HashSpelling(const CQZ_HTMLTag& tag)
{
    uint32_t hash = QZ_HashString(tag.GetName());
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i)
        hash = (hash * 31 + QZ_HashString(tag.GetAttributeNameAt(i))) * 31 + QZ_HashString(tag.GetAttributeValueAt(i).GetText());
    return hash;
}

bool CQZ_SharedTagTable::IsSpeltAlike(const CQZ_HTMLTag& a, const CQZ_HTMLTag& b)
{
    if (a.GetName() != b.GetName() || a.GetAttributeCount() != b.GetAttributeCount())
        return false;
    for (int32_t i = 0; i < a.GetAttributeCount(); ++i)
        if (a.GetAttributeNameAt(i) != b.GetAttributeNameAt(i) ||
            a.GetAttributeValueAt(i).GetText() != b.GetAttributeValueAt(i).GetText())
            return false;
    return true;
}

// The probe starts at the top bits of the hash times 2^32 over the golden ratio: spellings that
// differ in their last characters alone (a page's link targets) still start apart.
size_t CQZ_SharedTagTable::FirstRunSlot(uint32_t hash) const
{
    return static_cast<uint32_t>(hash * 2654435769u) >> (32 - __builtin_ctzll(mRunSlots.size()));
}

CQZ_SharedTagTable::SRunSlot& CQZ_SharedTagTable::FindRunSlot(const CQZ_HTMLTag& tag, uint32_t hash)
{
    const size_t mask = mRunSlots.size() - 1;
    size_t slot = FirstRunSlot(hash);
    for (;; slot = (slot + 1) & mask) {
        const SRunSlot& at = mRunSlots[slot];
        if (at.mIndex < 0 || (at.mHash == hash && IsSpeltAlike(*mKeptRuns[at.mIndex].Get(), tag)))
            return mRunSlots[slot];
    }
}

// The slots alone are read: the kept tags lie across the page's memory.
void CQZ_SharedTagTable::GrowRunSlots()
{
    std::vector<SRunSlot> old(mRunSlots.empty() ? 64 : mRunSlots.size() * 2);
    old.swap(mRunSlots);
    const size_t mask = mRunSlots.size() - 1;
    for (const SRunSlot& kept : old) {
        if (kept.mIndex < 0)
            continue;
        size_t slot = FirstRunSlot(kept.mHash);
        while (mRunSlots[slot].mIndex >= 0)
            slot = (slot + 1) & mask;
        mRunSlots[slot] = kept;
    }
}

void CQZ_SharedTagTable::ShareRunTag(CQZ_SharedTag& tag)
{
    if (!tag || IsCommon(*tag.Get())) {
        Share(tag);
        return;
    }
    if (!IsSpeltOnly(*tag.Get()))
        return;
    if ((mKeptRuns.size() + 1) * 2 > mRunSlots.size())
        GrowRunSlots();
    const uint32_t hash = HashSpelling(*tag.Get());
    SRunSlot& slot = FindRunSlot(*tag.Get(), hash);
    if (slot.mIndex >= 0) {
        tag = mKeptRuns[slot.mIndex];
        return;
    }
    slot = SRunSlot{hash, static_cast<int32_t>(mKeptRuns.size())};
    mKeptRuns.push_back(tag);
}

void CQZ_SharedTagTable::LetGoOfTags()
{
    mKept.clear();
    mRunSlots.clear();
    mKeptRuns.clear();
}

CQZ_SharedTag CQZ_SharedTagTable::Find(const CQZ_String& name, const CQZ_String* attribute, const CQZ_String* value) const
{
    const SKey key{&name, attribute ? attribute : &mNone, value ? value : &mNone};
    auto kept = mKept.find(key);
    return kept != mKept.end() ? kept->second : CQZ_SharedTag();
}
