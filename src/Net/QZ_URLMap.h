// CQZ_SaveLocation and CQZ_URLMap: where each linked file of a saved document goes.
#pragma once

#include <cstdint>

#include "QZ_StringToPointerMap.h"
#include "QZ_URL.h"

class CQZ_SaveLocation : public CQZ_CloneableExportable
{
public:
    CQZ_SaveLocation() = default;
    CQZ_SaveLocation(const CQZ_URL& source, const CQZ_URL& written, const CQZ_URL& newURL, const CQZ_URL& newRelative);

    CQZ_SaveLocation* Clone() const override { return new CQZ_SaveLocation(*this); }
    const CQZ_URL& GetSourceURL() const { return mSource; }
    const CQZ_URL& GetWrittenURL() const { return mWritten; }
    // The absolute address the file is saved to.
    const CQZ_URL& GetNewURL() const { return mNew; }
    // The new address relative to the saved document: the one written into it.
    const CQZ_URL& GetNewRelativeURL() const { return mNewRelative; }

private:
    CQZ_URL mSource;
    CQZ_URL mWritten;
    CQZ_URL mNew;
    CQZ_URL mNewRelative;
};

// Keyed like the URL caches; owns its records. A save looks up every picture of its page, and most are not moved (a
// re-save that moved none holds only the page's own record): a key of a length no key held has is answered without
// hashing its text.
class CQZ_URLMap : public CQZ_Exportable
{
public:
    static constexpr int32_t kBuckets = 10;

    CQZ_URLMap() : mMap(kBuckets) {}
    ~CQZ_URLMap() override;
    CQZ_URLMap(const CQZ_URLMap&) = delete;
    CQZ_URLMap& operator=(const CQZ_URLMap&) = delete;

    CQZ_SaveLocation* Find(const CQZ_URL& url) const;
    // A record already stored under the key is deleted.
    void Add(CQZ_SaveLocation* record, const CQZ_URL& url);
    int32_t GetCount() const { return mMap.GetCount(); }

private:
    CQZ_StringToPointerMap mMap;
    uint64_t mKeyLengths = 0; // bit (length % 64) for the length of each key held
};
