// CQZ_CSSHeldDeclarations: a hold on the process's copy of a list of declarations, one copy for each list of equal ones.
#pragma once

#include <cstdint>
#include <string>

class CQZ_CSSPropertyList;

// Every list item's prefix keeps what its contents inherit from the item's first character: copies
// of declarations, since the ones they copy may go before the prefix does. A page's thousands of
// items copy a few distinct lists, so a holder keeps the process's copy of an equal list instead
// of its own; elements whose own declarations are spelt alike hold one list the same way. Lists
// are equal when their declarations name the same properties with the same origin, importance,
// source (a style or an HTML attribute) and values, spelt alike. A held copy never changes and is
// handed out as const; the last hold deletes it. Holders on several threads take the table's lock.
class CQZ_CSSHeldDeclarations
{
public:
    CQZ_CSSHeldDeclarations() = default;
    // A copy holds the same list.
    CQZ_CSSHeldDeclarations(const CQZ_CSSHeldDeclarations& other);
    CQZ_CSSHeldDeclarations& operator=(const CQZ_CSSHeldDeclarations& other);
    // A move takes the hold over.
    CQZ_CSSHeldDeclarations(CQZ_CSSHeldDeclarations&& other) noexcept : mEntry(other.mEntry) { other.mEntry = nullptr; }
    CQZ_CSSHeldDeclarations& operator=(CQZ_CSSHeldDeclarations&& other) noexcept
    {
        if (this != &other) {
            Clear();
            mEntry = other.mEntry;
            other.mEntry = nullptr;
        }
        return *this;
    }
    ~CQZ_CSSHeldDeclarations() { Clear(); }

    // Holds the copy of a list equal to `declarations` in place of what it held; an empty list
    // holds nothing.
    void HoldCopyOf(const CQZ_CSSPropertyList& declarations);
    // The same for an owning list whose declarations are no longer needed: they become the copy when
    // there is none yet, and are deleted when there is. The list is left empty.
    void HoldInPlaceOf(CQZ_CSSPropertyList& declarations);
    void Clear();
    // The held copy; an empty list when none is held.
    const CQZ_CSSPropertyList& Get() const;
    // Whether a copy is held: an empty list never is.
    bool IsHolding() const { return mEntry != nullptr; }
    bool IsSharedWith(const CQZ_CSSHeldDeclarations& other) const { return mEntry == other.mEntry; }
    // The copies the process holds, for tests and benches.
    static int32_t GetCount();

private:
    struct Entry;

    bool HoldFound(const std::wstring& key);
    void HoldMade(Entry* made, std::wstring key);

    Entry* mEntry = nullptr;
};
