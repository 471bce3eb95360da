// TQZ_CSSSharedRecords: records by their hash, each with the count of styles that hold it.
#include "QZ_CSSSharedRecords.h"

#include <unordered_map>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSHeldSelector.h"
#include "QZ_CSSHoldCount.h"
#include "QZ_VThreadLock.h"

namespace {

// Keeps one record of each kind for each set of equal values, in a hash table per type with a lock
// of its own. Share gives the caller a held record, either its own, now in the table, or an equal
// one found there. Release counts down outside the lock, and only the thread that gives back the
// last hold takes the lock, erases the entry and deletes the record. So a search can meet a record
// with no holds left, and must take its hold through QZ_TryTakeHold.
template <typename Record>
struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_multimap<size_t, Record*> mRecords;
};

// Made on first use and never destroyed, so that styles deleted by static destructors find it.
template <typename Record>
Table<Record>& TheTable()
{
    static Table<Record>* table = new Table<Record>;
    return *table;
}

} // namespace

template <typename Record>
const Record* TQZ_CSSSharedRecords<Record>::Share(Record* made)
{
    const size_t hash = made->Hash();
    Table<Record>& table = TheTable<Record>();
    Record* held = nullptr;
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mRecords.equal_range(hash);
        // Equal hashes only narrow the search, Equals decides. An equal record whose last hold has
        // just gone is passed over, so two equal records can sit in the table until Release erases
        // the old one.
        for (auto it = candidates.first; it != candidates.second && !held; ++it)
            if (it->second->Equals(*made) && QZ_TryTakeHold(it->second->mHolds))
                held = it->second;
        if (!held) {
            // Set before the record enters the table, so that the next search under the lock finds
            // a count it can add to.
            made->mHolds.store(1, std::memory_order_relaxed);
            table.mRecords.emplace(hash, made);
        }
    }
    if (!held)
        return made;
    delete made;
    return held;
}

template <typename Record>
void TQZ_CSSSharedRecords<Record>::Hold(const Record* record)
{
    // Needs no lock: the caller's own hold keeps the count above zero meanwhile.
    record->mHolds.fetch_add(1, std::memory_order_relaxed);
}

template <typename Record>
void TQZ_CSSSharedRecords<Record>::Release(const Record* record)
{
    if (!record || !QZ_GiveBackHold(record->mHolds))
        return;
    Table<Record>& table = TheTable<Record>();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        // The hash is computed again from the values, so a record changed while in the table would
        // be missed here and leave a dangling pointer behind.
        const auto candidates = table.mRecords.equal_range(record->Hash());
        for (auto it = candidates.first; it != candidates.second; ++it) {
            // Compared by address, since an equal record may stand beside this one.
            if (it->second == record) {
                table.mRecords.erase(it);
                break;
            }
        }
    }
    delete record;
}

template <typename Record>
void TQZ_CSSSharedRecords<Record>::CountRecords(int32_t& count, size_t& bytes)
{
    Table<Record>& table = TheTable<Record>();
    CQZ_VThreadLockHold hold(table.mLock);
    count = static_cast<int32_t>(table.mRecords.size());
    bytes = 0;
    for (const auto& entry : table.mRecords)
        bytes += entry.second->GetOwnBytes();
}

// The member definitions are in this source file, so each kind of record used elsewhere is
// instantiated here.
template class TQZ_CSSSharedRecords<CQZ_CSSComputedBox>;
template class TQZ_CSSSharedRecords<CQZ_CSSComputedColor>;
template class TQZ_CSSSharedRecords<CQZ_CSSComputedLayout>;
template class TQZ_CSSSharedRecords<CQZ_CSSComputedTable>;
template class TQZ_CSSSharedRecords<CQZ_CSSComputedText>;
template class TQZ_CSSSharedRecords<CQZ_CSSHeldSelector::SRecord>;

template <typename Record>
const Record* QZ_ShareRecordLike(const Record& probe)
{
    const size_t hash = probe.Hash();
    Table<Record>& table = TheTable<Record>();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mRecords.equal_range(hash);
        for (auto it = candidates.first; it != candidates.second; ++it)
            if (it->second->Equals(probe) && QZ_TryTakeHold(it->second->mHolds))
                return it->second;
    }
    // The lock is released before Share takes it again. Share repeats the search, so an equal
    // record added in between is used and the copy deleted.
    return TQZ_CSSSharedRecords<Record>::Share(new Record(probe));
}

template const CQZ_CSSHeldSelector::SRecord* QZ_ShareRecordLike(const CQZ_CSSHeldSelector::SRecord& probe);
