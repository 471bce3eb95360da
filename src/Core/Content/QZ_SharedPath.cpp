// CQZ_SharedPath: paths kept in the holder's word, or in a small-block-pool block of the hold count and the coded indices.
#include "QZ_SharedPath.h"

#include <atomic>
#include <cstring>
#include <new>

#include "QZ_SmallBlockPool.h"

namespace {

// A path kept in the word: the tag bit and the count in the low byte, the indices in the fourteen
// nibbles above it, three bits a nibble, lowest first, its high bit set where more follow. Paths
// are mostly a few small indices and one large one (a block of thousands of children): 0 to 7
// take a nibble, up to 32,767 five.
constexpr int32_t kWordNibbles = 14;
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

// The path in a word (without its tag), or 0 when its indices take more than the word's nibbles.
uint64_t InWord(const CQZ_IntArray& path)
{
    uint64_t word = static_cast<uint64_t>(path.GetSize()) << 1;
    int32_t nibble = 0;
    for (int32_t i = 0; i < path.GetSize(); ++i) {
        uint32_t value = static_cast<uint32_t>(path[i]);
        do {
            if (nibble == kWordNibbles)
                return 0;
            uint64_t bits = value & 7;
            value >>= 3;
            if (value)
                bits |= 8;
            word |= bits << (8 + 4 * nibble++);
        } while (value);
    }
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

// One object is made and returned, so that it is made in the caller's room.
CQZ_SharedPath::CItems CQZ_SharedPath::Get() const
{
    const bool inWord = IsInWord();
    uint32_t count = inWord ? static_cast<uint32_t>((mWord & 0xff) >> 1) : 0;
    const uint8_t* at = nullptr;
    if (SBlock* block = GetBlock())
        at = GetCoded(block->Bytes(), count);
    CItems items(static_cast<int32_t>(count));
    int32_t* room = items.Room();
    if (inWord) {
        uint64_t nibbles = mWord >> 8;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t value = static_cast<uint32_t>(nibbles & 7);
            for (int shift = 3; (nibbles & 8) != 0; shift += 3) {
                nibbles >>= 4;
                value |= static_cast<uint32_t>(nibbles & 7) << shift;
            }
            nibbles >>= 4;
            room[i] = static_cast<int32_t>(value);
        }
        return items;
    }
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
    if (const uint64_t word = InWord(path)) {
        if ((word | kInWord) != mWord) {
            Clear();
            mWord = word | kInWord;
        }
        return;
    }
    uint8_t small[64];
    const size_t most = static_cast<size_t>(count + 1) * kMostCodedBytes;
    uint8_t* coded = most <= sizeof(small) ? small : new uint8_t[most];
    uint8_t* end = PutCoded(coded, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
        end = PutCoded(end, static_cast<uint32_t>(path[i]));
    TakeCoded(coded, static_cast<size_t>(end - coded));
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
