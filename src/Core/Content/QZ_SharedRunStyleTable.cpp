// CQZ_SharedRunStyleTable: the exchange of an offered run style for the kept one of its selector.
#include "QZ_SharedRunStyleTable.h"

// A style is its selector and its declarations: two styles with equal selectors and no declarations
// are equal. Selectors spelt alike are one held selector (QZ_CSSHeldSelector.h), so its address is
// the key: a key spelt out in text would be a heap block made and freed for every run.
void CQZ_SharedRunStyleTable::Share(CQZ_SharedRunStyle& style)
{
    const CQZ_CSSElementStyle& offered = style.Get();
    if (offered.GetDeclarations().GetSize() > 0)
        return;
    // A selector with an id is its run's own (ids are spelt once): kept, it would only take a node.
    const CQZ_CSSSimpleSelector* key = &offered.GetSimpleSelector();
    if (!key->GetID().IsEmpty())
        return;
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        style = kept->second;
    else
        mKept.emplace(key, style);
}
