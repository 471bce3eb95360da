// The common run of an export filter: read the intermediate file, convert, write the target.
#ifndef QZ_EXPORTFILTER_H
#define QZ_EXPORTFILTER_H

#include <cstddef>
#include <cstdint>
#include <string>

enum EQZ_ExportResult {
    kQZ_ExportDone = 0,
    kQZ_ExportCannotRead = 1,
    kQZ_ExportCannotWrite = 4,
    kQZ_ExportOutOfMemory = 8
};

typedef std::string (*QZ_ExportConversion)(const uint8_t* bytes, size_t size);

// Writes nothing but the target, and that only once the whole conversion is done.
int QZ_RunExport(const char* intermediatePath, const char* targetPath, QZ_ExportConversion convert);

#endif
