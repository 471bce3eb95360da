// The URL data list of a save.
#include "QZ_URLDataList.h"

void CQZ_URLDataList::Add(const CQZ_URL& url, const void* data)
{
    CQZ_Object* pair = new CQZ_URLDataPair(url, data);
    mPairs.Add(pair);
}

const CQZ_URL* CQZ_URLDataList::Find(const void* data) const
{
    for (int32_t i = 0; i < mPairs.GetSize(); ++i) {
        auto* pair = static_cast<CQZ_URLDataPair*>(static_cast<CQZ_Object*>(mPairs[i]));
        if (pair->GetData() == data)
            return &pair->GetURL();
    }
    return nullptr;
}
