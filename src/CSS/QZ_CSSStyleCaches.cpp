// A paragraph's style runs, and the selector-to-block map of a style sheet.
#include "QZ_CSSStyleCaches.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSHoldCount.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VThreadLock.h"

static_assert(sizeof(void*) != 8 || sizeof(CQZ_CSSStyleRuns) <= 8, "every paragraph holds its style runs");

namespace {

// A held array's header, its runs after it in the same pool block, the count last as a paragraph's own
// block has it. Holds count as the shared styles' do (QZ_TryTakeHold): paragraphs build their runs on
// several threads.
struct SArrayHeader
{
    SArrayHeader* mNext = nullptr; // in its bucket's chain
    std::atomic<int32_t> mHolds{1};
    int32_t mCount = 0;
};
static_assert(offsetof(SArrayHeader, mCount) + sizeof(int32_t) == sizeof(SArrayHeader),
              "the count sits just before the runs");

// Chained through the headers, so that an array costs the table no node of its own: most of a page's
// arrays are held by one paragraph. The buckets are a power of two in number, or none.
struct ArrayTable
{
    CQZ_VThreadLock mLock;
    std::vector<SArrayHeader*> mBuckets;
    size_t mArrays = 0;
    size_t mBytes = 0;

    SArrayHeader*& BucketOf(size_t hash) { return mBuckets[hash & (mBuckets.size() - 1)]; }
};

// Made on first use and never destroyed, so that arrays let go of by static destructors find it.
ArrayTable& TheArrays()
{
    static ArrayTable* table = new ArrayTable;
    return *table;
}

// Under the table's lock: twice the buckets, each array moved to its new chain.
void GrowArrayTable(ArrayTable& table, size_t (*hashOf)(const SArrayHeader&))
{
    std::vector<SArrayHeader*> old;
    old.swap(table.mBuckets);
    table.mBuckets.assign(old.empty() ? 64 : old.size() * 2, nullptr);
    for (SArrayHeader* chain : old) {
        while (chain) {
            SArrayHeader* next = chain->mNext;
            SArrayHeader*& bucket = table.BucketOf(hashOf(*chain));
            chain->mNext = bucket;
            bucket = chain;
            chain = next;
        }
    }
}

size_t ArrayBlockBytes(int32_t count, size_t run)
{
    return sizeof(SArrayHeader) + static_cast<size_t>(count) * run;
}

} // namespace

CQZ_CSSStyleRuns::~CQZ_CSSStyleRuns()
{
    RemoveAll();
    Reallocate(0);
}

size_t CQZ_CSSStyleRuns::HashOf(const SRun* runs, int32_t count)
{
    size_t hash = static_cast<size_t>(count);
    for (int32_t i = 0; i < count; ++i)
        hash = hash * 31 + std::hash<const void*>()(runs[i].moStyle) * 7 + static_cast<size_t>(runs[i].mLast);
    return hash;
}

size_t CQZ_CSSStyleRuns::HashOfHeld(const void* header)
{
    const auto* held = static_cast<const SArrayHeader*>(header);
    return HashOf(reinterpret_cast<const SRun*>(held + 1), held->mCount);
}

CQZ_CSSStyleRuns::SRun* CQZ_CSSStyleRuns::HoldEqual(const SRun* runs, int32_t count, bool& made)
{
    const size_t hash = HashOf(runs, count);
    ArrayTable& table = TheArrays();
    CQZ_VThreadLockHold hold(table.mLock);
    for (SArrayHeader* header = table.mBuckets.empty() ? nullptr : table.BucketOf(hash); header;
         header = header->mNext) {
        auto* held = reinterpret_cast<SRun*>(header + 1);
        if (header->mCount != count || !std::equal(runs, runs + count, held, [](const SRun& a, const SRun& b) {
                return a.mFirst == b.mFirst && a.mLast == b.mLast && a.moStyle == b.moStyle;
            }))
            continue;
        if (QZ_TryTakeHold(header->mHolds)) {
            made = false;
            return held;
        }
    }
    const size_t bytes = ArrayBlockBytes(count, sizeof(SRun));
    auto* header = new (CQZ_SmallBlockPool::Allocate(bytes)) SArrayHeader;
    header->mCount = count;
    auto* held = reinterpret_cast<SRun*>(header + 1);
    std::memcpy(held, runs, static_cast<size_t>(count) * sizeof(SRun));
    if (table.mArrays >= table.mBuckets.size())
        GrowArrayTable(table, [](const SArrayHeader& grown) { return HashOfHeld(&grown); });
    SArrayHeader*& bucket = table.BucketOf(hash);
    header->mNext = bucket;
    bucket = header;
    ++table.mArrays;
    table.mBytes += bytes;
    made = true;
    return held;
}

