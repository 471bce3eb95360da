// CQZ_TestDriver: the program's settings deleted before each start, only inside a scratch Wine prefix and never the tests' own sections.
#include "TestDriver.h"

#include <cwchar>

#include "QZ_SettingsKeys.h"

namespace {

// Test programs keep their settings in sections named "Test-<process>" (tests/Support/TestSupport.cpp).
constexpr wchar_t kTestSectionPrefix[] = L"Test-";

// Wine's own user registry, in a prefix that is not the user's default one.
bool IsScratchPrefix()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return false;
    wchar_t prefix[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const wchar_t* last = std::wcsrchr(prefix, L'/');
    return !last || std::wcscmp(last + 1, L".wine") != 0;
}

std::vector<std::wstring> SubKeyNames(HKEY key)
{
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

std::vector<std::wstring> ValueNames(HKEY key)
{
    std::vector<std::wstring> names;
    wchar_t name[16384];
    for (DWORD i = 0;; ++i) {
        DWORD length = 16384;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

} // namespace

bool CQZ_TestDriver::DeleteProgramSettings()
{
    if (!IsScratchPrefix())
        return false;
    const std::wstring root = std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return true; // nothing stored yet
    // Names are read first: deleting while enumerating would skip entries.
    for (const std::wstring& name : SubKeyNames(key))
        if (name.compare(0, std::wcslen(kTestSectionPrefix), kTestSectionPrefix) != 0)
            RegDeleteTreeW(key, name.c_str());
    for (const std::wstring& name : ValueNames(key))
        RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
    return true;
}
