// The remembered answers of QZ_FontFamilyExists: whether each family asked about was found.
#include "QZ_InstalledFonts.h"

#include "QZ_DebugPrint.h"
#include "QZ_StringMap.h"
#include "QZ_VGlyphMeasurer.h"
#include "QZ_VThreadLock.h"

namespace {

// The CSS parser asks on worker threads, so the answers have a lock. They are kept by the name folded
// as EqualNoCase folds it, so that a page naming thousands of families asks in time linear in their number.
struct KnownFamilies
{
    CQZ_VThreadLock mLock;
    TQZ_StringMap<bool> mExists;
};

KnownFamilies& GetFamilies()
{
    static KnownFamilies families;
    return families;
}

CQZ_String FoldedName(const wchar_t* family)
{
    CQZ_String name(family);
    name.MakeLower();
    return name;
}

void Remember(KnownFamilies& families, const CQZ_String& name, bool exists)
{
    families.mExists.SetAt(name, exists);
    families.mExists.GrowIfCrowded();
}

} // namespace

bool QZ_FontFamilyExists(const wchar_t* family)
{
    if (!family || !*family)
        return false;
    const CQZ_String name = FoldedName(family);
    KnownFamilies& families = GetFamilies();
    CQZ_VThreadLockGuard guard(families.mLock);
    guard.Lock(L"<unknown file>");
    bool exists = false;
    if (families.mExists.Lookup(name, exists))
        return exists;
    exists = QZ_GetGlyphMeasurer().FamilyExists(family);
    Remember(families, name, exists);
    // Said once a name: the debugger output costs a system call, and every style naming the face asks.
    if (!exists)
        QZ_DebugPrint(L"*** Unknown font: %s\n", family);
    return exists;
}

void QZ_RememberFontFamily(const wchar_t* family, bool exists)
{
    KnownFamilies& families = GetFamilies();
    CQZ_VThreadLockGuard guard(families.mLock);
    guard.Lock(L"<unknown file>");
    Remember(families, FoldedName(family), exists);
}
