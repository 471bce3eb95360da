// The URL map of a save.
#include "QZ_URLMap.h"

#include "QZ_URLKey.h"

CQZ_SaveLocation::CQZ_SaveLocation(const CQZ_URL& source, const CQZ_URL& written, const CQZ_URL& newURL,
                                   const CQZ_URL& newRelative)
    : mSource(source), mWritten(written), mNew(newURL), mNewRelative(newRelative)
{
}

CQZ_URLMap::~CQZ_URLMap()
{
    QZ_POSITION position = mMap.GetStartPosition();
    while (position) {
        CQZ_String key;
        void* value = nullptr;
        mMap.GetNextAssoc(position, key, value);
        delete static_cast<CQZ_SaveLocation*>(value);
    }
}

CQZ_SaveLocation* CQZ_URLMap::Find(const CQZ_URL& url) const
{
    void* value = nullptr;
    return mMap.Lookup(QZ_MakeURLKey(url), value) ? static_cast<CQZ_SaveLocation*>(value) : nullptr;
}

void CQZ_URLMap::Add(CQZ_SaveLocation* record, const CQZ_URL& url)
{
    void*& slot = mMap[QZ_MakeURLKey(url)];
    if (slot != record)
        delete static_cast<CQZ_SaveLocation*>(slot);
    slot = record;
    mMap.GrowIfCrowded();
}
