// The Windows part of CQZ_File: the file handle, opening by flags, reading, writing, and temporary file names.
#include "QZ_File.h"

#include "QP_APIShim.h"

namespace {

// Does the file work on a Windows handle while the object keeps its own position. Reads and writes
// first move the handle to the place they need, so the handle's own pointer carries no meaning
// between calls. Opening, closing, writing and changing the length each invalidate the read
// buffer, so that it cannot serve bytes from before the change.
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

// kKeepExisting counts only together with kCreate. With kCreate alone an existing file is emptied.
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

// A file of 3 GB is reported as 2147483647 bytes.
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

// The file that was open is closed first, even if the new one then fails to open.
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

// Cuts or extends the file at the given length. mPosition stays as it was, even when it now lies
// past the end.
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

// Leaves mPosition alone. A result of 0 can mean a failure or the end of the file.
int32_t CQZ_File::ReadAt(int32_t position, void* buffer, int32_t count)
{
    DWORD read = 0;
    if (!IsOpen() || !MoveTo(mHandle, position) || !ReadFile(mHandle, buffer, static_cast<DWORD>(count), &read, nullptr))
        return 0;
    return static_cast<int32_t>(read);
}

int32_t CQZ_File::Write(const void* buffer, int32_t count)
{
    InvalidateBuffer();
    DWORD written = 0;
    if (count <= 0 || !IsOpen() || !MoveTo(mHandle, mPosition))
        return 0;
    WriteFile(mHandle, buffer, static_cast<DWORD>(count), &written, nullptr);
    // Advances by what was really written, so after a short write the next one continues there.
    mPosition += static_cast<int32_t>(written);
    return static_cast<int32_t>(written);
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

CQZ_String QZ_MakeTempFileName(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    DWORD length = QP_GetTempPath(MAX_PATH + 1, folder);
    // A result above MAX_PATH is the size the path would need, and the folder buffer is then not
    // filled.
    if (length == 0 || length > MAX_PATH)
        return CQZ_String();
    // With 0 as the number Windows picks a free name and creates an empty file under it, which the
    // caller has to delete.
    if (!QP_GetTempFileName(folder, prefix ? prefix : L"", 0, name))
        return CQZ_String();
    return CQZ_String(name);
}
