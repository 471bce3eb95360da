// An event that runs a test's code on a thread as an event of its own, so that cancelling sees an event running.
#pragma once

#include <functional>
#include <utility>

#include "QZ_VEvent.h"

class CQZ_TestCallEvent : public CQZ_VEvent
{
public:
    explicit CQZ_TestCallEvent(std::function<void(CQZ_DocumentContext&)> call) : mCall(std::move(call)) {}
    void ProcessEvent(CQZ_DocumentContext& context) override { mCall(context); }

private:
    std::function<void(CQZ_DocumentContext&)> mCall;
};
