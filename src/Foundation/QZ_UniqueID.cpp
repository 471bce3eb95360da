// The process-wide counter behind CQZ_UniqueID.
#include "QZ_UniqueID.h"

#include <atomic>

namespace {

std::atomic<int32_t> gNextUniqueID{0};

} // namespace

CQZ_UniqueID::CQZ_UniqueID() : mValue(gNextUniqueID.fetch_add(1, std::memory_order_relaxed)) {}
