// CQZ_SharedRunStyleTable: the run styles that one parse hands out alike, each kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "QZ_SharedRunStyle.h"

// The styles of a page's runs are mostly a handful of selectors with no declarations of their own:
// a code span, a link of one class; the formatting a parse carries into every line of a block holds
// the process's list of the default sheet's declarations. A run that offers such a style lets its
// own go and holds the kept one; the table lets go of its holds when the parse ends.
class CQZ_SharedRunStyleTable
{
public:
    // Exchanges a style without declarations, or with the process's list of its declarations, for the
    // kept one of the same selector and list; the first of them is kept. A style with declarations of
    // its own, or with an id, stays its holder's own.
    void Share(CQZ_SharedRunStyle& style);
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
    // The kept styles hold their selectors and lists, so no other comes to lie at a key's address.
    std::unordered_map<Key, CQZ_SharedRunStyle, SKeyHash> mKept;
};
