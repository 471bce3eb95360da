// The disk file: opening by flags, the 1024-byte read buffer, writing, seeking, and temporary file names.
#include "QZ_File.h"

#include <cstring>

#include "QP_APIShim.h"

namespace {

DWORD AccessOf(uint32_t flags)
{
    switch (flags & 0x3) {
    case CQZ_File::kWrite: return GENERIC_WRITE;
    case CQZ_File::kReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
    }
}

DWORD SharingOf(uint32_t flags)
{
    switch (flags & 0x70) {
    case CQZ_File::kShareRead: return FILE_SHARE_READ;
    case CQZ_File::kShareWrite: return FILE_SHARE_WRITE;
    case CQZ_File::kShareReadWrite: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
    }
}

DWORD DispositionOf(uint32_t flags)
{
    if (!(flags & CQZ_File::kCreate))
        return OPEN_EXISTING;
    return (flags & CQZ_File::kKeepExisting) ? OPEN_ALWAYS : CREATE_ALWAYS;
}

bool MoveTo(HANDLE handle, int64_t position)
{
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return SetFilePointerEx(handle, distance, nullptr, FILE_BEGIN) != 0;
}

int32_t ClampTo32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

} // namespace

CQZ_File::CQZ_File() : mHandle(INVALID_HANDLE_VALUE), mBuffer(new uint8_t[kBufferSize]) {}

CQZ_File::CQZ_File(WithoutBuffer) : mHandle(INVALID_HANDLE_VALUE), mBuffer(nullptr) {}

CQZ_File::~CQZ_File()
{
    if (IsOpen())
        CloseHandle(mHandle);
    delete[] mBuffer;
}

bool CQZ_File::IsOpen() const
{
    return mHandle != INVALID_HANDLE_VALUE;
}

int32_t CQZ_File::GetPosition() const
{
    return mPosition;
}

bool CQZ_File::Open(const wchar_t* name, uint32_t flags)
{
    Close();
    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof security;
    security.bInheritHandle = (flags & kNotInherited) ? FALSE : TRUE;
    mHandle = QP_CreateFile(name, AccessOf(flags), SharingOf(flags), &security, DispositionOf(flags),
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    mPosition = 0;
    InvalidateBuffer();
    return IsOpen();
}

int32_t CQZ_File::Seek(int32_t offset, int32_t origin)
{
    int64_t base;
    switch (origin) {
    case kFromStart: base = 0; break;
    case kFromPosition: base = mPosition; break;
    case kFromEnd: base = GetLength(); break;
    default: return -1;
    }
    int64_t position = base + offset;
    if (position < 0 || position > INT32_MAX)
        return -1;
    mPosition = static_cast<int32_t>(position);
    return mPosition;
}

bool CQZ_File::SetLength(int32_t length)
{
    InvalidateBuffer();
    if (!IsOpen() || length < 0 || !MoveTo(mHandle, length))
        return false;
    return SetEndOfFile(mHandle) != 0;
}

int32_t CQZ_File::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !GetFileSizeEx(mHandle, &size))
        return 0;
    return ClampTo32(size.QuadPart);
}

int32_t CQZ_File::ReadAt(int32_t position, void* buffer, int32_t count)
{
    DWORD read = 0;
    if (!IsOpen() || !MoveTo(mHandle, position) || !ReadFile(mHandle, buffer, static_cast<DWORD>(count), &read, nullptr))
        return 0;
    return static_cast<int32_t>(read);
}

bool CQZ_File::FillBuffer()
{
    mBufferStart = mPosition;
    mBytesInBuffer = ReadAt(mPosition, mBuffer, kBufferSize);
    if (mBytesInBuffer == 0)
        InvalidateBuffer();
    return mBytesInBuffer > 0;
}

int32_t CQZ_File::Read(void* buffer, int32_t count)
{
    if (count <= 0)
        return 0;
    if (count > kBufferSize) {
        int32_t read = ReadAt(mPosition, buffer, count);
        mPosition += read;
        return read;
    }
    bool bufferServes = mBufferStart >= 0 && mPosition >= mBufferStart &&
                        int64_t(mPosition) + count <= int64_t(mBufferStart) + kBufferSize;
    if (!bufferServes && !FillBuffer())
        return 0;
    int32_t available = mBufferStart + mBytesInBuffer - mPosition;
    if (available <= 0)
        return 0;
    int32_t delivered = count < available ? count : available;
    std::memcpy(buffer, mBuffer + (mPosition - mBufferStart), static_cast<size_t>(delivered));
    mPosition += delivered;
    return delivered;
}

int32_t CQZ_File::Write(const void* buffer, int32_t count)
{
    InvalidateBuffer();
    DWORD written = 0;
    if (count <= 0 || !IsOpen() || !MoveTo(mHandle, mPosition))
        return 0;
    WriteFile(mHandle, buffer, static_cast<DWORD>(count), &written, nullptr);
    mPosition += static_cast<int32_t>(written);
    return static_cast<int32_t>(written);
}

void CQZ_File::Abort()
{
    Close();
}

void CQZ_File::Flush()
{
    if (IsOpen())
        FlushFileBuffers(mHandle);
}

void CQZ_File::Close()
{
    if (IsOpen())
        CloseHandle(mHandle);
    mHandle = INVALID_HANDLE_VALUE;
    mPosition = 0;
    InvalidateBuffer();
}

int32_t CQZ_File::GetBufferRange(int32_t, int32_t, uint8_t** start, uint8_t** end)
{
    if (start)
        *start = nullptr;
    if (end)
        *end = nullptr;
    return 0;
}

CQZ_String QZ_MakeTempFileName(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return CQZ_String();
    if (!GetTempFileNameW(folder, prefix ? prefix : L"", 0, name))
        return CQZ_String();
    return CQZ_String(name);
}
