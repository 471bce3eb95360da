// The rows of the entity picker, made from the entity table.
#include "QZ_DRowList.h"
#include "QZ_EntityTable.h"

void CQZ_EntityTable::FillList(CQZ_DRowList& rows) const
{
    mNameMap.ForEach([&rows](const CQZ_String& name, void* value) {
        const auto* entry = static_cast<const Entry*>(value);
        auto* row = new CQZ_DRow_S_Entity;
        row->mName = name;
        row->mCharacter.AssignChar(static_cast<wchar_t>(entry->mCode));
        row->mCode.Format(L"#%d", entry->mCode);
        rows.Append(row);
    });
}
