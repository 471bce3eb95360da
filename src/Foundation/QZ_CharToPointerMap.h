// CQZ_CharToPointerMap: a hash map from a 16-bit character code to a pointer (values are not owned).
#pragma once

#include <cstdint>

#include "QZ_Object.h"

// 17 buckets made on the first insert; a code's bucket is the code modulo 17 (the string hash of
// a one-character text is the code itself). Nodes come from blocks of 10 kept on a free list.
class CQZ_CharToPointerMap : public CQZ_Object
{
public:
    CQZ_CharToPointerMap() = default;
    CQZ_CharToPointerMap(const CQZ_CharToPointerMap&) = delete;
    CQZ_CharToPointerMap& operator=(const CQZ_CharToPointerMap&) = delete;
    ~CQZ_CharToPointerMap() override;

    // A key that is present has its value replaced.
    void SetAt(uint16_t code, void* value);
    bool Lookup(uint16_t code, void*& value) const;
    int32_t GetCount() const { return mCount; }

private:
    static constexpr uint32_t kBucketCount = 17;
    static constexpr int32_t kBlockSize = 10;

    struct Node
    {
        Node* mNext;
        uint32_t mBucket;
        uint16_t mKey;
        void* mValue;
    };
    struct Block
    {
        Block* mNext;
        Node mNodes[kBlockSize];
    };

    Node* FindNode(uint16_t code) const;
    Node* TakeFreeNode();

    Node** mBuckets = nullptr;
    Node* mFree = nullptr;
    Block* mBlocks = nullptr;
    int32_t mCount = 0;
};
