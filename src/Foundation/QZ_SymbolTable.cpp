// The symbol table's glyph rows and lookup by name.
#include "QZ_SymbolTable.h"

namespace {

// Builds a fixed set of named glyphs into a map and finds them by name. Each row becomes one heap
// entry when the table is constructed, which happens on the first lookup that needs it. The map
// does not own the entries, and lookups hand out pointers to them, so they must stay alive and
// unchanged.
struct SymbolRow
{
    const wchar_t* mName;
    int32_t mFontKind;
    int32_t mCode;
    int32_t mUnicode; // the same sign in Unicode
};

constexpr int32_t S = CQZ_SymbolTable_S_Entry::kSymbol;
constexpr int32_t D = CQZ_SymbolTable_S_Entry::kWingdings;

const SymbolRow kSymbolRows[] = {
    {L"circle", D, 161, 0x25CB},
    {L"filled-circle", D, 108, 0x25CF},
    {L"small-square", D, 250, 0x25AA},
    {L"square", D, 168, 0x25A1},
    {L"filled-square", D, 110, 0x25A0},
    {L"phone", D, 40, 0x260E},
    {L"folder", D, 48, 0x1F4C1},
    {L"open-folder", D, 49, 0x1F4C2},
    {L"bullet", S, 183, 0x2022},
    {L"diamond", S, 168, 0x2666},
    {L"heart", S, 169, 0x2665},
    {L"trademark", S, 228, 0x2122},
};

} // namespace

// The names are function statics, so the returned reference stays valid; another font kind gives
// an empty name.
const CQZ_String& CQZ_SymbolTable_S_Entry::GetFontName() const
{
    static const CQZ_String symbol(L"Symbol");
    static const CQZ_String wingdings(L"Wingdings");
    static const CQZ_String none;
    if (mFontKind == kSymbol)
        return symbol;
    return mFontKind == kWingdings ? wingdings : none;
}

CQZ_SymbolTable_S_Entry::CQZ_SymbolTable_S_Entry(int32_t code, int32_t fontKind, const wchar_t* name, int32_t unicode)
    : mCode(code), mFontKind(fontKind), mName(name), mUnicode(unicode)
{
    if (mUnicode > 0xFFFF) {
        // Above 0xFFFF the sign takes a surrogate pair: 0x1F4C1 leaves 0xF4C1, which splits into
        // 0xD83D and 0xDCC1.
        const int32_t offset = mUnicode - 0x10000;
        mUnicodeText.AppendChar(static_cast<wchar_t>(0xD800 + (offset >> 10)));
        mUnicodeText.AppendChar(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
    } else if (mUnicode > 0) {
        mUnicodeText.AppendChar(static_cast<wchar_t>(mUnicode));
    }
}

CQZ_SymbolTable::CQZ_SymbolTable()
{
    for (const SymbolRow& row : kSymbolRows)
        mNameMap.SetAt(row.mName, new Entry(row.mCode, row.mFontKind, row.mName, row.mUnicode));
}

const CQZ_SymbolTable::Entry* CQZ_SymbolTable::Find(const wchar_t* name) const
{
    void* entry = nullptr;
    return mNameMap.Lookup(name, entry) ? static_cast<const Entry*>(entry) : nullptr;
}

CQZ_SymbolTable* QZ_GetSymbolTable()
{
    // Made once, on the first call, and never deleted, so entries handed out stay valid during
    // process exit.
    static CQZ_SymbolTable* const table = new CQZ_SymbolTable;
    return table;
}

const CQZ_SymbolTable_S_Entry* QZ_LookupSymbol(const CQZ_String& name)
{
    return name.IsEmpty() ? nullptr : QZ_GetSymbolTable()->Find(name);
}
