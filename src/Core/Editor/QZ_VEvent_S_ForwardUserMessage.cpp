// The forward-message event: hands a worker's text to the target delegate by its code.
#include "QZ_VEvent_S_ForwardUserMessage.h"

#include "QZ_UIDelegate.h"

CQZ_VEvent_S_ForwardUserMessage::CQZ_VEvent_S_ForwardUserMessage(const wchar_t* text, int32_t code,
                                                                 CQZ_UIDelegate* targetDelegate)
    : mText(text), mCode(code), moTargetDelegate(targetDelegate)
{
}

void CQZ_VEvent_S_ForwardUserMessage::ProcessEvent(CQZ_DocumentContext&)
{
    if (!moTargetDelegate)
        return;
    // Texts from several workers must not interleave inside one delegate call.
    CQZ_VThreadLockHold guard(moTargetDelegate->GetLock());
    switch (mCode) {
    case kStatus:
        moTargetDelegate->ShowStatus(mText);
        break;
    case kMessage:
        moTargetDelegate->ShowMessage(mText);
        break;
    case kError:
        moTargetDelegate->ShowError(mText);
        break;
    case kTrace:
        if (CQZ_UIDelegate::IsVerbose())
            moTargetDelegate->Trace(mText);
        break;
    case kLog:
        moTargetDelegate->Log(mText);
        break;
    case kClearLog:
        moTargetDelegate->ClearLog();
        break;
    case kStatusText:
        moTargetDelegate->SetStatusText(mText);
        break;
    default:
        break;
    }
}
