// CQZ_CSSListRecords: the first record kept in each slot, each a hold of the process's shared records.
#include "QZ_CSSListRecords.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSSharedRecords.h"

namespace {

// Fills, swaps and empties atomic record slots without a lock. Each exchange hands the old record
// to one thread alone, which releases it once. Keep and Replace take over the caller's hold on the
// record passed in.
template <typename Record>
void GiveBack(std::atomic<const Record*>& slot)
{
    TQZ_CSSSharedRecords<Record>::Release(slot.exchange(nullptr, std::memory_order_acq_rel));
}

} // namespace

template <typename Record>
const Record* CQZ_CSSListRecords::Keep(const Record* made)
{
    const Record* kept = nullptr;
    // On failure kept receives the record already in the slot, and the acquire order makes its
    // contents readable here.
    if (Slot<Record>().compare_exchange_strong(kept, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    // The losing record's hold is given back, so callers must go on with the returned pointer.
    TQZ_CSSSharedRecords<Record>::Release(made);
    return kept;
}

template <typename Record>
void CQZ_CSSListRecords::Replace(const Record* made)
{
    TQZ_CSSSharedRecords<Record>::Release(Slot<Record>().exchange(made, std::memory_order_acq_rel));
}

void CQZ_CSSListRecords::Clear()
{
    // These loads only test for null, so relaxed order is enough.
    if (!mBox.load(std::memory_order_relaxed) && !mColor.load(std::memory_order_relaxed) &&
        !mTable.load(std::memory_order_relaxed) && !mLayout.load(std::memory_order_relaxed))
        return;
    GiveBack(mBox);
    GiveBack(mColor);
    GiveBack(mTable);
    GiveBack(mLayout);
}

template const CQZ_CSSComputedBox* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedBox*);
template const CQZ_CSSComputedColor* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedColor*);
template const CQZ_CSSComputedTable* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedTable*);
template const CQZ_CSSComputedLayout* CQZ_CSSListRecords::Keep(const CQZ_CSSComputedLayout*);
template void CQZ_CSSListRecords::Replace(const CQZ_CSSComputedColor*);
