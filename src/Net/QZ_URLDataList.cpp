// The URL data list of a save.
#include "QZ_URLDataList.h"

void CQZ_URLDataList::Add(const CQZ_URL& url, const void* data)
{
    mFirstPairOf.emplace(data, mPairs.GetSize());
    mPairs.Add(new CQZ_URLDataPair(url, data));
}

const CQZ_URL* CQZ_URLDataList::Find(const void* data) const
{
    const auto found = mFirstPairOf.find(data);
    return found == mFirstPairOf.end() ? nullptr : &mPairs.GetAt(found->second)->GetURL();
}
