// CQZ_SharedTexts: look-up and growth of the kept texts.
#include "QZ_SharedTexts.h"

namespace {

// A slot's mark: the text's hash with its lowest bit set, so that a used slot is never 0 and a
// probe compares integers side by side before it reads a text.
uint32_t MarkOf(uint32_t hash)
{
    return hash | 1u;
}

} // namespace

CQZ_String CQZ_SharedTexts::Share(const CQZ_String& text)
{
    if (text.IsEmpty())
        return CQZ_String();
    // Half full at most, so that a probe meets a free slot soon.
    if (static_cast<size_t>(mCount) * 2 >= mSlots.size())
        Grow();
    const uint32_t hash = QZ_HashString(text);
    const size_t slot = SlotOf(text, hash);
    if (mMarks[slot] == 0) {
        // An exact copy: the reader's token keeps the room it grew into.
        mSlots[slot] = CQZ_String(text.GetText(), text.GetLength());
        mMarks[slot] = MarkOf(hash);
        ++mCount;
    }
    return mSlots[slot];
}

// The text hashes of names that differ in their last characters ("a1", "a2", "1", "2") differ by
// small steps, so their runs of slots would meet and lengthen each other's probes: a probe starts
// at the top bits of the mark times 2^32 over the golden ratio, which spreads neighbours over the table.
size_t CQZ_SharedTexts::SlotStart(uint32_t mark) const
{
    return (mark * 2654435769u) >> mShift;
}

// The slot that holds the text, or the free slot where it belongs.
size_t CQZ_SharedTexts::SlotOf(const CQZ_String& text, uint32_t hash) const
{
    const size_t mask = mSlots.size() - 1;
    const uint32_t mark = MarkOf(hash);
    for (size_t slot = SlotStart(mark);; slot = (slot + 1) & mask) {
        if (mMarks[slot] == 0 || (mMarks[slot] == mark && mSlots[slot] == text))
            return slot;
    }
}

void CQZ_SharedTexts::Grow()
{
    std::vector<CQZ_String> slots(mSlots.empty() ? 16 : mSlots.size() * 2);
    std::vector<uint32_t> marks(slots.size());
    slots.swap(mSlots);
    marks.swap(mMarks);
    for (mShift = 32; (size_t(1) << (32 - mShift)) < mSlots.size();)
        --mShift;
    const size_t mask = mSlots.size() - 1;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (marks[i] == 0)
            continue;
        // The kept texts differ, so each goes to the first free slot of its probe.
        size_t slot = SlotStart(marks[i]);
        while (mMarks[slot] != 0)
            slot = (slot + 1) & mask;
        mSlots[slot] = slots[i];
        mMarks[slot] = marks[i];
    }
}
