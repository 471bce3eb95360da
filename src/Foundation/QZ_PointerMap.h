// TQZ_PointerMap: values keyed by address in one open-addressed table, for the records a save keeps per object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "QZ_PointerSet.h"

// A save records a link and a written address for every picture of a page, and a node-based map costs a heap block
// for each, which under Wine is dear; this one keeps its pairs in one table that doubles when half full, probed as
// CQZ_PointerSet probes (null, the empty slot's mark, is kept apart). The first value given for a key stays.
template <typename V>
class TQZ_PointerMap
{
public:
    // False, and nothing changed, when the key has a value already.
    bool Insert(const void* key, const V& value)
    {
        if (!key) {
            if (mHasNull)
                return false;
            mHasNull = true;
            mNullValue = value;
            return true;
        }
        std::pair<const void*, V>& slot = Probe(key);
        if (slot.first)
            return false;
        slot = {key, value};
        ++mCount;
        return true;
    }

    // The key's value, or null; valid until the next insertion.
    const V* Find(const void* key) const
    {
        if (!key)
            return mHasNull ? &mNullValue : nullptr;
        if (mSlots.empty())
            return nullptr;
        for (size_t slot = SlotOf(key, mSlots.size()); mSlots[slot].first; slot = (slot + 1) & (mSlots.size() - 1))
            if (mSlots[slot].first == key)
                return &mSlots[slot].second;
        return nullptr;
    }

    // The key's value, added as V() when it has none; valid until the next insertion: flags kept in one
    // value cost one probe for all of them.
    V& At(const void* key)
    {
        if (!key) {
            mHasNull = true;
            return mNullValue;
        }
        std::pair<const void*, V>& slot = Probe(key);
        if (!slot.first) {
            slot.first = key;
            ++mCount;
        }
        return slot.second;
    }

    size_t GetCount() const { return mCount + (mHasNull ? 1 : 0); }
    void Clear()
    {
        mSlots.clear();
        mCount = 0;
        mHasNull = false;
        mNullValue = V();
    }

private:
    static size_t SlotOf(const void* key, size_t size) { return QZ_AddressSlot(key, size); }

    // The slot holding the key, or the empty one where it goes (the table grown first if it is half full).
    std::pair<const void*, V>& Probe(const void* key)
    {
        if ((mCount + 1) * 2 > mSlots.size())
            Grow();
        size_t slot = SlotOf(key, mSlots.size());
        while (mSlots[slot].first && mSlots[slot].first != key)
            slot = (slot + 1) & (mSlots.size() - 1);
        return mSlots[slot];
    }

    void Grow()
    {
        std::vector<std::pair<const void*, V>> old;
        old.swap(mSlots);
        mSlots.assign(old.empty() ? 16 : old.size() * 2, std::pair<const void*, V>(nullptr, V()));
        mCount = 0;
        for (const auto& pair : old)
            if (pair.first)
                Insert(pair.first, pair.second);
    }

    std::vector<std::pair<const void*, V>> mSlots;
    size_t mCount = 0;
    bool mHasNull = false;
    V mNullValue = V();
};
