// QZ_ReallocateBlocksOfFour: growable arrays of 32-bit values kept in blocks of four entries.
#pragma once

#include <cstdint>

// A heap array of 32-bit values; its room is its count rounded up to a multiple of four.
struct QZ_BlocksOfFour
{
    uint32_t* mItems = nullptr;
    int32_t mCount = 0;
};

// Resizes the array to `count` entries (new entries are 0); a count of 0 or less frees it.
// On failure the array is left as it was and the result is false.
bool QZ_ReallocateBlocksOfFour(QZ_BlocksOfFour& array, int32_t count);
