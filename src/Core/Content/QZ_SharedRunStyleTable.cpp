// CQZ_SharedRunStyleTable: the exchange of an offered run style for the kept one of its selector or tag.
#include "QZ_SharedRunStyleTable.h"

#include <cstdint>

// A style is its selector and its declarations: two styles with equal selectors and no declarations
// are equal, and so are two with equal selectors holding the process's one list of a spelling.
// Selectors spelt alike are one held selector (QZ_CSSHeldSelector.h), so addresses are the key: a key
// spelt out in text would be a heap block made and freed for every run.
bool CQZ_SharedRunStyleTable::Share(CQZ_SharedRunStyle& style)
{
    const CQZ_CSSElementStyle& offered = style.Get();
    const CQZ_CSSPropertyList& declarations = offered.GetDeclarations();
    const bool none = declarations.GetSize() == 0;
    if (!none && !offered.HasSharedDeclarations())
        return false;
    // A selector with an id is its run's own (ids are spelt once): kept, it would only take a node.
    const CQZ_CSSSimpleSelector* selector = &offered.GetSimpleSelector();
    if (!selector->GetID().IsEmpty())
        return false;
    const Key key(selector, none ? nullptr : &declarations);
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        style = kept->second;
    else
        mKept.emplace(key, style);
    return true;
}

// A run's style without declarations follows from its tag's name, class and id alone: the page's next
// run of a kept tag finds the style by the tag's address.
void CQZ_SharedRunStyleTable::ShareForTag(CQZ_SharedRunStyle& style, const CQZ_SharedTag& tag)
{
    if (!Share(style) || style.Get().GetDeclarations().GetSize() != 0)
        return;
    if ((mTagCount + 1) * 2 > mTagSlots.size())
        GrowTagSlots();
    STagSlot& slot = mTagSlots[FindTagSlot(tag.Get())];
    if (slot.mTag)
        return;
    slot.mTag = tag;
    slot.mStyle = style;
    ++mTagCount;
}

bool CQZ_SharedRunStyleTable::FindForTag(const CQZ_SharedTag& tag, CQZ_SharedRunStyle& style) const
{
    if (mTagCount == 0)
        return false;
    const STagSlot& slot = mTagSlots[FindTagSlot(tag.Get())];
    if (!slot.mTag)
        return false;
    style = slot.mStyle;
    return true;
}

// Tags are pool blocks: the low bits of an address say nothing, the golden ratio's product spreads the rest.
size_t CQZ_SharedRunStyleTable::FirstTagSlot(const void* tag) const
{
    const uint64_t bits = reinterpret_cast<uintptr_t>(tag) >> 4;
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - __builtin_ctzll(mTagSlots.size())));
}

size_t CQZ_SharedRunStyleTable::FindTagSlot(const void* tag) const
{
    const size_t mask = mTagSlots.size() - 1;
    for (size_t slot = FirstTagSlot(tag);; slot = (slot + 1) & mask) {
        const STagSlot& at = mTagSlots[slot];
        if (!at.mTag || at.mTag.Get() == tag)
            return slot;
    }
}

void CQZ_SharedRunStyleTable::GrowTagSlots()
{
    std::vector<STagSlot> old(mTagSlots.empty() ? 64 : mTagSlots.size() * 2);
    old.swap(mTagSlots);
    for (STagSlot& kept : old) {
        if (!kept.mTag)
            continue;
        STagSlot& slot = mTagSlots[FindTagSlot(kept.mTag.Get())];
        slot.mTag = std::move(kept.mTag);
        slot.mStyle = kept.mStyle;
    }
}

void CQZ_SharedRunStyleTable::LetGoOfTags()
{
    mTagSlots.clear();
    mTagSlots.shrink_to_fit();
    mTagCount = 0;
}
