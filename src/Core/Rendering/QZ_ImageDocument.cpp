// The image document: a cached entry's stream decoded into its picture.
#include "QZ_ImageDocument.h"

#include "QZ_URLCache.h"

bool CQZ_ImageDocument::Load(CQZ_URLCacheEntry& entry, CQZ_DocumentContext* context)
{
    if (!mImage.LoadFromStream(entry, context))
        return false;
    SetURL(entry.GetURL());
    return true;
}
