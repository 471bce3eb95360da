// CQZ_URLCache and CQZ_URLCacheEntry: the process-wide cache of raw resource contents.
#pragma once

#include "QZ_URLRegistry.h"

class CQZ_FileInfo;
class CQZ_Stream;

// One fetched resource: its URL, the directory entry of the local file it was read from, and
// its stream, of which the entry holds one reference.
class CQZ_URLCacheEntry : public CQZ_Exportable
{
public:
    explicit CQZ_URLCacheEntry(const CQZ_URL& url);
    ~CQZ_URLCacheEntry() override;
    CQZ_URLCacheEntry(const CQZ_URLCacheEntry&) = delete;
    CQZ_URLCacheEntry& operator=(const CQZ_URLCacheEntry&) = delete;

    const CQZ_URL& GetURL() const { return mURL; }
    CQZ_FileInfo& GetFileInfo() { return *mFileInfo; }
    CQZ_Stream* GetStream() const { return mStream; }
    void SetStream(CQZ_Stream* stream);
    void ReleaseStream();

private:
    CQZ_URL mURL;
    CQZ_FileInfo* mFileInfo; // owned
    CQZ_Stream* mStream;
};

class CQZ_URLCache : public TQZ_URLRegistry<CQZ_URLCacheEntry>
{
};

// The resource content cache, made on first use from any thread.
CQZ_URLCache* QZ_GetURLCache();
