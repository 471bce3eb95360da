// Tells the kind of a file's content from its first bytes.
#include "QZ_ContentSniffer.h"

#include <cstring>

namespace {

struct SQZ_Signature {
    const char* bytes;
    size_t length;
    EQZ_ContentKind kind;
};

const SQZ_Signature kSignatures[] = {
    {"{\\rtf", 5, kQZ_ContentRTF},
    {"\x1B\x1D", 2, kQZ_ContentIntermediate},
    {"\x89PNG\r\n\x1A\n", 8, kQZ_ContentPNG},
    {"GIF87a", 6, kQZ_ContentGIF},
    {"GIF89a", 6, kQZ_ContentGIF},
    {"\xFF\xD8\xFF", 3, kQZ_ContentJPEG},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, kQZ_ContentDocContainer},
    {"\xEF\xBB\xBF", 3, kQZ_ContentText},
    {"\xFF\xFE", 2, kQZ_ContentText},
    {"\xFE\xFF", 2, kQZ_ContentText},
};

uint32_t ReadLE32(const uint8_t* bytes)
{
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// "BM" alone starts many texts: a bitmap also names one of the known header sizes.
bool IsBitmap(const uint8_t* bytes, size_t size)
{
    if (size < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    switch (ReadLE32(bytes + 14)) {
    case 12: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

} // namespace

EQZ_ContentKind QZ_SniffContent(const uint8_t* bytes, size_t size)
{
    for (const SQZ_Signature& signature : kSignatures) {
        if (size >= signature.length && memcmp(bytes, signature.bytes, signature.length) == 0)
            return signature.kind;
    }
    if (IsBitmap(bytes, size))
        return kQZ_ContentBMP;
    size_t checked = size < kQZ_SniffLength ? size : kQZ_SniffLength;
    return memchr(bytes, 0, checked) ? kQZ_ContentBinary : kQZ_ContentText;
}
