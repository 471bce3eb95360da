// CQZ_IntArray: the growable array of signed 32-bit integers that holds a content path.
#pragma once

#include <cstddef>
#include <cstdint>

// A content path: element 0 indexes the document's top-level list, each further element a child
// of the object reached so far; in a paragraph the last element is a character position.
class CQZ_IntArray
{
public:
    // Results of Compare.
    enum Comparison : int32_t
    {
        kEqual = 0,
        kPrefix = 1, // one path is a proper prefix of the other
        kAfter = 2,
        kBefore = 3,
    };

    CQZ_IntArray() = default;
    CQZ_IntArray(const CQZ_IntArray& other);
    CQZ_IntArray& operator=(const CQZ_IntArray& other);
    // Take the other's items and leave it empty.
    CQZ_IntArray(CQZ_IntArray&& other) noexcept;
    CQZ_IntArray& operator=(CQZ_IntArray&& other) noexcept;
    ~CQZ_IntArray();

    int32_t GetSize() const { return mCount; }
    int32_t GetCapacity() const { return mCapacity == kBorrowed ? mCount : mCapacity; }
    bool IsEmpty() const { return mCount == 0; }
    int32_t GetAt(int32_t index) const { return mItems[index]; }
    int32_t operator[](int32_t index) const { return mItems[index]; }
    int32_t& operator[](int32_t index) { return mItems[index]; }
    int32_t GetLast() const { return mItems[mCount - 1]; }

    void Append(int32_t value);
    // Becomes the path with the value after it, in one block (a range's ends below a paragraph's path).
    void AssignWithLast(const CQZ_IntArray& path, int32_t value);
    // Room for at least `capacity` values (all of its block's room), keeping the first of them.
    void SetCapacity(int32_t capacity);
    // Keeps the first `count` values (never grows).
    void Truncate(int32_t count);
    void RemoveAll() { mCount = 0; }

    bool IsEqual(const CQZ_IntArray& other) const;
    bool IsLess(const CQZ_IntArray& other) const;
    Comparison Compare(const CQZ_IntArray& other) const;

private:
    friend class CQZ_SharedPath;
    // Paths in documents are mostly 6 to 12 deep: the first block holds most of them whole.
    static constexpr int32_t kGrowth = 12;
    // The capacity of a view of items another owns.
    static constexpr int32_t kBorrowed = -1;

    static size_t BytesFor(int32_t count) { return static_cast<size_t>(count) * sizeof(int32_t); }

    // A view of `count` items that the caller owns and keeps while the array lives (a shared
    // path's block); only ever handed out as const, so it is never grown, written or freed here.
    CQZ_IntArray(const int32_t* items, int32_t count) : mItems(const_cast<int32_t*>(items)), mCapacity(kBorrowed), mCount(count) {}

    int32_t* mItems = nullptr;
    int32_t mCapacity = 0;
    int32_t mCount = 0;
};
