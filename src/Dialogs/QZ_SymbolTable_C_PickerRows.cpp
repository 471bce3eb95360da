// The rows of the symbol picker, made from the symbol table.
#include "QZ_DRowList.h"
#include "QZ_SymbolTable.h"

void CQZ_SymbolTable::FillList(CQZ_DRowList& rows) const
{
    mNameMap.ForEach([&rows](const CQZ_String& name, void* value) {
        const auto* entry = static_cast<const Entry*>(value);
        auto* row = new CQZ_DRow_S_Symbol;
        row->mName = name;
        row->mCharacter.AssignChar(static_cast<wchar_t>(entry->mCode));
        row->mFontFace = entry->GetFontName();
        rows.Append(row);
    });
}
