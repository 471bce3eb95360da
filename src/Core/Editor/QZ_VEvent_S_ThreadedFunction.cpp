// The threaded-function event: a status text, then the creator's function with the event and the context.
#include "QZ_VEvent_S_ThreadedFunction.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"

CQZ_VEvent_S_ThreadedFunction::CQZ_VEvent_S_ThreadedFunction(void* data, Function function)
    : moData(data), mFunction(function)
{
    SetFlag(kRunInOwnThread, true);
}

CQZ_VEvent_S_ThreadedFunction::CQZ_VEvent_S_ThreadedFunction(const CQZ_VEvent_S_ThreadedFunction& other)
    : TQZ_EventKind(other), moData(nullptr), mFunction(nullptr)
{
}

void CQZ_VEvent_S_ThreadedFunction::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowStatus(L"Starting...\n");
    if (mFunction)
        mFunction(*this, context);
}
