// CQZ_EntityTable: the process-wide table of HTML character entities and Windows code-page characters.
//
// The entity and symbol tables are process-wide and immutable after a thread-safe first use; numeric character
// references are limited to 1..0xFFFF.
#pragma once

#include <cstdint>

#include "QZ_CharToPointerMap.h"
#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringToPointerMap.h"

class CQZ_DRowList;
class CQZ_ExportContext;
class CQZ_ICFExportContext;

class CQZ_EntityTable_S_Entry : public CQZ_Exportable
{
public:
    enum Kind : int32_t
    {
        kWrittenByName = 0,
        kWrittenNumeric = 1,
        kWindowsChar = 2,
    };

    CQZ_EntityTable_S_Entry(int32_t code, const wchar_t* name, int32_t kind, int32_t replacement)
        : mCode(code), mReplacement(replacement), mName(name), mKind(kind)
    {
    }

    int32_t mCode;
    int32_t mReplacement; // the Unicode character of a Windows character, 0 for none
    CQZ_String mName;
    int32_t mKind;
};

// Made once and then only read, so readers on any thread share it without a lock.
// The entries live as long as the process.
class CQZ_EntityTable
{
public:
    using Entry = CQZ_EntityTable_S_Entry;

    CQZ_EntityTable();
    CQZ_EntityTable(const CQZ_EntityTable&) = delete;
    CQZ_EntityTable& operator=(const CQZ_EntityTable&) = delete;

    void Load();
    void AddEntry(int32_t code, const wchar_t* name, int32_t kind, int32_t replacement);

    // The character an entity name or "#number" stands for, or -1 when it names none.
    int32_t LookupEntity(const CQZ_String& name) const;
    void WriteChar(wchar_t c, CQZ_ExportContext& context, bool keepMarkup) const;
    void EscapeChar(wchar_t c, CQZ_ExportContext& context, CQZ_String& out, bool keepMarkup) const;
    wchar_t MapWindowsChar(wchar_t c) const;
    void MapWindowsText(const wchar_t* text, CQZ_String& out) const;
    void FillList(CQZ_DRowList& rows) const;

    int32_t GetEntryCount() const { return mNameMap.GetCount(); }

private:
    const Entry* FindByCode(wchar_t c) const;
    const Entry* FindByReplacement(wchar_t c) const;

    CQZ_StringToPointerMap mNameMap;
    CQZ_CharToPointerMap mCodeMap;
    CQZ_CharToPointerMap mReplacementMap;
};

CQZ_EntityTable* QZ_GetEntityTable();
// Writes the character as text of the intermediate file; the entity table plays no part.
void QZ_WriteCharToICF(wchar_t c, CQZ_ICFExportContext& context, bool keepMarkup);

// The built-in rows, in the order Load adds them.
struct QZ_EntityRow
{
    wchar_t mName[64];
    uint16_t mCode;
    int32_t mKind;
    int32_t mReplacement;
};
extern const QZ_EntityRow kQZ_EntityRows[];
extern const int32_t kQZ_EntityRowCount;
