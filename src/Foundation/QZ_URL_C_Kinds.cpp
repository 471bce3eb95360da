// The URL's file kinds by its last segment, and the site folders named by the setting "SiteExtensions".
#include "QZ_SettingsKeys.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"

namespace {

constexpr int32_t kFolderIconId = 1101;

bool IsSiteFolder(const CQZ_FileName& name, const CQZ_StringList& extensions)
{
    return !name.GetExtension().IsEmpty() && extensions.FindNoCase(name.GetExtension()) != nullptr;
}

// The setting's extensions, or "site" and "book" when it names none.
CQZ_StringList SiteExtensions()
{
    CQZ_StringList extensions;
    extensions.LoadFromSetting(kQZ_KeySiteExtensions, true, L";");
    extensions.RemoveNoCase(L"");
    if (extensions.GetSize() == 0) {
        extensions.Add(L"site");
        extensions.Add(L"book");
    }
    return extensions;
}

} // namespace

bool CQZ_URL::HasLeafKind(bool (CQZ_FileName::*test)() const) const
{
    const CQZ_FileName* last = GetLastSegment();
    return last && !IsFolder() && (last->*test)();
}

int32_t CQZ_URL::GetIconId() const
{
    if (IsFolder())
        return kFolderIconId;
    const CQZ_FileName* last = GetLastSegment();
    return last ? last->GetIconId() : 0;
}

CQZ_String CQZ_URL::GetKindName() const
{
    if (IsFolder())
        return CQZ_String(L"Folder");
    const CQZ_FileName* last = GetLastSegment();
    return last ? last->GetKindName() : CQZ_String();
}

bool CQZ_URL::IsInsideSite() const
{
    const CQZ_StringList extensions = SiteExtensions();
    for (int32_t i = 0; i + 1 < GetSegmentCount(); ++i)
        if (IsSiteFolder(*GetSegmentAt(i), extensions))
            return true;
    return false;
}

// A site root is a folder: what followed it, query and fragment included, is cut away.
void CQZ_URL::SetToSiteRoot(const CQZ_URL& other)
{
    const CQZ_StringList extensions = SiteExtensions();
    CQZ_URL root(other);
    int32_t keep = root.GetSegmentCount();
    for (int32_t i = 0; i < root.GetSegmentCount(); ++i) {
        if (IsSiteFolder(*root.GetSegmentAt(i), extensions)) {
            keep = i + 1;
            break;
        }
    }
    while (root.GetSegmentCount() > keep)
        root.DropLastSegment();
    root.mQuery.Empty();
    root.mFragment.Empty();
    root.mExtraText.Empty();
    root.SetFlag(kFolder, true);
    root.Invalidate();
    Assign(root);
}
