// CQZ_ImageDocument: the decoded picture of an image URL, as the document cache keeps it.
#pragma once

#include <cstdint>

#include "QZ_Resource.h"
#include "QZ_VImage.h"

class CQZ_DocumentContext;
class CQZ_URLCacheEntry;

class CQZ_ImageDocument : public CQZ_Resource
{
public:
    static constexpr int32_t kResourceKind = 3;

    int32_t GetResourceKind() const override { return kResourceKind; }

    // Decodes the entry's stream by its content type; on success the document takes the entry's URL.
    bool Load(CQZ_URLCacheEntry& entry, CQZ_DocumentContext* context);
    CQZ_VImage& GetImage() { return mImage; }

private:
    CQZ_VImage mImage;
};
