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

// The names one of the registry's enumerations gives, index by index (16383 units is the longest name).
template <typename Enumerate>
std::vector<std::wstring> NamesOf(Enumerate enumerate)
{
    std::vector<std::wstring> names;
    std::vector<wchar_t> name(16384);
    for (DWORD i = 0;; ++i) {
        DWORD length = static_cast<DWORD>(name.size());
        if (enumerate(i, name.data(), &length) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
    }
    return names;
}

} // namespace

void CQZ_TestDriver::SetStartSetting(const wchar_t* name, const wchar_t* text)
{
    mStartSettings.emplace_back(name, text);
}

bool CQZ_TestDriver::WriteStartSettings() const
{
    const std::wstring section = std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName + L"\\Defaults";
    for (const auto& setting : mStartSettings) {
        const DWORD bytes = static_cast<DWORD>((setting.second.size() + 1) * sizeof(wchar_t));
        if (RegSetKeyValueW(HKEY_CURRENT_USER, section.c_str(), setting.first.c_str(), REG_SZ, setting.second.c_str(),
                            bytes) != ERROR_SUCCESS)
            return false;
    }
    return true;
}

bool CQZ_TestDriver::DeleteProgramSettings()
{
    if (!IsScratchPrefix())
        return false;
    const std::wstring root = std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return true; // nothing stored yet
    // Names are read first: deleting while enumerating would skip entries.
    const auto sections = NamesOf([key](DWORD i, wchar_t* name, DWORD* length) {
        return RegEnumKeyExW(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
    for (const std::wstring& name : sections)
        if (name.compare(0, std::wcslen(kTestSectionPrefix), kTestSectionPrefix) != 0)
            RegDeleteTreeW(key, name.c_str());
    const auto values = NamesOf([key](DWORD i, wchar_t* name, DWORD* length) {
        return RegEnumValueW(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
    for (const std::wstring& name : values)
        RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
    return true;
}
