// Turns a plain-text file into intermediate-file text: paragraphs, line ends and tabs.
#include "QZ_StandinTextImporter.h"

#include "QZ_CodePage1252.h"
#include "QZ_IntermediateRecords.h"

namespace {

// Length of the UTF-8 sequence at bytes, 0 when it is not a valid one.
size_t UTF8SequenceLength(const uint8_t* bytes, size_t size, uint32_t& character)
{
    // Reads the first byte unchecked, so size must be at least 1.
    uint8_t lead = bytes[0];
    size_t length;
    uint32_t minimum;
    if (lead < 0x80) {
        character = lead;
        // Leads C0 and C1 could only start overlong forms, and those above F4 would pass 0x10FFFF,
        // so both groups fall through to 0.
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, character = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, character = lead & 0x07;
    } else {
        return 0;
    }
    if (length > size)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        character = (character << 6) | (bytes[i] & 0x3F);
    }
    bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // The minimum catches overlong forms that the lead byte lets through, such as E0 80 80, which
    // decodes to 0 where three bytes need at least 0x800.
    return character < minimum || character > 0x10FFFF || surrogate ? 0 : length;
}

std::vector<uint32_t> DecodeUTF8(const uint8_t* bytes, size_t size)
{
    std::vector<uint32_t> text;
    text.reserve(size);
    for (size_t i = 0; i < size;) {
        uint32_t character;
        i += UTF8SequenceLength(bytes + i, size - i, character);
        text.push_back(character);
    }
    return text;
}

std::vector<uint32_t> DecodeUTF16(const uint8_t* bytes, size_t size, bool bigEndian)
{
    std::vector<uint32_t> text;
    text.reserve(size / 2);
    uint32_t high = 0;
    // An odd last byte has no partner and is left out.
    for (size_t i = 0; i + 1 < size; i += 2) {
        uint32_t unit = bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
        // A high surrogate waits for the next unit. If that is no low surrogate, the waiting half
        // leaves nothing in the text.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            unit = high ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD;
        high = 0;
        text.push_back(unit);
    }
    return text;
}

} // namespace

// Steps from sequence to sequence and stops at the first bad one. Empty input counts as valid.
bool CQZ_StandinTextImporter::IsValidUTF8(const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size;) {
        uint32_t character;
        size_t length = UTF8SequenceLength(bytes + i, size - i, character);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::vector<uint32_t> CQZ_StandinTextImporter::Decode(const std::vector<uint8_t>& bytes)
{
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();
    // The marks are tested before the content and are cut off, so they don't reach the text.
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        return DecodeUTF8(data + 3, size - 3);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return DecodeUTF16(data + 2, size - 2, false);
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
        return DecodeUTF16(data + 2, size - 2, true);
    // Plain ASCII passes here as well; code page 1252 is left for bytes that break the UTF-8
    // rules, such as a lone E9.
    if (IsValidUTF8(data, size))
        return DecodeUTF8(data, size);
    std::vector<uint32_t> text;
    text.reserve(size);
    for (uint8_t byte : bytes)
        text.push_back(QZ_CP1252ToUnicode(byte));
    return text;
}

EQZ_ImportResult CQZ_StandinTextImporter::Import(const std::vector<uint8_t>& bytes)
{
    std::vector<uint32_t> text = Decode(bytes);
    for (size_t i = 0; i < text.size(); ++i) {
        // Asks at the first character and then at each 4096th. A stop leaves the records already
        // written with the writer.
        if ((i & 0xFFF) == 0 && !mProgress.Report(i * bytes.size() / text.size()))
            return kQZ_ImportStopped;
        Put(text[i]);
    }
    // Closes a last line that has no line end. Text that ends in a line end gets no extra
    // paragraph.
    if (mParagraphOpen)
        mWriter.Record(kQZ_RecordParagraphEnd);
    return mProgress.Report(bytes.size()) ? kQZ_ImportDone : kQZ_ImportStopped;
}

void CQZ_StandinTextImporter::Put(uint32_t character)
{
    // The old flag is saved before the update because an LF must know whether a CR came just
    // before it. CR LF thus writes one paragraph end, while LF LF writes two.
    bool afterCR = mAfterCR;
    mAfterCR = character == '\r';
    if (character == '\n' && afterCR)
        return;
    if (character == '\r' || character == '\n') {
        mWriter.Record(kQZ_RecordParagraphEnd);
        mParagraphOpen = false;
        return;
    }
    // A tab opens a paragraph too, so a last line holding only tabs still gets its end.
    mParagraphOpen = true;
    if (character == '\t')
        mWriter.Record(kQZ_RecordTab);
    else
        mWriter.Character(character);
}
