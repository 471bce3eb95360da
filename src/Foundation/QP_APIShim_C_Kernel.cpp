// The shim's C-library file calls, files and folders, modules, the shell and system queries.
#include <atomic>
#include <direct.h>
#include <io.h>

#include "QP_APIShim.h"
#include "QP_DeferredModule.h"
#include "QP_NarrowRecords.h"

namespace {

// Loaded at the first document opened in another program or file recycled.
CQP_DeferredModule gShell(L"shell32.dll");

void FindDataToWide(const WIN32_FIND_DATAA& narrow, WIN32_FIND_DATAW& wide)
{
    wide.dwFileAttributes = narrow.dwFileAttributes;
    wide.ftCreationTime = narrow.ftCreationTime;
    wide.ftLastAccessTime = narrow.ftLastAccessTime;
    wide.ftLastWriteTime = narrow.ftLastWriteTime;
    wide.nFileSizeHigh = narrow.nFileSizeHigh;
    wide.nFileSizeLow = narrow.nFileSizeLow;
    wide.dwReserved0 = narrow.dwReserved0;
    wide.dwReserved1 = narrow.dwReserved1;
    QP_WidenInto(narrow.cFileName, wide.cFileName, MAX_PATH);
    QP_WidenInto(narrow.cAlternateFileName, wide.cAlternateFileName, 14);
}

// The narrow call fills a scratch buffer of the caller's size; a result that fits is widened.
template <typename NarrowCall>
DWORD FillThroughNarrow(wchar_t* buffer, DWORD size, NarrowCall call)
{
    std::unique_ptr<char[]> narrow(new char[size + 1]());
    DWORD result = call(narrow.get(), size);
    if (result == 0 || result >= size)
        return result;
    return static_cast<DWORD>(QP_WidenInto(narrow.get(), buffer, static_cast<int32_t>(size)));
}

std::atomic<QP_ShellExecuteHook> gShellExecuteHook{nullptr};
std::atomic<QP_MessageBoxHook> gMessageBoxHook{nullptr};

} // namespace

FILE* QP_FOpen(const wchar_t* path, const wchar_t* mode)
{
    if (QP_IsWideAPI())
        return _wfopen(path, mode);
    return fopen(CQP_NarrowArgument(path), CQP_NarrowArgument(mode));
}

int QP_MkDir(const wchar_t* path)
{
    if (QP_IsWideAPI())
        return _wmkdir(path);
    return _mkdir(CQP_NarrowArgument(path));
}

int QP_Access(const wchar_t* path, int mode)
{
    if (QP_IsWideAPI())
        return _waccess(path, mode);
    return _access(CQP_NarrowArgument(path), mode);
}

int QP_Remove(const wchar_t* path)
{
    if (QP_IsWideAPI())
        return _wremove(path);
    return remove(CQP_NarrowArgument(path));
}

HANDLE QP_FindFirstFile(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    if (QP_IsWideAPI())
        return FindFirstFileW(pattern, found);
    WIN32_FIND_DATAA narrow = {};
    HANDLE search = FindFirstFileA(CQP_NarrowArgument(pattern), &narrow);
    if (search != INVALID_HANDLE_VALUE)
        FindDataToWide(narrow, *found);
    return search;
}

BOOL QP_FindNextFile(HANDLE search, WIN32_FIND_DATAW* found)
{
    if (QP_IsWideAPI())
        return FindNextFileW(search, found);
    WIN32_FIND_DATAA narrow = {};
    BOOL result = FindNextFileA(search, &narrow);
    if (result)
        FindDataToWide(narrow, *found);
    return result;
}

BOOL QP_CreateDirectory(const wchar_t* path, SECURITY_ATTRIBUTES* security)
{
    if (QP_IsWideAPI())
        return CreateDirectoryW(path, security);
    return CreateDirectoryA(CQP_NarrowArgument(path), security);
}

HANDLE QP_CreateFile(const wchar_t* path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                     DWORD disposition, DWORD attributes, HANDLE templateFile)
{
    if (QP_IsWideAPI())
        return CreateFileW(path, access, sharing, security, disposition, attributes, templateFile);
    return CreateFileA(CQP_NarrowArgument(path), access, sharing, security, disposition, attributes, templateFile);
}

