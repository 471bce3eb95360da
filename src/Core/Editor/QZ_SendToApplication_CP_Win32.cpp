// QZ_SendToApplication: registry paths opened for reading, string values, and the shell.
#include "QZ_SendToApplication.h"

#include "QP_APIShim.h"

namespace {

// Reads program locations from the registry and hands files and folders to the Windows shell. Both
// lookups go through ReadString, which has QZ_OpenRegistryPath walk down from the root's Software
// key, reads one value and closes the key. The two shell calls are independent of this and keep no
// state.
constexpr const wchar_t* kAppPaths = L"Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr const wchar_t* kNetscapeMain = L"Netscape\\Netscape Navigator\\Main";
constexpr const wchar_t* kShellFolder = L"C:\\";
// Bytes of a value read: the program paths of the registry fit.
constexpr DWORD kValueBytes = 512;
constexpr INT_PTR kLastShellError = 32;

// A string value of a key below root\Software; its terminator may be missing from the data.
bool ReadString(HKEY root, const CQZ_String& path, const wchar_t* name, CQZ_String& text)
{
    HKEY key = nullptr;
    if (QZ_OpenRegistryPath(root, path.GetText(), &key) != ERROR_SUCCESS)
        return false;
    // On Windows this is 512 / 2 + 1 = 257 characters, all zero. The read may fill 256 of them, so
    // the last stays zero and ends a value stored without a terminator.
    wchar_t value[kValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kValueBytes;
    DWORD type = 0;
    const LONG result = QP_RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // A value longer than the buffer fails here with an error, and one of another type,
    // REG_EXPAND_SZ included, is refused.
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return false;
    text = value;
    return !text.IsEmpty();
}

} // namespace

int32_t QZ_OpenRegistryPath(HKEY__* root, const wchar_t* path, HKEY__** key)
{
    HKEY current = nullptr;
    LONG error = QP_RegOpenKeyEx(root, L"Software", 0, KEY_READ, &current);
    if (error != ERROR_SUCCESS)
        return error;
    const CQZ_String steps(path ? path : L"");
    // For "A\B", of length 3, start 0 opens A, start 2 opens B, and start 4 ends the loop. Empty
    // steps, as after a trailing backslash, are skipped, so an empty path returns the Software key
    // itself.
    for (int32_t start = 0; start <= steps.GetLength();) {
        int32_t end = start;
        while (end < steps.GetLength() && steps[end] != L'\\')
            ++end;
        if (end > start) {
            HKEY next = nullptr;
            error = QP_RegOpenKeyEx(current, steps.Mid(start, end - start).GetText(), 0, KEY_READ, &next);
            // Closed before the error is looked at, so a failed step leaves no key open.
            RegCloseKey(current);
            if (error != ERROR_SUCCESS)
                return error;
            current = next;
        }
        start = end + 1;
    }
    *key = current;
    return ERROR_SUCCESS;
}

bool QZ_FindAppPath(const wchar_t* program, CQZ_String& path)
{
    // The null name selects the key's default value.
    return ReadString(HKEY_LOCAL_MACHINE, QZ_ConcatWideString(kAppPaths, CQZ_String(program)), nullptr, path);
}

bool QZ_FindNetscapeInstallDirectory(CQZ_String& folder)
{
    return ReadString(HKEY_CURRENT_USER, CQZ_String(kNetscapeMain), L"Install Directory", folder);
}

void QZ_ShellOpenFolder(const CQZ_String& folder)
{
    QP_ShellExecute(nullptr, L"open", folder.GetText(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool QZ_ShellOpen(const CQZ_String& file, const wchar_t* parameters, int32_t show)
{
    HINSTANCE result = QP_ShellExecute(nullptr, L"open", file.GetText(), parameters, kShellFolder, show);
    // ShellExecute reports success by a value above 32; the result is not a real handle.
    return reinterpret_cast<INT_PTR>(result) > kLastShellError;
}
