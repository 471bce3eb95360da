// Whole-file reads and writes of the stand-in modules through the C library's streams.
#include "QZ_StandinFiles.h"

#include <cstdio>

namespace {

// Moves whole files between disk and memory, with one shared routine for reading and one for
// writing. The public functions differ in how they open the path; a null path or failed open
// reaches the shared routine as a null stream. From there the shared routine owns the stream and
// closes it on each way out.
EQZ_FileRead ReadOpenFile(FILE* file, std::vector<uint8_t>& bytes)
{
    if (!file)
        return kQZ_ReadCannotOpen;
    bytes.clear();
    EQZ_FileRead result = kQZ_ReadDone;
    uint8_t chunk[65536];
    for (;;) {
        size_t got = fread(chunk, 1, sizeof chunk, file);
        // The check comes before the insert, so the vector stays within the limit; a file of
        // exactly 268435456 bytes passes.
        if (bytes.size() + got > kQZ_MaxInputFileSize) {
            result = kQZ_ReadTooLarge;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means end or error, and ferror tells which. A file of exactly 65536 bytes
        // takes a second read that returns 0.
        if (got < sizeof chunk) {
            if (ferror(file))
                result = kQZ_ReadFailed;
            break;
        }
    }
    fclose(file);
    return result;
}

bool WriteOpenFile(FILE* file, const void* data, size_t size)
{
    if (!file)
        return false;
    // Size 0 skips fwrite, so data may be null, and the opened file stays empty.
    bool written = size == 0 || fwrite(data, 1, size, file) == size;
    // Buffered bytes may reach the disk only at fclose, so its failure counts too. It stands first
    // so that the stream is closed even after a failed write.
    return fclose(file) == 0 && written;
}

} // namespace

EQZ_FileRead QZ_ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    return ReadOpenFile(path ? fopen(path, "rb") : nullptr, bytes);
}

EQZ_FileRead QZ_ReadWholeFileW(const wchar_t* path, std::vector<uint8_t>& bytes)
{
    return ReadOpenFile(path ? _wfopen(path, L"rb") : nullptr, bytes);
}

long QZ_ReadFileStart(const char* path, uint8_t* buffer, size_t capacity)
{
    FILE* file = path ? fopen(path, "rb") : nullptr;
    if (!file)
        return -1;
    // A file shorter than capacity gives a smaller count, so the caller must use the result and
    // not capacity.
    size_t got = fread(buffer, 1, capacity, file);
    fclose(file);
    return static_cast<long>(got);
}

bool QZ_WriteWholeFile(const char* path, const void* data, size_t size)
{
    return WriteOpenFile(path ? fopen(path, "wb") : nullptr, data, size);
}

bool QZ_WriteWholeFileW(const wchar_t* path, const void* data, size_t size)
{
    return WriteOpenFile(path ? _wfopen(path, L"wb") : nullptr, data, size);
}
