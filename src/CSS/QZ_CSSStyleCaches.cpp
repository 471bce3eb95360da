// A paragraph's style runs, and the selector-to-block map of a style sheet.
#include "QZ_CSSStyleCaches.h"

#include <algorithm>
#include <cstring>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_SmallBlockPool.h"

static_assert(sizeof(void*) != 8 || sizeof(CQZ_CSSStyleRuns) <= 16, "every paragraph holds its style runs");

CQZ_CSSStyleRuns::~CQZ_CSSStyleRuns()
{
    RemoveAll();
    Reallocate(0);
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
    if (mCount == static_cast<int32_t>(mCapacity))
        Reallocate(mCount == 0 ? 1 : mCount * 2);
    mRuns[mCount] = {mCount > 0 ? mRuns[mCount - 1].mLast + 1 : 0, last, held};
    ++mCount;
}

void CQZ_CSSStyleRuns::Trim()
{
    if (mCount < static_cast<int32_t>(mCapacity))
        Reallocate(mCount);
}

void CQZ_CSSStyleRuns::Reallocate(int32_t capacity)
{
    SRun* runs = nullptr;
    if (capacity > 0) {
        runs = static_cast<SRun*>(CQZ_SmallBlockPool::Allocate(capacity * sizeof(SRun)));
        if (mCount > 0)
            std::memcpy(runs, mRuns, std::min(mCount, capacity) * sizeof(SRun));
    }
    if (mRuns)
        CQZ_SmallBlockPool::Free(mRuns, mCapacity * sizeof(SRun));
    mRuns = runs;
    mCapacity = static_cast<uint32_t>(capacity);
}

void CQZ_CSSStyleRuns::RemoveAll()
{
    for (int32_t i = 0; i < mCount; ++i)
        CQZ_CSSSharedStyles::Release(mRuns[i].moStyle);
    mCount = 0;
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
