// Reports an import filter's percentage to its caller and remembers a request to stop.
#include "QZ_ImportProgress.h"

bool CQZ_ImportProgress::Report(size_t done)
{
    if (mStopped)
        return false;
    int percent = mTotal == 0 ? 100 : static_cast<int>(static_cast<unsigned long long>(done) * 100 / mTotal);
    if (percent > mLast) {
        mLast = percent;
        if (mProc && mProc(percent) != 0)
            mStopped = true;
    }
    return !mStopped;
}
