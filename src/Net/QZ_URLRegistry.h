// TQZ_URLRegistry: the process-wide registry keyed by URL behind the URL caches and lists.
//
// The five URL registries share TQZ_URLRegistry (map, owning record list, lock). Content-cache entries sniff their
// content type once. CQZ_ImageDocument (src/Core/Rendering, as it holds a picture) is what the document cache keeps
// for an image URL; the document cache's functions take its own lock, since the named lock of one URL does not keep
// another URL's load or forget away from the shared map.
#pragma once

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringMap.h"
#include "QZ_URL.h"
#include "QZ_URLKey.h"
#include "QZ_VThreadLock.h"

// Find, Add and Detach take no lock: callers hold GetLock around each step. Remove locks itself.
// The records list owns every record added, also one whose key a later Add took over.
template <typename Record>
class TQZ_URLRegistry : public CQZ_Exportable
{
public:
    static constexpr int32_t kBuckets = 10;

    TQZ_URLRegistry() : mMap(kBuckets), mRecords(true) {}
    TQZ_URLRegistry(const TQZ_URLRegistry&) = delete;
    TQZ_URLRegistry& operator=(const TQZ_URLRegistry&) = delete;
    ~TQZ_URLRegistry() override { mMap.RemoveAll(); }

    Record* Find(const CQZ_URL& url) const
    {
        // An empty registry, the common case for failed URLs, answers without composing the key.
        if (mMap.GetCount() == 0)
            return nullptr;
        Record* value = nullptr;
        return mMap.Lookup(QZ_MakeURLKey(url), value) ? value : nullptr;
    }

    void Add(Record* record, const CQZ_URL& url)
    {
        mMap.SetAt(QZ_MakeURLKey(url), record);
        mMap.GrowIfCrowded();
        mRecords.Add(record);
    }

    void Detach(Record* record, const CQZ_URL& url)
    {
        int32_t index = mRecords.Find(record);
        if (index >= 0)
            mRecords.RemoveAt(index);
        CQZ_String key = QZ_MakeURLKey(url);
        Record* value = nullptr;
        if (mMap.Lookup(key, value) && value == record)
            mMap.RemoveKey(key);
    }

    void Remove(const CQZ_URL& url)
    {
        CQZ_VThreadLockGuard guard(mLock);
        guard.Lock(L"<unknown file>");
        if (Record* record = Find(url)) {
            Detach(record, url);
            delete record;
        }
    }

    CQZ_VThreadLock& GetLock() { return mLock; }
    int32_t GetRecordCount() const { return mRecords.GetSize(); }

private:
    TQZ_StringMap<Record*> mMap;
    TQZ_ObjectArray<Record> mRecords;
    CQZ_VThreadLock mLock;
};
