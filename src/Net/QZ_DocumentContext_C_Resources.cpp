// CQZ_DocumentContext: the image documents of the work's document.
#include "QZ_DocumentContext.h"

#include "QZ_DocumentCache.h"

// Fetching goes through an editor's fetch queue; without editors a missing document stays missing.
CQZ_Resource* CQZ_DocumentContext::GetImageDocument(const CQZ_URL& url, bool) const
{
    CQZ_URL resolved;
    ResolveURL(url, resolved);
    return QZ_FindDocument(resolved);
}
