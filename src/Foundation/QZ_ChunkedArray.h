// TQZ_ChunkedArray: records by value in chunks of a fixed count, none of them moved once appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// For lists a walk of a long document fills by the hundred thousand (a style query's elements, styles,
// tag seeds and inline elements). One block that doubles copies every record at each growth, and under Wine each
// block past about half a megabyte is fresh memory from the system, every page of it a fault the first
// time it is written, again at the next fill. Chunks of a fixed count are never copied and come from
// the heap's own free blocks once a fill has given them back.
template <typename T>
class TQZ_ChunkedArray
{
public:
    static constexpr int32_t kChunkShift = 11;
    static constexpr int32_t kChunkCount = 1 << kChunkShift;

    int32_t GetSize() const { return mSize; }
    T& operator[](int32_t index) { return mChunks[static_cast<size_t>(index >> kChunkShift)][index & (kChunkCount - 1)]; }
    const T& operator[](int32_t index) const
    {
        return mChunks[static_cast<size_t>(index >> kChunkShift)][index & (kChunkCount - 1)];
    }
    const T& GetAt(int32_t index) const { return (*this)[index]; }
    T& GetLast() { return (*this)[mSize - 1]; }

    T& Append(const T& record)
    {
        T copy(record);
        return Append(std::move(copy));
    }
    T& Append(T&& record)
    {
        if ((mSize & (kChunkCount - 1)) == 0) {
            mChunks.emplace_back();
            mChunks.back().reserve(kChunkCount);
        }
        ++mSize;
        mChunks.back().push_back(std::move(record));
        return mChunks.back().back();
    }
    void Clear()
    {
        mChunks.clear();
        mSize = 0;
    }

private:
    std::vector<std::vector<T>> mChunks;
    int32_t mSize = 0;
};
