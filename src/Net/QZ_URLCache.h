// CQZ_URLCache and CQZ_URLCacheEntry: the process-wide caches of raw contents, of resources and of documents.
#pragma once

#include "QZ_String.h"
#include "QZ_URLRegistry.h"

class CQZ_FileInfo;
class CQZ_Stream;

// One fetched resource: its URL, the directory entry of the local file it was read from, its
// stream, of which the entry holds one reference, and the content type its first bytes tell.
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
    // The MIME type sniffed from the stream's first bytes on first use, then kept; empty while there
    // is no stream.
    const CQZ_String& GetContentType();
    // False for a null text; otherwise whether the content type is the text, ignoring case.
    bool IsContentType(const wchar_t* type);

private:
    CQZ_URL mURL;
    CQZ_FileInfo* mFileInfo; // owned
    CQZ_Stream* mStream;
    CQZ_String mContentType;
    bool mContentTypeKnown = false;
};

class CQZ_URLCache : public TQZ_URLRegistry<CQZ_URLCacheEntry>
{
};

// The resource content cache (pictures, style sheets, applet classes), made on first use from any thread.
CQZ_URLCache* QZ_GetURLCache();
// The document content cache, every URL opener's own, made on first use from any thread.
CQZ_URLCache* QZ_GetDocumentURLCache();
