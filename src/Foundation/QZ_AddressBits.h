// CQZ_AddressBits: a set of object addresses kept as one bit for each 16 bytes of the address ranges they lie in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A style query of a long document asks "met already?" of every element, style and inline run it
// meets, a few hundred thousand of each. Hashed, each question goes to a random slot of a table of
// megabytes and mostly misses the cache; but those objects were made in about the order the walk meets
// them, so their bits lie almost in sequence. Objects of 16 bytes or more never share a bit: each
// user holds its objects' size to kGranule. The address space is cut into ranges of kRangeBits
// granules; a range gets its words when its first member comes, found through a small open-addressed
// table of range numbers (null, which lies in no range, is kept apart).
class CQZ_AddressBits
{
public:
    static constexpr size_t kGranule = 16;

    // False when the address is a member already.
    bool Insert(const void* address)
    {
        if (!address) {
            const bool added = !mHasNull;
            mHasNull = true;
            return added;
        }
        const uintptr_t granule = reinterpret_cast<uintptr_t>(address) / kGranule;
        const size_t first = WordsOf(granule / kRangeBits);
        uint64_t& word = mWords[first + (granule % kRangeBits) / 64];
        const uint64_t bit = uint64_t(1) << (granule % 64);
        if (word & bit)
            return false;
        word |= bit;
        ++mCount;
        return true;
    }

    bool Contains(const void* address) const
    {
        if (!address)
            return mHasNull;
        const uintptr_t granule = reinterpret_cast<uintptr_t>(address) / kGranule;
        const uintptr_t range = granule / kRangeBits;
        const size_t first = range == mLastRange ? mLastFirstWord : Find(range);
        return first != kNone && (mWords[first + (granule % kRangeBits) / 64] >> (granule % 64) & 1) != 0;
    }

    size_t GetCount() const { return mCount + (mHasNull ? 1 : 0); }
    // Keeps the room of its lists for the next fill.
    void Clear()
    {
        mWords.clear();
        mRanges.clear();
        mRangeCount = 0;
        mLastRange = kNone;
        mCount = 0;
        mHasNull = false;
    }

private:
    // 512 bytes of words for 64 KB of addresses: a small-block pool's chunk of one size class.
    static constexpr uintptr_t kRangeBits = 4096;
    static constexpr size_t kRangeWords = kRangeBits / 64;
    static constexpr size_t kNone = ~size_t(0);

    struct SRange
    {
        // The range's number plus one; 0 for an empty slot.
        uintptr_t mKey = 0;
        size_t mFirstWord = 0;
    };

    // The index of the range's first word, the range added when new.
    size_t WordsOf(uintptr_t range)
    {
        if (range == mLastRange)
            return mLastFirstWord;
        size_t first = Find(range);
        if (first == kNone)
            first = Add(range);
        // Objects of a few size classes alternate: the last range saves most searches.
        mLastRange = range;
        mLastFirstWord = first;
        return first;
    }

    size_t Find(uintptr_t range) const
    {
        if (mRanges.empty())
            return kNone;
        const size_t mask = mRanges.size() - 1;
        for (size_t slot = SlotOf(range, mask); mRanges[slot].mKey; slot = (slot + 1) & mask)
            if (mRanges[slot].mKey == range + 1)
                return mRanges[slot].mFirstWord;
        return kNone;
    }

    size_t Add(uintptr_t range)
    {
        if ((mRangeCount + 1) * 2 > mRanges.size())
            GrowRanges();
        const size_t first = mWords.size();
        mWords.resize(first + kRangeWords, 0);
        Place({range + 1, first});
        ++mRangeCount;
        return first;
    }

    void Place(const SRange& entry)
    {
        const size_t mask = mRanges.size() - 1;
        size_t slot = SlotOf(entry.mKey - 1, mask);
        while (mRanges[slot].mKey)
            slot = (slot + 1) & mask;
        mRanges[slot] = entry;
    }

    void GrowRanges()
    {
        std::vector<SRange> old;
        old.swap(mRanges);
        mRanges.assign(old.empty() ? 64 : old.size() * 2, SRange());
        for (const SRange& entry : old)
            if (entry.mKey)
                Place(entry);
    }

    static size_t SlotOf(uintptr_t range, size_t mask)
    {
        return static_cast<size_t>((static_cast<uint64_t>(range) * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    }

    std::vector<uint64_t> mWords;
    std::vector<SRange> mRanges;
    size_t mRangeCount = 0;
    uintptr_t mLastRange = kNone;
    size_t mLastFirstWord = 0;
    size_t mCount = 0;
    bool mHasNull = false;
};
