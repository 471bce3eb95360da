// CQZ_TestGuardedBuffer: bytes that end where a page nobody may read begins, so a read past their end crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CQZ_TestGuardedBuffer
{
public:
    explicit CQZ_TestGuardedBuffer(const std::string& bytes);
    ~CQZ_TestGuardedBuffer();
    CQZ_TestGuardedBuffer(const CQZ_TestGuardedBuffer&) = delete;
    CQZ_TestGuardedBuffer& operator=(const CQZ_TestGuardedBuffer&) = delete;

    const uint8_t* GetData() const { return mData; }
    int32_t GetSize() const { return mSize; }

private:
    void* mRegion = nullptr;
    const uint8_t* mData = nullptr;
    int32_t mSize = 0;
};
