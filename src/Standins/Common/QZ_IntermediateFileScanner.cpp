// Reads an intermediate file as a sequence of characters and records with their fields.
#include "QZ_IntermediateFileScanner.h"

#include <cstring>

#include "QZ_HexDigits.h"
#include "QZ_IntermediateFileWriter.h"
#include "QZ_IntermediateRecords.h"

namespace {

// Splits the bytes into plain characters and records: ESC GS, a three-byte code, fields each ended
// by US, and RS at the end. NextRaw leaves what it finds in mCharacter or mRecord. Next builds on
// it, handing out an escaped character as if it were plain and dropping the fallback after it,
// which mSkipFallback remembers between calls. A record's fields are then read by index through
// Unsigned and Hex.
const uint8_t kESC = kQZ_ICF_ESC, kGS = kQZ_ICF_GS, kRS = kQZ_ICF_RS, kUS = kQZ_ICF_US;

// Character sets whose codes are the characters themselves.
const uint32_t kDirectCharacterSets[] = {kQZ_CharsetLatin1, 8591, 8592, kQZ_CharsetUnicode};

} // namespace

bool QZ_IntermediateEscapeCharacter(uint32_t characterSet, uint32_t code, uint32_t& character)
{
    for (uint32_t direct : kDirectCharacterSets) {
        if (characterSet == direct) {
            character = code;
            return true;
        }
    }
    // Leaves character unset, so it may be used only after true.
    return false;
}

bool SQZ_IntermediateRecord::Is(const char* other) const
{
    return memcmp(code, other, 3) == 0;
}

uint32_t SQZ_IntermediateRecord::Unsigned(size_t index) const
{
    // A missing or empty field gives 0. Other characters are skipped and do not end the number, so
    // "1-2" gives 12; too large a number wraps at 32 bits.
    uint32_t value = 0;
    if (index < fields.size()) {
        for (char32_t character : fields[index]) {
            if (character >= '0' && character <= '9')
                value = value * 10 + (character - '0');
        }
    }
    return value;
}

uint32_t SQZ_IntermediateRecord::Hex(size_t index) const
{
    uint32_t value = 0;
    if (index < fields.size()) {
        for (char32_t character : fields[index]) {
            int digit = QZ_HexDigitValue(character);
            if (digit >= 0)
                value = value * 16 + digit;
        }
    }
    return value;
}

CQZ_IntermediateFileScanner::EToken CQZ_IntermediateFileScanner::Next()
{
    for (;;) {
        EToken token = NextRaw();
        if (token == kEnd)
            return token;
        // Drops one element for each escape, or the same character would appear twice.
        if (mSkipFallback && IsFallback(token)) {
            mSkipFallback = false;
            continue;
        }
        if (token == kRecord && mRecord.Is(kQZ_RecordCharacterEscape)) {
            mSkipFallback = false;
            uint32_t character;
            // An escape in another character set gives nothing and leaves mSkipFallback false, so
            // a plain character or hex record after it comes through in its place.
            if (!QZ_IntermediateEscapeCharacter(mRecord.Unsigned(0), mRecord.Hex(1), character))
                continue;
            mCharacter = character;
            mSkipFallback = true;
            return kCharacter;
        }
        if (token == kRecord && mRecord.Is(kQZ_RecordOEMCharacters))
            continue; // only ever a fallback for the escape before it
        // Another record after the escape ends the wait for a fallback; otherwise a later,
        // unrelated character would be lost.
        if (token == kCharacter || !mRecord.Is(kQZ_RecordHexCharacters))
            mSkipFallback = false;
        return token;
    }
}

bool CQZ_IntermediateFileScanner::IsFallback(EToken token) const
{
    if (token == kCharacter)
        return true;
    return token == kRecord && (mRecord.Is(kQZ_RecordOEMCharacters) || mRecord.Is(kQZ_RecordHexCharacters));
}

CQZ_IntermediateFileScanner::EToken CQZ_IntermediateFileScanner::NextRaw()
{
    while (mPosition < mSize) {
        uint8_t byte = mBytes[mPosition++];
        if (byte == kESC) {
            if (mPosition < mSize && mBytes[mPosition] == kGS) {
                ++mPosition;
                if (ReadRecord(mRecord))
                    return kRecord;
            }
            continue; // a stray escape or a record cut off by the end of the file
        }
        // Separators outside a record carry no text.
        if (byte == kUS || byte == kRS)
            continue;
        mCharacter = byte;
        return kCharacter;
    }
    return kEnd;
}

bool CQZ_IntermediateFileScanner::ReadRecord(SQZ_IntermediateRecord& record)
{
    if (mSize - mPosition < 3) {
        // Too short for a code; moving to the end makes the next call return kEnd.
        mPosition = mSize;
        return false;
    }
    memcpy(record.code, mBytes + mPosition, 3);
    mPosition += 3;
    record.fields.clear();
    std::u32string field;
    while (mPosition < mSize) {
        uint8_t byte = mBytes[mPosition++];
        if (byte == kRS)
            return true;
        if (byte == kUS) {
            // A field counts only once its US arrives, so bytes between the last US and RS are
            // dropped.
            record.fields.push_back(field);
            field.clear();
        } else if (byte == kESC && mPosition < mSize && mBytes[mPosition] == kGS) {
            ++mPosition;
            // Uses up the nested record's own RS, which would otherwise end the outer record
            // early.
            ReadNestedRecord(field);
        } else {
            field += static_cast<char32_t>(byte);
        }
    }
    return true; // the end of the file ends the record too
}

// A nested character escape gives its code; every nested record is consumed through its end.
void CQZ_IntermediateFileScanner::ReadNestedRecord(std::u32string& field)
{
    if (mSize - mPosition < 3) {
        mPosition = mSize;
        return;
    }
    bool escape = memcmp(mBytes + mPosition, kQZ_RecordCharacterEscape, 3) == 0;
    mPosition += 3;
    if (escape) {
        uint32_t code = 0;
        // Looks ahead with a copy, leaving mPosition at the start of the fields for
        // SkipToRecordEnd.
        size_t position = mPosition;
        while (position < mSize && mBytes[position] != kUS && mBytes[position] != kRS)
            ++position;
        // The first field, the character set, is passed over and the second is the code in hex:
        // fields 8591 and E9 add the character 0xE9.
        if (position < mSize && mBytes[position] == kUS) {
            for (++position; position < mSize && mBytes[position] != kUS && mBytes[position] != kRS; ++position) {
                int digit = QZ_HexDigitValue(mBytes[position]);
                if (digit >= 0)
                    code = code * 16 + digit;
            }
            field += static_cast<char32_t>(code);
        }
    }
    SkipToRecordEnd();
}

void CQZ_IntermediateFileScanner::SkipToRecordEnd()
{
    // Starts at 1 for the record already entered. Each GS goes one deeper, so an inner RS does not
    // end the skip.
    size_t open = 1;
    while (mPosition < mSize && open > 0) {
        uint8_t byte = mBytes[mPosition++];
        if (byte == kGS)
            ++open;
        else if (byte == kRS)
            --open;
    }
}
