// The forward-message event: chooses the delegate a worker's text goes to and hands it over by its code.
#include "QZ_VEvent_S_ForwardUserMessage.h"

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"

CQZ_VEvent_S_ForwardUserMessage::CQZ_VEvent_S_ForwardUserMessage(const wchar_t* text, int32_t code,
                                                                 CQZ_UIDelegate* targetDelegate)
    : mText(text), mCode(code), moTargetDelegate(targetDelegate)
{
}

void CQZ_VEvent_S_ForwardUserMessage::SetToActiveEditor(bool on)
{
    mDeliveryFlags = on ? (mDeliveryFlags | kToActiveEditor) : (mDeliveryFlags & ~kToActiveEditor);
}

bool CQZ_VEvent_S_ForwardUserMessage::Join(const wchar_t* text, int32_t code, const CQZ_UIDelegate* targetDelegate)
{
    if ((code != kMessage && code != kLog) || code != mCode || targetDelegate != moTargetDelegate ||
        mDeliveryFlags != 0 || !text || mText.GetLength() >= kJoinedLimit)
        return false;
    mText += text;
    return true;
}

void CQZ_VEvent_S_ForwardUserMessage::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = ChooseDelegate(context);
    if (!delegate)
        return;
    // Texts from several workers must not interleave inside one delegate call.
    CQZ_VThreadLockHold guard(delegate->GetLock());
    Deliver(*delegate);
}

// A thread without an owner has no delegate of its own to prefer over the active editor's.
CQZ_UIDelegate* CQZ_VEvent_S_ForwardUserMessage::ChooseDelegate(const CQZ_DocumentContext& context) const
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    CQZ_VEditor* active = application ? application->GetActiveEditor() : nullptr;
    if (mDeliveryFlags & kToActiveEditor) {
        if (!active)
            QZ_DebugPrint(L"CQZ_VEvent_S_ForwardUserMessage: No editor!\n%s\n", mText.GetText());
        return active ? active->GetUIDelegate() : nullptr;
    }
    if (!context.GetOwner() && active && active->GetUIDelegate())
        return active->GetUIDelegate();
    return moTargetDelegate;
}

void CQZ_VEvent_S_ForwardUserMessage::Deliver(CQZ_UIDelegate& delegate) const
{
    switch (mCode) {
    case kStatus:
        delegate.ShowStatus(mText);
        break;
    case kMessage:
        delegate.ShowMessage(mText);
        break;
    case kError:
        delegate.ShowError(mText);
        break;
    case kTrace:
        if (CQZ_UIDelegate::IsVerbose())
            delegate.Trace(mText);
        break;
    case kLog:
        delegate.Log(mText);
        break;
    case kClearLog:
        delegate.ClearLog();
        break;
    case kStatusText:
        delegate.SetStatusText(mText);
        break;
    default:
        break;
    }
}
