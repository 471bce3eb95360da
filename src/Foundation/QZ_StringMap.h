// TQZ_StringMap: the string-keyed hash map behind the string-to-pointer and string-to-string maps.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

#include "QZ_Object.h"
#include "QZ_String.h"

// An iteration position: null is the end.
using QZ_POSITION = void*;

// Keys are compared case-sensitively; the bucket is QZ_HashText(key) modulo the bucket count.
// Each node keeps its key's hash, so that a key is compared only with keys of the same hash.
// Nodes come from blocks of `blockSize`; the map is emptied completely when its last key goes.
template <typename V>
class TQZ_StringMap : public CQZ_Object
{
public:
    explicit TQZ_StringMap(int32_t blockSize = 10) : mBlockSize(blockSize > 0 ? blockSize : 10) {}
    TQZ_StringMap(const TQZ_StringMap&) = delete;
    TQZ_StringMap& operator=(const TQZ_StringMap&) = delete;
    ~TQZ_StringMap() override { RemoveAll(); }

    int32_t GetCount() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    uint32_t GetBucketCount() const { return mBucketCount; }
    bool HasBucketTable() const { return mBuckets != nullptr; }

    bool Lookup(const wchar_t* key, V& value) const
    {
        Node* node = FindNode(key);
        if (!node)
            return false;
        value = node->mValue;
        return true;
    }

    // The same for a caller that keeps its key's hash (QZ_HashText) beside the key: a long key is
    // then not hashed again, and the map keeps the key's own text, so that looking the same text
    // up again compares no units.
    bool Lookup(const CQZ_String& key, uint32_t hash, V& value) const
    {
        Node* node = FindNode(key, hash);
        if (!node)
            return false;
        value = node->mValue;
        return true;
    }

    bool Contains(const wchar_t* key) const { return FindNode(key) != nullptr; }

    V& GetValueSlot(const wchar_t* key)
    {
        if (Node* node = FindNode(key))
            return node->mValue;
        return AddNode(key, QZ_HashText(key)).mValue;
    }

    V& GetValueSlot(const CQZ_String& key, uint32_t hash)
    {
        if (Node* node = FindNode(key, hash))
            return node->mValue;
        return AddNode(key, hash).mValue;
    }

    V& operator[](const wchar_t* key) { return GetValueSlot(key); }
    void SetAt(const wchar_t* key, const V& value) { GetValueSlot(key) = value; }

    bool RemoveKey(const wchar_t* key)
    {
        if (!mBuckets)
            return false;
        const uint32_t hash = QZ_HashText(key);
        Node** link = &mBuckets[hash % mBucketCount];
        for (Node* node = *link; node; link = &node->mNext, node = node->mNext) {
            if (node->mHash == hash && node->mKey == key) {
                *link = node->mNext;
                ReturnNode(node);
                return true;
            }
        }
        return false;
    }

    QZ_POSITION GetStartPosition() const { return mCount ? FirstNodeFrom(0) : nullptr; }

    void GetNextAssoc(QZ_POSITION& position, CQZ_String& key, V& value) const
    {
        Node* node = static_cast<Node*>(position);
        key = node->mKey;
        value = node->mValue;
        position = node->mNext ? node->mNext : FirstNodeFrom(node->mBucket + 1);
    }

    // Calls `visit` (key, value) with every association, in the order GetNextAssoc walks them.
    template <typename F>
    void ForEach(F visit) const
    {
        for (uint32_t b = 0; mBuckets && b < mBucketCount; ++b)
            for (Node* node = mBuckets[b]; node; node = node->mNext)
                visit(static_cast<const CQZ_String&>(node->mKey), static_cast<const V&>(node->mValue));
    }

    void RemoveAll()
    {
        if (mBuckets) {
            for (uint32_t b = 0; b < mBucketCount; ++b)
                for (Node* node = mBuckets[b]; node; node = node->mNext)
                    node->~Node();
        }
        std::free(mBuckets);
        mBuckets = nullptr;
        while (mBlocks) {
            Block* next = mBlocks->mNext;
            std::free(mBlocks);
            mBlocks = next;
        }
        mFree = nullptr;
        mCount = 0;
    }

    void InitHashTable(uint32_t bucketCount, bool allocate = true)
    {
        std::free(mBuckets);
        mBuckets = nullptr;
        if (bucketCount == 0)
            bucketCount = 17;
        if (allocate)
            AllocateBuckets(bucketCount);
        mBucketCount = bucketCount;
    }

