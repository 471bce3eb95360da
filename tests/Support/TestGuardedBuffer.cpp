// CQZ_TestGuardedBuffer: the bytes copied up against a no-access page of their own region.
#include "TestGuardedBuffer.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

// Copies the bytes so that the last one lies directly before a no-access page, which makes a read
// beyond them fault at once. The destructor releases the whole region.
CQZ_TestGuardedBuffer::CQZ_TestGuardedBuffer(const std::string& bytes) : mSize(static_cast<int32_t>(bytes.size()))
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t page = info.dwPageSize;
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes get 8192 readable ones and start
    // at offset 3192.
    const size_t readable = (bytes.size() + page - 1) / page * page;
    mRegion = VirtualAlloc(nullptr, readable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!mRegion)
        std::abort();
    auto* base = static_cast<uint8_t*>(mRegion);
    DWORD old = 0;
    VirtualProtect(base + readable, page, PAGE_NOACCESS, &old);
    uint8_t* data = base + readable - bytes.size();
    std::memcpy(data, bytes.data(), bytes.size());
    mData = data;
}

CQZ_TestGuardedBuffer::~CQZ_TestGuardedBuffer()
{
    // MEM_RELEASE requires size 0 and the base address, hence mRegion and not mData.
    VirtualFree(mRegion, 0, MEM_RELEASE);
}
