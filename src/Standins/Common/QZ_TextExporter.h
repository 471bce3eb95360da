// Writes the text of an intermediate file as code page 1252 text with CR LF line ends.
#ifndef QZ_TEXTEXPORTER_H
#define QZ_TEXTEXPORTER_H

#include <cstddef>
#include <cstdint>
#include <string>

class CQZ_TextExporter
{
public:
    // Characters the code page lacks become "?"; records other than line ends, tabs and
    // table cells leave nothing.
    static std::string Export(const uint8_t* bytes, size_t size);
};

#endif
