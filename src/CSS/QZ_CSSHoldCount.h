// QZ_TryTakeHold and QZ_GiveBackHold: the counts of holds of the records the process-wide style tables share.
#pragma once

#include <atomic>

// A shared record's holds count without its table's lock: a document of a hundred thousand
// elements gives back several holds per element when it goes, and taking the lock for each
// cost a third of its deletion. Only the last hold's giver takes the lock, to take the record out
// of the table. A count that reached zero never rises again: a table's search, under the lock,
// takes a hold only of a record that still has one, so exactly one thread sees the last hold go
// and deletes the record, and no search hands out a record being deleted.
template <typename Count>
bool QZ_TryTakeHold(std::atomic<Count>& holds)
{
    Count seen = holds.load(std::memory_order_relaxed);
    while (seen > 0)
        if (holds.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed))
            return true;
    return false;
}

// True when the hold given back was the last: the caller then takes the record out of its table and deletes it.
template <typename Count>
bool QZ_GiveBackHold(std::atomic<Count>& holds)
{
    return holds.fetch_sub(1, std::memory_order_acq_rel) == 1;
}
