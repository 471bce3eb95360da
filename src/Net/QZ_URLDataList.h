// CQZ_URLDataPair and CQZ_URLDataList: the new address written for each object during a save.
#pragma once

#include <deque>
#include <vector>

#include "QZ_PointerMap.h"
#include "QZ_URL.h"

class CQZ_URLDataPair
{
public:
    CQZ_URLDataPair(const CQZ_URL& url, const void* data, const CQZ_String& sourceText)
        : mURL(&url), mData(data), mSourceText(sourceText)
    {
    }

    const CQZ_URL& GetURL() const { return *mURL; }
    const void* GetData() const { return mData; }
    // The text of the address the object held when it was written, as a URL reads it; empty when the writer
    // did not keep it.
    const CQZ_String& GetSourceText() const { return mSourceText; }

private:
    const CQZ_URL* mURL; // the list's own copy, or a URL that outlives the list
    const void* mData;   // the object the address was written for; compared, never used
    CQZ_String mSourceText;
};

class CQZ_URLDataList : public CQZ_Exportable
{
public:
    // Keeps a copy of the URL.
    void Add(const CQZ_URL& url, const void* data, const CQZ_String& sourceText = CQZ_String());
    // Keeps the URL by its address: it must outlive the list.
    void AddLasting(const CQZ_URL& url, const void* data, const CQZ_String& sourceText);
    // The first pair recorded for exactly that object, or null.
    const CQZ_URLDataPair* FindPair(const void* data) const;
    const CQZ_URL* Find(const void* data) const;

private:
    // A save writes an address for every picture of a page: the pairs are small, and a URL is copied only when it
    // would not last, into a deque, which never moves what it holds.
    std::vector<CQZ_URLDataPair> mPairs;
    std::deque<CQZ_URL> mCopies;
    // Every tag of a page asks once when the saved page relinks itself: looked up, not searched.
    TQZ_PointerMap<int32_t> mFirstPairOf;
};
