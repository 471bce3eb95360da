// The common run of an export filter: read the intermediate file, convert, write the target.
#include "QZ_ExportFilter.h"

#include <new>
#include <vector>

#include "QZ_StandinFiles.h"

namespace {

// Loads the whole intermediate file, has convert turn it into one string and writes that string
// out, each step starting only when the one before succeeded. A failed read or write becomes a
// result code, and a bad_alloc from any step is caught one level up in QZ_RunExport.
int RunExport(const char* intermediatePath, const char* targetPath, QZ_ExportConversion convert)
{
    std::vector<uint8_t> bytes;
    EQZ_FileRead read = QZ_ReadWholeFile(intermediatePath, bytes);
    if (read == kQZ_ReadTooLarge)
        return kQZ_ExportOutOfMemory;
    if (read != kQZ_ReadDone)
        return kQZ_ExportCannotRead;
    std::string output = convert(bytes.data(), bytes.size());
    return QZ_WriteWholeFile(targetPath, output.data(), output.size()) ? kQZ_ExportDone
                                                                       : kQZ_ExportCannotWrite;
}

} // namespace

int QZ_RunExport(const char* intermediatePath, const char* targetPath, QZ_ExportConversion convert)
{
    // Only std::bad_alloc becomes a result; another exception thrown by convert passes on to the
    // caller.
    try {
        return RunExport(intermediatePath, targetPath, convert);
    } catch (const std::bad_alloc&) {
        return kQZ_ExportOutOfMemory;
    }
}
