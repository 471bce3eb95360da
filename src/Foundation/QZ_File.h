// CQZ_File: a Windows file read through a 1024-byte buffer; and temporary file names.
//
// Its buffering and seeking are portable; its handle calls are in QZ_File_CP_Win32.cpp (src/Win32).
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

// Positions and counts are 32-bit: the files of the system are documents, style sheets and images.
class CQZ_File : public CQZ_Object
{
public:
    // Open flags: access in bits 0-1, sharing in bits 4-6, then inheritance and creation.
    static constexpr uint32_t kRead = 0x0;
    static constexpr uint32_t kWrite = 0x1;
    static constexpr uint32_t kReadWrite = 0x2;
    static constexpr uint32_t kShareNone = 0x10;
    static constexpr uint32_t kShareRead = 0x20;
    static constexpr uint32_t kShareWrite = 0x30;
    static constexpr uint32_t kShareReadWrite = 0x40;
    static constexpr uint32_t kNotInherited = 0x80;
    static constexpr uint32_t kCreate = 0x1000;
    static constexpr uint32_t kKeepExisting = 0x2000;

    // Seek origins.
    static constexpr int32_t kFromStart = 0;
    static constexpr int32_t kFromPosition = 1;
    static constexpr int32_t kFromEnd = 2;

    static constexpr int32_t kBufferSize = 1024;

    CQZ_File();
    ~CQZ_File() override;
    CQZ_File(const CQZ_File&) = delete;
    CQZ_File& operator=(const CQZ_File&) = delete;

    virtual int32_t GetPosition() const;
    virtual bool Open(const wchar_t* name, uint32_t flags);
    // The new position, or -1 (nothing changed) for an unknown origin or a position before the start.
    // The end is GetLength, so memory files seek the same way.
    virtual int32_t Seek(int32_t offset, int32_t origin);
    virtual bool SetLength(int32_t length);
    virtual int32_t GetLength() const;
    // The bytes delivered or written; failures of the operating system show as short counts.
    virtual int32_t Read(void* buffer, int32_t count);
    virtual int32_t Write(const void* buffer, int32_t count);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();
    // Direct access to the bytes; a disk file offers none and answers 0.
    virtual int32_t GetBufferRange(int32_t command, int32_t count, uint8_t** start, uint8_t** end);

    bool IsOpen() const;

protected:
    struct WithoutBuffer
    {
    };
    explicit CQZ_File(WithoutBuffer);

    int32_t mPosition = 0;

private:
    int32_t ReadAt(int32_t position, void* buffer, int32_t count);
    bool FillBuffer();
    void InvalidateBuffer() { mBufferStart = -1; }

    void* mHandle;
    uint8_t* mBuffer;
    int32_t mBytesInBuffer = 0;
    int32_t mBufferStart = -1;
};

// The full name of a new, empty file in the system's temporary folder, named with up to three
// characters of the prefix; the caller deletes it. Empty when no file could be made.
CQZ_String QZ_MakeTempFileName(const wchar_t* prefix);
