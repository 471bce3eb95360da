// The toolbar specification manager: one section of toolbar texts per editor kind.
#include "QZ_VToolbarSpecificationManager.h"

#include "QZ_DebugPrint.h"
#include "QZ_SettingsKeys.h"
#include "QZ_StringList.h"
#include "QZ_VToolbarSpecification.h"

namespace {
constexpr wchar_t kToolbarNamesKey[] = L"ToolbarNames";
}

void CQZ_VToolbarSpecificationManager::GetSection(const wchar_t* editorKind)
{
    if (!editorKind) {
        QZ_DebugPrint(L"%s: check \"%s\" failed\n", L"Core\\QZ_VToolbarSpecificationManager", L"editorKind");
        return;
    }
    CQZ_String section(L"Toolbars - ");
    section.AppendWide(editorKind);
    mStore.SetKeyPath(kQZ_ProductName, kQZ_MakerName, section);
    mStore.Load();
}

void CQZ_VToolbarSpecificationManager::GetToolbarNames(CQZ_StringList& names)
{
    names.RemoveAll();
    if (const wchar_t* joined = mStore.Lookup(kToolbarNamesKey))
        names.Split(joined, L";", true);
}

void CQZ_VToolbarSpecificationManager::SetToolbarNames(const CQZ_StringList& names)
{
    CQZ_String joined;
    names.Join(joined, L';');
    mStore.SetValue(kToolbarNamesKey, joined);
}

bool CQZ_VToolbarSpecificationManager::Read(CQZ_VToolbarSpecification& specification)
{
    const wchar_t* text = mStore.Lookup(specification.GetName());
    return text && specification.FromText(text);
}

void CQZ_VToolbarSpecificationManager::Write(const CQZ_VToolbarSpecification& specification)
{
    CQZ_String text;
    specification.ToText(text);
    mStore.SetValue(specification.GetName(), text);
}

void CQZ_VToolbarSpecificationManager::Save()
{
    mStore.Save();
}
