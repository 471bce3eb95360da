// CQZ_CSSInheritedLists: pairs by a hash of their two lists' addresses, each with its count of holds.
#include "QZ_CSSInheritedLists.h"

#include <functional>
#include <unordered_map>

#include "QZ_VThreadLock.h"

namespace {

// Keeps counted pairs of shared lists in one table for the process, guarded by its lock. Hold
// finds the pair of two lists or makes it, and Release gives one hold back, so each Hold needs one
// Release. The last Release takes the pair out of the table before deleting it.
struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_multimap<size_t, const CQZ_CSSInheritedLists*> mPairs;
};

// Made on first use and never destroyed, so that parents deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

size_t HashOf(const CQZ_CSSSharedDeclarations& fromSheets, const CQZ_CSSSharedDeclarations& fromDefault)
{
    const std::hash<const void*> hash;
    // The multiplier makes the order of the lists count; a plain XOR would give 0 whenever both
    // are the same list.
    return hash(&fromSheets.Get()) * 1000003u ^ hash(&fromDefault.Get());
}

} // namespace

const CQZ_CSSInheritedLists* CQZ_CSSInheritedLists::Hold(const CQZ_CSSSharedDeclarations& fromSheets,
                                                         const CQZ_CSSSharedDeclarations& fromDefault)
{
    const size_t hash = HashOf(fromSheets, fromDefault);
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    const auto candidates = table.mPairs.equal_range(hash);
    for (auto it = candidates.first; it != candidates.second; ++it) {
        const CQZ_CSSInheritedLists* pair = it->second;
        // Different pairs can share a hash, so the identity of both lists decides.
        if (pair->mFromSheets.IsSharedWith(fromSheets) && pair->mFromDefault.IsSharedWith(fromDefault)) {
            ++pair->mHolds;
            return pair;
        }
    }
    // A new pair starts with one hold, the caller's. The lock is still held, so no other thread
    // can add the same pair in between.
    const auto* made = new CQZ_CSSInheritedLists(fromSheets, fromDefault, hash);
    table.mPairs.emplace(hash, made);
    return made;
}

void CQZ_CSSInheritedLists::Release(const CQZ_CSSInheritedLists* lists)
{
    if (!lists)
        return;
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        if (--lists->mHolds > 0)
            return;
        const auto candidates = table.mPairs.equal_range(lists->mHash);
        for (auto it = candidates.first; it != candidates.second; ++it) {
            if (it->second == lists) {
                table.mPairs.erase(it);
                break;
            }
        }
    }
    // No Hold can find the pair any more, so it can be deleted outside the lock.
    delete lists;
}

int32_t CQZ_CSSInheritedLists::GetCount()
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    return static_cast<int32_t>(table.mPairs.size());
}
