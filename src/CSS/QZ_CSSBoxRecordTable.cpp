// CQZ_CSSBoxRecordTable: records by their hash, each with the count of styles that hold it.
#include "QZ_CSSBoxRecordTable.h"

#include <unordered_map>

#include "QZ_CSSComputedGroups.h"
#include "QZ_VThreadLock.h"

namespace {

struct SharedRecord
{
    CQZ_CSSComputedBox* mRecord;
    uint32_t mHolders;
};

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_multimap<size_t, SharedRecord> mRecords;
};

// Made on first use and never destroyed, so that styles deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

} // namespace

const CQZ_CSSComputedBox* CQZ_CSSBoxRecordTable::Share(CQZ_CSSComputedBox* made)
{
    const size_t hash = made->Hash();
    Table& table = TheTable();
    CQZ_CSSComputedBox* held = nullptr;
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mRecords.equal_range(hash);
        for (auto it = candidates.first; it != candidates.second && !held; ++it) {
            if (it->second.mRecord->Equals(*made)) {
                ++it->second.mHolders;
                held = it->second.mRecord;
            }
        }
        if (!held)
            table.mRecords.emplace(hash, SharedRecord{made, 1});
    }
    if (!held)
        return made;
    delete made;
    return held;
}

void CQZ_CSSBoxRecordTable::Release(const CQZ_CSSComputedBox* record)
{
    if (!record)
        return;
    const size_t hash = record->Hash();
    Table& table = TheTable();
    CQZ_CSSComputedBox* unheld = nullptr;
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto candidates = table.mRecords.equal_range(hash);
        for (auto it = candidates.first; it != candidates.second; ++it) {
            if (it->second.mRecord != record)
                continue;
            if (--it->second.mHolders == 0) {
                unheld = it->second.mRecord;
                table.mRecords.erase(it);
            }
            break;
        }
    }
    delete unheld;
}

void CQZ_CSSBoxRecordTable::CountRecords(int32_t& count, size_t& bytes)
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    count = static_cast<int32_t>(table.mRecords.size());
    bytes = 0;
    for (const auto& entry : table.mRecords) {
        const CQZ_CSSComputedBox& record = *entry.second.mRecord;
        bytes += sizeof(CQZ_CSSComputedBox) + (record.HasBorder() ? sizeof(CQZ_CSSBorderBox) : 0) +
                 (record.HasExtras() ? sizeof(CQZ_CSSComputedBoxExtras) : 0);
    }
}
