// CQZ_TestDriver: the clipboard's text, a file's bytes and write time, and a file swapped for a folder that no save can replace.
#include "TestDriver.h"

#include <cstdio>

namespace {

constexpr wchar_t kSwappedSuffix[] = L"~swapped";

uint64_t TimeOf(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A folder's times are set through a handle opened with backup semantics.
bool SetWriteTime(const std::wstring& path, uint64_t time)
{
    HANDLE handle = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(time);
    written.dwHighDateTime = static_cast<DWORD>(time >> 32);
    const bool set = SetFileTime(handle, nullptr, nullptr, &written) != FALSE;
    CloseHandle(handle);
    return set;
}

} // namespace

// The program may hold the clipboard a moment after its copy: opening is tried again within the limit.
std::wstring CQZ_TestDriver::ReadClipboardText()
{
    const ULONGLONG end = GetTickCount64() + kDefaultLimit;
    while (!OpenClipboard(nullptr)) {
        if (GetTickCount64() >= end)
            return std::wstring();
        Sleep(kPollInterval);
    }
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool CQZ_TestDriver::WaitForClipboardAfter(DWORD sequence, DWORD limit)
{
    const ULONGLONG end = GetTickCount64() + limit;
    while (GetClipboardSequenceNumber() == sequence) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(kPollInterval);
    }
    return true;
}

std::string CQZ_TestDriver::ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    char piece[65536];
    for (size_t count; (count = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, count);
    std::fclose(file);
    return bytes;
}

uint64_t CQZ_TestDriver::ReadWriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return TimeOf(data.ftLastWriteTime);
}

bool CQZ_TestDriver::WaitForWriteTimeAfter(const std::wstring& path, uint64_t time, DWORD limit)
{
    const ULONGLONG end = GetTickCount64() + limit;
    while (ReadWriteTime(path) <= time) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(kPollInterval);
    }
    return true;
}

// The file goes into the folder: an empty folder could be removed or replaced by the save.
bool CQZ_TestDriver::SwapFileForFolder(const std::wstring& path)
{
    const uint64_t written = ReadWriteTime(path);
    const std::wstring aside = path + kSwappedSuffix;
    return written && MoveFileW(path.c_str(), aside.c_str()) && CreateDirectoryW(path.c_str(), nullptr) &&
           MoveFileW(aside.c_str(), (path + L"\\" + kSwappedSuffix).c_str()) && SetWriteTime(path, written);
}

bool CQZ_TestDriver::PutFileBack(const std::wstring& path)
{
    const std::wstring aside = path + kSwappedSuffix;
    return MoveFileW((path + L"\\" + kSwappedSuffix).c_str(), aside.c_str()) && RemoveDirectoryW(path.c_str()) &&
           MoveFileW(aside.c_str(), path.c_str());
}
