// TQZ_RowSlots: open addressing of a constant table's rows by a hash that its user computes.
#pragma once

#include <cstdint>

// A table looked up by name many times a parse (property names, tag names) keeps its row numbers
// in slots, the first of a probe chosen by the top bits of the hash times 2^32 over the golden
// ratio, so that names that share their ends still start apart. With a few times more slots than
// rows, most look-ups read one slot.
template <uint32_t kSlotBits>
class TQZ_RowSlots
{
public:
    // Puts in every row that `wanted` accepts, at the slot of `hashOf(row)`.
    template <typename Wanted, typename HashOf>
    TQZ_RowSlots(int32_t rowCount, Wanted wanted, HashOf hashOf)
    {
        for (int16_t& row : mRows)
            row = -1;
        for (int32_t row = 0; row < rowCount; ++row) {
            if (!wanted(row))
                continue;
            uint32_t slot = FirstSlot(hashOf(row));
            while (mRows[slot] >= 0)
                slot = Next(slot);
            mRows[slot] = static_cast<int16_t>(row);
        }
    }

    // The first row on the probe of `hash` that `matches` accepts, or -1.
    template <typename Matches>
    int32_t Find(uint32_t hash, Matches matches) const
    {
        for (uint32_t slot = FirstSlot(hash); mRows[slot] >= 0; slot = Next(slot))
            if (matches(mRows[slot]))
                return mRows[slot];
        return -1;
    }

private:
    static constexpr uint32_t kSlots = 1u << kSlotBits;

    static uint32_t FirstSlot(uint32_t hash) { return (hash * 2654435769u) >> (32 - kSlotBits); }
    static uint32_t Next(uint32_t slot) { return (slot + 1) & (kSlots - 1); }

    int16_t mRows[kSlots];
};
