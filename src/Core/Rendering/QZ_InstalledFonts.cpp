// The remembered answers of QZ_FontFamilyExists: one list of families found and one of families not found.
#include "QZ_InstalledFonts.h"

#include "QZ_StringList.h"
#include "QZ_VGlyphMeasurer.h"
#include "QZ_VThreadLock.h"

namespace {

// The CSS parser asks on worker threads, so the lists have a lock.
struct KnownFamilies
{
    CQZ_VThreadLock mLock;
    CQZ_StringList mFound;
    CQZ_StringList mMissing;
};

KnownFamilies& GetFamilies()
{
    static KnownFamilies families;
    return families;
}

void Remember(KnownFamilies& families, const wchar_t* family, bool exists)
{
    families.mFound.RemoveNoCase(family);
    families.mMissing.RemoveNoCase(family);
    (exists ? families.mFound : families.mMissing).Add(family);
}

} // namespace

bool QZ_FontFamilyExists(const wchar_t* family)
{
    if (!family || !*family)
        return false;
    KnownFamilies& families = GetFamilies();
    CQZ_VThreadLockGuard guard(families.mLock);
    guard.Lock(L"<unknown file>");
    if (families.mFound.FindNoCase(family))
        return true;
    if (families.mMissing.FindNoCase(family))
        return false;
    bool exists = QZ_GetGlyphMeasurer().FamilyExists(family);
    Remember(families, family, exists);
    return exists;
}

void QZ_RememberFontFamily(const wchar_t* family, bool exists)
{
    KnownFamilies& families = GetFamilies();
    CQZ_VThreadLockGuard guard(families.mLock);
    guard.Lock(L"<unknown file>");
    Remember(families, family, exists);
}
