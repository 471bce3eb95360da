// CQZ_CSSSharedDeclarations: a computed style's list of borrowed declarations, copied on write and held once for each equal list.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_CSSListRecords;
class CQZ_CSSPropertyList;

// A page's hundred thousand elements and runs cascade to a few thousand distinct lists of
// declarations: the same rules' declarations, in the same order. A copy of a style shares its
// list until one of them changes it, and a style whose list is complete holds the equal list the
// process keeps instead of its own (Share): lists are equal when they hold the same declaration
// objects in the same order. A shared list never changes; the last hold deletes it. Styles
// compute on several threads: the table has a lock, the hold counts are atomic.
// Beside each list sit the records computed from it (CQZ_CSSListRecords). Declarations may change
// their values in place, and a freed declaration's address may come back as another's, so once a
// computed style goes stale (Renew) the table hands out no list it held before: the styles
// cascaded again hold new lists, with records computed anew, while the others keep theirs.
class CQZ_CSSSharedDeclarations
{
public:
    CQZ_CSSSharedDeclarations() = default;
    CQZ_CSSSharedDeclarations(const CQZ_CSSSharedDeclarations& other);
    CQZ_CSSSharedDeclarations& operator=(const CQZ_CSSSharedDeclarations& other);
    ~CQZ_CSSSharedDeclarations() { Clear(); }

    const CQZ_CSSPropertyList& Get() const;
    // The list to change: this holder's own, copied first when another holds it too.
    CQZ_CSSPropertyList& Edit();
    void Clear();
    // Holds the process's list equal to this one, made since the last Renew, in its place, or
    // hands this one to the process.
    void Share();
    bool IsSharedWith(const CQZ_CSSSharedDeclarations& other) const { return mBlock == other.mBlock; }
    // The records computed from the list, for every holder of it (an empty list's are the process's).
    CQZ_CSSListRecords& GetRecords() const;
    // Takes a list of this holder's own, equal to the one it holds, with no records yet.
    void MakeOwn() { Edit(); }
    // Called as a computed style goes stale.
    static void Renew();
    bool IsInTable() const;
    // The lists the process holds and their bytes, for the benches.
    static void CountShared(int32_t& count, size_t& bytes);

private:
    struct Block;

    static void Release(Block* block);
    static Block& EmptyBlock();

    Block* mBlock = nullptr;
};
