// CQZ_DocumentContext: the image documents of the work's document.
#include "QZ_DocumentContext.h"

#include "QZ_DocumentCache.h"

CQZ_Resource* CQZ_DocumentContext::GetImageDocument(const CQZ_URL& url, bool fetch) const
{
    CQZ_URL resolved;
    ResolveURL(url, resolved);
    if (CQZ_Resource* document = QZ_FindDocument(resolved))
        return document;
    return fetch ? RequestImageFetch(resolved) : nullptr;
}
