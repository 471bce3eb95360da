// CQZ_PointerSet: a set of addresses in one open-addressed table, for "seen already?" over many thousands of objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first slot to probe for an address in an open-addressed table of `size` slots (a power of two).
// Objects are at least 8-byte aligned: the low bits carry nothing, so the multiply spreads the rest.
inline size_t QZ_AddressSlot(const void* address, size_t size)
{
    const uint64_t bits = reinterpret_cast<uintptr_t>(address) >> 3;
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 17) & (size - 1);
}

// A node-based set costs a heap block for every insertion, and under Wine every heap call is dear; this
// one keeps its addresses in one table that doubles when half full (null, the empty slot's mark, is
// kept apart).
class CQZ_PointerSet
{
public:
    // False when the address is a member already.
    bool Insert(const void* address)
    {
        if (!address) {
            const bool added = !mHasNull;
            mHasNull = true;
            return added;
        }
        if ((mCount + 1) * 2 > mSlots.size())
            Grow();
        size_t slot = SlotOf(address, mSlots.size());
        while (mSlots[slot]) {
            if (mSlots[slot] == address)
                return false;
            slot = (slot + 1) & (mSlots.size() - 1);
        }
        mSlots[slot] = address;
        ++mCount;
        return true;
    }

    bool Contains(const void* address) const
    {
        if (!address)
            return mHasNull;
        if (mSlots.empty())
            return false;
        for (size_t slot = SlotOf(address, mSlots.size()); mSlots[slot]; slot = (slot + 1) & (mSlots.size() - 1))
            if (mSlots[slot] == address)
                return true;
        return false;
    }

    size_t GetCount() const { return mCount + (mHasNull ? 1 : 0); }
    void Clear()
    {
        mSlots.clear();
        mCount = 0;
        mHasNull = false;
    }

private:
    static size_t SlotOf(const void* address, size_t size) { return QZ_AddressSlot(address, size); }

    void Grow()
    {
        std::vector<const void*> old;
        old.swap(mSlots);
        mSlots.assign(old.empty() ? 16 : old.size() * 2, nullptr);
        mCount = 0;
        for (const void* address : old)
            if (address)
                Insert(address);
    }

    std::vector<const void*> mSlots;
    size_t mCount = 0;
    bool mHasNull = false;
};
