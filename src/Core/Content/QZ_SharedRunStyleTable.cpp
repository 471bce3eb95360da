// CQZ_SharedRunStyleTable: the exchange of an offered run style for the kept one of its selector or tag.
#include "QZ_SharedRunStyleTable.h"

#include <cstdint>

// A style is its selector and its declarations: two styles with equal selectors and no declarations
// are equal, and so are two with equal selectors holding the process's one list of a spelling.
// Selectors spelt alike are one held selector (QZ_CSSHeldSelector.h), so addresses are the key: a key
// spelt out in text would be a heap block made and freed for every run.
bool CQZ_SharedRunStyleTable::Share(CQZ_SharedRunStyle& style)
{
    const CQZ_CSSElementStyle& offered = style.Get();
    const CQZ_CSSPropertyList& declarations = offered.GetDeclarations();
    const bool none = declarations.GetSize() == 0;
    if (!none && !offered.HasSharedDeclarations())
        return false;
    // A selector with an id is its run's own (ids are spelt once): kept, it would only take a node.
    const CQZ_CSSSimpleSelector* selector = &offered.GetSimpleSelector();
    if (!selector->GetID().IsEmpty())
        return false;
    const Key key(selector, none ? nullptr : &declarations);
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        style = kept->second;
    else
        mKept.emplace(key, style);
    return true;
}

// A run's style without declarations follows from its tag's name, class and id alone: the page's next
// run of a kept tag finds the style by the tag's address.
void CQZ_SharedRunStyleTable::ShareForTag(CQZ_SharedRunStyle& style, const CQZ_SharedTag& tag)
{
    if (!Share(style) || style.Get().GetDeclarations().GetSize() != 0)
        return;
    mTagSlots.Insert(tag.Get(), STagSlot{tag, style});
}

bool CQZ_SharedRunStyleTable::FindForTag(const CQZ_SharedTag& tag, CQZ_SharedRunStyle& style) const
{
    const STagSlot* slot = mTagSlots.Find(tag.Get());
    if (!slot)
        return false;
    style = slot->mStyle;
    return true;
}

bool CQZ_SharedRunStyleTable::FindForSelector(const CQZ_CSSSimpleSelector& selector, CQZ_SharedRunStyle& style) const
{
    auto kept = mKept.find(Key(&selector, nullptr));
    if (kept == mKept.end())
        return false;
    style = kept->second;
    return true;
}

void CQZ_SharedRunStyleTable::LetGoOfTags()
{
    mTagSlots = TQZ_PointerMap<STagSlot>(); // its room too: the table outlives the parse
}
