// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include <cstring>
#include <utility>

#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"

namespace {

constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

// Four units to a multiply, the length known: every link of a page is hashed whole, its target
// mostly spelt once, and a unit at a time up to the terminator was most of a look-up's cost.
uint64_t MixText(uint64_t hash, const CQZ_String& text)
{
    const wchar_t* units = text.GetText();
    const int32_t length = text.GetLength();
    constexpr int32_t kUnitsPerWord = sizeof(uint64_t) / sizeof(wchar_t);
    hash = (hash ^ static_cast<uint64_t>(length)) * kMultiplier;
    int32_t at = 0;
    for (; at + kUnitsPerWord <= length; at += kUnitsPerWord) {
        uint64_t word;
        std::memcpy(&word, units + at, sizeof word);
        hash = (hash ^ word) * kMultiplier;
    }
    if (at < length) {
        uint64_t rest = 0;
        for (int shift = 0; at < length; ++at, shift += 16)
            rest |= static_cast<uint64_t>(static_cast<uint16_t>(units[at])) << shift;
        hash = (hash ^ rest) * kMultiplier;
    }
    return hash;
}

// The product's top bits are those every unit moved.
uint32_t Fold(uint64_t hash)
{
    return static_cast<uint32_t>(hash >> 32);
}

constexpr int32_t LengthOf(const wchar_t* text)
{
    return *text ? 1 + LengthOf(text + 1) : 0;
}

// As EqualNoCase, for a name of lower-case letters alone, the length first: every link's attributes
// are asked, and most differ from the name sought in it.
template <int32_t Length>
bool IsNamed(const CQZ_String& name, const wchar_t* lower)
{
    if (name.GetLength() != Length)
        return false;
    const wchar_t* units = name.GetText();
    for (int32_t i = 0; i < Length; ++i)
        if (units[i] != lower[i] && units[i] != lower[i] - (L'a' - L'A'))
            return false;
    return true;
}

constexpr const wchar_t* kShapeAttribute = L"shape";

} // namespace

bool CQZ_SharedTagTable::IsCommon(const CQZ_HTMLTag& tag)
{
    const int32_t count = tag.GetAttributeCount();
    return count == 0 || (count == 1 && IsNamed<LengthOf(CQZ_HTMLTag::kClassAttribute)>(tag.GetAttributeNameAt(0), CQZ_HTMLTag::kClassAttribute));
}

// The attribute's name is left out of the hash: it is "class" in one spelling or another, or none, and
// the comparison tells those apart.
size_t CQZ_SharedTagTable::SKeyHash::operator()(const SKey& key) const
{
    return Fold(MixText(MixText(0, *key.mName), *key.mValue));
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

// A value with arguments is more than its text, and a shape's messages give the tag's own line. An
// id is spelt once: its tag would be kept, and hashed whole, for no other to share.
bool CQZ_SharedTagTable::IsWorthKeeping(const CQZ_HTMLTag& tag)
{
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
        const CQZ_String& name = tag.GetAttributeNameAt(i);
        if (tag.GetAttributeValueAt(i).HasArguments() || IsNamed<LengthOf(kShapeAttribute)>(name, kShapeAttribute) ||
            IsNamed<LengthOf(CQZ_HTMLTag::kIDAttribute)>(name, CQZ_HTMLTag::kIDAttribute))
            return false;
    }
    return true;
}

uint32_t CQZ_SharedTagTable::HashSpelling(const CQZ_HTMLTag& tag)
{
    uint64_t hash = MixText(0, tag.GetName());
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i)
        hash = MixText(MixText(hash, tag.GetAttributeNameAt(i)), tag.GetAttributeValueAt(i).GetText());
    return Fold(hash);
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
    if (!IsWorthKeeping(*tag.Get()))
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
