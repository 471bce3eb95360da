// CQZ_CSSHeldSelector: an element's simple selector, one for all the process's elements spelt alike.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "QZ_CSSSimpleSelector.h"

class CQZ_HTMLTag;

// A page's elements are spelt a few dozen ways ("p", "pre.x", a prefix's own name): each holds the
// process's selector of its spelling rather than a 32-byte one of its own. An id is spelt once: a
// selector named with one is its element's own, kept in no table. A held selector never changes (see
// TQZ_CSSSharedRecords): a change holds another. Without one an element answers an empty selector.
class CQZ_CSSHeldSelector
{
public:
    CQZ_CSSHeldSelector() = default;
    CQZ_CSSHeldSelector(const CQZ_CSSHeldSelector& other);
    CQZ_CSSHeldSelector& operator=(const CQZ_CSSHeldSelector& other);
    ~CQZ_CSSHeldSelector();

    const CQZ_CSSSimpleSelector& Get() const;
    // Holds the selector equal to `selector`, names spelt as written; an empty one holds nothing.
    void Set(const CQZ_CSSSimpleSelector& selector);
    // Holds the selector of the element name, class and id (each empty for none); the thread's parse
    // cache answers for texts met before (QZ_CSSHeldSelectorCache.h).
    void SetNames(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id);
    // The same for an element name alone, found by its letters (a kind's default name).
    void SetName(const CQZ_String& element);
    // The same for the tag's name, class and id, as CQZ_CSSSimpleSelector::SetFromElement reads them.
    void SetFromElement(const CQZ_HTMLTag& tag);
    // The selector as a step of a selector path: paths read their steps and never change them (a
    // path that changes a step owns copies of its steps).
    CQZ_CSSSimpleSelector* GetPathStep() const { return const_cast<CQZ_CSSSimpleSelector*>(&Get()); }

    // What the table keeps for each spelling.
    struct SRecord;

private:
    // Holds a record of its own, unknown to the process table, for a spelling no other element shares.
    void HoldOwn(const CQZ_CSSSimpleSelector& selector);
    static void Release(const SRecord* record);

    const SRecord* mHeld = nullptr;
};

struct CQZ_CSSHeldSelector::SRecord : public CQZ_PoolAllocated
{
    explicit SRecord(const CQZ_CSSSimpleSelector& selector) : mSelector(selector) {}
    SRecord(const SRecord& other) : mSelector(other.mSelector) {} // a copy starts with no holds
    bool Equals(const SRecord& other) const;
    size_t Hash() const;
    size_t GetOwnBytes() const { return sizeof(SRecord); }

    CQZ_CSSSimpleSelector mSelector;
    mutable std::atomic<uint32_t> mHolds{0}; // counted by the table (QZ_CSSHoldCount.h)
    bool mListed = true; // false: a holder's own, in no table
};
