// CQZ_VEvent_S_ForwardUserMessage: the "forward-message" event that carries a UI-delegate call to its owner's thread.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_String.h"

class CQZ_VEvent_S_ForwardUserMessage : public TQZ_EventKind<CQZ_VEvent_S_ForwardUserMessage, kQZ_EventForwardUserMessage>
{
public:
    // The delegate call a code stands for.
    enum : int32_t {
        kStatus = 1,
        kMessage = 2,
        kError = 3,
        kTrace = 4,
        kLog = 5,
        kClearLog = 6,
        kStatusText = 7,
    };

    CQZ_VEvent_S_ForwardUserMessage(const wchar_t* text, int32_t code, CQZ_UIDelegate* targetDelegate);

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_String& GetText() const { return mText; }
    int32_t GetCode() const { return mCode; }
    CQZ_UIDelegate* GetTargetDelegate() const { return moTargetDelegate; }

private:
    CQZ_String mText;
    int32_t mCode;
    CQZ_UIDelegate* moTargetDelegate;
};
