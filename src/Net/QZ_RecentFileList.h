// CQZ_RecentFileList: recent documents, site databases or help pages, kept as shortcut files in a folder.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_Object.h"

class CQZ_URL;

// The list shows the newest "RecentFileListSize" shortcuts of its folder (the user's Recent folder,
// or "Recent Help" in the program's application data). Nothing is deleted from disk. UI thread only.
class CQZ_RecentFileList : public CQZ_Exportable
{
public:
    enum : int32_t { kDocuments = 0, kSiteDatabases = 1, kHelpPages = 2 };
    static constexpr int32_t kDefaultMaxSize = 10;
    static constexpr int32_t kLargestMaxSize = 200;

    CQZ_RecentFileList();
    CQZ_RecentFileList(const CQZ_RecentFileList&) = delete;
    CQZ_RecentFileList& operator=(const CQZ_RecentFileList&) = delete;

    static int32_t GetMaxSize();
    // The folder of the current kind, as the local file host gives it; unchanged without a host.
    void GetFolderURL(CQZ_URL& url) const;
    void Refresh(int32_t kind);
    void Add(const CQZ_Bookmark& bookmark);

    int32_t GetKind() const { return mKind; }
    int32_t GetCount() const { return mList.GetChildCount(); }
    const CQZ_Bookmark* GetAt(int32_t index) const { return mList.GetChild(index); }
    // The entries as one folder, whose keys the menus set.
    CQZ_Bookmark& GetList() { return mList; }

private:
    // Creates the folder's missing folders through the local file host.
    static bool MakeFolders(const CQZ_URL& url);

    CQZ_Bookmark mList;
    int32_t mKind;
};
