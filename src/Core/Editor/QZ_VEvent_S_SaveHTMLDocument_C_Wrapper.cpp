// The save-html-document event: the ".book" wrapper with its backup, and the recycling of files a save made obsolete.
#include "QZ_VEvent_S_SaveHTMLDocument.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

namespace {

// Reports a failure in two steps: the pattern filled with one path, or with both when a second URL
// is given, then the reason in brackets. The pattern must hold as many %s as paths are passed.
// Without a delegate nothing is shown, and the callers still act on the failure themselves.
void ShowErrorWithReason(CQZ_UIDelegate* delegate, const wchar_t* pattern, const CQZ_URL& first,
                         const CQZ_URL* second, const CQZ_String& reason)
{
    if (!delegate)
        return;
    if (second)
        delegate->ShowFormattedError(pattern, first.GetFilePath().GetText(), second->GetFilePath().GetText());
    else
        delegate->ShowFormattedError(pattern, first.GetFilePath().GetText());
    delegate->ShowFormattedError(L"  [%s].\n", reason.GetText());
}

void TraceIfVerbose(CQZ_UIDelegate* delegate, const wchar_t* pattern, const CQZ_URL& first,
                    const CQZ_URL* second = nullptr)
{
    if (!delegate || !CQZ_UIDelegate::IsVerbose())
        return;
    if (second)
        delegate->ShowFormattedTrace(pattern, first.GetFilePath().GetText(), second->GetFilePath().GetText());
    else
        delegate->ShowFormattedTrace(pattern, first.GetFilePath().GetText());
}

// The folder as the shell's file operations name it: without a final separator.
CQZ_URL AsShellItem(const CQZ_URL& folder)
{
    CQZ_URL item(folder);
    item.SetTrailingSlash(false);
    return item;
}

// "X.book" gives "X~.book".
CQZ_URL BackupNameOf(const CQZ_URL& wrapper)
{
    CQZ_URL backup(wrapper);
    // The last segment is read without a check, so the wrapper must have at least one.
    // BackUpWrapper passes the form that AsShellItem made. For "docs/Report.book" the base
    // "Report" becomes "Report~" and is put back under "docs" with the same extension, so the
    // backup lies beside the wrapper.
    const CQZ_FileName name = *wrapper.GetLastSegment();
    backup.RemoveLastSegment();
    CQZ_String base = name.GetBase();
    base.AppendChar(L'~');
    backup.AppendSegmentWithExtension(base, name.GetExtension());
    return backup;
}

} // namespace

bool CQZ_VEvent_S_SaveHTMLDocument::CreateWrapper(CQZ_DocumentContext& context, const CQZ_URL& wrapper)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    // A failed backup ends the save before any folder is made, so nothing new is written into a
    // wrapper that could not be moved away.
    if (wrapper.IsFile() && !BackUpWrapper(context, wrapper))
        return false;
    if (delegate)
        delegate->ShowFormattedMessage(L"Creating document wrapper\n  '%s'\n  to hold file and linked files.\n",
                                       wrapper.GetFilePath().GetText());
    // A false from MakeFolder is not yet a failure: a folder that is already there serves as well,
    // and it is looked for only then.
    if (moSaver.MakeFolder(context, wrapper) || moSaver.FolderExists(context, wrapper))
        return true;
    if (delegate)
        delegate->ShowFormattedError(L"Could not create wrapper \n  '%s'.\n", wrapper.GetFilePath().GetText());
    return false;
}

// An older backup goes to the Recycle Bin and the wrapper takes the backup's name; the files inside it are then
// read from there (FindMovedFile).
bool CQZ_VEvent_S_SaveHTMLDocument::BackUpWrapper(CQZ_DocumentContext& context, const CQZ_URL& wrapper)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    const CQZ_URL folder = AsShellItem(wrapper);
    const CQZ_URL backup = BackupNameOf(folder);
    CQZ_String reason;
    // The backup's name must be free before the rename below can take it. If the older backup
    // cannot be recycled, the method stops while the current wrapper still has its own name.
    if (CQZ_VApplication::IsDirectory(backup)) {
        TraceIfVerbose(delegate, L"Moving old document wrapper\n  '%s'\n  to the Recycle Bin.\n", backup);
        if (!CQZ_VApplication::TryRecycleFile(backup, reason)) {
            ShowErrorWithReason(delegate, L"Could not recycle old backup wrapper\n  '%s'.\n", backup, nullptr, reason);
            return false;
        }
    }
    // With no wrapper on disk, as at a first save, there is nothing to back up. That counts as
    // success, and the two members keep their values.
    if (!CQZ_VApplication::IsDirectory(folder))
        return true;
    TraceIfVerbose(delegate, L"Renaming \n  '%s'\n  to '%s'.\n", folder, &backup);
    if (!CQZ_VApplication::TryRenameFile(folder, backup, reason)) {
        ShowErrorWithReason(delegate, L"Could not rename old wrapper \n  '%s'\n  to backup wrapper \n  '%s.\n", folder,
                            &backup, reason);
        return false;
    }
    // The pair is set together and only after the rename has succeeded, because FindMovedFile
    // takes a filled mRenamedWrapper to mean that the files now lie under mBackupWrapper.
    mRenamedWrapper = folder;
    mBackupWrapper = backup;
    return true;
}

void CQZ_VEvent_S_SaveHTMLDocument::RecycleObsolete(CQZ_DocumentContext& context, const CQZ_URL& file)
{
    // A file that is already gone needs no recycling, so no status is shown for it.
    if (!CQZ_VApplication::FileExists(file))
        return;
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->ShowFormattedStatus(L"Note - moving obsolete file \n  '%s'\n  to the Recycle Bin.\n",
                                      file.GetFilePath().GetText());
    CQZ_String reason;
    // A failure is shown but not returned, so the caller goes on either way.
    if (!CQZ_VApplication::TryRecycleFile(file, reason))
        ShowErrorWithReason(delegate, L"Could not recycle obsolete file\n  '%s'.\n", file, nullptr, reason);
}

CQZ_URL CQZ_VEvent_S_SaveHTMLDocument::FindMovedFile(const CQZ_URL& url) const
{
    // An empty mRenamedWrapper means that no rename took place. The URL must also have more
    // segments than the wrapper, so the wrapper's own URL comes back unchanged and only what lies
    // inside it is mapped. Hosts are compared separately, ignoring case.
    if (mRenamedWrapper.IsEmpty() || !url.IsFileScheme() || url.GetSegmentCount() <= mRenamedWrapper.GetSegmentCount() ||
        !mRenamedWrapper.IsPrefixOf(url) || !url.GetHost().EqualNoCase(mRenamedWrapper.GetHost()))
        return url;
    CQZ_URL moved(mBackupWrapper);
    // Only the segments below the wrapper are carried over. With a wrapper of 3 segments and a URL
    // of 5, segment 3 is added as a folder and segment 4, the last, is copied as it is:
    // "X.book/images/a.png" gives "X~.book/images/a.png".
    for (int32_t i = mRenamedWrapper.GetSegmentCount(); i < url.GetSegmentCount(); ++i) {
        if (i + 1 < url.GetSegmentCount())
            moved.AppendFolder(url.GetSegmentAt(i)->GetText());
        else
            moved.AppendSegmentCopy(*url.GetSegmentAt(i));
    }
    return moved;
}
