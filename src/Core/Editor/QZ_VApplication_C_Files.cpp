// CQZ_VApplication: questions about local files, the reporting file operations, the site database and streams saved to URLs.
#include "QZ_VApplication.h"

#include <cstdlib>
#include <cstring>

#include "QZ_FolderListing.h"
#include "QZ_SettingsKeys.h"
#include "QZ_StringList.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLSaver.h"

namespace {

// Shows the formatted exception text through the delegate; always false, the failure's result.
template <typename... Texts>
bool Report(CQZ_UIDelegate* delegate, const wchar_t* pattern, Texts... texts)
{
    CQZ_String text;
    text.Format(pattern, texts...);
    if (delegate)
        delegate->ShowError(text);
    return false;
}

} // namespace

bool CQZ_VApplication::CreateFolder(const CQZ_URL& url, CQZ_UIDelegate* delegate)
{
    CQZ_String error;
    return MakeFolderPath(url, error) ||
           Report(delegate, L"Create Folder Exception:\n\tFile: %s.\n\tError: %s.\n", url.GetFilePath().GetText(),
                  error.GetText());
}

bool CQZ_VApplication::RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate)
{
    CQZ_String error;
    return TryRenameFile(from, to, error) ||
           Report(delegate, L"Rename File Exception:\n\tFrom: %s.\n\tTo: %s\n\tError: %s.", from.GetFilePath().GetText(),
                  to.GetFilePath().GetText(), error.GetText());
}

bool CQZ_VApplication::RecycleFile(const CQZ_URL& url, CQZ_UIDelegate* delegate)
{
    CQZ_String error;
    return TryRecycleFile(url, error) ||
           Report(delegate, L"Recycle File Exception:\n\tFile: %s.\n\tError: %s.", url.GetFilePath().GetText(),
                  error.GetText());
}

bool CQZ_VApplication::CollectFolders(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& folders,
                                      CQZ_UIDelegate* delegate, const wchar_t* pattern)
{
    CQZ_String error;
    return TryCollectFolders(folder, folders, error, pattern) ||
           Report(delegate, L"Collect Folders Exception:\n\tFolder: %s.\n\tError: %s.", folder.GetFilePath().GetText(),
                  error.GetText());
}

bool CQZ_VApplication::CollectFiles(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& files, CQZ_UIDelegate* delegate,
                                    bool recursive, const wchar_t* pattern)
{
    CQZ_String error;
    return TryCollectFiles(folder, files, error, recursive, pattern) ||
           Report(delegate, L"Collect Files Exception:\n\tFolder: %s.\n\tError: %s.", folder.GetFilePath().GetText(),
                  error.GetText());
}

bool CQZ_VApplication::FindSiteDatabase(const CQZ_URL& folder, CQZ_URL& result)
{
    CQZ_StringList extensions;
    extensions.LoadFromSetting(kQZ_KeySiteDatabaseExtensions, false, L";");
    CQZ_String pattern;
    pattern.Format(L"*.%s", extensions.GetSize() > 0 ? extensions.GetText(0).GetText() : L"sitedb");
    for (CQZ_URL searched(folder); !searched.IsEmpty() && searched.GetSegmentCount() > 0;
         searched.RemoveLastSegment()) {
        searched.SetTrailingSlash(true);
        CQZ_String name;
        if (CQZ_FolderListing::FindFile(searched.GetFilePath(), pattern, name)) {
            result = CQZ_URL(CQZ_FolderListing::PathBelow(searched.GetFilePath(), name), true);
            return true;
        }
    }
    return false;
}

bool CQZ_VApplication::SaveStreamToURL(CQZ_DocumentContext& context, CQZ_Stream& stream, const CQZ_URL& url,
                                       bool keepBackup)
{
    CQZ_URLSaver saver;
    saver.SetKeepBackupFiles(keepBackup);
    if (!saver.Connect(context, url))
        return false;
    const bool saved = saver.SaveStream(context, url, stream);
    saver.Close(context);
    return saved;
}

void CQZ_VApplication::GetErrorText(int32_t number, CQZ_String& text)
{
    if (number < 0 || number >= _sys_nerr) {
        text.Format(L"Unknown error code %d", number);
        return;
    }
    text.Empty();
    for (const char* c = std::strerror(number); *c; ++c)
        text.AppendChar(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
}
