// The character-keyed hash map: bucket table on first insert, node blocks with a free list.
#include "QZ_CharToPointerMap.h"

// The nodes lie inside the blocks, so deleting the blocks frees them all without walking the
// buckets; the values are left alone.
CQZ_CharToPointerMap::~CQZ_CharToPointerMap()
{
    delete[] mBuckets;
    while (mBlocks) {
        Block* next = mBlocks->mNext;
        delete mBlocks;
        mBlocks = next;
    }
}

CQZ_CharToPointerMap::Node* CQZ_CharToPointerMap::FindNode(uint16_t code) const
{
    if (!mBuckets)
        return nullptr;
    for (Node* node = mBuckets[code % kBucketCount]; node; node = node->mNext)
        if (node->mKey == code)
            return node;
    return nullptr;
}

CQZ_CharToPointerMap::Node* CQZ_CharToPointerMap::TakeFreeNode()
{
    if (!mFree) {
        Block* block = new Block;
        block->mNext = mBlocks;
        mBlocks = block;
        // Linked from last to first, so that the nodes are then handed out in array order.
        for (int32_t i = kBlockSize - 1; i >= 0; --i) {
            block->mNodes[i].mNext = mFree;
            mFree = &block->mNodes[i];
        }
    }
    Node* node = mFree;
    mFree = node->mNext;
    ++mCount;
    return node;
}

void CQZ_CharToPointerMap::SetAt(uint16_t code, void* value)
{
    // Replacing in place keeps one node for each key and leaves the count unchanged.
    if (Node* existing = FindNode(code)) {
        existing->mValue = value;
        return;
    }
    // The parentheses zero the table; FindNode relies on a null pointer to end each chain.
    if (!mBuckets)
        mBuckets = new Node*[kBucketCount]();
    Node* node = TakeFreeNode();
    node->mKey = code;
    node->mValue = value;
    // Codes 65 and 82 both leave 14 modulo 17, so they share a chain and FindNode has to compare
    // the keys.
    node->mBucket = code % kBucketCount;
    node->mNext = mBuckets[node->mBucket];
    mBuckets[node->mBucket] = node;
}

bool CQZ_CharToPointerMap::Lookup(uint16_t code, void*& value) const
{
    Node* node = FindNode(code);
    // On a miss the caller's value is left untouched.
    if (!node)
        return false;
    value = node->mValue;
    return true;
}
