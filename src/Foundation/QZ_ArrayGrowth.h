// The growth rule shared by the value arrays (strings, words, values).
#pragma once

#include <cstdint>

// Elements to add when a value array must grow: the stored step, or size / 8 within 4..1024.
inline int32_t QZ_ArrayGrowStep(int32_t storedGrowBy, int32_t currentSize)
{
    if (storedGrowBy != 0)
        return storedGrowBy;
    int32_t step = currentSize / 8;
    return step < 4 ? 4 : (step > 1024 ? 1024 : step);
}

// The capacity a value array grows to when `newSize` exceeds `capacity`.
inline int32_t QZ_ArrayGrownCapacity(int32_t capacity, int32_t storedGrowBy, int32_t currentSize, int32_t newSize)
{
    int32_t grown = capacity + QZ_ArrayGrowStep(storedGrowBy, currentSize);
    return grown > newSize ? grown : newSize;
}
