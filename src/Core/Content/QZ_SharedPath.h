// CQZ_SharedPath: a content path held once by all the frames that show one element.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_IntArray.h"

// A paginated element deep in the tree has a frame on every page it reaches, and so has each
// element around it: with a path copied into every frame, the frames of a page of one short line
// took memory in the square of its depth. Frames of one element hold one path instead, handed on
// by the layout cursor that made them. A held path never changes; another path replaces it, and
// the last holder frees it. Holds are counted atomically, as a frame and a cursor may be let go on
// different threads.
//
// There is a path for nearly every element laid out, and most are short and of small indices: they
// are written in seven-bit groups (one byte for an index below 128, two below 16,384), and a path
// whose indices take at most seven bytes is kept in the holder's own word and needs no block. A
// longer one is a block of its hold count and its coded count and indices. Either way a reader
// gets the path written out into room of its own.
class CQZ_SharedPath
{
public:
    // A held path as a reader sees it: the items in the reader's own room (a heap block for a path
    // deeper than the room), so that nothing read from it can write the held path.
    class CItems : public CQZ_PathView
    {
    public:
        CItems() : CQZ_PathView(mRoom, 0) {}
        CItems(const CItems& other);
        CItems& operator=(const CItems&) = delete;
        ~CItems();

    private:
        friend class CQZ_SharedPath;
        static constexpr int32_t kRoom = 24;

        explicit CItems(int32_t count) : CQZ_PathView(count <= kRoom ? mRoom : new int32_t[count], count) {}
        int32_t* Room() { return const_cast<int32_t*>(GetData()); }

        int32_t mRoom[kRoom];
    };

    CQZ_SharedPath() = default;
    CQZ_SharedPath(const CQZ_SharedPath& other);
    CQZ_SharedPath& operator=(const CQZ_SharedPath& other);
    // Hands the hold on: a growing list of holders moves them without touching the counts.
    CQZ_SharedPath(CQZ_SharedPath&& other) noexcept : mWord(other.mWord) { other.mWord = 0; }
    CQZ_SharedPath& operator=(CQZ_SharedPath&& other) noexcept
    {
        if (this != &other) {
            if (mWord)
                Clear();
            mWord = other.mWord;
            other.mWord = 0;
        }
        return *this;
    }
    ~CQZ_SharedPath()
    {
        if (mWord)
            Clear();
    }

    // The path held, or an empty one.
    CItems Get() const;
    // Holds `path`: keeps the path held when it is equal, else holds a copy of its own.
    void Take(const CQZ_IntArray& path);
    void Clear();
    // The bytes of the block the path is held in; 0 for none (no path, or one kept in the word).
    size_t GetBlockBytes() const;
    // What identifies the path held: holders of one block, or of equal paths kept in the word,
    // answer the same; 0 for none.
    uint64_t GetIdentity() const { return mWord; }

private:
    struct SBlock;
    // The low bit of the word marks a path kept in it; a block's address has that bit clear.
    static constexpr uint64_t kInWord = 1;

    bool IsInWord() const { return (mWord & kInWord) != 0; }
    SBlock* GetBlock() const;
    // Holds a block of the coded count and indices, keeping the one held when its bytes are equal.
    void TakeCoded(const uint8_t* coded, size_t length);

    uint64_t mWord = 0;
};
