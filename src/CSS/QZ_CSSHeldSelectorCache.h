// CQZ_CSSHeldSelectorCache: the selectors a parse's elements held last, found by the identity of their texts.
#pragma once

#include <cstddef>

#include "QZ_CSSHeldSelector.h"
#include "QZ_String.h"

// A page spells its elements a few dozen ways, and a parse shares the texts of its tags: an element
// spelt as one met before holds that one's selector without copying, hashing or comparing a text or
// taking the process table's lock (together a sixth of a parse). An entry holds its texts, so that
// no other text comes to lie in one of their blocks while it lives. A parse makes one for its thread
// while it runs; it is that thread's cache until it goes, and the one it displaced is again. One
// thread has caches at a time: a parse on another thread meanwhile does without.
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

    // The selector held for an element of the name alone, found by its letters: a kind's default
    // name (an implicit paragraph's "P") is a constant the caller copies, not a text the parse shares.
    const CQZ_CSSHeldSelector* FindName(const CQZ_String& name) const;
    void RememberName(const CQZ_String& name, const CQZ_CSSHeldSelector& held);

private:
    struct SNameEntry
    {
        CQZ_String mName;
        CQZ_CSSHeldSelector mHeld;
    };
    static constexpr int kNameSlotBits = 4;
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
    SNameEntry mNames[size_t(1) << kNameSlotBits];
    CQZ_CSSHeldSelectorCache* mDisplaced = nullptr;
    bool mCurrent; // made current, so that its end makes the displaced one current again
};
