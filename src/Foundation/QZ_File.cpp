// The disk file: the 1024-byte read buffer and seeking; its handle calls are in QZ_File_CP_Win32.cpp.
#include "QZ_File.h"

#include <cstring>

// Keeps one 32-bit position in the file and serves small reads from a 1024-byte window. Seek moves
// only the position; Read then checks it against the window and calls FillBuffer when the request
// does not fit.
int32_t CQZ_File::GetPosition() const
{
    return mPosition;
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
    // The 64-bit sum lets 2147483647 plus 1 be refused here, not wrap; positions past the file's
    // end are accepted.
    if (position < 0 || position > INT32_MAX)
        return -1;
    mPosition = static_cast<int32_t>(position);
    return mPosition;
}

bool CQZ_File::FillBuffer()
{
    mBufferStart = mPosition;
    mBytesInBuffer = ReadAt(mPosition, mBuffer, kBufferSize);
    // Otherwise the empty window would answer later reads here with 0 without asking ReadAt again.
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
    // With the window at 0, 100 bytes at 1000 would end at 1100, past 1024, so the window is
    // refilled from 1000.
    bool bufferServes = mBufferStart >= 0 && mPosition >= mBufferStart &&
                        int64_t(mPosition) + count <= int64_t(mBufferStart) + kBufferSize;
    if (!bufferServes && !FillBuffer())
        return 0;
    // A window may be partly filled: with 300 bytes loaded at 0, a request for 100 at 250 delivers
    // 50.
    int32_t available = mBufferStart + mBytesInBuffer - mPosition;
    if (available <= 0)
        return 0;
    int32_t delivered = count < available ? count : available;
    std::memcpy(buffer, mBuffer + (mPosition - mBufferStart), static_cast<size_t>(delivered));
    mPosition += delivered;
    return delivered;
}

void CQZ_File::Abort()
{
    Close();
}

int32_t CQZ_File::GetBufferRange(int32_t, int32_t, uint8_t** start, uint8_t** end)
{
    if (start)
        *start = nullptr;
    if (end)
        *end = nullptr;
    return 0;
}
