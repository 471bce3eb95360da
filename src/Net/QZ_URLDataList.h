// CQZ_URLDataPair and CQZ_URLDataList: the new address written for each object during a save.
#pragma once

#include <unordered_map>

#include "QZ_ObjectArray.h"
#include "QZ_URL.h"

class CQZ_URLDataPair : public CQZ_CloneableExportable
{
public:
    CQZ_URLDataPair(const CQZ_URL& url, const void* data) : mURL(url), mData(data) {}

    CQZ_URLDataPair* Clone() const override { return new CQZ_URLDataPair(*this); }
    const CQZ_URL& GetURL() const { return mURL; }
    const void* GetData() const { return mData; }

private:
    CQZ_URL mURL;
    const void* mData; // the object the address was written for; compared, never used
};

class CQZ_URLDataList : public CQZ_Exportable
{
public:
    CQZ_URLDataList() : mPairs(true) {}

    void Add(const CQZ_URL& url, const void* data);
    // The URL of the first pair recorded for exactly that object, or null.
    const CQZ_URL* Find(const void* data) const;

private:
    TQZ_ObjectArray<CQZ_URLDataPair> mPairs;
    // Every tag of a page asks once when the saved page relinks itself: looked up, not searched.
    std::unordered_map<const void*, int32_t> mFirstPairOf;
};
