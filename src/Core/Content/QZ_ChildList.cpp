// CQZ_ChildList: growing, trimming and deleting a block's children, in the word or in a pool block.
#include "QZ_ChildList.h"

#include <cstring>

#include "QZ_Content.h"
#include "QZ_SmallBlockPool.h"

// Keeps a block's children in a single word: zero when empty, the child itself when there is one,
// else the address of a pool block with a header and the pointers. Every change first asks which
// form the word has, since Header() and Items() are good only for a block. MoveToBlock() switches
// to a block, and SetCapacity() can go back.
static_assert(sizeof(CQZ_ChildList) == sizeof(void*), "a block's children take one word");

// The child that was there is not deleted.
void CQZ_ChildList::SetAt(int32_t index, CQZ_Content* child)
{
    if (IsOne())
        Hold(child);
    else
        Items()[index] = child;
}

// A full list grows by half, into the whole of the pool block that takes.
void CQZ_ChildList::InsertOneAt(int32_t index, CQZ_Content* child)
{
    if (!mWord) {
        Hold(child);
        return;
    }
    const int32_t count = GetSize();
    if (IsOne() || count == Header()->mCapacity) {
        // With 4 children it asks room for 4 + 2 + 1 = 7, then counts as capacity whatever more
        // the pool's block holds.
        const size_t bytes = CQZ_SmallBlockPool::GetBlockSize(BlockBytes(count + count / 2 + 1));
        MoveToBlock(static_cast<int32_t>((bytes - sizeof(SHeader)) / sizeof(CQZ_Content*)));
    }
    // Read after the move, which may have replaced the block.
    CQZ_Content** items = Items();
    std::memmove(items + index + 1, items + index, sizeof(CQZ_Content*) * static_cast<size_t>(count - index));
    items[index] = child;
    ++Header()->mCount;
}

// The room stays, as an edit that takes a child out often puts one back.
void CQZ_ChildList::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    if (IsOne()) {
        mWord = 0;
        return;
    }
    SHeader* header = Header();
    CQZ_Content** items = Items();
    // With 5 children, taking 2 at index 1 moves the last 2 from slot 3 to slot 1. The children
    // taken out are not deleted.
    std::memmove(items + index, items + index + count,
                 sizeof(CQZ_Content*) * static_cast<size_t>(header->mCount - index - count));
    header->mCount -= count;
}

void CQZ_ChildList::DeleteAll()
{
    for (int32_t i = GetSize(); i-- > 0;)
        delete GetAt(i);
    if (mWord && !IsOne())
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    mWord = 0;
}

void CQZ_ChildList::SetCapacity(int32_t capacity)
{
    const int32_t count = GetSize();
    if (capacity < count)
        capacity = count;
    if (capacity == GetCapacity())
        return;
    if (capacity > 1) {
        MoveToBlock(capacity);
        return;
    }
    // Read before the block that holds it is freed.
    CQZ_Content* one = count > 0 ? GetAt(0) : nullptr;
    if (mWord && !IsOne())
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    Hold(one);
}

void CQZ_ChildList::MoveToBlock(int32_t capacity)
{
    const int32_t count = GetSize();
    auto* header = static_cast<SHeader*>(CQZ_SmallBlockPool::Allocate(BlockBytes(capacity)));
    header->mCount = count;
    header->mCapacity = capacity;
    auto** items = reinterpret_cast<CQZ_Content**>(header + 1);
    if (IsOne()) {
        items[0] = GetAt(0);
    } else if (mWord) {
        std::memcpy(items, Items(), sizeof(CQZ_Content*) * static_cast<size_t>(count));
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    }
    // Set last, as IsOne(), Items() and Header() above still read the old word.
    mWord = reinterpret_cast<uintptr_t>(header);
}
