// CQZ_SharedRunStyleTable: the run styles that one parse hands out alike, each kept once.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "QZ_SharedRunStyle.h"

// The styles of a page's runs are mostly a handful of selectors with no declarations of their own:
// a code span, a link of one class. A run that offers such a style lets its own go and holds the
// kept one; the table lets go of its holds when the parse ends.
class CQZ_SharedRunStyleTable
{
public:
    // Exchanges a style without declarations for the kept one of the same selector; the first of its
    // selector is kept. A style with declarations, or with an id, stays its holder's own.
    void Share(CQZ_SharedRunStyle& style);
    int32_t GetCount() const { return static_cast<int32_t>(mKept.size()); }

private:
    // The kept styles hold their selectors, so no other selector comes to lie at a key's address.
    std::unordered_map<const CQZ_CSSSimpleSelector*, CQZ_SharedRunStyle> mKept;
};
