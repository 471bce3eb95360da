// The URL data list of a save.
#include "QZ_URLDataList.h"

void CQZ_URLDataList::Add(const CQZ_URL& url, const void* data)
{
    mPairs.Add(new CQZ_URLDataPair(url, data));
}

const CQZ_URL* CQZ_URLDataList::Find(const void* data) const
{
    for (int32_t i = 0; i < mPairs.GetSize(); ++i) {
        const CQZ_URLDataPair* pair = mPairs.GetAt(i);
        if (pair->GetData() == data)
            return &pair->GetURL();
    }
    return nullptr;
}
