// Builds an intermediate file in memory: text characters and records with their fields.
#ifndef QZ_INTERMEDIATEFILEWRITER_H
#define QZ_INTERMEDIATEFILEWRITER_H

#include <cstdint>
#include <string>

// The four control bytes of the intermediate format.
const char kQZ_ICF_ESC = 0x1B;
const char kQZ_ICF_GS = 0x1D;
const char kQZ_ICF_RS = 0x1E;
const char kQZ_ICF_US = 0x1F;

// Character sets named in character escapes.
const uint32_t kQZ_CharsetLatin1 = 819;
const uint32_t kQZ_CharsetUnicode = 9998;

class CQZ_IntermediateFileWriter
{
public:
    // A record without fields.
    void Record(const char* code);
    void BeginRecord(const char* code);
    void EndRecord();
    void Field(const std::string& bytes);
    void UnsignedField(uint32_t value);
    void HexField(uint32_t value, int digits);
    // Characters, escaped as in the document text, then the field end.
    void TextField(const std::u32string& text);
    void HexDataField(const std::string& data);

    // One character of document text: 8-bit characters and wider ones go out as escapes
    // with a fallback; control characters are dropped.
    void Character(uint32_t character);
    void Raw(const std::string& bytes) { mBytes += bytes; }

    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

#endif
