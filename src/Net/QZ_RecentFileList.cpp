// The recent-file lists: reading their folder and adding a shortcut.
#include "QZ_RecentFileList.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_URL.h"

CQZ_RecentFileList::CQZ_RecentFileList() : mList(true), mKind(kDocuments) {}

int32_t CQZ_RecentFileList::GetMaxSize()
{
    const int32_t size = QZ_GetIntSetting(kQZ_KeyRecentFileListSize);
    if (size <= 0)
        return kDefaultMaxSize;
    return size > kLargestMaxSize ? kLargestMaxSize : size;
}

void CQZ_RecentFileList::Refresh(int32_t kind)
{
    mKind = kind;
    CQZ_URL folder;
    GetFolderURL(folder);
    mList.DeleteAllChildren();
    if (!folder.IsEmpty() && !mList.ReadFolder(folder.GetFilePath()))
        mList.DeleteAllChildren();
    if (kind == kSiteDatabases)
        mList.KeepOnlySiteDatabases();
    else
        mList.RemoveSiteDatabases();
    mList.Sort(CQZ_Bookmark::kSortByLastWrite);
    mList.TrimTo(GetMaxSize());
}

// Writing the shortcut again makes it the newest, so a page added again moves to the front.
void CQZ_RecentFileList::Add(const CQZ_Bookmark& bookmark)
{
    CQZ_Bookmark added(true);
    added.AddUnique(bookmark, GetMaxSize());
    CQZ_URL folder;
    GetFolderURL(folder);
    if (folder.IsFile() && !MakeFolders(folder))
        return;
    if (!folder.IsEmpty())
        added.WriteShortcutFiles(folder.GetFilePath());
    Refresh(mKind);
}
