// CQZ_ChildList: a block's owned children in one word.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_Content;

// A page holds blocks by the ten thousand and the children's list is most of what a block adds to a
// content: here it is one word. No children is 0; one child is the child's own address with the low bit
// set (contents come from the pool, whose blocks are 16-byte aligned); more are a pool block that starts
// with the count and the room. The list deletes its children through their virtual destructor.
class CQZ_ChildList
{
public:
    CQZ_ChildList() = default;
    CQZ_ChildList(const CQZ_ChildList&) = delete;
    CQZ_ChildList& operator=(const CQZ_ChildList&) = delete;
    ~CQZ_ChildList() { DeleteAll(); }

    int32_t GetSize() const { return IsOne() ? 1 : mWord ? Header()->mCount : 0; }
    int32_t GetCapacity() const { return IsOne() ? 1 : mWord ? Header()->mCapacity : 0; }
    CQZ_Content* GetAt(int32_t index) const
    {
        return IsOne() ? reinterpret_cast<CQZ_Content*>(mWord & ~kOneBit) : Items()[index];
    }
    void SetAt(int32_t index, CQZ_Content* child);
    void Add(CQZ_Content* child) { InsertOneAt(GetSize(), child); }
    void InsertOneAt(int32_t index, CQZ_Content* child);
    // Removes without deleting.
    void RemoveAt(int32_t index, int32_t count = 1);
    // Deletes every child and gives the room back.
    void DeleteAll();
    // Room for at least `capacity` children, never fewer than there are: the count itself gives the room
    // beyond it back, and a list of one keeps it in the word.
    void SetCapacity(int32_t capacity);
    // The bytes of the pool block the list holds beside its word; 0 for none or one child.
    size_t GetBlockBytes() const { return IsOne() || !mWord ? 0 : BlockBytes(Header()->mCapacity); }

private:
    struct SHeader
    {
        int32_t mCount;
        int32_t mCapacity;
    };
    static constexpr uintptr_t kOneBit = 1;

    static size_t BlockBytes(int32_t capacity) { return sizeof(SHeader) + sizeof(CQZ_Content*) * static_cast<size_t>(capacity); }
    bool IsOne() const { return (mWord & kOneBit) != 0; }
    SHeader* Header() const { return reinterpret_cast<SHeader*>(mWord); }
    CQZ_Content** Items() const { return reinterpret_cast<CQZ_Content**>(Header() + 1); }
    // Moves the children into a block of the room (at least 2), freeing what held them before.
    void MoveToBlock(int32_t capacity);
    void Hold(CQZ_Content* one) { mWord = one ? reinterpret_cast<uintptr_t>(one) | kOneBit : 0; }

    uintptr_t mWord = 0;
};
