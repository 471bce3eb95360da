// The URL data list of a save.
#include "QZ_URLDataList.h"

// Records which URL was written for which object, keeping pairs in order and an index by object
// pointer, with Add storing its own copy before sharing the path of AddLasting.
void CQZ_URLDataList::Add(const CQZ_URL& url, const void* data, const CQZ_String& sourceText)
{
    mCopies.push_back(url);
    AddLasting(mCopies.back(), data, sourceText);
}

void CQZ_URLDataList::AddLasting(const CQZ_URL& url, const void* data, const CQZ_String& sourceText)
{
    // Must precede emplace_back: the size is then the new pair's index, 3 when three are held.
    mFirstPairOf.Insert(data, static_cast<int32_t>(mPairs.size()));
    mPairs.emplace_back(url, data, sourceText);
}

const CQZ_URLDataPair* CQZ_URLDataList::FindPair(const void* data) const
{
    const int32_t* index = mFirstPairOf.Find(data);
    return index ? &mPairs[*index] : nullptr;
}

const CQZ_URL* CQZ_URLDataList::Find(const void* data) const
{
    const CQZ_URLDataPair* pair = FindPair(data);
    return pair ? &pair->GetURL() : nullptr;
}
