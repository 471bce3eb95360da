// The URL map of a save.
#include "QZ_URLMap.h"

#include "QZ_URLKey.h"

namespace {

// Maps URL keys to owned save records, with a 64-bit mask of key lengths that lets Find reject
// many absent keys before the map is searched.
uint64_t LengthBit(const CQZ_String& key)
{
    return uint64_t(1) << (static_cast<uint32_t>(key.GetLength()) % 64);
}

} // namespace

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
    const CQZ_String key = QZ_MakeURLKey(url);
    void* value = nullptr;
    // A set bit only means perhaps: lengths 6 and 70 share bit 6, so the look-up still decides.
    if (!(mKeyLengths & LengthBit(key)) || !mMap.Lookup(key, value))
        return nullptr;
    return static_cast<CQZ_SaveLocation*>(value);
}

void CQZ_URLMap::Add(CQZ_SaveLocation* record, const CQZ_URL& url)
{
    const CQZ_String key = QZ_MakeURLKey(url);
    mKeyLengths |= LengthBit(key);
    void*& slot = mMap[key];
    // Adding the same record again under its key must not delete it, as the slot would then keep a
    // dangling pointer.
    if (slot != record)
        delete static_cast<CQZ_SaveLocation*>(slot);
    slot = record;
    mMap.GrowIfCrowded();
}
