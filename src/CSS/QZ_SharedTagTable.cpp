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
uint64_t MixText(uint64_t hash, const wchar_t* units, int32_t length)
{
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

uint64_t MixText(uint64_t hash, const CQZ_String& text)
{
    return MixText(hash, text.GetText(), text.GetLength());
}

// As MixText, over units that may lie in 8 bits: a tag's long values do, and hash as their UTF-16 form.
uint64_t MixUnits(uint64_t hash, const CQZ_TagTextUnits& units)
{
    if (units.mWide)
        return MixText(hash, units.mWide, units.mLength);
    const int32_t length = units.mLength;
    hash = (hash ^ static_cast<uint64_t>(length)) * kMultiplier;
    constexpr int32_t kUnitsPerWord = sizeof(uint64_t) / sizeof(wchar_t);
    for (int32_t at = 0; at < length; at += kUnitsPerWord) {
        uint64_t word = 0;
        for (int32_t i = 0; i < kUnitsPerWord && at + i < length; ++i)
            word |= static_cast<uint64_t>(units.mEightBit[at + i]) << (16 * i);
        hash = (hash ^ word) * kMultiplier;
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

// A tag held in common came from the table, or is held in common anyway.
bool CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || !IsCommon(*tag.Get()))
        return false;
    return tag.IsShared() || Keep(tag);
}

// A value with arguments is more than its text, and a shape's messages give the tag's own line. An
// id is spelt once: its tag would be kept, and hashed whole, for no other to share.
bool CQZ_SharedTagTable::IsWorthKeeping(const CQZ_HTMLTag& tag)
{
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
        const CQZ_String& name = tag.GetAttributeNameAt(i);
        if (tag.AttributeHasArgumentsAt(i) || IsNamed<LengthOf(kShapeAttribute)>(name, kShapeAttribute) ||
            IsNamed<LengthOf(CQZ_HTMLTag::kIDAttribute)>(name, CQZ_HTMLTag::kIDAttribute))
            return false;
    }
    return true;
}

// The attributes' names are left out: a page's tags of a name and texts differ in them seldom, and the
// comparison tells those apart.
uint32_t CQZ_SharedTagTable::HashSpelling(const CQZ_HTMLTag& tag)
{
    uint64_t hash = MixText(0, tag.GetName());
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i)
        hash = MixUnits(hash, tag.GetAttributeUnitsAt(i));
    return Fold(hash);
}

bool CQZ_SharedTagTable::IsSpeltAlike(const CQZ_HTMLTag& a, const CQZ_HTMLTag& b)
{
    if (a.GetName() != b.GetName() || a.GetAttributeCount() != b.GetAttributeCount())
        return false;
    for (int32_t i = 0; i < a.GetAttributeCount(); ++i)
        if (a.GetAttributeNameAt(i) != b.GetAttributeNameAt(i) ||
            a.GetAttributeUnitsAt(i) != b.GetAttributeUnitsAt(i))
            return false;
    return true;
}

bool CQZ_SharedTagTable::IsSpelt(const CQZ_HTMLTag& tag, const CQZ_String& name, const CQZ_String* attribute,
                                 const CQZ_String* value)
{
    if (tag.GetName() != name || tag.GetAttributeCount() != (attribute ? 1 : 0))
        return false;
    return !attribute || (tag.GetAttributeNameAt(0) == *attribute &&
                          tag.GetAttributeUnitsAt(0) == CQZ_TagTextUnits{value->GetText(), nullptr, value->GetLength()});
}

// The probe starts at the top bits of the hash times 2^32 over the golden ratio: spellings that
// differ in their last characters alone (a page's link targets) still start apart.
size_t CQZ_SharedTagTable::FirstSlot(uint32_t hash) const
{
    return static_cast<uint32_t>(hash * 2654435769u) >> (32 - __builtin_ctzll(mSlots.size()));
}

// The slot of the kept tag `isSought` accepts, or the free one where it goes; the slots alone are
// read until the hash agrees, since the kept tags lie across the page's memory.
template <class Sought>
size_t CQZ_SharedTagTable::FindSlot(uint32_t hash, Sought isSought) const
{
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = FirstSlot(hash);; slot = (slot + 1) & mask) {
        const SSlot& at = mSlots[slot];
        if (at.mIndex < 0 || (at.mHash == hash && isSought(*mKeptTags[at.mIndex].Get())))
            return slot;
    }
}

void CQZ_SharedTagTable::GrowSlots()
{
    std::vector<SSlot> old(mSlots.empty() ? 64 : mSlots.size() * 2);
    old.swap(mSlots);
    const size_t mask = mSlots.size() - 1;
    for (const SSlot& kept : old) {
        if (kept.mIndex < 0)
            continue;
        size_t slot = FirstSlot(kept.mHash);
        while (mSlots[slot].mIndex >= 0)
            slot = (slot + 1) & mask;
        mSlots[slot] = kept;
    }
}

bool CQZ_SharedTagTable::Keep(CQZ_SharedTag& tag)
{
    if ((mKeptTags.size() + 1) * 2 > mSlots.size())
        GrowSlots();
    const CQZ_HTMLTag& offered = *tag.Get();
    const uint32_t hash = HashSpelling(offered);
    SSlot& slot = mSlots[FindSlot(hash, [&offered](const CQZ_HTMLTag& kept) { return IsSpeltAlike(kept, offered); })];
    if (slot.mIndex >= 0) {
        tag = mKeptTags[slot.mIndex];
        return true;
    }
    slot = SSlot{hash, static_cast<int32_t>(mKeptTags.size())};
    mKeptTags.push_back(tag);
    return false;
}

bool CQZ_SharedTagTable::ShareRunTag(CQZ_SharedTag& tag)
{
    if (!tag || IsCommon(*tag.Get()))
        return Share(tag);
    return IsWorthKeeping(*tag.Get()) && Keep(tag);
}

void CQZ_SharedTagTable::LetGoOfTags()
{
    mSlots.clear();
    mKeptTags.clear();
    mPackedTexts.LetGo();
}

// Hashed as the tag it names would be.
CQZ_SharedTag CQZ_SharedTagTable::Find(const CQZ_String& name, const CQZ_String* attribute, const CQZ_String* value) const
{
    if (mKeptTags.empty())
        return CQZ_SharedTag();
    uint64_t hash = MixText(0, name);
    if (attribute)
        hash = MixText(hash, *value);
    const SSlot& slot = mSlots[FindSlot(Fold(hash), [&](const CQZ_HTMLTag& kept) { return IsSpelt(kept, name, attribute, value); })];
    return slot.mIndex >= 0 ? mKeptTags[slot.mIndex] : CQZ_SharedTag();
}
