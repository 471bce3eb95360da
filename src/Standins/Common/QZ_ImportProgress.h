// Reports an import filter's percentage to its caller and remembers a request to stop.
#ifndef QZ_IMPORTPROGRESS_H
#define QZ_IMPORTPROGRESS_H

#include <cstddef>

#include "QZ_OutsideModules.h"

class CQZ_ImportProgress
{
public:
    CQZ_ImportProgress(QZ_FilterProgressProc proc, size_t total) : mProc(proc), mTotal(total) {}

    // Reports when the percentage has grown; false once the caller has asked to stop.
    bool Report(size_t done);
    bool Stopped() const { return mStopped; }

private:
    QZ_FilterProgressProc mProc;
    size_t mTotal;
    int mLast = -1;
    bool mStopped = false;
};

#endif
