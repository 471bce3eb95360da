// CQZ_ObjectWordList: growing, trimming and deleting an owned list, in the word or in a pool block.
#include "QZ_ObjectWordList.h"

#include <cstring>

#include "QZ_SmallBlockPool.h"

// Edits an owned list whose word changes form as the list grows: zero, then a tagged element
// address, then the address of a pool block. Inserting and SetCapacity go through MoveToBlock to
// reach the block form, while SetCapacity and DeleteAll can lead back out of it. Indexes are not
// checked, so callers must pass valid ones.
static_assert(sizeof(CQZ_ObjectWordList) == sizeof(void*), "the list takes one word");

void CQZ_ObjectWordList::SetAt(int32_t index, CQZ_Object* element)
{
    // A null element empties a list of one, since Hold then stores 0; in a block it stays as a
    // null slot and still counts.
    if (IsOne())
        Hold(element);
    else
        Items()[index] = element;
}

// A full list grows by half, into the whole of the pool block that takes.
void CQZ_ObjectWordList::InsertOneAt(int32_t index, CQZ_Object* element)
{
    if (!mWord) {
        Hold(element);
        return;
    }
    const int32_t count = GetSize();
    if (IsOne() || count == Header()->mCapacity) {
        // A list of one asks for 1 + 0 + 1 = 2 slots, a full list of 4 for 4 + 2 + 1 = 7.
        const size_t bytes = CQZ_SmallBlockPool::GetBlockSize(BlockBytes(count + count / 2 + 1));
        MoveToBlock(static_cast<int32_t>((bytes - sizeof(SHeader)) / sizeof(CQZ_Object*)));
    }
    CQZ_Object** items = Items();
    std::memmove(items + index + 1, items + index, sizeof(CQZ_Object*) * static_cast<size_t>(count - index));
    items[index] = element;
    ++Header()->mCount;
}

// The room stays, as an edit that takes an element out often puts one back.
void CQZ_ObjectWordList::RemoveAt(int32_t index, int32_t count)
{
    if (count <= 0)
        return;
    if (IsOne()) {
        mWord = 0;
        return;
    }
    SHeader* header = Header();
    CQZ_Object** items = Items();
    std::memmove(items + index, items + index + count,
                 sizeof(CQZ_Object*) * static_cast<size_t>(header->mCount - index - count));
    header->mCount -= count;
}

int32_t CQZ_ObjectWordList::Find(const CQZ_Object* element) const
{
    for (int32_t i = 0; i < GetSize(); ++i)
        if (GetAt(i) == element)
            return i;
    return -1;
}

void CQZ_ObjectWordList::DeleteAll()
{
    // Deletes from last to first. The count and block stay in place meanwhile, so an element's
    // destructor must not change this list.
    for (int32_t i = GetSize(); i-- > 0;)
        delete GetAt(i);
    if (mWord && !IsOne())
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    mWord = 0;
}

void CQZ_ObjectWordList::SetCapacity(int32_t capacity)
{
    const int32_t count = GetSize();
    // With 3 elements, a request for 0 becomes 3, which drops only the spare room.
    if (capacity < count)
        capacity = count;
    if (capacity == GetCapacity())
        return;
    if (capacity > 1) {
        MoveToBlock(capacity);
        return;
    }
    // Read the survivor before its block is freed; an empty list ends with the word 0.
    CQZ_Object* one = count > 0 ? GetAt(0) : nullptr;
    if (mWord && !IsOne())
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    Hold(one);
}

void CQZ_ObjectWordList::MoveToBlock(int32_t capacity)
{
    const int32_t count = GetSize();
    auto* header = static_cast<SHeader*>(CQZ_SmallBlockPool::Allocate(BlockBytes(capacity)));
    header->mCount = count;
    header->mCapacity = capacity;
    auto** items = reinterpret_cast<CQZ_Object**>(header + 1);
    if (IsOne()) {
        items[0] = GetAt(0);
    } else if (mWord) {
        std::memcpy(items, Items(), sizeof(CQZ_Object*) * static_cast<size_t>(count));
        CQZ_SmallBlockPool::Free(Header(), BlockBytes(Header()->mCapacity));
    }
    // The word changes last, because GetAt, Items and Header read the old form through it.
    mWord = reinterpret_cast<uintptr_t>(header);
}
