// CQZ_VApplication: local files made, deleted, recycled, renamed and put in place.
#include "QZ_VApplication.h"

#include <string>

#include "QP_APIShim.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

namespace {

bool Exists(const CQZ_String& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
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

} // namespace

CQZ_String CQZ_VApplication::GetLastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t text[512] = L"";
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 512,
                        nullptr))
        _snwprintf(text, 512, L"error %lu", static_cast<unsigned long>(code));
    CQZ_String error(text);
    error.TrimRight(); // the system's texts end with a line break
    return error;
}

bool CQZ_VApplication::CreateFolder(const CQZ_URL& url, CQZ_UIDelegate* delegate)
{
    CQZ_String error;
    if (MakeFolderPath(url, error))
        return true;
    if (delegate)
        delegate->ShowFormattedError(L"Create Folder Exception:\n\tFile: %s.\n\tError: %s.\n",
                                     url.GetFilePath().GetText(), error.GetText());
    return false;
}

bool CQZ_VApplication::DeleteFileIfPresent(const CQZ_URL& url, CQZ_String& error)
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

bool CQZ_VApplication::IsFolder(const CQZ_URL& url)
{
    const DWORD attributes = GetFileAttributesW(url.GetFilePath());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CQZ_VApplication::RecycleFile(const CQZ_URL& url, CQZ_UIDelegate* delegate)
{
    // The shell reads a list of paths, each ended by a NUL, the list by a second one.
    std::wstring paths(url.GetFilePath().GetText());
    paths.push_back(L'\0');
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = paths.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    const int result = Exists(url.GetFilePath()) ? SHFileOperationW(&operation) : ERROR_FILE_NOT_FOUND;
    if (result == 0 && !operation.fAnyOperationsAborted)
        return true;
    SetLastError(result ? static_cast<DWORD>(result) : ERROR_CANCELLED);
    if (delegate)
        delegate->ShowFormattedError(L"Recycle File Exception:\n\tFile: %s.\n\tError: %s.", url.GetFilePath().GetText(),
                                     GetLastErrorText().GetText());
    return false;
}

bool CQZ_VApplication::RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate)
{
    CQZ_String error;
    if (RenameFileQuietly(from, to, error))
        return true;
    CQZ_String text;
    text.Format(L"Rename File Exception:\n\tFrom: %s.\n\tTo: %s\n\tError: %s.", from.GetFilePath().GetText(),
                to.GetFilePath().GetText(), error.GetText());
    if (delegate)
        delegate->ShowError(text);
    return false;
}

// An existing file at the new name is never replaced.
bool CQZ_VApplication::RenameFileQuietly(const CQZ_URL& from, const CQZ_URL& to, CQZ_String& error)
{
    error.Empty();
    if (MoveFileExW(from.GetFilePath(), to.GetFilePath(), 0))
        return true;
    error = GetLastErrorText();
    return false;
}

bool CQZ_VApplication::PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                                      CQZ_String& error)
{
    error.Empty();
    const CQZ_String& writtenPath = written.GetFilePath();
    const CQZ_String& targetPath = target.GetFilePath();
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
    if (!Exists(targetPath)) {
        if (MoveFileExW(writtenPath, targetPath, MOVEFILE_WRITE_THROUGH))
            return true;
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