// The last hold takes the array out of the table and gives back its styles.
void CQZ_CSSStyleRuns::ReleaseHeld(SRun* runs)
{
    SArrayHeader* header = reinterpret_cast<SArrayHeader*>(runs) - 1;
    if (!QZ_GiveBackHold(header->mHolds))
        return;
    const size_t bytes = ArrayBlockBytes(header->mCount, sizeof(SRun));
    ArrayTable& table = TheArrays();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        SArrayHeader** link = &table.BucketOf(HashOf(runs, header->mCount));
        while (*link != header)
            link = &(*link)->mNext;
        *link = header->mNext;
        --table.mArrays;
        table.mBytes -= bytes;
    }
    for (int32_t i = 0; i < header->mCount; ++i)
        CQZ_CSSSharedStyles::Release(runs[i].moStyle);
    header->~SArrayHeader();
    CQZ_SmallBlockPool::Free(header, bytes);
}

void CQZ_CSSStyleRuns::CountHeld(int32_t& count, size_t& bytes)
{
    ArrayTable& table = TheArrays();
    CQZ_VThreadLockHold hold(table.mLock);
    count = static_cast<int32_t>(table.mArrays);
    bytes = table.mBytes + table.mBuckets.capacity() * sizeof(SArrayHeader*);
}

// The last run that starts at or before the index.
int32_t CQZ_CSSStyleRuns::FindRun(int32_t index) const
{
    int32_t low = 0;
    int32_t high = GetSize();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (GetFirst(middle) <= index)
            low = middle + 1;
        else
            high = middle;
    }
    return low > 0 && index <= GetLast(low - 1) ? low - 1 : -1;
}

void CQZ_CSSStyleRuns::Add(CQZ_CSSComputedStyle* held, int32_t last)
{
    if (IsHeld())
        Unshare();
    const int32_t count = GetSize();
    if (count == Capacity())
        Reallocate(count == 0 ? 1 : count * 2);
    SRun* runs = Runs();
    runs[count] = {count > 0 ? runs[count - 1].mLast + 1 : 0, last, held};
    CountOf(runs) = count + 1;
}

void CQZ_CSSStyleRuns::Extend(int32_t last)
{
    if (IsHeld())
        Unshare();
    Runs()[GetSize() - 1].mLast = last;
}

// An equal array held already holds the styles too: the runs' own holds go back.
void CQZ_CSSStyleRuns::Trim()
{
    const int32_t count = GetSize();
    if (IsHeld() || count == 0) {
        if (!IsHeld() && Runs())
            Reallocate(0);
        return;
    }
    SRun* const own = Runs();
    bool made = false;
    SRun* held = HoldEqual(own, count, made);
    if (!made)
        for (int32_t i = 0; i < count; ++i)
            CQZ_CSSSharedStyles::Release(own[i].moStyle);
    CQZ_SmallBlockPool::Free(OwnHeader(own), OwnBlockBytes(OwnHeader(own)->mCapacity));
    SetRuns(held, true);
}

// Each run takes a hold of its style again, so the copy's runs are its own as built ones are.
void CQZ_CSSStyleRuns::Unshare()
{
    SRun* held = Runs();
    const int32_t count = GetSize();
    SetRuns(nullptr, false);
    Reallocate(count);
    std::memcpy(Runs(), held, static_cast<size_t>(count) * sizeof(SRun));
    for (int32_t i = 0; i < count; ++i)
        CQZ_CSSSharedStyles::HoldAgain(Runs()[i].moStyle);
    CountOf(Runs()) = count;
    ReleaseHeld(held);
}

