// A UI delegate that keeps every trace, for tests of what waits and reports show the user.
#pragma once

#include <mutex>
#include <string>

#include "QZ_UIDelegate.h"
#include "TestSignal.h"

// Keeps every trace, and raises a signal at the first.
class CQZ_TraceRecorder : public CQZ_UIDelegate
{
public:
    void Trace(const wchar_t* text) override
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mTraces += text;
        }
        mTraced.Raise();
    }
    std::wstring Traces()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTraces;
    }

    CQZ_TestSignal mTraced;

private:
    std::mutex mMutex;
    std::wstring mTraces;
};
