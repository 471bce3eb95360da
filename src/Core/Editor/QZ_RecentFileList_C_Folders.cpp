// The recent-file list's folders, which the application core knows.
#include "QZ_RecentFileList.h"

#include "QZ_URL.h"
#include "QZ_VApplication.h"

// Turns the list's kind into a folder URL and creates folders on request; a kind other than the
// three tested leaves url as the caller passed it.
void CQZ_RecentFileList::GetFolderURL(CQZ_URL& url) const
{
    if (mKind == kDocuments || mKind == kSiteDatabases) {
        url = CQZ_VApplication::GetRecentFolder();
    } else if (mKind == kHelpPages) {
        url = CQZ_VApplication::GetUserApplicationDataFolder();
        url.AppendFolder(L"Recent Help");
    }
}

bool CQZ_RecentFileList::MakeFolders(const CQZ_URL& url)
{
    // The error text is dropped; callers learn only success or failure.
    CQZ_String error;
    return CQZ_VApplication::MakeFolderPath(url, error);
}
