// CQZ_MemoryFile: a growable block of memory with the file interface.
//
// CQZ_MemoryFile is the byte sink of exports. A fixed outside block never grows and refuses writes past its end; an
// outside block is never reallocated, only copied.
#pragma once

#include "QZ_File.h"

// Grows in steps of its grow-by; an attached outside block with grow-by 0 is fixed and never grows.
class CQZ_MemoryFile : public CQZ_File
{
public:
    // Direct access commands of GetBufferRange.
    static constexpr int32_t kReadDirect = 0;
    static constexpr int32_t kPrepareWrite = 1;
    static constexpr int32_t kCommitWrite = 2;
    static constexpr int32_t kHasDirectAccess = 3;

    explicit CQZ_MemoryFile(uint32_t growBy = 1024);
    ~CQZ_MemoryFile() override;

    // Uses a block it does not own: with grow-by 0 all of it is data to read, otherwise room to write.
    void Attach(uint8_t* block, int32_t size, uint32_t growBy);

    bool Open(const wchar_t* name, uint32_t flags) override;
    bool SetLength(int32_t length) override;
    int32_t GetLength() const override;
    int32_t Read(void* buffer, int32_t count) override;
    // All or nothing: a write the block cannot take writes nothing and answers 0.
    int32_t Write(const void* buffer, int32_t count) override;
    void Abort() override;
    void Flush() override;
    void Close() override;
    int32_t GetBufferRange(int32_t command, int32_t count, uint8_t** start, uint8_t** end) override;

    virtual uint8_t* Alloc(int32_t size);
    virtual uint8_t* Realloc(uint8_t* block, int32_t size);
    virtual void Memcpy(uint8_t* target, const uint8_t* source, int32_t count);
    virtual void Free(uint8_t* block);
    virtual bool GrowFile(int32_t size);

    int32_t GetBufferSize() const { return mBufferSize; }

    // One character unit of `size` (1 or 2) bytes, little-endian, read where it lies, for the
    // character stream; -1, reading nothing, when fewer bytes are left.
    int32_t PeekUnit(int32_t size) const
    {
        if (mPosition > mDataSize - size)
            return -1;
        const uint8_t* at = mBlock + mPosition;
        return size == 1 ? at[0] : at[0] | (at[1] << 8);
    }
    int32_t ReadUnit(int32_t size)
    {
        int32_t unit = PeekUnit(size);
        if (unit >= 0)
            mPosition += size;
        return unit;
    }
    // Past bytes that PeekUnit showed to be there.
    void SkipPeeked(int32_t size) { mPosition += size; }
    // The bytes from the position to the end of the data, for a reader that steps through them in
    // place and then skips what it took.
    const uint8_t* GetUnread(int32_t& count) const
    {
        count = mDataSize > mPosition ? mDataSize - mPosition : 0;
        return mBlock + mPosition;
    }

private:
    uint8_t* NewBlock(int32_t size);
    void ZeroFill(int32_t from, int32_t to);
    int32_t PrepareWrite(int32_t count, uint8_t** start, uint8_t** end);
    int32_t ReadDirect(int32_t count, uint8_t** start, uint8_t** end);

    uint32_t mGrowBy;
    int32_t mBufferSize = 0;
    int32_t mDataSize = 0;
    uint8_t* mBlock = nullptr;
    bool mOwnsBlock = true;
};
