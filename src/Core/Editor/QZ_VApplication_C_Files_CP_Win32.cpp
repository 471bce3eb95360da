// CQZ_VApplication: local files tested, deleted, renamed and recycled through the shell, listed and put in place.
#include "QZ_VApplication.h"

#include <cstring>
#include <string>

#include "QP_APIShim.h"
#include "QZ_FolderListing.h"
#include "QZ_StringArray.h"
#include "QZ_Stream.h"

namespace {

bool Exists(const CQZ_String& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

CQZ_String SystemErrorText(DWORD code)
{
    wchar_t text[512] = L"";
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 512,
                        nullptr))
        _snwprintf(text, 512, L"error %lu", static_cast<unsigned long>(code));
    CQZ_String error(text);
    // The system's texts end with a full stop and a line break; the messages that show them end their own way.
    error.TrimRight();
    if (!error.IsEmpty() && error[error.GetLength() - 1] == L'.')
        error = error.Left(error.GetLength() - 1);
    return error;
}

// The shell reads lists of paths, each ended by a NUL, the list by a second one.
std::wstring PathList(const CQZ_String& path)
{
    std::wstring list(path.GetText());
    list.push_back(L'\0');
    return list;
}

// One shell operation on one file, under the busy count: the shell pumps messages while it works, and
// the idle work must not start meanwhile. A failure keeps the system's text for the shell's code.
bool RunShellOperation(UINT function, const CQZ_String& from, const CQZ_String* to, FILEOP_FLAGS flags,
                       CQZ_String& error)
{
    error.Empty();
    if (!Exists(from)) {
        error = SystemErrorText(ERROR_FILE_NOT_FOUND);
        return false;
    }
    const std::wstring fromList = PathList(from);
    const std::wstring toList = to ? PathList(*to) : std::wstring();
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = function;
    operation.pFrom = fromList.c_str();
    operation.pTo = to ? toList.c_str() : nullptr;
    // No box of the shell's: the caller reports the failure itself.
    operation.fFlags = flags | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    int result = 0;
    {
        CQZ_VApplicationCountGuard busy(CQZ_VApplicationCountGuard::ECount::kBusy);
        result = QP_SHFileOperation(&operation);
    }
    if (operation.fAnyOperationsAborted)
        error = L"Aborted by user";
    else if (result != 0)
        error = SystemErrorText(static_cast<DWORD>(result));
    return error.IsEmpty();
}

bool IsDiskFull(DWORD code)
{
    return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
}

// The whole stream from its start, its position kept; 0 when written, else the system's error.
DWORD WriteStream(HANDLE file, CQZ_Stream& stream)
{
    const int32_t position = stream.GetPosition();
    stream.Rewind();
    uint8_t piece[16 * 1024];
    DWORD code = 0;
    for (int32_t count; code == 0 && (count = stream.ReadBytes(piece, sizeof piece)) > 0;) {
        DWORD written = 0;
        if (!WriteFile(file, piece, static_cast<DWORD>(count), &written, nullptr))
            code = GetLastError();
        else if (written != static_cast<DWORD>(count))
            code = ERROR_DISK_FULL; // a short write without an error is a full disk
    }
    stream.SeekRelative(position - stream.GetPosition());
    return code;
}

// Asked by two questions rather than GetFileInformationByHandle, whose volume serial number costs Wine a request to
// its mount manager: a third of a millisecond, as much as the rest of an unchanged page's check.
bool IsWritableFileOfSize(HANDLE file, int64_t size)
{
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    return GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) &&
           GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) &&
           !(basic.FileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) && !standard.Directory &&
           standard.EndOfFile.QuadPart == size;
}

// The file's bytes from its start against the whole stream, whose position is kept.
bool HoldsStream(HANDLE file, CQZ_Stream& stream)
{
    const int32_t position = stream.GetPosition();
    stream.Rewind();
    uint8_t expected[16 * 1024];
    uint8_t found[sizeof expected];
    bool same = true;
    for (int32_t count; same && (count = stream.ReadBytes(expected, sizeof expected)) > 0;) {
        DWORD read = 0;
        same = ReadFile(file, found, static_cast<DWORD>(count), &read, nullptr) && read == static_cast<DWORD>(count) &&
               memcmp(expected, found, static_cast<size_t>(count)) == 0;
    }
    stream.SeekRelative(position - stream.GetPosition());
    return same;
}

CQZ_URL EntryURL(const CQZ_URL& folder, const wchar_t* name, bool isFolder)
{
    CQZ_URL url(CQZ_FolderListing::PathBelow(folder.GetFilePath(), name), true);
    url.SetTrailingSlash(isFolder);
    return url;
}

bool SearchFolder(const CQZ_URL& folder, const wchar_t* pattern, bool nothingIsNormal,
                  const CQZ_FolderListing::Visit& visit)
{
    return CQZ_FolderListing::Search(folder.GetFilePath(), pattern, nothingIsNormal, visit);
}

} // namespace

CQZ_String CQZ_VApplication::GetLastErrorText()
{
    return SystemErrorText(GetLastError());
}

// The attributes, not a directory search: a save asks this of every linked file, and a search costs the
// system more. A wildcard would name some other file.
bool CQZ_VApplication::FileExists(const CQZ_URL& url)
{
    if (!url.IsFile())
        return false;
    const CQZ_String& path = url.GetFilePath();
    return path.Find(L'*') < 0 && path.Find(L'?') < 0 && Exists(path);
}

