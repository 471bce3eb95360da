// Builds an intermediate file in memory: text characters and records with their fields.
#include "QZ_IntermediateFileWriter.h"
#include "QZ_IntermediateRecords.h"

#include <cstdio>

// Builds an intermediate file by appending to one byte string, mBytes. A record is ESC, GS, a
// three-letter code, its fields and RS, and a field is its bytes followed by US. Calls therefore
// run BeginRecord, then fields, then EndRecord. Character may also be called between them, and
// TextField relies on this to nest escape records inside a field.
void CQZ_IntermediateFileWriter::Record(const char* code)
{
    BeginRecord(code);
    EndRecord();
}

void CQZ_IntermediateFileWriter::BeginRecord(const char* code)
{
    mBytes += kQZ_ICF_ESC;
    mBytes += kQZ_ICF_GS;
    mBytes.append(code, 3);
}

void CQZ_IntermediateFileWriter::EndRecord()
{
    mBytes += kQZ_ICF_RS;
}

void CQZ_IntermediateFileWriter::Field(const std::string& bytes)
{
    mBytes += bytes;
    mBytes += kQZ_ICF_US;
}

void CQZ_IntermediateFileWriter::UnsignedField(uint32_t value)
{
    Field(std::to_string(value));
}

// The digits argument is a minimum width, padded with zeros in lower case: 9 with two digits gives
// "09".
void CQZ_IntermediateFileWriter::HexField(uint32_t value, int digits)
{
    char text[16];
    snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
    Field(text);
}

void CQZ_IntermediateFileWriter::TextField(const std::u32string& text)
{
    for (char32_t character : text)
        Character(character);
    mBytes += kQZ_ICF_US;
}

void CQZ_IntermediateFileWriter::HexDataField(const std::string& data)
{
    static const char kDigits[] = "0123456789abcdef";
    mBytes.reserve(mBytes.size() + data.size() * 2 + 1);
    for (unsigned char byte : data) {
        mBytes += kDigits[byte >> 4];
        mBytes += kDigits[byte & 15];
    }
    mBytes += kQZ_ICF_US;
}

void CQZ_IntermediateFileWriter::Character(uint32_t character)
{
    if (character < 0x20 || character == 0x7F)
        return;
    if (character < 0x80) {
        mBytes += static_cast<char>(character);
    } else if (character <= 0xFF) {
        // U+00E9 goes out as an XCS record with fields 819 and e9, then a UCS record with e9 as
        // the fallback.
        BeginRecord(kQZ_RecordCharacterEscape);
        UnsignedField(kQZ_CharsetLatin1);
        HexField(character, 2);
        EndRecord();
        BeginRecord(kQZ_RecordOEMCharacters);
        HexField(character, 2);
        EndRecord();
    } else if (character <= 0xFFFF) {
        BeginRecord(kQZ_RecordCharacterEscape);
        UnsignedField(kQZ_CharsetUnicode);
        HexField(character, 4);
        EndRecord();
        mBytes += '?';
    } else {
        // Readers keep 16-bit characters: a wider one is only its fallback.
        mBytes += '?';
    }
}
