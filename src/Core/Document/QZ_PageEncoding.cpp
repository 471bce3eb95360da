// How a page's bytes become text: finding a UTF-8 declaration and decoding UTF-8.
#include "QZ_PageEncoding.h"

#include <cstdint>
#include <string>
#include <vector>

#include "QZ_Stream.h"

namespace {

// Tells whether a page's bytes are UTF-8 and converts between UTF-8 and UTF-16 in both directions.
// The two decoders share DecodeUTF8Into and differ only in where each unit goes: into a vector
// that becomes a string, or through a fixed buffer into a stream. Malformed input does not stop a
// conversion: U+FFFD takes its place and the work goes on behind it.
constexpr wchar_t kReplacement = 0xFFFD;

// The charset named after "charset" (blanks, "=", blanks and quotes skipped) is UTF-8.
bool NamesUTF8(const std::string& tag, size_t at)
{
    // Steps over "charset" itself. The tag is in lower case by now, so the compare below finds
    // "UTF-8" in any case.
    at += 7;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\r' || tag[at] == '\n'))
        ++at;
    if (at >= tag.size() || tag[at] != '=')
        return false;
    ++at;
    while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '"' || tag[at] == '\''))
        ++at;
    // `at` may equal the tag's size here, which compare allows: it then sees an empty text and
    // finds no match.
    return tag.compare(at, 5, "utf-8") == 0;
}

// Gives 0 for a byte that cannot begin a character: the continuations 0x80 to 0xBF, 0xC0 and 0xC1,
// which could only begin overlong forms, and 0xF5 upwards, which lie past U+10FFFF.
int32_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The second byte's range depends on the lead: no overlong forms, surrogates or codes past U+10FFFF.
bool SecondByteFits(uint8_t lead, uint8_t second)
{
    const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    return second >= low && second <= high;
}

// UTF-8 to UTF-16 units, each handed to `put`: an invalid sequence gives U+FFFD, a character above U+FFFF a
// surrogate pair, a NUL U+FFFD (it would end a text).
template <typename Put>
void DecodeUTF8Into(const uint8_t* bytes, int32_t count, Put put)
{
    int32_t i = QZ_HasUTF8ByteOrderMark(bytes, count) ? 3 : 0;
    while (i < count) {
        const uint8_t lead = bytes[i];
        const int32_t length = SequenceLength(lead);
        if (length == 1) {
            put(lead ? static_cast<wchar_t>(lead) : kReplacement);
            ++i;
            continue;
        }
        // An invalid sequence is replaced as far as it went: its lead and the continuations that fit.
        int32_t taken = 1;
        // The mask keeps the lead's payload bits: for length 3 it is 0x0F. E2 82 AC starts with 2,
        // becomes 0x82 and ends as 0x20AC.
        uint32_t code = length ? lead & (0xFF >> (length + 1)) : 0;
        while (length && taken < length && i + taken < count) {
            const uint8_t next = bytes[i + taken];
            const bool fits = taken == 1 ? SecondByteFits(lead, next) : (next & 0xC0) == 0x80;
            if (!fits)
                break;
            code = (code << 6) | (next & 0x3F);
            ++taken;
        }
        // The byte that did not fit is left for the next round, where it is read as a lead: E2 41
        // gives U+FFFD and then "A". `taken` is at least 1, so the loop moves on every time.
        i += taken;
        if (!length || taken < length) {
            put(kReplacement);
        } else if (code > 0xFFFF) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and whose lower ten give DE00.
            code -= 0x10000;
            put(static_cast<wchar_t>(0xD800 + (code >> 10)));
            put(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
        } else {
            put(static_cast<wchar_t>(code));
        }
    }
}

// UTF-16 units written to a stream as its little-endian bytes, a piece at a time.
class CUnitPieces
{
public:
    explicit CUnitPieces(CQZ_Stream& out) : mOut(out) {}
    // The last, partly filled piece goes out only here, so the stream is complete once this object
    // is gone.
    ~CUnitPieces() { Flush(); }
    CUnitPieces(const CUnitPieces&) = delete;
    CUnitPieces& operator=(const CUnitPieces&) = delete;

    void Put(wchar_t unit)
    {
        if (mCount == kPieceBytes)
            Flush();
        mPiece[mCount++] = static_cast<uint8_t>(unit & 0xFF);
        mPiece[mCount++] = static_cast<uint8_t>((unit >> 8) & 0xFF);
    }

private:
    void Flush()
    {
        mOut.WriteBytes(mPiece, mCount);
        mCount = 0;
    }

    static constexpr int32_t kPieceBytes = 8192; // even: a unit never straddles two pieces
    CQZ_Stream& mOut;
    uint8_t mPiece[kPieceBytes];
    int32_t mCount = 0;
};

} // namespace

bool QZ_HasUTF8ByteOrderMark(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

bool QZ_PageDeclaresUTF8(const uint8_t* bytes, int32_t count)
{
    if (!bytes || count <= 0)
        return false;
    if (QZ_HasUTF8ByteOrderMark(bytes, count))
        return true;
    std::string head;
    const int32_t length = count < kQZ_CharsetSniffLength ? count : kQZ_CharsetSniffLength;
    head.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(bytes[i]);
        head += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
        // A tag cut off by the sniffing limit has no ">" and is examined as far as it goes.
        const size_t end = head.find('>', meta);
        const std::string tag = head.substr(meta, end == std::string::npos ? std::string::npos : end - meta);
        // Each "charset" of the tag is tried, so one without "=" behind it does not hide a later
        // one, such as that inside a content attribute.
        for (size_t at = tag.find("charset"); at != std::string::npos; at = tag.find("charset", at + 7))
            if (NamesUTF8(tag, at))
                return true;
    }
    return false;
}

void QZ_DecodeUTF8(const uint8_t* bytes, int32_t count, CQZ_String& out)
{
    std::vector<wchar_t> text;
    // Room enough for any input: a byte gives at most one unit, as four bytes make two, and the
    // extra one is the closing NUL.
    text.reserve(static_cast<size_t>(count) + 1);
    DecodeUTF8Into(bytes, count, [&text](wchar_t unit) { text.push_back(unit); });
    text.push_back(0);
    out = text.data();
}

void QZ_DecodeUTF8(const uint8_t* bytes, int32_t count, CQZ_Stream& out)
{
    // Two bytes for each input byte is the upper bound. The limit keeps 2 * count from
    // overflowing; a larger page is still decoded, just without the reservation.
    if (count > 0 && count <= INT32_MAX / 2)
        out.ReserveBytes(2 * count);
    CUnitPieces pieces(out);
    DecodeUTF8Into(bytes, count, [&pieces](wchar_t unit) { pieces.Put(unit); });
}

void QZ_EncodeUTF8(const CQZ_String& text, std::string& out)
{
    out.clear();
    out.reserve(static_cast<size_t>(text.GetLength()));
    const int32_t length = text.GetLength();
    for (int32_t i = 0; i < length; ++i) {
        uint32_t code = text[i];
        // Taking the low half moves `i` on, so the pair is encoded once: D83D DE00 becomes
        // 0x1F600. A high half at the very end has no partner and falls to the next branch.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = kReplacement;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}
