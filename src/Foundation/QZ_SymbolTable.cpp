// The symbol table's glyph rows and lookup by name.
#include "QZ_SymbolTable.h"

namespace {

struct SymbolRow
{
    const wchar_t* mName;
    int32_t mFontKind;
    int32_t mCode;
};

constexpr int32_t S = CQZ_SymbolTable_S_Entry::kSymbol;
constexpr int32_t D = CQZ_SymbolTable_S_Entry::kWingdings;

const SymbolRow kSymbolRows[] = {
    {L"circle", D, 161},
    {L"filled-circle", D, 108},
    {L"small-square", D, 250},
    {L"square", D, 168},
    {L"filled-square", D, 110},
    {L"phone", D, 40},
    {L"folder", D, 48},
    {L"open-folder", D, 49},
    {L"bullet", S, 183},
    {L"diamond", S, 168},
    {L"heart", S, 169},
    {L"trademark", S, 228},
};

} // namespace

const CQZ_String& CQZ_SymbolTable_S_Entry::GetFontName() const
{
    static const CQZ_String symbol(L"Symbol");
    static const CQZ_String wingdings(L"Wingdings");
    static const CQZ_String none;
    if (mFontKind == kSymbol)
        return symbol;
    return mFontKind == kWingdings ? wingdings : none;
}

CQZ_SymbolTable::CQZ_SymbolTable()
{
    for (const SymbolRow& row : kSymbolRows)
        mNameMap.SetAt(row.mName, new Entry(row.mCode, row.mFontKind, row.mName));
}

const CQZ_SymbolTable::Entry* CQZ_SymbolTable::Find(const wchar_t* name) const
{
    void* entry = nullptr;
    return mNameMap.Lookup(name, entry) ? static_cast<const Entry*>(entry) : nullptr;
}

CQZ_SymbolTable* QZ_GetSymbolTable()
{
    static CQZ_SymbolTable* const table = new CQZ_SymbolTable;
    return table;
}

const CQZ_SymbolTable_S_Entry* QZ_LookupSymbol(const CQZ_String& name)
{
    return name.IsEmpty() ? nullptr : QZ_GetSymbolTable()->Find(name);
}
