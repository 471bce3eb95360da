// The two content caches, their entries' shared streams and content types.
#include "QZ_URLCache.h"

#include "QZ_FileInfo.h"
#include "QZ_Stream.h"

// Keeps one fetched resource together with its stream and its lazily sniffed content type, and
// provides the two separate process-wide caches, each built on first use.
CQZ_URLCacheEntry::CQZ_URLCacheEntry(const CQZ_URL& url) : mURL(url), mFileInfo(new CQZ_FileInfo), mStream(nullptr) {}

CQZ_URLCacheEntry::~CQZ_URLCacheEntry()
{
    ReleaseStream();
    delete mFileInfo;
}

void CQZ_URLCacheEntry::SetStream(CQZ_Stream* stream)
{
    ReleaseStream();
    CQZ_Stream::TakeReference(stream);
    mStream = stream;
}

void CQZ_URLCacheEntry::ReleaseStream()
{
    // The member is cleared before the reference is dropped, so the entry never points to a stream
    // that the drop destroyed.
    CQZ_Stream* stream = mStream;
    mStream = nullptr;
    CQZ_Stream::DropReference(stream);
}

const CQZ_String& CQZ_URLCacheEntry::GetContentType()
{
    // Without a stream the flag stays unset, so one set later is still sniffed.
    if (!mContentTypeKnown && mStream) {
        CQZ_VThreadLockHold hold(mStream->GetLock());
        mStream->SniffContentType(mContentType);
        mContentTypeKnown = true;
    }
    return mContentType;
}

bool CQZ_URLCacheEntry::IsContentType(const wchar_t* type)
{
    return type && GetContentType().EqualNoCase(type);
}

CQZ_URLCache* QZ_GetURLCache()
{
    static CQZ_URLCache cache;
    return &cache;
}

CQZ_URLCache* QZ_GetDocumentURLCache()
{
    static CQZ_URLCache cache;
    return &cache;
}
