// The recent-file list's folders, which the application's local file host knows.
#include "QZ_RecentFileList.h"

#include "QZ_LocalFileHost.h"
#include "QZ_URL.h"

void CQZ_RecentFileList::GetFolderURL(CQZ_URL& url) const
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    if (!files)
        return;
    if (mKind == kDocuments || mKind == kSiteDatabases) {
        url = files->GetRecentFolder();
    } else if (mKind == kHelpPages) {
        url = files->GetUserApplicationDataFolder();
        url.AppendFolder(L"Recent Help");
    }
}

bool CQZ_RecentFileList::MakeFolders(const CQZ_URL& url)
{
    CQZ_LocalFileHost* files = CQZ_LocalFileHost::Get();
    CQZ_String error;
    return files && files->MakeFolderPath(url, error);
}