bool CQZ_VApplication::IsDirectory(const CQZ_URL& url)
{
    const DWORD attributes = GetFileAttributesW(url.GetFilePath());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CQZ_VApplication::TryDeleteFile(const CQZ_URL& url, CQZ_String& error)
{
    error.Empty();
    const CQZ_String& path = url.GetFilePath();
    if (!Exists(path) || DeleteFileW(path))
        return true;
    error = GetLastErrorText();
    return false;
}

bool CQZ_VApplication::WriteNewFile(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    nameTaken = false;
    error.Empty();
    const CQZ_String& path = file.GetFilePath();
    HANDLE handle = QP_CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        nameTaken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
        if (!nameTaken)
            error = GetLastErrorText();
        return false;
    }
    const DWORD code = WriteStream(handle, stream);
    CloseHandle(handle);
    if (code == 0)
        return true;
    SetLastError(code);
    error = IsDiskFull(code) ? CQZ_String(L"the disk is full") : GetLastErrorText();
    DeleteFileW(path);
    return false;
}

bool CQZ_VApplication::TryRenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_String& error)
{
    const CQZ_String& target = to.GetFilePath();
    return RunShellOperation(FO_RENAME, from.GetFilePath(), &target, 0, error);
}

bool CQZ_VApplication::TryRecycleFile(const CQZ_URL& url, CQZ_String& error)
{
    return RunShellOperation(FO_DELETE, url.GetFilePath(), nullptr, FOF_ALLOWUNDO | FOF_RENAMEONCOLLISION, error);
}

bool CQZ_VApplication::TryCollectFolders(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& folders, CQZ_String& error,
                                         const wchar_t* pattern)
{
    error.Empty();
    if (!IsDirectory(folder))
        return true;
    return SearchFolder(folder, pattern, false, [&](const wchar_t* name, bool isFolder) {
        if (isFolder)
            folders.Add(new CQZ_URL(EntryURL(folder, name, isFolder)));
        return true;
    });
}

// Every sub-folder is searched, whatever its name: the pattern picks the files. Without a pattern one search
// finds both. A folder's own files come before those of its sub-folders.
bool CQZ_VApplication::TryCollectFiles(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& files, CQZ_String& error,
                                       bool recursive, const wchar_t* pattern)
{
    error.Empty();
    if (!IsDirectory(folder))
        return true;
    TQZ_ObjectArray<CQZ_URL> subfolders(true);
    const auto addSubfolder = [&](const wchar_t* name, bool isFolder) {
        if (isFolder)
            subfolders.Add(new CQZ_URL(EntryURL(folder, name, isFolder)));
    };
    const bool listed = SearchFolder(folder, pattern, true, [&](const wchar_t* name, bool isFolder) {
        if (!isFolder)
            files.Add(new CQZ_URL(EntryURL(folder, name, isFolder)));
        else if (recursive && !pattern)
            addSubfolder(name, isFolder);
        return true;
    });
    if (!listed || !recursive)
        return listed;
    if (pattern && !SearchFolder(folder, nullptr, true, [&](const wchar_t* name, bool isFolder) {
            addSubfolder(name, isFolder);
            return true;
        }))
        return false;
    for (int32_t i = 0; i < subfolders.GetSize(); ++i)
        if (!TryCollectFiles(*subfolders.GetAt(i), files, error, true, pattern))
            return false;
    return true;
}

// A folder that is not there holds no files; it is asked about only when the listing fails, as the listing asks
// the folder's time already.
bool CQZ_VApplication::TryCollectFilePaths(const CQZ_URL& folder, CQZ_StringArray& paths, CQZ_String& error)
{
    error.Empty();
    return CQZ_FolderListing::ListFilesBelow(folder.GetFilePath(), paths) || !IsDirectory(folder);
}

// Shared for reading only: a file another program has open for writing is not taken to hold anything. A read-only
// file is left to the write, which refuses it.
bool CQZ_VApplication::TouchFileHolding(CQZ_Stream& stream, const CQZ_URL& file)
{
    if (!file.IsFile())
        return false;
    HANDLE handle = QP_CreateFile(file.GetFilePath(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    bool holds = IsWritableFileOfSize(handle, stream.GetByteLength()) && HoldsStream(handle, stream);
    if (holds) {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        holds = SetFileTime(handle, nullptr, nullptr, &now);
    }
    CloseHandle(handle);
    return holds;
}

bool CQZ_VApplication::PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                                      CQZ_String& error)
{
    error.Empty();
    const CQZ_String& writtenPath = written.GetFilePath();
    const CQZ_String& targetPath = target.GetFilePath();
    // A new name takes the file as it is: no old file can be lost there, and a save of many linked files would
    // otherwise wait for the disk once a file.
    if (MoveFileExW(writtenPath, targetPath, MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD moveCode = GetLastError();
    if (moveCode != ERROR_ALREADY_EXISTS && moveCode != ERROR_FILE_EXISTS) {
        error = GetLastErrorText();
        return false;
    }
    // An old file is replaced only by a new one that is on the disk.
    HANDLE file = QP_CreateFile(writtenPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastErrorText();
        return false;
    }
    const bool flushed = FlushFileBuffers(file);
    if (!flushed)
        error = GetLastErrorText();
    CloseHandle(file);
    if (!flushed)
        return false;
    // Wine's replacement would take a folder away with everything in it: only a file is replaced.
    const DWORD attributes = GetFileAttributesW(targetPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        error = GetLastErrorText();
        return false;
    }
    // The replacement keeps the old file's attributes and security; only one step can fail half-way.
    const wchar_t* backupPath = backup ? backup->GetFilePath().GetText() : nullptr;
    if (ReplaceFileW(targetPath, writtenPath, backupPath, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr))
        return true;
    const DWORD code = GetLastError();
    // The old file went to the backup name but the new one could not follow: the old one goes back.
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && backupPath)
        MoveFileExW(backupPath, targetPath, 0);
    SetLastError(code);
    error = GetLastErrorText();
    return false;
}
