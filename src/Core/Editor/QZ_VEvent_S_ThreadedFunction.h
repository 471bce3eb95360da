// CQZ_VEvent_S_ThreadedFunction: the "threaded-function" event that runs a function of its creator on a thread of its own.
#pragma once

#include "QZ_EventKind.h"

// The data and the function belong to the creator and are not copied with the event.
class CQZ_VEvent_S_ThreadedFunction : public TQZ_EventKind<CQZ_VEvent_S_ThreadedFunction, kQZ_EventThreadedFunction>
{
public:
    using Function = void (*)(CQZ_VEvent_S_ThreadedFunction& event, CQZ_DocumentContext& context);

    CQZ_VEvent_S_ThreadedFunction(void* data, Function function);
    CQZ_VEvent_S_ThreadedFunction(const CQZ_VEvent_S_ThreadedFunction& other);

    void ProcessEvent(CQZ_DocumentContext& context) override;

    void* GetData() const { return moData; }

private:
    void* moData;
    Function mFunction;
};
