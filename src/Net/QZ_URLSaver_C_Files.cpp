// CQZ_URLSaver: the file branch, through the local file host the application installed.
#include "QZ_URLSaver.h"

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_LocalFileHost.h"
#include "QZ_Stream.h"

namespace {

bool WriteThroughHost(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    return files && files->WriteNewFile(stream, file, nameTaken, error);
}

CQZ_URLSaver::TemporaryWriter gTemporaryWriter = WriteThroughHost;

// The system's texts end with a full stop; the message gives its own.
CQZ_String WithoutFullStop(const CQZ_String& text)
{
    const int32_t length = text.GetLength();
    return length > 0 && text[length - 1] == L'.' ? text.Left(length - 1) : text;
}

} // namespace

void CQZ_URLSaver::SetTemporaryWriterForTests(TemporaryWriter writer)
{
    gTemporaryWriter = writer ? writer : WriteThroughHost;
}

// A name no file holds takes the new text at once: there is no old file to protect there, and every
// name the save makes costs the system a search of the folder (a temporary name and the move to the
// target would cost two). Over an existing file the new text goes to a temporary file made new beside
// it and is put in place only once it is complete and flushed, in one step, so any failure leaves the
// old file at its name and the new text in the temporary file, and the messages name both. An old file
// that holds the new text already only takes the time of the save: writing it again would flush the
// same bytes to the disk, most of what a save that changed nothing would cost. A write
// that fails takes its file away again. No file the save did not make is removed or replaced: without
// a free name a backup is not kept.
bool CQZ_URLSaver::SaveFile(CQZ_DocumentContext& context)
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    if (!files)
        return false;
    CQZ_URL folder(mTargetURL);
    folder.RemoveLastSegment();
    const wchar_t* targetPath = mTargetURL.GetFilePath().GetText();
    CQZ_String error;
    const auto fail = [&](const wchar_t* pattern, const wchar_t* first, const wchar_t* second = nullptr) {
        ShowError(context, pattern, first, second);
        if (!error.IsEmpty())
            ShowError(context, L"[%s].\n", error.GetText());
        return false;
    };

    if (!files->MakeFolderPath(folder, error))
        return fail(L"Could not create folder for \n'%s'.\n", targetPath);
    bool nameTaken = false;
    if (WriteNewFile(context, mTargetURL, nameTaken)) {
        Trace(context, L"Saved.\n");
        return true;
    }
    if (!nameTaken)
        return false;
    if (!GetKeepBackupFiles() && files->TouchFileHolding(*moStream, mTargetURL)) {
        Trace(context, L"Saved.\n");
        return true;
    }
    CQZ_URL temporary;
    if (!WriteTemporaryFile(context, temporary))
        return false;
    const wchar_t* temporaryPath = temporary.GetFilePath().GetText();
    CQZ_URL backup;
    bool keepBackup = GetKeepBackupFiles() && files->FileExists(mTargetURL);
    if (keepBackup && !ChooseBackupName(backup)) {
        keepBackup = false;
        ShowError(context, L"Could not create backup file \n'%s'.\n",
                  OwnFileName(mTargetURL, EOwnFile::kBackup, 1).GetFilePath().GetText());
    }
    if (keepBackup)
        Trace(context, L"Renaming old file '%s' to backup file \n'%s'...\n", targetPath,
              backup.GetFilePath().GetText());
    Trace(context, L"Renaming temp file '%s' to file \n'%s'...\n", temporaryPath, targetPath);
    if (!files->PutFileInPlace(temporary, mTargetURL, keepBackup ? &backup : nullptr, error))
        return fail(L"Could not rename file \n'%s' to \n'%s'.\n", temporaryPath, targetPath);
    if (keepBackup)
        RememberBackup(backup);
    Trace(context, L"Saved.\n");
    return true;
}

// The first temporary name that no file holds.
bool CQZ_URLSaver::WriteTemporaryFile(CQZ_DocumentContext& context, CQZ_URL& temporary)
{
    for (int32_t number = 1; number <= kMaxOwnFileNumber; ++number) {
        temporary = OwnFileName(mTargetURL, EOwnFile::kTemporary, number);
        bool nameTaken = false;
        if (WriteNewFile(context, temporary, nameTaken))
            return true;
        if (!nameTaken)
            return false;
    }
    ShowError(context, L"Could not create file \n'%s'.\n",
              OwnFileName(mTargetURL, EOwnFile::kTemporary, 1).GetFilePath().GetText());
    return false;
}

// The stream into a file made new at the URL; a failure is reported unless a file holds the name.
bool CQZ_URLSaver::WriteNewFile(CQZ_DocumentContext& context, const CQZ_URL& file, bool& nameTaken)
{
    if (!moStream)
        return false;
    const wchar_t* path = file.GetFilePath().GetText();
    Trace(context, L"Creating file %s...\n", path);
    CQZ_String error;
    if (gTemporaryWriter(*moStream, file, nameTaken, error))
        return true;
    if (nameTaken)
        return false;
    if (error.IsEmpty())
        ShowError(context, L"Could not create file \n'%s'.\n", path);
    else
        ShowError(context, L"Could not write \n'%s': %s.\n", path, WithoutFullStop(error).GetText());
    return false;
}

// The target names the folder itself, with or without its trailing slash.
bool CQZ_URLSaver::MakeLocalFolder(CQZ_DocumentContext& context)
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    CQZ_URL folder(mTargetURL);
    folder.SetTrailingSlash(true);
    return files && files->CreateFolder(folder, context.GetUIDelegate());
}

// The new name stays in the file's own folder.
bool CQZ_URLSaver::RenameLocalFile(CQZ_DocumentContext& context, const wchar_t* newName)
{
    if (mTargetURL.GetSegmentCount() == 0)
        return false;
    CQZ_URL renamed(mTargetURL);
    renamed.RemoveLastSegment();
    renamed.AppendSegment(newName);
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    return files && files->RenameFile(mTargetURL, renamed, context.GetUIDelegate());
}

bool CQZ_URLSaver::RecycleLocalFile(CQZ_DocumentContext& context)
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    return files && files->RecycleFile(mTargetURL, context.GetUIDelegate());
}

bool CQZ_URLSaver::IsLocalFolder()
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    return files && files->IsDirectory(mTargetURL);
}

bool CQZ_URLSaver::LocalFileExists()
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    return files && files->FileExists(mTargetURL);
}
