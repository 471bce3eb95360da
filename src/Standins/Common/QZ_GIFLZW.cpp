// The variable-length LZW coding of GIF image data.
#include "QZ_GIFLZW.h"

#include <cstdlib>

namespace {

// Packs and unpacks GIF's LZW codes, which widen from minimumCodeSize + 1 bits up to 12 as the
// string table fills. Both directions number codes alike: single indexes first, then the clear
// code, the end code and the strings. CQZ_CodeReader and SQZ_CodeWriter carry codes across byte
// borders, lowest bits first. No table is stored in the data; the decoder rebuilds the encoder's
// from the codes, so both must widen and clear at matching points.
const int kMaxCodeBits = 12;
const uint32_t kTableSize = 1u << kMaxCodeBits;

class CQZ_CodeReader
{
public:
    CQZ_CodeReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // -1 at the end of the data.
    int Read(int bits)
    {
        // With bits at most 12, a byte is added only while 11 or fewer are held, so the buffer
        // never holds more than 19 bits.
        while (mHeld < bits) {
            if (mPosition >= mSize)
                return -1;
            mBuffer |= static_cast<uint32_t>(mData[mPosition++]) << mHeld;
            mHeld += 8;
        }
        int code = static_cast<int>(mBuffer & ((1u << bits) - 1));
        mBuffer >>= bits;
        mHeld -= bits;
        return code;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
    uint32_t mBuffer = 0;
    int mHeld = 0;
};

struct SQZ_CodeWriter {
    SQZ_ByteBuffer* output;
    uint32_t buffer;
    int held;

    bool Write(uint32_t code, int bits)
    {
        buffer |= code << held;
        held += bits;
        while (held >= 8) {
            uint8_t byte = static_cast<uint8_t>(buffer);
            if (!QZ_AppendBytes(output, &byte, 1))
                return false;
            buffer >>= 8;
            held -= 8;
        }
        return true;
    }

    bool Flush()
    {
        // Write leaves fewer than 8 bits held, so zero bits can fill the last byte: 3 held bits
        // get 5 more.
        return held > 0 ? Write(0, 8 - held) : true;
    }
};

struct SQZ_DecodeTable {
    // A string is the string of its prefix code plus one suffix index; length tells where its end
    // goes without walking the chain first.
    uint16_t prefix[kTableSize];
    uint8_t suffix[kTableSize];
    uint16_t length[kTableSize];
};

// Writes the string of a code at out, as far as room allows; its first index.
uint8_t WriteString(const SQZ_DecodeTable& table, uint32_t code, uint8_t* out, size_t room)
{
    uint32_t length = table.length[code];
    // Fills from the back, as the chain leads from the last index to the first. The code left at
    // the end is therefore the first index; room 0 fetches that alone and writes nothing.
    while (length > 0) {
        --length;
        if (length < room)
            out[length] = table.suffix[code];
        if (length > 0)
            code = table.prefix[code];
    }
    return table.suffix[code];
}

} // namespace

bool QZ_DecodeLZW(const uint8_t* data, size_t size, int minimumCodeSize, uint8_t* indexes, size_t count)
{
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        return false;
    SQZ_DecodeTable* table = static_cast<SQZ_DecodeTable*>(malloc(sizeof(SQZ_DecodeTable)));
    if (!table)
        return false;
    const uint32_t clear = 1u << minimumCodeSize, end = clear + 1;
    for (uint32_t i = 0; i < clear; ++i)
        table->prefix[i] = 0, table->suffix[i] = static_cast<uint8_t>(i), table->length[i] = 1;
    CQZ_CodeReader reader(data, size);
    int bits = minimumCodeSize + 1;
    uint32_t next = end + 1;
    int previous = -1;
    size_t written = 0;
    bool valid = true;
    while (written < count) {
        int code = reader.Read(bits);
        if (code < 0 || static_cast<uint32_t>(code) == end)
            break;
        if (static_cast<uint32_t>(code) == clear) {
            bits = minimumCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        uint32_t current = static_cast<uint32_t>(code);
        // Right after a clear there is no string to extend, so the code must be a single index and
        // adds no entry.
        if (previous < 0) {
            if (current >= clear) {
                valid = false;
                break;
            }
            indexes[written++] = static_cast<uint8_t>(current);
            previous = code;
            continue;
        }
        // A code equal to next names the string this very step adds; beyond that there is no entry
        // to read.
        if (current > next || (current == next && next >= kTableSize)) {
            valid = false;
            break;
        }
        // A full table stays as it is until a clear code comes.
        if (next < kTableSize) {
            // For the code not yet in the table, its string is the previous one plus its own first index.
            uint8_t first = current < next ? WriteString(*table, current, indexes + written, 0)
                                           : WriteString(*table, static_cast<uint32_t>(previous), indexes + written, 0);
            table->prefix[next] = static_cast<uint16_t>(previous);
            table->suffix[next] = first;
            table->length[next] = static_cast<uint16_t>(table->length[previous] + 1);
            ++next;
            // Code 8 does not fit in 3 bits, so when next reaches 8 the following code is read
            // with 4.
            if (next == (1u << bits) && bits < kMaxCodeBits)
                ++bits;
        }
        uint32_t length = table->length[current];
        WriteString(*table, current, indexes + written, count - written);
        // A string running past the picture is cut, which keeps written from passing count.
        written += length < count - written ? length : count - written;
        previous = code;
    }
    free(table);
    return valid;
}

bool QZ_EncodeLZW(const uint8_t* indexes, size_t count, int minimumCodeSize, SQZ_ByteBuffer* output)
{
    // The string table as a trie: the code for a code followed by an index.
    uint16_t* child = static_cast<uint16_t*>(calloc(static_cast<size_t>(kTableSize) * 256, sizeof(uint16_t)));
    if (!child)
        return false;
    const uint32_t clear = 1u << minimumCodeSize, end = clear + 1;
    SQZ_CodeWriter writer = {output, 0, 0};
    int bits = minimumCodeSize + 1;
    uint32_t next = end + 1;
    bool ok = writer.Write(clear, bits);
    // Holds the code of the longest string matched so far. Indexes must lie below the clear code,
    // or they would read as control codes.
    uint32_t prefix = count ? indexes[0] : 0;
    for (size_t i = 1; ok && i < count; ++i) {
        uint8_t index = indexes[i];
        uint16_t found = child[prefix * 256 + index];
        // Zero can mean no entry, because strings are numbered from end + 1.
        if (found) {
            prefix = found;
            continue;
        }
        ok = writer.Write(prefix, bits);
        if (next < kTableSize) {
            child[prefix * 256 + index] = static_cast<uint16_t>(next++);
            // The encoder adds each entry one code earlier than the decoder, so it widens from 3
            // bits when next is 9, where the decoder does so at 8.
            if (next > (1u << bits) && bits < kMaxCodeBits)
                ++bits;
        } else {
            // The clear code still goes out at the old width, so bits may be reset only after it.
            ok = ok && writer.Write(clear, bits);
            for (size_t c = 0; c < static_cast<size_t>(kTableSize) * 256; ++c)
                child[c] = 0;
            bits = minimumCodeSize + 1;
            next = end + 1;
        }
        prefix = index;
    }
    // The last match is still unwritten when the loop ends.
    if (count)
        ok = ok && writer.Write(prefix, bits);
    ok = ok && writer.Write(end, bits) && writer.Flush();
    free(child);
    return ok;
}
