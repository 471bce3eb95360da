// W001f32w.dll: imports plain text and RTF into an intermediate file, and copies one through.
#include <new>

#include "QZ_ContentSniffer.h"
#include "QZ_ImportProgress.h"
#include "QZ_ImportResult.h"
#include "QZ_IntermediateFileWriter.h"
#include "QZ_OutsideModules.h"
#include "QZ_RTFImporter.h"
#include "QZ_StandinFiles.h"
#include "QZ_StandinTextImporter.h"

namespace {

EQZ_ImportResult ReadSource(const char* path, std::vector<uint8_t>& bytes)
{
    switch (QZ_ReadWholeFile(path, bytes)) {
    case kQZ_ReadDone:
        return kQZ_ImportDone;
    case kQZ_ReadCannotOpen:
        return kQZ_ImportCannotOpen;
    case kQZ_ReadTooLarge:
        return kQZ_ImportOutOfMemory;
    default:
        return kQZ_ImportCannotRead;
    }
}

EQZ_ImportResult Convert(const std::vector<uint8_t>& bytes, CQZ_ImportProgress& progress,
                         CQZ_IntermediateFileWriter& writer)
{
    switch (QZ_SniffContent(bytes.data(), bytes.size())) {
    case kQZ_ContentIntermediate:
        writer.Raw(std::string(bytes.begin(), bytes.end()));
        return progress.Report(bytes.size()) ? kQZ_ImportDone : kQZ_ImportStopped;
    case kQZ_ContentRTF:
        return CQZ_RTFImporter(writer, progress).Import(bytes);
    case kQZ_ContentText:
        return CQZ_StandinTextImporter(writer, progress).Import(bytes);
    default:
        return kQZ_ImportInvalid;
    }
}

EQZ_ImportResult Import(const char* source, const char* intermediate, QZ_FilterProgressProc proc)
{
    std::vector<uint8_t> bytes;
    EQZ_ImportResult result = ReadSource(source, bytes);
    if (result != kQZ_ImportDone)
        return result;
    CQZ_ImportProgress progress(proc, bytes.size());
    CQZ_IntermediateFileWriter writer;
    result = Convert(bytes, progress, writer);
    if (result != kQZ_ImportDone)
        return result;
    const std::string& output = writer.Bytes();
    return QZ_WriteWholeFile(intermediate, output.data(), output.size()) ? kQZ_ImportDone
                                                                        : kQZ_ImportCannotWrite;
}

} // namespace

extern "C" int QZ_MODULE_CALL w4wf(const char* source, const char* intermediate, const char* options,
                                   int reserved, QZ_FilterProgressProc progress)
{
    (void)options;
    (void)reserved;
    try {
        return Import(source, intermediate, progress);
    } catch (const std::bad_alloc&) {
        return kQZ_ImportOutOfMemory;
    }
}
