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
    // Take the other's items and leave it empty; a view's items are copied, since they are not its own.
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
    // Where the items are: two views of one shared path give the same answer.
    const int32_t* GetData() const { return mItems; }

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
    friend class CQZ_PathView;
    // Paths in documents are mostly 6 to 12 deep: the first block holds most of them whole.
    static constexpr int32_t kGrowth = 12;
    // The capacity of a view of items another owns.
    static constexpr int32_t kBorrowed = -1;

    static size_t BytesFor(int32_t count) { return static_cast<size_t>(count) * sizeof(int32_t); }

    // A view of `count` items that another owns and keeps while the view lives (see CQZ_PathView);
    // never grown, written or freed here.
    CQZ_IntArray(const int32_t* items, int32_t count) : mItems(const_cast<int32_t*>(items)), mCapacity(kBorrowed), mCount(count) {}

    int32_t* mItems = nullptr;
    int32_t mCapacity = 0;
    int32_t mCount = 0;
};

// A read-only view of a path whose items another holds (a frame's shared path), handed out by
// value: the holder keeps no array object of its own beside the items. It reads as a path;
// whatever would write it does not compile, and a copy or a move of it owns its items.
class CQZ_PathView : public CQZ_IntArray
{
public:
    CQZ_PathView() = default;
    CQZ_PathView(const int32_t* items, int32_t count) : CQZ_IntArray(items, count) {}
    CQZ_PathView(const CQZ_PathView& other) = default;

    // The only subscript: it hides the one that writes.
    int32_t operator[](int32_t index) const { return GetAt(index); }
    CQZ_PathView& operator=(const CQZ_PathView&) = delete;
    CQZ_PathView& operator=(const CQZ_IntArray&) = delete;
    CQZ_PathView& operator=(CQZ_IntArray&&) = delete;
    void Append(int32_t) = delete;
    void AssignWithLast(const CQZ_IntArray&, int32_t) = delete;
    void SetCapacity(int32_t) = delete;
    void Truncate(int32_t) = delete;
    void RemoveAll() = delete;
};
