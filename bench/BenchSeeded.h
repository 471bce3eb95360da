// CQZ_BenchRandom and QZ_BenchMillisecondsSince: the benches' seeded numbers and their clock.
#pragma once

#include <chrono>
#include <cstdint>

// A linear congruential sequence: the same seed makes the same input on every machine. Benches keep
// the bits they always read (`shift`), so that their inputs stay as they were.
class CQZ_BenchRandom
{
public:
    CQZ_BenchRandom(uint32_t seed, int shift) : mSeed(seed), mShift(shift) {}
    void Reset(uint32_t seed) { mSeed = seed; }
    // A number below `bound`.
    uint32_t Next(uint32_t bound)
    {
        mSeed = mSeed * 1103515245u + 12345u;
        return (mSeed >> mShift) % bound;
    }

private:
    uint32_t mSeed;
    int mShift;
};

inline double QZ_BenchMillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
