// The style-sheet cache: sheets by URL key, and eviction of sheets whose file changed on disk.
#include "QZ_CSSStyleSheetCache.h"

#include <vector>

#include "QZ_CSSStyleSheet.h"
#include "QZ_FileInfo.h"
#include "QZ_URLCache.h"
#include "QZ_URLKey.h"

namespace {

const wchar_t kLockLocation[] = L"<unknown file>";

} // namespace

CQZ_CSSStyleSheetCache::CQZ_CSSStyleSheetCache() : mMap(kBuckets), mSheets(false) {}

CQZ_CSSStyleSheetCache::~CQZ_CSSStyleSheetCache()
{
    mMap.RemoveAll();
    TQZ_ObjectArray<CQZ_CSSStyleSheet> sheets(mSheets);
    mSheets.RemoveAll();
    sheets.ForEach([](CQZ_CSSStyleSheet* sheet) { delete sheet; });
}

CQZ_CSSStyleSheetCache& CQZ_CSSStyleSheetCache::Get()
{
    // Never destroyed: its sheets must not die after the live-sheet list at exit.
    static CQZ_CSSStyleSheetCache* const cache = new CQZ_CSSStyleSheetCache;
    return *cache;
}

CQZ_VThreadLock& CQZ_CSSStyleSheetCache::GetLock()
{
    return Get().mLock;
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetCache::Find(const CQZ_URL& url) const
{
    CQZ_CSSStyleSheet* value = nullptr;
    return mMap.Lookup(QZ_MakeURLKey(url), value) ? value : nullptr;
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetCache::GetSheetAt(int32_t index) const
{
    return mSheets.GetAt(index);
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetCache::FindSheet(const CQZ_URL& url)
{
    return Get().Find(url);
}

void CQZ_CSSStyleSheetCache::AddSheet(CQZ_CSSStyleSheet* sheet, const CQZ_URL& url)
{
    CQZ_CSSStyleSheetCache& cache = Get();
    cache.mMap.SetAt(QZ_MakeURLKey(url), sheet);
    cache.mSheets.Add(sheet);
}

bool CQZ_CSSStyleSheetCache::HasFileChanged(CQZ_CSSStyleSheet& sheet)
{
    if (!sheet.GetURL().IsFile())
        return false;
    CQZ_FileInfo now;
    return now.Read(sheet.GetURL()) && now.IsNewerThan(sheet.GetFileInfo());
}

bool CQZ_CSSStyleSheetCache::AnyFileChanged()
{
    CQZ_CSSStyleSheetCache& cache = Get();
    CQZ_VThreadLockGuard guard(cache.mLock);
    guard.Lock(kLockLocation);
    for (int32_t i = cache.mSheets.GetSize() - 1; i >= 0; --i)
        if (HasFileChanged(*cache.GetSheetAt(i)))
            return true;
    return false;
}

// Lock order: the URL content cache, then this cache.
void CQZ_CSSStyleSheetCache::EvictChanged()
{
    CQZ_URLCache* contents = QZ_GetURLCache();
    CQZ_VThreadLockGuard contentsGuard(contents->GetLock());
    contentsGuard.Lock(kLockLocation);
    std::vector<CQZ_URL> changed;
    {
        CQZ_CSSStyleSheetCache& cache = Get();
        CQZ_VThreadLockGuard guard(cache.mLock);
        guard.Lock(kLockLocation);
        for (int32_t i = cache.mSheets.GetSize() - 1; i >= 0; --i)
            if (HasFileChanged(*cache.GetSheetAt(i)))
                changed.push_back(cache.GetSheetAt(i)->GetURL());
    }
    for (const CQZ_URL& url : changed) {
        contents->Remove(url);
        EvictSheet(url);
    }
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheetCache::Detach(const CQZ_URL& url)
{
    CQZ_CSSStyleSheet* sheet = Find(url);
    if (!sheet)
        return nullptr;
    mMap.RemoveKey(QZ_MakeURLKey(url));
    int32_t index = mSheets.Find(sheet);
    if (index >= 0)
        mSheets.RemoveAt(index);
    return sheet;
}

// The sheet is deleted after the cache's lock is given back: dying, it takes the locks of
// the sheets that link it, and those take this lock while they rebuild.
void CQZ_CSSStyleSheetCache::EvictSheet(const CQZ_URL& url)
{
    CQZ_CSSStyleSheet* sheet = nullptr;
    {
        CQZ_CSSStyleSheetCache& cache = Get();
        CQZ_VThreadLockGuard guard(cache.mLock);
        guard.Lock(kLockLocation);
        sheet = cache.Detach(url);
    }
    delete sheet;
}
