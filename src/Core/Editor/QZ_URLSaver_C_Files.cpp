// CQZ_URLSaver: the file branch, through the application's file operations.
#include "QZ_URLSaver.h"

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_VApplication.h"

namespace {

bool WriteWholeStream(CQZ_Stream& stream, const CQZ_URL& file)
{
    return stream.SaveToFile(file);
}

CQZ_URLSaver::TemporaryWriter gTemporaryWriter = WriteWholeStream;

} // namespace

void CQZ_URLSaver::SetTemporaryWriterForTests(TemporaryWriter writer)
{
    gTemporaryWriter = writer ? writer : WriteWholeStream;
}

// The new text goes to "page.htm#" and is put in place only once it is complete and flushed; an
// existing page is replaced in one step, so any failure leaves the old page at its name and the
// new text in "page.htm#", and the messages name both.
bool CQZ_URLSaver::SaveFile(CQZ_DocumentContext& context)
{
    CQZ_URL temporary(mTargetURL);
    temporary.AppendHashToExtension();
    CQZ_URL backup(mTargetURL);
    backup.AppendTildeToName();
    CQZ_URL folder(mTargetURL);
    folder.RemoveLastSegment();
    const wchar_t* targetPath = mTargetURL.GetFilePath().GetText();
    const wchar_t* temporaryPath = temporary.GetFilePath().GetText();
    const wchar_t* backupPath = backup.GetFilePath().GetText();
    CQZ_String error;
    const auto fail = [&](const wchar_t* pattern, const wchar_t* first, const wchar_t* second = nullptr) {
        ShowError(context, pattern, first, second);
        if (!error.IsEmpty())
            ShowError(context, L"[%s].\n", error.GetText());
        return false;
    };

    if (!CQZ_VApplication::MakeFolderPath(folder, error))
        return fail(L"Could not create folder for \n'%s'.\n", targetPath);
    if (!CQZ_VApplication::TryDeleteFile(temporary, error))
        return fail(L"Could not remove old temporary file \n'%s'.\n", temporaryPath);
    Trace(context, L"Creating file %s...\n", temporaryPath);
    if (!moStream || !gTemporaryWriter(*moStream, temporary)) {
        ShowError(context, L"Could not create file \n'%s'.\n", temporaryPath);
        return false;
    }
    if (!CQZ_VApplication::TryDeleteFile(backup, error))
        return fail(L"Could not remove backup file \n'%s'.\n", backupPath);
    const bool keepBackup = GetKeepBackupFiles() && CQZ_VApplication::FileExists(mTargetURL);
    if (keepBackup)
        Trace(context, L"Renaming old file '%s' to backup file \n'%s'...\n", targetPath, backupPath);
    Trace(context, L"Renaming temp file '%s' to file \n'%s'...\n", temporaryPath, targetPath);
    if (!CQZ_VApplication::PutFileInPlace(temporary, mTargetURL, keepBackup ? &backup : nullptr, error))
        return fail(L"Could not rename file \n'%s' to \n'%s'.\n", temporaryPath, targetPath);
    if (!GetKeepBackupFiles() && !CQZ_VApplication::TryDeleteFile(backup, error))
        fail(L"Could not remove backup file \n'%s'.\n", backupPath);
    Trace(context, L"Saved.\n");
    return true;
}

// The target names the folder itself, with or without its trailing slash.
bool CQZ_URLSaver::MakeLocalFolder(CQZ_DocumentContext& context)
{
    CQZ_URL folder(mTargetURL);
    folder.SetTrailingSlash(true);
    return CQZ_VApplication::CreateFolder(folder, context.GetUIDelegate());
}

// The new name stays in the file's own folder.
bool CQZ_URLSaver::RenameLocalFile(CQZ_DocumentContext& context, const wchar_t* newName)
{
    if (mTargetURL.GetSegmentCount() == 0)
        return false;
    CQZ_URL renamed(mTargetURL);
    renamed.RemoveLastSegment();
    renamed.AppendSegment(newName);
    return CQZ_VApplication::RenameFile(mTargetURL, renamed, context.GetUIDelegate());
}

bool CQZ_URLSaver::RecycleLocalFile(CQZ_DocumentContext& context)
{
    return CQZ_VApplication::RecycleFile(mTargetURL, context.GetUIDelegate());
}

bool CQZ_URLSaver::IsLocalFolder()
{
    return CQZ_VApplication::IsDirectory(mTargetURL);
}

bool CQZ_URLSaver::LocalFileExists()
{
    return CQZ_VApplication::FileExists(mTargetURL);
}
