// The plain UI delegate: keeps the last message under its own lock, and formats texts for every delegate.
#include "QZ_UIDelegate.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

// Keeps the last text given to ShowMessage or ShowError and leaves the other reports without
// effect. The formatted calls check and format their arguments in ShowFormatted, then pass the
// result to the matching unformatted virtual method. A derived class that overrides ShowMessage
// therefore receives the formatted messages too. The last message is read, replaced and emptied
// under mLock.
CQZ_UIDelegate::CQZ_UIDelegate() : mFlags(0) {}

CQZ_UIDelegate::CQZ_UIDelegate(const CQZ_UIDelegate& other) : CQZ_Exportable(other), mFlags(other.mFlags & kClosed)
{
    CQZ_String name;
    name.Format(L"CQZ_UIDelegate: %x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
    mLock.SetName(name);
}

CQZ_UIDelegate::~CQZ_UIDelegate() = default;

CQZ_UIDelegate* CQZ_UIDelegate::Clone() const
{
    // The caller owns the copy. A derived delegate has to override this, or its clone is a plain
    // CQZ_UIDelegate.
    return new CQZ_UIDelegate(*this);
}

void CQZ_UIDelegate::ClearLog() {}

void CQZ_UIDelegate::ShowMessage(const wchar_t* text)
{
    StoreMessage(text);
}

void CQZ_UIDelegate::ShowError(const wchar_t* text)
{
    StoreMessage(text);
}

void CQZ_UIDelegate::Trace(const wchar_t*) {}

void CQZ_UIDelegate::ShowStatus(const wchar_t*) {}

void CQZ_UIDelegate::Log(const wchar_t*) {}

void CQZ_UIDelegate::SetStatusText(const wchar_t*) {}

void CQZ_UIDelegate::Update() {}

void CQZ_UIDelegate::ShowFormattedMessage(const wchar_t* pattern, const wchar_t* first)
{
    // The pointer names a virtual method, so the call reaches the override of the object's own
    // class.
    ShowFormatted(&CQZ_UIDelegate::ShowMessage, pattern, first);
}

void CQZ_UIDelegate::ShowFormattedMessage(const wchar_t* pattern, const wchar_t* first, const wchar_t* second)
{
    ShowFormatted(&CQZ_UIDelegate::ShowMessage, pattern, first, second);
}

void CQZ_UIDelegate::ShowFormattedError(const wchar_t* pattern, const wchar_t* first)
{
    ShowFormatted(&CQZ_UIDelegate::ShowError, pattern, first);
}

void CQZ_UIDelegate::ShowFormattedError(const wchar_t* pattern, const wchar_t* first, const wchar_t* second)
{
    ShowFormatted(&CQZ_UIDelegate::ShowError, pattern, first, second);
}

void CQZ_UIDelegate::ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first)
{
    // Tested before formatting, so a quiet delegate spends nothing on building the text. Messages
    // and errors have no such test and get through even when quiet.
    if (!IsQuiet())
        ShowFormatted(&CQZ_UIDelegate::Trace, pattern, first);
}

void CQZ_UIDelegate::ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first, const wchar_t* second)
{
    if (!IsQuiet())
        ShowFormatted(&CQZ_UIDelegate::Trace, pattern, first, second);
}

void CQZ_UIDelegate::ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first, const wchar_t* second,
                                        const wchar_t* third)
{
    if (!IsQuiet())
        ShowFormatted(&CQZ_UIDelegate::Trace, pattern, first, second, third);
}

void CQZ_UIDelegate::ShowFormattedStatus(const wchar_t* pattern, const wchar_t* first)
{
    if (!IsQuiet())
        ShowFormatted(&CQZ_UIDelegate::ShowStatus, pattern, first);
}

bool CQZ_UIDelegate::IsVerbose()
{
    return QZ_GetBoolSetting(kQZ_KeyVerbose);
}

void CQZ_UIDelegate::SetQuiet(bool quiet)
{
    SetFlag(kQuiet, quiet);
}

void CQZ_UIDelegate::SetClosed(bool closed)
{
    SetFlag(kClosed, closed);
}

void CQZ_UIDelegate::SetFlag(uint8_t flag, bool on)
{
    // With both marks set (3), clearing kQuiet gives 3 & ~1 = 2, which leaves kClosed alone.
    mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag));
}

CQZ_String CQZ_UIDelegate::GetLastMessage()
{
    CQZ_VThreadLockHold guard(mLock);
    // The returned copy is made before the guard lets go of the lock, so another thread cannot
    // replace the text halfway through.
    return mLastMessage;
}

void CQZ_UIDelegate::StoreMessage(const wchar_t* text)
{
    // A null text keeps the earlier message; EmptyLastMessage is the way to clear it.
    if (!text)
        return;
    CQZ_VThreadLockHold guard(mLock);
    mLastMessage = text;
}

void CQZ_UIDelegate::EmptyLastMessage()
{
    CQZ_VThreadLockHold guard(mLock);
    mLastMessage.Empty();
}
