// CQZ_URLSaver: writes streams to file: and ftp: URLs and does the file work of saves and remote file dialogs.
//
// Callers Connect, then call any operations, then Close. Each operation works on its URL resolved
// against the URL given to Connect and picks its branch by that URL's scheme. The FTP branch keeps
// one logged-in session from Connect to Close, so a page and its pictures go up over one login;
// every FTP operation of a saver that is not open gives false at once. The file branch calls the
// application's file operations through the installed CQZ_LocalFileHost (QZ_URLSaver_C_Files.cpp)
// and needs no connection, except Collect. A local save writes a temporary file ("page.htm#") and only then puts
// it in place, so a failed save never costs the old file.
//
// A local save flushes the new file and puts it in place in one step (ReplaceFileW over an existing page, keeping
// "page~.htm" only with "KeepBackupFiles"; MoveFileExW with write-through for a new one), so a failure leaves the
// old page at its name and the new text beside it; a write that fails removes its file. An old page that holds the
// new text already is not written again, only given the time of the save. The save never removes or
// replaces a file it did not make: its own names take a number ("page.htm#2", "page~2.htm") where another file
// holds them. CQZ_VApplication::SaveStreamToURL is connect, save, close.
#pragma once

#include <cstdint>

#include "QZ_FTPSession.h"
#include "QZ_Object.h"
#include "QZ_URL.h"

class CQZ_Bookmark;
class CQZ_DocumentContext;
class CQZ_Stream;

class CQZ_URLSaver : public CQZ_Exportable
{
public:
    // Reads "KeepBackupFiles" once.
    CQZ_URLSaver();
    ~CQZ_URLSaver() override;
    CQZ_URLSaver(const CQZ_URLSaver&) = delete;
    CQZ_URLSaver& operator=(const CQZ_URLSaver&) = delete;

    bool IsOpen() const { return (mState & kOpen) != 0; }
    bool GetKeepBackupFiles() const { return (mOptions & kKeepBackupFiles) != 0; }
    void SetKeepBackupFiles(bool keep);
    CQZ_FTPSession& GetFTPSession() { return mSession; }

    // An FTP connection hands the server's working folder, with the login used, to `workingFolder`.
    bool Connect(CQZ_DocumentContext& context, const CQZ_URL& url, CQZ_URL* workingFolder = nullptr);
    bool Close(CQZ_DocumentContext& context);
    bool SaveStream(CQZ_DocumentContext& context, const CQZ_URL& url, CQZ_Stream& stream);
    bool MakeFoldersFor(CQZ_DocumentContext& context, const CQZ_URL& folder);
    bool MakeFolder(CQZ_DocumentContext& context, const CQZ_URL& url);
    bool Rename(CQZ_DocumentContext& context, const CQZ_URL& url, const wchar_t* newName);
    // A local file goes to the Recycle Bin; a remote file or folder is deleted with its contents.
    bool Delete(CQZ_DocumentContext& context, const CQZ_URL& url);
    bool FolderExists(CQZ_DocumentContext& context, const CQZ_URL& url);
    bool FileExists(CQZ_DocumentContext& context, const CQZ_URL& url);
    // Replaces the folder's children by the entries of its URL's folder.
    bool Collect(CQZ_DocumentContext& context, CQZ_Bookmark& folder);

    // The save's own files beside its target: the temporary file "page.htm#" and the backup
    // "page~.htm", or with a number from 2 on ("page.htm#2", "page~2.htm") where a file the save
    // did not make holds the name. A name in use is never replaced: the temporary file is made new,
    // and a backup takes a name that is free or holds a backup this process made and nobody changed.
    enum class EOwnFile { kTemporary, kBackup };
    static constexpr int32_t kMaxOwnFileNumber = 100;
    static CQZ_URL OwnFileName(const CQZ_URL& target, EOwnFile kind, int32_t number);

    // Writes the stream into a new file (the target at a free name, else the temporary file): false
    // with `nameTaken` when a file has the name (nothing is done), or false with the reason when the
    // writing failed, nothing left behind. Tests put their own in place; null restores the application's.
    using TemporaryWriter = bool (*)(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error);
    static void SetTemporaryWriterForTests(TemporaryWriter writer);

private:
    enum : uint8_t { kKeepBackupFiles = 0x01 };
    enum : uint8_t { kOpen = 0x01 };
    enum class EBranch { kFile, kFTP, kOther };

    // Makes the target from the URL, resolved against the folder given to Connect, and answers its branch.
    EBranch Target(const CQZ_URL& url);
    template <typename FileOperation, typename FTPOperation>
    bool OnBranch(const CQZ_URL& url, FileOperation onFile, FTPOperation onFTP);
    bool ConnectFTP(CQZ_DocumentContext& context, CQZ_URL& workingFolder);

    // The file branch (QZ_URLSaver_C_Files.cpp).
    bool SaveFile(CQZ_DocumentContext& context);
    bool WriteTemporaryFile(CQZ_DocumentContext& context, CQZ_URL& temporary);
    bool WriteNewFile(CQZ_DocumentContext& context, const CQZ_URL& file, bool& nameTaken);
    // The backups this process made (QZ_URLSaver_C_OwnFiles.cpp); false when every name is taken.
    bool ChooseBackupName(CQZ_URL& backup) const;
    static void RememberBackup(const CQZ_URL& backup);
    bool MakeLocalFolder(CQZ_DocumentContext& context);
    bool RenameLocalFile(CQZ_DocumentContext& context, const wchar_t* newName);
    bool RecycleLocalFile(CQZ_DocumentContext& context);
    bool IsLocalFolder();
    bool LocalFileExists();

    static void ShowError(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* first = nullptr,
                          const wchar_t* second = nullptr);
    static void ShowStatus(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* text = nullptr);
    static void Trace(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* first = nullptr,
                      const wchar_t* second = nullptr);

    uint8_t mOptions;
    CQZ_FTPSession mSession;
    CQZ_URL mTargetURL;
    CQZ_URL mBaseURL;
    CQZ_Stream* moStream;
    uint8_t mState;
};
