// Tells the kind of a file's content from its first bytes.
#ifndef QZ_CONTENTSNIFFER_H
#define QZ_CONTENTSNIFFER_H

#include <cstddef>
#include <cstdint>

enum EQZ_ContentKind {
    kQZ_ContentBinary,
    kQZ_ContentText,
    kQZ_ContentRTF,
    kQZ_ContentIntermediate,
    kQZ_ContentPNG,
    kQZ_ContentGIF,
    kQZ_ContentBMP,
    kQZ_ContentJPEG,
    kQZ_ContentDocContainer
};

// How many leading bytes the sniffer looks at; text must hold no NUL among them.
const size_t kQZ_SniffLength = 4096;

EQZ_ContentKind QZ_SniffContent(const uint8_t* bytes, size_t size);

#endif
