// CQZ_NamedColors: the process-wide table of CSS colour keywords and Windows system colours.
//
// Colours are CQZ_Color (float fractions). QZ_GetNamedColors is one process-wide table made on first use;
// QZ_RefreshSystemColors updates the 25 system entries in place, so pointers from QZ_LookupNamedColor follow system
// changes (QZ_NewColorByName gives a private copy).
#pragma once

#include <atomic>
#include <mutex>

#include "QZ_Color.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_StringToPointerMap.h"

class CQZ_StringArray;

// One defined name, in the case it was first written, and the table's colour object for it.
class CQZ_NamedColors_S_Entry : public CQZ_Exportable
{
public:
    CQZ_NamedColors_S_Entry(const wchar_t* name, CQZ_Color* color);
    ~CQZ_NamedColors_S_Entry() override;

    const CQZ_String& GetName() const { return mName; }
    CQZ_Color* GetColor() const { return mColor; }

private:
    CQZ_String mName;
    CQZ_Color* mColor; // owned: one colour object per entry
};

// The 141 colour keywords and the 25 system colour names.
constexpr int32_t kQZ_ColorKeywordCount = 141;
constexpr int32_t kQZ_SystemColorCount = 25;

// Names are found ignoring case. A redefinition changes the existing colour object in place,
// so pointers handed out earlier follow the change.
// The system colours are named at once but read from Windows when one of them is first asked for:
// under Wine the first read of each asks the server, dozens of round trips that a style sheet naming
// only keywords (nearly every sheet) would otherwise wait for in its first colour value.
class CQZ_NamedColors
{
public:
    // Reads a system colour by its GetSysColor index, or -1 for the fixed scroll-bar grey.
    using SystemColorReader = CQZ_Color (*)(int index);

    CQZ_NamedColors();
    explicit CQZ_NamedColors(SystemColorReader reader);
    CQZ_NamedColors(const CQZ_NamedColors&) = delete;
    CQZ_NamedColors& operator=(const CQZ_NamedColors&) = delete;

    CQZ_Color* Lookup(const wchar_t* name) const;
    void Define(const wchar_t* name, const CQZ_Color& color);
    void AppendNames(CQZ_StringArray& names) const;
    void DefineKeywords();
    // Names the system colours; their values are read on the first lookup or redefinition of one.
    void DefineSystemColors();
    // Reads the system colours again, if they were read at all.
    void RefreshSystemColors();

private:
    CQZ_Color* AddEntry(const wchar_t* name, const CQZ_Color& color);
    void ReadSystemColorsBefore(const CQZ_Color* color) const;
    void ReadSystemColors() const;

    CQZ_StringToPointerMap mColorsByName; // lower-cased name -> CQZ_Color*
    TQZ_ObjectArray<CQZ_NamedColors_S_Entry> mEntries; // in order of first definition
    SystemColorReader mReader;
    CQZ_Color* mSystemColors[kQZ_SystemColorCount] = {}; // in the order of the system colour table
    mutable std::once_flag mSystemColorsOnce;
    mutable std::atomic<bool> mSystemColorsRead{false};
};

// The table, made and filled on first use; it lives until the process ends.
CQZ_NamedColors& QZ_GetNamedColors();
CQZ_Color* QZ_LookupNamedColor(const wchar_t* name);
CQZ_Color* QZ_FindNamedColor(const wchar_t* name);
// A copy owned by the caller, or null for an unknown name.
CQZ_Color* QZ_NewColorByName(const wchar_t* name);
void QZ_GetColorNames(CQZ_StringArray& names);
// Reads the system colours again after Windows reports a change; nothing before the table exists.
void QZ_RefreshSystemColors();
