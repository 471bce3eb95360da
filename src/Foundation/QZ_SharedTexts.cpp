// CQZ_SharedTexts: look-up and growth of the kept texts.
#include "QZ_SharedTexts.h"

CQZ_String CQZ_SharedTexts::Share(const CQZ_String& text)
{
    if (text.IsEmpty())
        return CQZ_String();
    // Half full at most, so that a probe meets a free slot soon.
    if (static_cast<size_t>(mCount) * 2 >= mSlots.size())
        Grow();
    const uint32_t hash = QZ_HashString(text);
    const size_t slot = SlotOf(text, hash);
    if (mSlots[slot].IsEmpty()) {
        // An exact copy: the reader's token keeps the room it grew into.
        mSlots[slot] = CQZ_String(text.GetText(), text.GetLength());
        mHashes[slot] = hash;
        ++mCount;
    }
    return mSlots[slot];
}

// The slot that holds the text, or the free slot where it belongs.
size_t CQZ_SharedTexts::SlotOf(const CQZ_String& text, uint32_t hash) const
{
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const CQZ_String& kept = mSlots[slot];
        if (kept.IsEmpty() || (mHashes[slot] == hash && kept == text))
            return slot;
    }
}

void CQZ_SharedTexts::Grow()
{
    std::vector<CQZ_String> slots(mSlots.empty() ? 16 : mSlots.size() * 2);
    std::vector<uint32_t> hashes(slots.size());
    slots.swap(mSlots);
    hashes.swap(mHashes);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].IsEmpty())
            continue;
        const size_t slot = SlotOf(slots[i], hashes[i]);
        mSlots[slot] = slots[i];
        mHashes[slot] = hashes[i];
    }
}
