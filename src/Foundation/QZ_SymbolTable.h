// CQZ_SymbolTable: the process-wide names of a dozen Symbol and Wingdings glyphs.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringToPointerMap.h"

class CQZ_DRowList;

class CQZ_SymbolTable_S_Entry : public CQZ_Exportable
{
public:
    enum FontKind : int32_t
    {
        kSymbol = 1,
        kWingdings = 2,
    };

    CQZ_SymbolTable_S_Entry(int32_t code, int32_t fontKind, const wchar_t* name, int32_t unicode = 0);

    const CQZ_String& GetFontName() const;
    // The same sign as a Unicode character, in UTF-16, for a system without the glyph's font. Made
    // once: every list marker's frame shows it, and copies share the block.
    const CQZ_String& GetUnicodeText() const { return mUnicodeText; }

    int32_t mCode; // the glyph's character in its font
    int32_t mFontKind;
    CQZ_String mName;
    int32_t mUnicode; // the sign's code point; 0: none

private:
    CQZ_String mUnicodeText;
};

// Filled at construction and only read afterwards; the entries live as long as the process.
class CQZ_SymbolTable
{
public:
    using Entry = CQZ_SymbolTable_S_Entry;

    CQZ_SymbolTable();
    CQZ_SymbolTable(const CQZ_SymbolTable&) = delete;
    CQZ_SymbolTable& operator=(const CQZ_SymbolTable&) = delete;

    const Entry* Find(const wchar_t* name) const;
    void FillList(CQZ_DRowList& rows) const;
    int32_t GetEntryCount() const { return mNameMap.GetCount(); }

private:
    CQZ_StringToPointerMap mNameMap;
};

CQZ_SymbolTable* QZ_GetSymbolTable();
// The entry of exactly that name (case-sensitive), or null; null for an empty name.
const CQZ_SymbolTable_S_Entry* QZ_LookupSymbol(const CQZ_String& name);