    // Spreads the keys over `bucketCount` buckets, for a map that outgrows its table; the walk
    // order of GetNextAssoc follows the new table.
    void Rehash(uint32_t bucketCount)
    {
        if (bucketCount == 0)
            return;
        if (!mBuckets) {
            mBucketCount = bucketCount;
            return;
        }
        auto* buckets = static_cast<Node**>(std::calloc(bucketCount, sizeof(Node*)));
        if (!buckets)
            std::abort();
        for (uint32_t b = 0; b < mBucketCount; ++b) {
            for (Node* node = mBuckets[b]; node;) {
                Node* next = node->mNext;
                node->mBucket = node->mHash % bucketCount;
                node->mNext = buckets[node->mBucket];
                buckets[node->mBucket] = node;
                node = next;
            }
        }
        std::free(mBuckets);
        mBuckets = buckets;
        mBucketCount = bucketCount;
    }

    // For a map that keeps taking keys: once it holds more than two keys a bucket, its table grows fourfold, so
    // that a look-up stays a few comparisons however many keys come.
    void GrowIfCrowded()
    {
        if (static_cast<uint32_t>(mCount) > 2 * mBucketCount)
            Rehash(mBucketCount * 4 + 1);
    }

private:
    struct Node
    {
        Node* mNext;
        uint32_t mBucket;
        uint32_t mHash;
        CQZ_String mKey;
        V mValue;
    };
    struct Block
    {
        Block* mNext;
    };

    Node* FindNode(const wchar_t* key) const
    {
        if (!mBuckets)
            return nullptr;
        const uint32_t hash = QZ_HashText(key);
        for (Node* node = mBuckets[hash % mBucketCount]; node; node = node->mNext)
            if (node->mHash == hash && node->mKey == key)
                return node;
        return nullptr;
    }

    // A key that shares its text with the node's is the node's key without a comparison.
    Node* FindNode(const CQZ_String& key, uint32_t hash) const
    {
        if (!mBuckets)
            return nullptr;
        for (Node* node = mBuckets[hash % mBucketCount]; node; node = node->mNext)
            if (node->mHash == hash && (node->mKey.GetText() == key.GetText() || node->mKey == key))
                return node;
        return nullptr;
    }

    template <typename K>
    Node& AddNode(const K& key, uint32_t hash)
    {
        if (!mBuckets)
            AllocateBuckets(mBucketCount);
        Node* node = TakeFreeNode();
        node->mKey = key;
        node->mHash = hash;
        node->mBucket = hash % mBucketCount;
        node->mNext = mBuckets[node->mBucket];
        mBuckets[node->mBucket] = node;
        return *node;
    }

    Node* FirstNodeFrom(uint32_t bucket) const
    {
        if (!mBuckets)
            return nullptr;
        for (; bucket < mBucketCount; ++bucket)
            if (mBuckets[bucket])
                return mBuckets[bucket];
        return nullptr;
    }

    void AllocateBuckets(uint32_t count)
    {
        mBuckets = static_cast<Node**>(std::calloc(count, sizeof(Node*)));
        if (!mBuckets)
            std::abort();
        mBucketCount = count;
    }

    // A new block's nodes are linked so that they are handed out in address order.
    Node* TakeFreeNode()
    {
        if (!mFree) {
            size_t bytes = sizeof(Block) + alignof(Node) + static_cast<size_t>(mBlockSize) * sizeof(Node);
            auto* block = static_cast<Block*>(std::malloc(bytes));
            if (!block)
                std::abort();
            block->mNext = mBlocks;
            mBlocks = block;
            Node* nodes = NodesOf(block);
            for (int32_t i = mBlockSize - 1; i >= 0; --i) {
                nodes[i].mNext = mFree;
                mFree = &nodes[i];
            }
        }
        Node* node = mFree;
        mFree = node->mNext;
        new (&node->mKey) CQZ_String();
        new (&node->mValue) V();
        node->mNext = nullptr;
        ++mCount;
        return node;
    }

    void ReturnNode(Node* node)
    {
        node->~Node();
        node->mNext = mFree;
        mFree = node;
        if (--mCount == 0)
            RemoveAll();
    }

    static Node* NodesOf(Block* block)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(block + 1);
        address = (address + alignof(Node) - 1) & ~(static_cast<uintptr_t>(alignof(Node)) - 1);
        return reinterpret_cast<Node*>(address);
    }

    Node** mBuckets = nullptr;
    uint32_t mBucketCount = 17;
    int32_t mCount = 0;
    Node* mFree = nullptr;
    Block* mBlocks = nullptr;
    int32_t mBlockSize;
};
