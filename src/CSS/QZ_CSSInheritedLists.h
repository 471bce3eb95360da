// CQZ_CSSInheritedLists: the process's pairs of lists a parent gathers for its children to inherit, one for each equal pair, held by the parents.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_CSSSharedDeclarations.h"

class CQZ_CSSPropertyList;

// What a parent passes on: its declarations and the sheets' over its ancestors', then the default
// sheet's over its ancestors'. A long page's tens of thousands of blocks pass on a few hundred
// distinct pairs, so a parent holds the pair the process keeps rather than a pair of its own. Pairs
// are equal when they hold the same shared lists (CQZ_CSSSharedDeclarations::Share gives equal lists
// one). A held pair never changes and is read as const on any thread; the last hold deletes it.
class CQZ_CSSInheritedLists
{
public:
    // The held pair of these two shared lists, held once more.
    static const CQZ_CSSInheritedLists* Hold(const CQZ_CSSSharedDeclarations& fromSheets,
                                             const CQZ_CSSSharedDeclarations& fromDefault);
    static void Release(const CQZ_CSSInheritedLists* lists);
    // The pairs held, for tests and benches.
    static int32_t GetCount();

    const CQZ_CSSPropertyList& GetFromSheets() const { return mFromSheets.Get(); }
    const CQZ_CSSPropertyList& GetFromDefault() const { return mFromDefault.Get(); }

private:
    CQZ_CSSInheritedLists(const CQZ_CSSSharedDeclarations& fromSheets, const CQZ_CSSSharedDeclarations& fromDefault,
                          size_t hash)
        : mFromSheets(fromSheets), mFromDefault(fromDefault), mHash(hash)
    {
    }

    CQZ_CSSSharedDeclarations mFromSheets;
    CQZ_CSSSharedDeclarations mFromDefault;
    size_t mHash;
    mutable int32_t mHolds = 1; // changed under the table's lock
};
