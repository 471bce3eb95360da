// The memory file: growth in steps, reads and writes, fixed outside blocks and direct access.
#include "QZ_MemoryFile.h"

#include <cstdlib>
#include <cstring>

#include "QZ_DebugPrint.h"

namespace {

int32_t Smaller(int64_t a, int64_t b)
{
    return static_cast<int32_t>(a < b ? a : b);
}

} // namespace

CQZ_MemoryFile::CQZ_MemoryFile(uint32_t growBy) : CQZ_File(WithoutBuffer()), mGrowBy(growBy) {}

CQZ_MemoryFile::~CQZ_MemoryFile()
{
    Close();
}

void CQZ_MemoryFile::Attach(uint8_t* block, int32_t size, uint32_t growBy)
{
    Close();
    mBlock = block;
    mOwnsBlock = false;
    mBufferSize = size > 0 ? size : 0;
    mGrowBy = growBy;
    mDataSize = growBy == 0 ? mBufferSize : 0;
}

bool CQZ_MemoryFile::Open(const wchar_t*, uint32_t)
{
    return false;
}

bool CQZ_MemoryFile::SetLength(int32_t length)
{
    if (length < 0 || (length > mBufferSize && !GrowFile(length)))
        return false;
    ZeroFill(mDataSize, length);
    if (mPosition > length)
        mPosition = length;
    mDataSize = length;
    return true;
}

int32_t CQZ_MemoryFile::GetLength() const
{
    return mDataSize;
}

int32_t CQZ_MemoryFile::Read(void* buffer, int32_t count)
{
    if (count <= 0 || mPosition >= mDataSize)
        return 0;
    int32_t delivered = Smaller(count, mDataSize - mPosition);
    Memcpy(static_cast<uint8_t*>(buffer), mBlock + mPosition, delivered);
    mPosition += delivered;
    return delivered;
}

int32_t CQZ_MemoryFile::Write(const void* buffer, int32_t count)
{
    if (count <= 0)
        return 0;
    int64_t end = int64_t(mPosition) + count;
    if (end > INT32_MAX || (end > mBufferSize && !GrowFile(static_cast<int32_t>(end)))) {
        QZ_DebugPrint(L"MEMORYFILE: Write of %d bytes at %d refused: the block holds %d bytes and cannot grow.\n", count,
                      mPosition, mBufferSize);
        return 0;
    }
    ZeroFill(mDataSize, mPosition);
    Memcpy(mBlock + mPosition, static_cast<const uint8_t*>(buffer), count);
    mPosition = static_cast<int32_t>(end);
    if (mPosition > mDataSize)
        mDataSize = mPosition;
    return count;
}

void CQZ_MemoryFile::Abort()
{
    Close();
}

void CQZ_MemoryFile::Flush() {}

void CQZ_MemoryFile::Close()
{
    if (mOwnsBlock && mBlock)
        Free(mBlock);
    mBlock = nullptr;
    mOwnsBlock = true;
    mBufferSize = 0;
    mDataSize = 0;
    mPosition = 0;
    mGrowBy = 0;
}

int32_t CQZ_MemoryFile::GetBufferRange(int32_t command, int32_t count, uint8_t** start, uint8_t** end)
{
    *start = nullptr;
    *end = nullptr;
    switch (command) {
    case kHasDirectAccess:
        return 1;
    case kCommitWrite:
        mPosition = Smaller(int64_t(mPosition) + (count > 0 ? count : 0), mBufferSize);
        if (mPosition > mDataSize)
            mDataSize = mPosition;
        return 0;
    case kPrepareWrite:
        return PrepareWrite(count, start, end);
    case kReadDirect:
        return ReadDirect(count, start, end);
    default:
        return 0;
    }
}

int32_t CQZ_MemoryFile::PrepareWrite(int32_t count, uint8_t** start, uint8_t** end)
{
    int64_t wanted = int64_t(mPosition) + (count > 0 ? count : 0);
    if (wanted > mBufferSize && wanted <= INT32_MAX)
        GrowFile(static_cast<int32_t>(wanted));
    if (!mBlock)
        return 0;
    ZeroFill(mDataSize, Smaller(mPosition, mBufferSize));
    *start = mBlock + Smaller(mPosition, mBufferSize);
    *end = mBlock + Smaller(mBufferSize, wanted);
    return static_cast<int32_t>(*end - *start);
}

int32_t CQZ_MemoryFile::ReadDirect(int32_t count, uint8_t** start, uint8_t** end)
{
    if (!mBlock)
        return 0;
    int64_t wanted = count < 0 ? int64_t(mBufferSize) : int64_t(mPosition) + count;
    *start = mBlock + Smaller(mPosition, mDataSize);
    *end = mBlock + Smaller(mDataSize, wanted);
    if (*end < *start)
        *end = *start;
    int32_t delivered = static_cast<int32_t>(*end - *start);
    mPosition += delivered;
    return delivered;
}

uint8_t* CQZ_MemoryFile::Alloc(int32_t size)
{
    return static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
}

uint8_t* CQZ_MemoryFile::Realloc(uint8_t* block, int32_t size)
{
    return static_cast<uint8_t*>(std::realloc(block, static_cast<size_t>(size)));
}

void CQZ_MemoryFile::Memcpy(uint8_t* target, const uint8_t* source, int32_t count)
{
    std::memcpy(target, source, static_cast<size_t>(count));
}

void CQZ_MemoryFile::Free(uint8_t* block)
{
    std::free(block);
}

bool CQZ_MemoryFile::GrowFile(int32_t size)
{
    if (size <= mBufferSize)
        return true;
    if (mGrowBy == 0)
        return false;
    // Half as much again as the block holds, so that an export of n bytes reallocates about log n times.
    int64_t wanted = int64_t(mBufferSize) + mBufferSize / 2;
    if (wanted < size)
        wanted = size;
    int64_t rounded = (wanted + mGrowBy - 1) / mGrowBy * mGrowBy;
    if (rounded > INT32_MAX)
        rounded = (int64_t(size) + mGrowBy - 1) / mGrowBy * mGrowBy;
    if (rounded > INT32_MAX)
        return false;
    uint8_t* block = NewBlock(static_cast<int32_t>(rounded));
    if (!block)
        return false;
    mBlock = block;
    mOwnsBlock = true;
    mBufferSize = static_cast<int32_t>(rounded);
    return true;
}

// An outside block is copied into a block of our own, never reallocated: it is not ours to move.
uint8_t* CQZ_MemoryFile::NewBlock(int32_t size)
{
    if (!mBlock)
        return Alloc(size);
    if (mOwnsBlock)
        return Realloc(mBlock, size);
    uint8_t* block = Alloc(size);
    if (block)
        Memcpy(block, mBlock, mDataSize);
    return block;
}

// Bytes between the old end of the data and a write past it read as zeros, never as old heap contents.
void CQZ_MemoryFile::ZeroFill(int32_t from, int32_t to)
{
    if (mBlock && to > from)
        std::memset(mBlock + from, 0, static_cast<size_t>(to - from));
}
