// CQZ_FollowedEnds: the process's numbered ends that a paragraph's open runs follow while a parse appends.
#pragma once

#include <cstdint>

// While the parser appends at a paragraph's end, the runs open there share one end instead of
// being moved for each character. A run holds the end's number in place of its own end (four bytes
// it has anyway), not a pointer: a page holds runs by the ten thousand. The ends sit in chunks that
// never move, so a number is read without a lock; taking and giving back a number locks.
class CQZ_FollowedEnds
{
public:
    // A free number, or -1 when every one is taken (the caller then moves its runs one by one).
    static int32_t Acquire();
    static void Release(int32_t number);
    static int32_t& At(int32_t number) { return sChunks[number >> kChunkShift][number & kChunkMask]; }

private:
    static constexpr int32_t kChunkShift = 10;
    static constexpr int32_t kChunkMask = (1 << kChunkShift) - 1;
    // Numbers in use at once: one for each paragraph being appended to.
    static constexpr int32_t kChunkCount = 256;

    static int32_t* sChunks[kChunkCount];
};
