// CQZ_FollowedEnds: taking and giving back the numbers of followed ends.
#include "QZ_FollowedEnds.h"

#include <vector>

#include "QZ_VThreadLock.h"

int32_t* CQZ_FollowedEnds::sChunks[kChunkCount];

namespace {

struct SFollowedEndNumbers
{
    CQZ_VThreadLock mLock;
    std::vector<int32_t> mFree;
    int32_t mMade = 0;
};

// Made on first use and kept for the process, as its runs may read the ends until it ends.
SFollowedEndNumbers& Numbers()
{
    static SFollowedEndNumbers* numbers = new SFollowedEndNumbers;
    return *numbers;
}

} // namespace

int32_t CQZ_FollowedEnds::Acquire()
{
    SFollowedEndNumbers& numbers = Numbers();
    CQZ_VThreadLockHold hold(numbers.mLock);
    if (!numbers.mFree.empty()) {
        const int32_t number = numbers.mFree.back();
        numbers.mFree.pop_back();
        return number;
    }
    const int32_t number = numbers.mMade;
    const int32_t chunk = number >> kChunkShift;
    if (chunk >= kChunkCount)
        return -1;
    if (!sChunks[chunk])
        sChunks[chunk] = new int32_t[kChunkMask + 1]();
    ++numbers.mMade;
    return number;
}

void CQZ_FollowedEnds::Release(int32_t number)
{
    SFollowedEndNumbers& numbers = Numbers();
    CQZ_VThreadLockHold hold(numbers.mLock);
    numbers.mFree.push_back(number);
}
