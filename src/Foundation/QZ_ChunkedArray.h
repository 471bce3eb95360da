// TQZ_ChunkedArray: records by value in chunks that double up to a fixed count, none of them moved once appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// For lists a walk of a long document fills by the hundred thousand (a style query's elements, styles,
// tag seeds and inline elements). One block that doubles copies every record at each growth, and under Wine each
// block past about half a megabyte is fresh memory from the system, every page of it a fault the first
// time it is written, again at the next fill. Chunks of a fixed count are never copied and come from
// the heap's own free blocks once a fill has given them back. The same lists hold one or two records for
// a caret, queried after every key: the first chunks are small and double (kFirstCount, kFirstCount,
// twice that, ... up to kChunkCount records in all), so a short fill makes no chunk of the full count.
template <typename T>
class TQZ_ChunkedArray
{
public:
    static constexpr int32_t kFirstShift = 4;
    static constexpr int32_t kFirstCount = 1 << kFirstShift;
    static constexpr int32_t kChunkShift = 11;
    static constexpr int32_t kChunkCount = 1 << kChunkShift;

    int32_t GetSize() const { return mSize; }
    T& operator[](int32_t index) { return mChunks[ChunkOf(index)][OffsetOf(index)]; }
    const T& operator[](int32_t index) const { return mChunks[ChunkOf(index)][OffsetOf(index)]; }
    const T& GetAt(int32_t index) const { return (*this)[index]; }
    T& GetLast() { return mChunks.back().back(); }

    T& Append(const T& record)
    {
        T copy(record);
        return Append(std::move(copy));
    }
    T& Append(T&& record)
    {
        if (mSize == mChunkEnd) {
            const int32_t count = CountOf(mChunks.size());
            mChunks.emplace_back();
            mChunks.back().reserve(static_cast<size_t>(count));
            mChunkEnd += count;
        }
        ++mSize;
        mChunks.back().push_back(std::move(record));
        return mChunks.back().back();
    }
    void Clear()
    {
        mChunks.clear();
        mSize = 0;
        mChunkEnd = 0;
    }

private:
    // Chunk 0 holds [0, kFirstCount); chunk c below the full count holds [2^(c+kFirstShift-1), 2^(c+kFirstShift));
    // past kChunkCount every chunk holds kChunkCount.
    static constexpr int32_t kSmallChunks = kChunkShift - kFirstShift + 1;

    static int32_t HighestBit(int32_t index) { return 31 - __builtin_clz(static_cast<uint32_t>(index)); }
    static size_t ChunkOf(int32_t index)
    {
        if (index >= kChunkCount)
            return static_cast<size_t>((index >> kChunkShift) + kSmallChunks - 1);
        return index < kFirstCount ? 0 : static_cast<size_t>(HighestBit(index) - kFirstShift + 1);
    }
    static size_t OffsetOf(int32_t index)
    {
        if (index >= kChunkCount)
            return static_cast<size_t>(index & (kChunkCount - 1));
        return static_cast<size_t>(index < kFirstCount ? index : index - (1 << HighestBit(index)));
    }
    static int32_t CountOf(size_t chunk)
    {
        if (chunk == 0)
            return kFirstCount;
        return chunk < static_cast<size_t>(kSmallChunks) ? kFirstCount << (chunk - 1) : kChunkCount;
    }

    std::vector<std::vector<T>> mChunks;
    int32_t mSize = 0;
    // The size at which the last chunk is full.
    int32_t mChunkEnd = 0;
};
