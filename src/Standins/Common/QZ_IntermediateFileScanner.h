// Reads an intermediate file as a sequence of characters and records with their fields.
#ifndef QZ_INTERMEDIATEFILESCANNER_H
#define QZ_INTERMEDIATEFILESCANNER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One record: its three-letter code and its fields. Inside a field a nested character escape
// stands for its character; other nested records leave nothing.
struct SQZ_IntermediateRecord {
    char code[4] = {0, 0, 0, 0};
    std::vector<std::u32string> fields;

    bool Is(const char* other) const;
    bool HasField(size_t index) const { return index < fields.size(); }
    uint32_t Unsigned(size_t index) const;
    uint32_t Hex(size_t index) const;
    // A first field "1" marks a paragraph end or tab kept only for the layout of its reader.
    bool IsMarkedSoft() const { return HasField(0) && fields[0] == U"1"; }
};

class CQZ_IntermediateFileScanner
{
public:
    enum EToken { kEnd, kCharacter, kRecord };

    CQZ_IntermediateFileScanner(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}

    // Character escapes of the known character sets are resolved here: the character comes
    // out as a character and the fallback that follows it is dropped.
    EToken Next();
    uint32_t Character() const { return mCharacter; }
    const SQZ_IntermediateRecord& Record() const { return mRecord; }

private:
    EToken NextRaw();
    bool ReadRecord(SQZ_IntermediateRecord& record);
    void ReadNestedRecord(std::u32string& field);
    void SkipToRecordEnd();
    bool IsFallback(EToken token) const;

    const uint8_t* mBytes;
    size_t mSize;
    size_t mPosition = 0;
    uint32_t mCharacter = 0;
    SQZ_IntermediateRecord mRecord;
    bool mSkipFallback = false;
};

// The character of an escape in a character set, false for sets that are not known here.
bool QZ_IntermediateEscapeCharacter(uint32_t characterSet, uint32_t code, uint32_t& character);

#endif