// A block of the paragraph's own for `capacity` runs, keeping those it can; none for 0.
void CQZ_CSSStyleRuns::Reallocate(int32_t capacity)
{
    SRun* const old = Runs();
    const int32_t kept = std::min(GetSize(), capacity);
    SRun* runs = nullptr;
    if (capacity > 0) {
        auto* header = new (CQZ_SmallBlockPool::Allocate(OwnBlockBytes(capacity))) SOwnHeader{capacity, kept};
        runs = reinterpret_cast<SRun*>(header + 1);
        if (kept > 0)
            std::memcpy(runs, old, static_cast<size_t>(kept) * sizeof(SRun));
    }
    if (old)
        CQZ_SmallBlockPool::Free(OwnHeader(old), OwnBlockBytes(OwnHeader(old)->mCapacity));
    SetRuns(runs, false);
}

void CQZ_CSSStyleRuns::RemoveAll()
{
    if (IsHeld()) {
        ReleaseHeld(Runs());
        SetRuns(nullptr, false);
        return;
    }
    SRun* const runs = Runs();
    if (!runs)
        return;
    for (int32_t i = 0; i < CountOf(runs); ++i)
        CQZ_CSSSharedStyles::Release(runs[i].moStyle);
    CountOf(runs) = 0;
}

CQZ_CSSComputedStyleCache::~CQZ_CSSComputedStyleCache()
{
    RemoveAll();
}

CQZ_CSSComputedStyle* CQZ_CSSComputedStyleCache::Find(const wchar_t* selectorText) const
{
    void* block = nullptr;
    return mMap.Lookup(selectorText, block) ? static_cast<CQZ_CSSComputedStyle*>(block) : nullptr;
}

CQZ_CSSComputedStyle* CQZ_CSSComputedStyleCache::Find(const CQZ_String& selectorText, uint32_t hash) const
{
    const CQZ_String* storedText = nullptr;
    return Find(selectorText, hash, storedText);
}

CQZ_CSSComputedStyle* CQZ_CSSComputedStyleCache::Find(const CQZ_String& selectorText, uint32_t hash,
                                                      const CQZ_String*& storedText) const
{
    void* block = nullptr;
    return mMap.Lookup(selectorText, hash, block, storedText) ? static_cast<CQZ_CSSComputedStyle*>(block) : nullptr;
}

// A block stored under the same text before is deleted, so that none is lost.
void CQZ_CSSComputedStyleCache::Insert(CQZ_CSSComputedStyle* block, const wchar_t* selectorText)
{
    CQZ_CSSComputedStyle* previous = Find(selectorText);
    if (previous != block)
        delete previous;
    mMap.SetAt(selectorText, block);
    GrowIfCrowded();
}

CQZ_CSSComputedStyle* CQZ_CSSComputedStyleCache::FindOrCreate(const wchar_t* selectorText)
{
    if (CQZ_CSSComputedStyle* block = Find(selectorText))
        return block;
    auto* block = new CQZ_CSSComputedStyle;
    mMap.SetAt(selectorText, block);
    GrowIfCrowded();
    return block;
}

CQZ_CSSComputedStyle* CQZ_CSSComputedStyleCache::FindOrCreate(const CQZ_String& selectorText, uint32_t hash)
{
    if (CQZ_CSSComputedStyle* block = Find(selectorText, hash))
        return block;
    auto* block = new CQZ_CSSComputedStyle;
    mMap.GetValueSlot(selectorText, hash) = block;
    GrowIfCrowded();
    return block;
}

// A long document has thousands of distinct element paths; with the table's first size every
// look-up would compare against hundreds of keys.
void CQZ_CSSComputedStyleCache::GrowIfCrowded()
{
    if (static_cast<uint32_t>(mMap.GetCount()) > kMostPerBucket * mMap.GetBucketCount())
        mMap.Rehash(mMap.GetBucketCount() * 4 + 1);
}

void CQZ_CSSComputedStyleCache::RemoveAll()
{
    CQZ_String key;
    void* block = nullptr;
    for (QZ_POSITION position = mMap.GetStartPosition(); position;) {
        mMap.GetNextAssoc(position, key, block);
        delete static_cast<CQZ_CSSComputedStyle*>(block);
    }
    mMap.RemoveAll();
}
