// CQZ_VToolbarSpecificationManager: the stored toolbar specifications of one editor kind, in its registry section.
//
// The section "Toolbars - <editor kind>" holds "ToolbarNames" (the names joined by ";") and one value per toolbar,
// named after it, with that toolbar's stored layout text.
#pragma once

#include "QZ_Object.h"
#include "QZ_SettingsStore.h"

class CQZ_StringList;
class CQZ_VToolbarSpecification;

class CQZ_VToolbarSpecificationManager : public CQZ_Exportable
{
public:
    // Points the store at the editor kind's section and loads it; a null name is an internal fault, traced,
    // and leaves the store where it was.
    void GetSection(const wchar_t* editorKind);
    // Empties the list, then fills it from "ToolbarNames" when that is stored.
    void GetToolbarNames(CQZ_StringList& names);
    void SetToolbarNames(const CQZ_StringList& names);
    // False when the toolbar's stored value is missing or does not read whole.
    bool Read(CQZ_VToolbarSpecification& specification);
    void Write(const CQZ_VToolbarSpecification& specification);
    // Writes the section back: its stored values are replaced by those held.
    void Save();

private:
    CQZ_SettingsStore mStore;
};
