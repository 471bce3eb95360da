// The two content caches, their entries' shared streams and content types.
#include "QZ_URLCache.h"

#include "QZ_FileInfo.h"
#include "QZ_Stream.h"

CQZ_URLCacheEntry::CQZ_URLCacheEntry(const CQZ_URL& url) : mURL(url), mFileInfo(new CQZ_FileInfo), mStream(nullptr) {}

CQZ_URLCacheEntry::~CQZ_URLCacheEntry()
{
    ReleaseStream();
    delete mFileInfo;
}

void CQZ_URLCacheEntry::SetStream(CQZ_Stream* stream)
{
    ReleaseStream();
    if (!stream)
        return;
    CQZ_VThreadLockGuard guard(stream->GetLock());
    guard.Lock(L"<unknown file>");
    mStream = stream;
    stream->AddRef();
}

void CQZ_URLCacheEntry::ReleaseStream()
{
    CQZ_Stream* stream = mStream;
    if (!stream)
        return;
    mStream = nullptr;
    bool last = false;
    {
        CQZ_VThreadLockGuard guard(stream->GetLock());
        guard.Lock(L"<unknown file>");
        last = stream->Release() <= 0;
    }
    // The stream's lock lives in the stream: it is deleted only after the guard let go.
    if (last)
        delete stream;
}

const CQZ_String& CQZ_URLCacheEntry::GetContentType()
{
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
