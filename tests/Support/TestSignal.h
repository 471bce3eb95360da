// A one-way signal between test threads.
#pragma once

#include <atomic>

#include "QZ_VThreadLock.h"

// Lets threads wait for an event by polling an atomic flag with short sleeps; once raised, it
// stays raised.
class CQZ_TestSignal
{
public:
    void Raise() { mRaised.store(true); }
    bool IsRaised() const { return mRaised.load(); }
    void WaitFor() const
    {
        while (!mRaised.load())
            QZ_Sleep(1);
    }

private:
    std::atomic<bool> mRaised{false};
};
