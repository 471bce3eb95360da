// Writes an intermediate file as RTF: text, paragraphs, character formats, alignment, fonts, colours.
#ifndef QZ_RTFEXPORTER_H
#define QZ_RTFEXPORTER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QZ_IntermediateFileScanner.h"

class CQZ_RTFExporter
{
public:
    // Tables and pictures are left out; their text stays.
    std::string Export(const uint8_t* bytes, size_t size);

private:
    void OnRecord(const SQZ_IntermediateRecord& record);
    void OnFont(const SQZ_IntermediateRecord& record);
    void OnColor(const SQZ_IntermediateRecord& record);
    void WriteCharacter(uint32_t character);
    void WriteWord(const char* word);
    size_t FontIndex(const std::u32string& family);
    std::string Header() const;

    std::string mBody;
    std::vector<std::u32string> mFonts;
    std::vector<std::string> mColors;
    bool mAfterLineBreak = false;
};

#endif
