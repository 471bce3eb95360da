// CQZ_CSSSharedDeclarations: a computed style's list of borrowed declarations, copied on write and held once for each equal list.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_CSSPropertyList;

// A page's hundred thousand elements and runs cascade to a few thousand distinct lists of
// declarations: the same rules' declarations, in the same order. A copy of a style shares its
// list until one of them changes it, and a style whose list is complete holds the equal list the
// process keeps instead of its own (Share): lists are equal when they hold the same declaration
// objects in the same order. A shared list never changes; the last hold deletes it. Styles
// compute on several threads: the table has a lock, the hold counts are atomic.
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
    // Holds the process's list equal to this one in its place, or hands this one to the process.
    void Share();
    bool IsSharedWith(const CQZ_CSSSharedDeclarations& other) const { return mBlock == other.mBlock; }
    bool IsInTable() const;
    // The lists the process holds and their bytes, for the benches.
    static void CountShared(int32_t& count, size_t& bytes);

private:
    struct Block;

    static void Release(Block* block);

    Block* mBlock = nullptr;
};
