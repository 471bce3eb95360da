// CQZ_URLList: a list of URLs compared by their text ignoring case, such as the visited links.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_Object.h"

// Holds no lock: its owner locks where it is shared.
class CQZ_URLList : public CQZ_Exportable
{
public:
    CQZ_URLList();
    CQZ_URLList(const CQZ_URLList&) = delete;
    CQZ_URLList& operator=(const CQZ_URLList&) = delete;

    int32_t GetCount() const { return mList.GetChildCount(); }
    const CQZ_Bookmark* GetAt(int32_t index) const { return mList.GetChild(index); }
    void AddIfAbsent(const CQZ_Bookmark& bookmark);
    bool Contains(const CQZ_URL& url) const;

private:
    CQZ_Bookmark mList;
};
