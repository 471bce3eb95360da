// Turns a plain-text file into intermediate-file text: paragraphs, line ends and tabs.
#ifndef QZ_STANDINTEXTIMPORTER_H
#define QZ_STANDINTEXTIMPORTER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QZ_ImportProgress.h"
#include "QZ_ImportResult.h"
#include "QZ_IntermediateFileWriter.h"

class CQZ_StandinTextImporter
{
public:
    CQZ_StandinTextImporter(CQZ_IntermediateFileWriter& writer, CQZ_ImportProgress& progress)
        : mWriter(writer), mProgress(progress) {}

    // A byte-order mark decides the encoding; else UTF-8 when the bytes are valid UTF-8,
    // else code page 1252.
    EQZ_ImportResult Import(const std::vector<uint8_t>& bytes);

    static std::vector<uint32_t> Decode(const std::vector<uint8_t>& bytes);
    static bool IsValidUTF8(const uint8_t* bytes, size_t size);

private:
    void Put(uint32_t character);

    CQZ_IntermediateFileWriter& mWriter;
    CQZ_ImportProgress& mProgress;
    bool mAfterCR = false;
    bool mParagraphOpen = false;
};

#endif
