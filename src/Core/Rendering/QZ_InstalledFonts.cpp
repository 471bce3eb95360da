// The remembered answers of QZ_IsFontInstalled: one list of faces found and one of faces not found.
#include "QZ_InstalledFonts.h"

#include "QZ_StringList.h"
#include "QZ_VThreadLock.h"

namespace {

struct InstalledFaces
{
    CQZ_VThreadLock mLock;
    CQZ_StringList mFound;
    CQZ_StringList mMissing;
};

InstalledFaces& GetFaces()
{
    static InstalledFaces faces;
    return faces;
}

void Remember(InstalledFaces& faces, const wchar_t* face, bool installed)
{
    faces.mFound.RemoveNoCase(face);
    faces.mMissing.RemoveNoCase(face);
    (installed ? faces.mFound : faces.mMissing).Add(face);
}

} // namespace

bool QZ_IsFontInstalled(const wchar_t* face)
{
    if (!face || !*face)
        return false;
    InstalledFaces& faces = GetFaces();
    CQZ_VThreadLockGuard guard(faces.mLock);
    guard.Lock(L"<unknown file>");
    if (faces.mFound.FindNoCase(face))
        return true;
    if (faces.mMissing.FindNoCase(face))
        return false;
    bool installed = QZ_EnumerateFontFamily(face);
    Remember(faces, face, installed);
    return installed;
}

void QZ_RememberFontInstalled(const wchar_t* face, bool installed)
{
    InstalledFaces& faces = GetFaces();
    CQZ_VThreadLockGuard guard(faces.mLock);
    guard.Lock(L"<unknown file>");
    Remember(faces, face, installed);
}