BOOL QP_SetCurrentDirectory(const wchar_t* path)
{
    if (QP_IsWideAPI())
        return SetCurrentDirectoryW(path);
    return SetCurrentDirectoryA(CQP_NarrowArgument(path));
}

HMODULE QP_LoadLibrary(const wchar_t* path)
{
    if (QP_IsWideAPI())
        return LoadLibraryW(path);
    return LoadLibraryA(CQP_NarrowArgument(path));
}

HMODULE QP_LoadLibraryEx(const wchar_t* path, DWORD flags)
{
    if (QP_IsWideAPI())
        return LoadLibraryExW(path, nullptr, flags);
    return LoadLibraryExA(CQP_NarrowArgument(path), nullptr, flags);
}

BOOL QP_SetDllDirectory(const wchar_t* path)
{
    if (QP_IsWideAPI())
        return SetDllDirectoryW(path);
    return SetDllDirectoryA(CQP_NarrowArgument(path));
}

DWORD QP_GetCurrentDirectory(DWORD size, wchar_t* buffer)
{
    if (QP_IsWideAPI())
        return GetCurrentDirectoryW(size, buffer);
    std::unique_ptr<char[]> narrow(new char[size + 1]());
    DWORD length = GetCurrentDirectoryA(size, narrow.get());
    if (length > 0 && length < size)
        QP_WidenInto(narrow.get(), buffer, static_cast<int32_t>(size));
    return length;
}

DWORD QP_GetTempPath(DWORD size, wchar_t* buffer)
{
    if (QP_IsWideAPI())
        return GetTempPathW(size, buffer);
    std::unique_ptr<char[]> narrow(new char[size + 1]());
    DWORD length = GetTempPathA(size, narrow.get());
    if (length == 0 || length >= size)
        return length;
    return static_cast<DWORD>(QP_WidenInto(narrow.get(), buffer, static_cast<int32_t>(size)));
}

UINT QP_GetTempFileName(const wchar_t* folder, const wchar_t* prefix, UINT unique, wchar_t* name)
{
    if (QP_IsWideAPI())
        return GetTempFileNameW(folder, prefix, unique, name);
    char narrow[MAX_PATH] = {};
    UINT result = GetTempFileNameA(CQP_NarrowArgument(folder), CQP_NarrowArgument(prefix), unique, narrow);
    if (result)
        QP_WidenInto(narrow, name, MAX_PATH);
    return result;
}

DWORD QP_GetModuleFileName(HMODULE module, wchar_t* buffer, DWORD size)
{
    if (QP_IsWideAPI())
        return GetModuleFileNameW(module, buffer, size);
    std::unique_ptr<char[]> narrow(new char[size + 1]());
    DWORD length = GetModuleFileNameA(module, narrow.get(), size);
    if (length == 0 || length >= size)
        return length;
    return static_cast<DWORD>(QP_WidenInto(narrow.get(), buffer, static_cast<int32_t>(size)));
}

HINSTANCE QP_ShellExecute(HWND window, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                          const wchar_t* folder, int show)
{
    if (QP_ShellExecuteHook hook = gShellExecuteHook.load())
        return hook(window, operation, file, parameters, folder, show);
    // Old shells answered small numbers for errors; this one says the module is missing.
    const HINSTANCE missing = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    if (QP_IsWideAPI()) {
        static const auto execute = QP_DEFERRED_FUNCTION(gShell, ShellExecuteW);
        return execute ? execute(window, operation, file, parameters, folder, show) : missing;
    }
    static const auto executeNarrow = QP_DEFERRED_FUNCTION(gShell, ShellExecuteA);
    if (!executeNarrow)
        return missing;
    return executeNarrow(window, CQP_NarrowArgument(operation), CQP_NarrowArgument(file),
                         CQP_NarrowArgument(parameters), CQP_NarrowArgument(folder), show);
}

int QP_SHFileOperation(SHFILEOPSTRUCTW* operation)
{
    static const auto fileOperation = QP_DEFERRED_FUNCTION(gShell, SHFileOperationW);
    return fileOperation ? fileOperation(operation) : ERROR_MOD_NOT_FOUND;
}

