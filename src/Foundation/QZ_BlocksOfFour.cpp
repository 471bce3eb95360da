// Resizing of the arrays kept in blocks of four 32-bit entries.
#include "QZ_BlocksOfFour.h"

#include <cstdlib>
#include <cstring>

namespace {

// Adding 3 and clearing the two low bits rounds up to a multiple of four: 5 gives 8, and 8 stays
// 8.
size_t RoomFor(int32_t count)
{
    return (static_cast<size_t>(count) + 3) & ~static_cast<size_t>(3);
}

} // namespace

bool QZ_ReallocateBlocksOfFour(QZ_BlocksOfFour& array, int32_t count)
{
    if (count <= 0) {
        std::free(array.mItems);
        array = QZ_BlocksOfFour();
        return true;
    }
    size_t room = RoomFor(count);
    auto* items = static_cast<uint32_t*>(std::realloc(array.mItems, room * sizeof(uint32_t)));
    if (!items)
        return false;
    // realloc leaves added room unset, so everything past the old count is cleared up to the
    // block's end: going from 3 to 5 entries clears entries 3 to 7.
    size_t kept = array.mCount > 0 ? static_cast<size_t>(array.mCount) : 0;
    if (room > kept)
        std::memset(items + kept, 0, (room - kept) * sizeof(uint32_t));
    array.mItems = items;
    array.mCount = count;
    return true;
}
