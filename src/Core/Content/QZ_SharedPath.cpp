// CQZ_SharedPath: paths kept in the holder's word, or in a small-block-pool block of the hold count and the coded indices.
#include "QZ_SharedPath.h"

#include <atomic>
#include <cstring>
#include <new>

#include "QZ_SmallBlockPool.h"

namespace {

// A path kept in the word: the tag bit and the count in the low byte, the coded indices in the
// seven bytes above it.
constexpr size_t kWordBytes = 7;
// A coded number takes at most five bytes.
constexpr size_t kMostCodedBytes = 5;

// Seven bits a byte, lowest first; a set high bit says more follow. Indices are read as unsigned.
uint8_t* PutCoded(uint8_t* out, uint32_t value)
{
    while (value >= 0x80) {
        *out++ = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<uint8_t>(value);
    return out;
}

const uint8_t* GetCoded(const uint8_t* in, uint32_t& value)
{
    value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = *in++;
        value |= static_cast<uint32_t>(byte & 0x7f) << shift;
        if (byte < 0x80)
            return in;
    }
}

// The word for a path whose coded indices (`bytes` of them at `coded`) fit in it, else 0.
uint64_t InWord(int32_t count, const uint8_t* coded, size_t bytes)
{
    if (bytes > kWordBytes)
        return 0;
    uint64_t word = static_cast<uint64_t>(count) << 1;
    for (size_t i = 0; i < bytes; ++i)
        word |= static_cast<uint64_t>(coded[i]) << (8 * (i + 1));
    return word;
}

} // namespace

// The hold count, then the coded count and indices.
struct CQZ_SharedPath::SBlock
{
    std::atomic<int32_t> mHolds;

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this + 1); }
    // The block's whole size, read from its coded count and indices.
    size_t GetSize()
    {
        uint32_t count = 0;
        const uint8_t* at = GetCoded(Bytes(), count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t item = 0;
            at = GetCoded(at, item);
        }
        return sizeof(SBlock) + static_cast<size_t>(at - Bytes());
    }
};

CQZ_SharedPath::CItems::CItems(const CItems& other) : CItems(other.GetSize())
{
    if (other.GetSize() > 0)
        std::memcpy(Room(), other.GetData(), static_cast<size_t>(other.GetSize()) * sizeof(int32_t));
}

CQZ_SharedPath::CItems::~CItems()
{
    if (GetData() != mRoom)
        delete[] GetData();
}

CQZ_SharedPath::CQZ_SharedPath(const CQZ_SharedPath& other) : mWord(other.mWord)
{
    if (SBlock* block = GetBlock())
        block->mHolds.fetch_add(1, std::memory_order_relaxed);
}

CQZ_SharedPath& CQZ_SharedPath::operator=(const CQZ_SharedPath& other)
{
    if (SBlock* block = other.GetBlock())
        block->mHolds.fetch_add(1, std::memory_order_relaxed);
    Clear();
    mWord = other.mWord;
    return *this;
}

CQZ_SharedPath::SBlock* CQZ_SharedPath::GetBlock() const
{
    return IsInWord() ? nullptr : reinterpret_cast<SBlock*>(static_cast<uintptr_t>(mWord));
}

CQZ_SharedPath::CItems CQZ_SharedPath::Get() const
{
    uint32_t count = 0;
    uint8_t word[kWordBytes + 1] = {};
    const uint8_t* at = word;
    if (IsInWord()) {
        count = static_cast<uint32_t>((mWord & 0xff) >> 1);
        for (size_t i = 0; i < kWordBytes; ++i)
            word[i] = static_cast<uint8_t>(mWord >> (8 * (i + 1)));
    } else if (SBlock* block = GetBlock()) {
        at = GetCoded(block->Bytes(), count);
    }
    CItems items(static_cast<int32_t>(count));
    int32_t* room = items.Room();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t item = 0;
        at = GetCoded(at, item);
        room[i] = static_cast<int32_t>(item);
    }
    return items;
}

// A path is coded one way only: equal paths have equal words and equal blocks.
void CQZ_SharedPath::Take(const CQZ_IntArray& path)
{
    static_assert(sizeof(SBlock) == 4, "the coded path follows the hold count");
    const int32_t count = path.GetSize();
    if (count == 0) {
        Clear();
        return;
    }
    uint8_t small[64];
    const size_t most = static_cast<size_t>(count + 1) * kMostCodedBytes;
    uint8_t* coded = most <= sizeof(small) ? small : new uint8_t[most];
    uint8_t* const indices = PutCoded(coded, static_cast<uint32_t>(count));
    uint8_t* end = indices;
    for (int32_t i = 0; i < count; ++i)
        end = PutCoded(end, static_cast<uint32_t>(path[i]));
    if (const uint64_t word = InWord(count, indices, static_cast<size_t>(end - indices))) {
        if ((word | kInWord) != mWord) {
            Clear();
            mWord = word | kInWord;
        }
    } else {
        TakeCoded(coded, static_cast<size_t>(end - coded));
    }
    if (coded != small)
        delete[] coded;
}

void CQZ_SharedPath::TakeCoded(const uint8_t* coded, size_t length)
{
    SBlock* held = GetBlock();
    if (held && held->GetSize() == sizeof(SBlock) + length && std::memcmp(held->Bytes(), coded, length) == 0)
        return;
    Clear();
    auto* block = static_cast<SBlock*>(CQZ_SmallBlockPool::Allocate(sizeof(SBlock) + length));
    new (&block->mHolds) std::atomic<int32_t>(1);
    std::memcpy(block->Bytes(), coded, length);
    mWord = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(block));
}

void CQZ_SharedPath::Clear()
{
    SBlock* block = GetBlock();
    mWord = 0;
    if (!block || block->mHolds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const size_t bytes = block->GetSize();
    block->mHolds.~atomic();
    CQZ_SmallBlockPool::Free(block, bytes);
}

size_t CQZ_SharedPath::GetBlockBytes() const
{
    SBlock* block = GetBlock();
    return block ? block->GetSize() : 0;
}
