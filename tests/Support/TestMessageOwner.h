// A thread owner whose UI delegate keeps every message, for tests of what parsers report.
#pragma once

#include <vector>

#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VThread.h"

class CQZ_TestMessageDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { mMessages.push_back(CQZ_String(text)); }

    std::vector<CQZ_String> mMessages;
};

// The thread is never started: it only carries the owner to whoever reports through it.
class CQZ_TestMessageOwner : public CQZ_VThreadOwner
{
public:
    CQZ_TestMessageOwner() { mThread.SetOwner(this); }

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }
    const std::vector<CQZ_String>& GetMessages() const { return mDelegate.mMessages; }

    CQZ_TestMessageDelegate mDelegate;
    CQZ_VThread mThread;
};
