// CQZ_CSSHeldSelectorCache: the selectors a parse's elements held last, found by the identity of their texts.
#pragma once

#include <cstddef>

#include "QZ_CSSHeldSelector.h"
#include "QZ_String.h"

// A page spells its elements a few dozen ways, and a parse shares the texts of its tags: an element
// spelt as one met before holds that one's selector without copying, hashing or comparing a text or
// taking the process table's lock (together a sixth of a parse). An entry holds its texts, so that
// no other text comes to lie in one of their blocks while it lives. A parse makes one for its thread
// while it runs; it is that thread's cache until it goes, and the one it displaced is again.
class CQZ_CSSHeldSelectorCache
{
public:
    CQZ_CSSHeldSelectorCache();
    ~CQZ_CSSHeldSelectorCache();
    CQZ_CSSHeldSelectorCache(const CQZ_CSSHeldSelectorCache&) = delete;
    CQZ_CSSHeldSelectorCache& operator=(const CQZ_CSSHeldSelectorCache&) = delete;

    // The calling thread's cache, or null.
    static CQZ_CSSHeldSelectorCache* GetCurrent();
    // The selector held for these very texts (the same blocks, not only the same letters), or null.
    const CQZ_CSSHeldSelector* Find(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id) const;
    // Remembers the selector held for the texts, in place of the entry they share a slot with.
    void Remember(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id,
                  const CQZ_CSSHeldSelector& held);

private:
    struct SEntry
    {
        CQZ_String mElement;
        CQZ_String mClass;
        CQZ_String mID;
        CQZ_CSSHeldSelector mHeld;
    };
    static constexpr int kSlotBits = 8;

    static size_t SlotOf(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id);

    SEntry mEntries[size_t(1) << kSlotBits];
    CQZ_CSSHeldSelectorCache* mDisplaced;
};
