// The document cache: the resource documents (images and the like) loaded for a URL.
#pragma once

#include <cstdint>

#include "QZ_Resource.h"
#include "QZ_URLRegistry.h"

class CQZ_DocumentCache : public TQZ_URLRegistry<CQZ_Resource>
{
};

// The loading state of a resource URL.
enum EQZ_URLStatus : int32_t
{
    kURLStatusNone = 0, // no source
    kURLStatusLoaded = 1,
    kURLStatusFetching = 2,
    kURLStatusFailed = 3,
};

// Made on first use from any thread. The three functions take the cache's lock; callers hold the
// URL's named lock, so that a document found is not forgotten under them.
CQZ_DocumentCache* QZ_GetDocumentCache();
CQZ_Resource* QZ_FindDocument(const CQZ_URL& url);
void QZ_AddDocument(CQZ_Resource* document, const CQZ_URL& url);
// Detaches and deletes the URL's document.
void QZ_ForgetDocument(const CQZ_URL& url);
// Loaded when the document cache holds it; failed when it is registered as failed or its raw
// content is cached but not decoded; being fetched otherwise.
int32_t QZ_GetURLStatus(const CQZ_URL& url);
