// A list of URLs compared by their text ignoring case.
#include "QZ_URLList.h"

CQZ_URLList::CQZ_URLList() : mList(true) {}

void CQZ_URLList::AddIfAbsent(const CQZ_Bookmark& bookmark)
{
    if (!Contains(bookmark.GetURL()))
        mList.AddChild(bookmark.Clone());
}

bool CQZ_URLList::Contains(const CQZ_URL& url) const
{
    for (int32_t i = 0; i < mList.GetChildCount(); ++i)
        if (mList.GetChild(i)->GetURL().EqualsText(url))
            return true;
    return false;
}