int QP_MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    if (QP_MessageBoxHook hook = gMessageBoxHook.load())
        return hook(owner, text, caption, type);
    if (QP_IsWideAPI())
        return MessageBoxW(owner, text, caption, type);
    return MessageBoxA(owner, CQP_NarrowArgument(text), CQP_NarrowArgument(caption), type);
}

QP_ShellExecuteHook QP_SetShellExecuteHook(QP_ShellExecuteHook hook)
{
    return gShellExecuteHook.exchange(hook);
}

QP_MessageBoxHook QP_SetMessageBoxHook(QP_MessageBoxHook hook)
{
    return gMessageBoxHook.exchange(hook);
}

DWORD QP_GetEnvironmentVariable(const wchar_t* name, wchar_t* buffer, DWORD size)
{
    if (QP_IsWideAPI())
        return GetEnvironmentVariableW(name, buffer, size);
    CQP_NarrowArgument narrowName(name);
    return FillThroughNarrow(buffer, size, [&](char* narrow, DWORD narrowSize) {
        return GetEnvironmentVariableA(narrowName, narrow, narrowSize);
    });
}

BOOL QP_SetEnvironmentVariable(const wchar_t* name, const wchar_t* value)
{
    if (QP_IsWideAPI())
        return SetEnvironmentVariableW(name, value);
    return SetEnvironmentVariableA(CQP_NarrowArgument(name), CQP_NarrowArgument(value));
}

UINT QP_GetWindowsDirectory(wchar_t* buffer, UINT size)
{
    if (QP_IsWideAPI())
        return GetWindowsDirectoryW(buffer, size);
    return FillThroughNarrow(buffer, size, [](char* narrow, DWORD narrowSize) {
        return static_cast<DWORD>(GetWindowsDirectoryA(narrow, narrowSize));
    });
}

UINT QP_GetSystemDirectory(wchar_t* buffer, UINT size)
{
    if (QP_IsWideAPI())
        return GetSystemDirectoryW(buffer, size);
    return FillThroughNarrow(buffer, size, [](char* narrow, DWORD narrowSize) {
        return static_cast<DWORD>(GetSystemDirectoryA(narrow, narrowSize));
    });
}

DWORD QP_GetProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* buffer,
                          DWORD size)
{
    if (QP_IsWideAPI())
        return GetProfileStringW(section, key, fallback, buffer, size);
    CQP_NarrowArgument narrowSection(section), narrowKey(key), narrowFallback(fallback);
    std::unique_ptr<char[]> narrow(new char[size + 1]());
    GetProfileStringA(narrowSection, narrowKey, narrowFallback, narrow.get(), size);
    return static_cast<DWORD>(QP_WidenInto(narrow.get(), buffer, static_cast<int32_t>(size)));
}

BOOL QP_GetVersionEx(OSVERSIONINFOW* version)
{
    if (QP_IsWideAPI())
        return GetVersionExW(version);
    OSVERSIONINFOA narrow = {};
    narrow.dwOSVersionInfoSize = sizeof narrow;
    if (!GetVersionExA(&narrow))
        return FALSE;
    version->dwMajorVersion = narrow.dwMajorVersion;
    version->dwMinorVersion = narrow.dwMinorVersion;
    version->dwBuildNumber = narrow.dwBuildNumber;
    version->dwPlatformId = narrow.dwPlatformId;
    version->szCSDVersion[0] = 0;
    return TRUE;
}

HANDLE QP_CreateSemaphore(SECURITY_ATTRIBUTES* security, LONG initial, LONG maximum, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return CreateSemaphoreW(security, initial, maximum, name);
    return CreateSemaphoreA(security, initial, maximum, CQP_NarrowArgument(name));
}

HANDLE QP_CreateMutex(SECURITY_ATTRIBUTES* security, BOOL owned, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return CreateMutexW(security, owned, name);
    return CreateMutexA(security, owned, CQP_NarrowArgument(name));
}

HANDLE QP_CreateEvent(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL initiallySet, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return CreateEventW(security, manualReset, initiallySet, name);
    return CreateEventA(security, manualReset, initiallySet, CQP_NarrowArgument(name));
}
