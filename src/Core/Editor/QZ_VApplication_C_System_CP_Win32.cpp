// CQZ_VApplication: questions about the system and the build, and the end of the message loop.
#include "QP_APIShim.h"
#include "QZ_DebugPrint.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"

bool CQZ_VApplication::IsWindows95()
{
    static const bool is95 = [] {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        QP_GetVersionEx(&info);
        QZ_DebugPrint(L"info.dwPlatformId = %d\n", static_cast<int>(info.dwPlatformId));
        const bool windows95 = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
        QZ_DebugPrint(L"is95 = %d\n", windows95 ? 1 : 0);
        return windows95;
    }();
    return is95;
}

// The high bit tells that the key is down now; the low bit only that it went down since some
// earlier query, which a key held through two queries does not repeat.
bool CQZ_VApplication::IsModifierKeyDown(int32_t key)
{
    static const int kKeys[] = {VK_CONTROL, VK_MENU, VK_SHIFT};
    if (key < 1 || key > 3)
        return false;
    return (GetAsyncKeyState(kKeys[key - 1]) & 0x8000) != 0;
}

const wchar_t* CQZ_VApplication::GetProductName()
{
    return kQZ_ProductName;
}

bool CQZ_VApplication::IsDeveloper()
{
    return QZ_GetBoolSetting(kQZ_KeyDeveloper);
}

void CQZ_VApplication::Quit(int32_t exitCode)
{
    PostQuitMessage(exitCode);
}
