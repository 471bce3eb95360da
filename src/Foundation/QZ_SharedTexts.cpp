// CQZ_SharedTexts: look-up and growth of the kept texts.
#include "QZ_SharedTexts.h"

#include <cstring>

namespace {

// Texts are read eight bytes at a time, in place (a copy of eight bytes is one load): a token's
// text is hashed and compared at every share, so those loops are the set's cost.
uint64_t Chunk(const wchar_t* units, int32_t at)
{
    uint64_t chunk;
    std::memcpy(&chunk, units + at, sizeof chunk);
    return chunk;
}

constexpr int32_t kChunkUnits = sizeof(uint64_t) / sizeof(wchar_t);

// The units' hash, four at a time, with a multiply that carries every unit into the top bits.
uint32_t HashUnits(const wchar_t* units, int32_t length)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(length);
    int32_t at = 0;
    for (; at + kChunkUnits <= length; at += kChunkUnits)
        hash = (hash ^ Chunk(units, at)) * 0xFF51AFD7ED558CCDull;
    for (; at < length; ++at)
        hash = (hash ^ static_cast<uint16_t>(units[at])) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(hash >> 32);
}

bool SameUnits(const wchar_t* a, const wchar_t* b, int32_t length)
{
    int32_t at = 0;
    for (; at + kChunkUnits <= length; at += kChunkUnits)
        if (Chunk(a, at) != Chunk(b, at))
            return false;
    for (; at < length; ++at)
        if (a[at] != b[at])
            return false;
    return true;
}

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
    const uint32_t hash = HashUnits(text.GetText(), text.GetLength());
    const size_t slot = SlotOf(text, hash);
    if (mMarks[slot] == 0) {
        // An exact copy: the reader's token keeps the room it grew into.
        mSlots[slot] = CQZ_String(text.GetText(), text.GetLength());
        mMarks[slot] = MarkOf(hash);
        ++mCount;
    }
    return mSlots[slot];
}

// A probe starts at the top bits of the mark times 2^32 over the golden ratio, so that marks that
// differ only in low bits still start far apart.
size_t CQZ_SharedTexts::SlotStart(uint32_t mark) const
{
    return (mark * 2654435769u) >> mShift;
}

// The slot that holds the text, or the free slot where it belongs.
size_t CQZ_SharedTexts::SlotOf(const CQZ_String& text, uint32_t hash) const
{
    const size_t mask = mSlots.size() - 1;
    const uint32_t mark = MarkOf(hash);
    const wchar_t* units = text.GetText();
    const int32_t length = text.GetLength();
    for (size_t slot = SlotStart(mark);; slot = (slot + 1) & mask) {
        if (mMarks[slot] == 0)
            return slot;
        const CQZ_String& kept = mSlots[slot];
        if (mMarks[slot] == mark && kept.GetLength() == length && SameUnits(kept.GetText(), units, length))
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
