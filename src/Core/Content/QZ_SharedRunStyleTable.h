// CQZ_SharedRunStyleTable: the run styles that one parse hands out alike, each kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QZ_PointerMap.h"
#include "QZ_SharedRunStyle.h"
#include "QZ_SharedTag.h"

// The styles of a page's runs are mostly a handful of selectors with no declarations of their own:
// a code span, a link of one class; the formatting a parse carries into every line of a block holds
// the process's list of the default sheet's declarations. A run that offers such a style lets its
// own go and holds the kept one; the table lets go of its holds when the parse ends.
class CQZ_SharedRunStyleTable
{
public:
    // Exchanges a style without declarations, or with the process's list of its declarations, for the
    // kept one of the same selector and list; the first of them is kept. A style with declarations of
    // its own, or with an id, stays its holder's own. True when the style held is the kept one.
    bool Share(CQZ_SharedRunStyle& style);
    // The same for the style a run built from a tag the parse's tag table kept, which other runs of
    // the page hold too: a kept style without declarations is then also found by the tag, before the
    // next run of that tag builds one.
    void ShareForTag(CQZ_SharedRunStyle& style, const CQZ_SharedTag& tag);
    // Holds the style kept for the tag: the one its selector gives a run without declarations of its
    // own. False when the tag has none yet.
    bool FindForTag(const CQZ_SharedTag& tag, CQZ_SharedRunStyle& style) const;
    // Holds the style kept for the selector without declarations; false when none is kept.
    bool FindForSelector(const CQZ_CSSSimpleSelector& selector, CQZ_SharedRunStyle& style) const;
    // Lets go of the tags, when the parse's tag table lets go of its own: each then goes with its runs.
    void LetGoOfTags();
    int32_t GetCount() const { return static_cast<int32_t>(mKept.size()); }

private:
    // The selector and the shared list, or null for none.
    using Key = std::pair<const CQZ_CSSSimpleSelector*, const CQZ_CSSPropertyList*>;
    struct SKeyHash
    {
        size_t operator()(const Key& key) const
        {
            return std::hash<const void*>()(key.first) ^ (std::hash<const void*>()(key.second) << 1);
        }
    };
    // The slot holds its tag, so that no other tag comes to lie at its address while the slot is kept,
    // and a holder's change copies the tag rather than changing it.
    struct STagSlot
    {
        CQZ_SharedTag mTag;
        CQZ_SharedRunStyle mStyle;
    };

    // The kept styles hold their selectors and lists, so no other comes to lie at a key's address.
    std::unordered_map<Key, CQZ_SharedRunStyle, SKeyHash> mKept;
    TQZ_PointerMap<STagSlot> mTagSlots;
};
