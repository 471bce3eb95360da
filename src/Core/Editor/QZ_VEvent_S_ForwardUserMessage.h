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

    // mDeliveryFlags.
    enum : uint8_t
    {
        kToActiveEditor = 1u << 0,
    };

    CQZ_VEvent_S_ForwardUserMessage(const wchar_t* text, int32_t code, CQZ_UIDelegate* targetDelegate);

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_String& GetText() const { return mText; }
    int32_t GetCode() const { return mCode; }
    CQZ_UIDelegate* GetTargetDelegate() const { return moTargetDelegate; }
    // Delivers to the application's active editor in place of the target delegate.
    void SetToActiveEditor(bool on);
    // Takes a later message or log text for the same delegate in, so that a burst of them (a parse
    // reporting every unknown tag) reaches the delegate in one call; false for any other call, or
    // once the text has grown to kJoinedLimit characters.
    bool Join(const wchar_t* text, int32_t code, const CQZ_UIDelegate* targetDelegate);
    static constexpr int32_t kJoinedLimit = 16384;

private:
    CQZ_String mText;
    int32_t mCode;
    CQZ_UIDelegate* moTargetDelegate;
    uint8_t mDeliveryFlags = 0;

    CQZ_UIDelegate* ChooseDelegate(const CQZ_DocumentContext& context) const;
    void Deliver(CQZ_UIDelegate& delegate) const;
};
