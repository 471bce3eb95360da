// CQZ_CSSStyleSheetCache: the process-wide cache of style sheets loaded from URLs.
#pragma once

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringMap.h"
#include "QZ_VThreadLock.h"

class CQZ_CSSStyleSheet;
class CQZ_URL;

// Keyed by the URL without its fragment; owns its sheets. Loaders hold GetLock around
// FindSheet and AddSheet, which take no lock themselves.
class CQZ_CSSStyleSheetCache : public CQZ_Exportable
{
public:
    static constexpr int32_t kBuckets = 10;

    CQZ_CSSStyleSheetCache();
    ~CQZ_CSSStyleSheetCache() override;
    CQZ_CSSStyleSheetCache(const CQZ_CSSStyleSheetCache&) = delete;
    CQZ_CSSStyleSheetCache& operator=(const CQZ_CSSStyleSheetCache&) = delete;

    // Made on first use from any thread; lives until the process ends.
    static CQZ_CSSStyleSheetCache& Get();
    static CQZ_VThreadLock& GetLock();
    static CQZ_CSSStyleSheet* FindSheet(const CQZ_URL& url);
    static void AddSheet(CQZ_CSSStyleSheet* sheet, const CQZ_URL& url);
    static bool AnyFileChanged();
    static void EvictChanged();
    static void EvictSheet(const CQZ_URL& url);

private:
    CQZ_CSSStyleSheet* Find(const CQZ_URL& url) const;
    CQZ_CSSStyleSheet* Detach(const CQZ_URL& url);
    CQZ_CSSStyleSheet* GetSheetAt(int32_t index) const;
    static bool HasFileChanged(CQZ_CSSStyleSheet& sheet);

    TQZ_StringMap<CQZ_CSSStyleSheet*> mMap;
    TQZ_ObjectArray<CQZ_CSSStyleSheet> mSheets; // in the order added; the cache deletes them
    CQZ_VThreadLock mLock;
};
