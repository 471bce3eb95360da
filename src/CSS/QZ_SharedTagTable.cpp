// CQZ_SharedTagTable: which tags are common, and the exchange of an offered tag for the kept equal one.
#include "QZ_SharedTagTable.h"

#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"

bool CQZ_SharedTagTable::IsCommon(const CQZ_HTMLTag& tag)
{
    const int32_t count = tag.GetAttributeCount();
    CQZ_String name;
    return count == 0 || (count == 1 && tag.GetAttributeAt(0, name) && name.EqualNoCase(CQZ_HTMLTag::kClassAttribute));
}

// Names and texts as they are written, each behind a separator that no name holds.
void CQZ_SharedTagTable::MakeKey(const CQZ_HTMLTag& tag)
{
    mKey.assign(tag.GetName().GetText());
    CQZ_String name;
    for (int32_t i = 0; i < tag.GetAttributeCount(); ++i) {
        const CQZ_CSSValue* value = tag.GetAttributeAt(i, name);
        mKey += L'\x1';
        mKey += name.GetText();
        mKey += L'\x2';
        mKey += value->GetText().GetText();
    }
}

// Most offered tags are kept already: they are looked up before a key is copied into the table.
void CQZ_SharedTagTable::Share(CQZ_SharedTag& tag)
{
    if (!tag || !IsCommon(*tag.Get()))
        return;
    MakeKey(*tag.Get());
    auto kept = mKept.find(mKey);
    if (kept != mKept.end())
        tag = kept->second;
    else
        mKept.emplace(mKey, tag);
}
