// The plain UI delegate: keeps the last message under its own lock.
#include "QZ_UIDelegate.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

CQZ_UIDelegate::CQZ_UIDelegate() : mFlags(0) {}

CQZ_UIDelegate::~CQZ_UIDelegate() = default;

void CQZ_UIDelegate::ClearLog()
{
}

void CQZ_UIDelegate::ShowMessage(const wchar_t* text)
{
    StoreMessage(text);
}

void CQZ_UIDelegate::ShowError(const wchar_t* text)
{
    StoreMessage(text);
}

void CQZ_UIDelegate::ShowFormattedMessage(const wchar_t* pattern, const wchar_t* argument)
{
    if (!pattern || !argument)
        return;
    CQZ_String text;
    text.Format(pattern, argument);
    ShowMessage(text.GetText());
}

void CQZ_UIDelegate::ShowFormattedMessage2(const wchar_t* pattern, const wchar_t* first, const wchar_t* second)
{
    if (!pattern || !first || !second)
        return;
    CQZ_String text;
    text.Format(pattern, first, second);
    ShowMessage(text.GetText());
}

void CQZ_UIDelegate::Trace(const wchar_t*) {}

void CQZ_UIDelegate::ShowStatus(const wchar_t*) {}

void CQZ_UIDelegate::Log(const wchar_t*) {}

bool CQZ_UIDelegate::IsVerbose()
{
    return QZ_GetBoolSetting(kQZ_KeyVerbose);
}

void CQZ_UIDelegate::SetQuiet(bool quiet)
{
    mFlags = static_cast<uint8_t>(quiet ? (mFlags | kQuiet) : (mFlags & ~kQuiet));
}

CQZ_String CQZ_UIDelegate::GetLastMessage()
{
    CQZ_VThreadLockHold guard(mLock);
    return mLastMessage;
}

void CQZ_UIDelegate::StoreMessage(const wchar_t* text)
{
    if (!text)
        return;
    CQZ_VThreadLockHold guard(mLock);
    mLastMessage = text;
}
