// Whole-file reads and writes of the stand-in modules, by narrow or wide path.
#ifndef QZ_STANDINFILES_H
#define QZ_STANDINFILES_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum EQZ_FileRead {
    kQZ_ReadDone,
    kQZ_ReadCannotOpen,
    kQZ_ReadFailed,
    kQZ_ReadTooLarge
};

// Files above this size are refused rather than read into memory.
const size_t kQZ_MaxInputFileSize = 256u * 1024u * 1024u;

EQZ_FileRead QZ_ReadWholeFile(const char* path, std::vector<uint8_t>& bytes);
EQZ_FileRead QZ_ReadWholeFileW(const wchar_t* path, std::vector<uint8_t>& bytes);

// Reads at most capacity bytes from the start; -1 when the file cannot be opened.
long QZ_ReadFileStart(const char* path, uint8_t* buffer, size_t capacity);

bool QZ_WriteWholeFile(const char* path, const void* data, size_t size);
bool QZ_WriteWholeFileW(const wchar_t* path, const void* data, size_t size);

#endif
