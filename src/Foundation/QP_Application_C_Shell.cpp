// CQP_Application: the program's entries in the Windows shell: its App Paths key and the edit verb of HTML files.
#include "QP_Application.h"

#include <vector>

#include "QP_APIShim.h"
#include "QZ_String.h"

namespace {

bool HoldsText(HKEY key, const wchar_t* name, const CQZ_String& text)
{
    DWORD type = 0;
    DWORD size = 0;
    if (QP_RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    std::vector<wchar_t> stored(size / sizeof(wchar_t) + 1, L'\0');
    if (QP_RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(stored.data()), &size) != ERROR_SUCCESS)
        return false;
    return text == stored.data();
}

// Writes the value only when it differs, so that an unchanged entry keeps its key's last-write time.
void WriteText(HKEY root, const CQZ_String& path, const wchar_t* name, const CQZ_String& text)
{
    HKEY key = nullptr;
    if (QP_RegCreateKeyEx(root, path.GetText(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (!HoldsText(key, name, text))
        QP_RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetText()),
                         static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

} // namespace

void CQP_Application::RegisterShellCommands()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = QP_GetModuleFileName(nullptr, buffer, MAX_PATH);
    const CQZ_String program(buffer, static_cast<int32_t>(length));
    const int32_t slash = program.ReverseFind(L'\\');
    if (length == 0 || length >= MAX_PATH || slash < 0 || slash + 1 >= program.GetLength())
        return;
    const CQZ_String folder = program.Left(slash);
    const CQZ_String name = program.MidFrom(slash + 1);

    CQZ_String appPath(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
    appPath += name;
    WriteText(HKEY_LOCAL_MACHINE, appPath, nullptr, program);
    WriteText(HKEY_LOCAL_MACHINE, appPath, L"Path", folder);
    // Quoted, so that a program folder with a blank does not run another program.
    CQZ_String verb(L"\"");
    verb += program;
    verb += L"\" \"%1\"";
    WriteText(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\Edit in Tessel\\command", nullptr, verb);
}
