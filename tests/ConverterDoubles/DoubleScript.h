// What a converter test double is told to do: "key value" lines up to a "----" line, then the payload.
#pragma once

#include <string>

struct SDoubleScript
{
    bool mRead = false;
    std::string mText;      // the whole file
    std::string mPayload;   // everything after the "----" line

    // The number after the key, or the fallback when the key is absent.
    long Number(const char* key, long fallback) const;
    bool Has(const char* key) const;
    // The numbers after the key, as written.
    std::string Line(const char* key) const;
};

SDoubleScript QZ_ReadDoubleScript(const char* path);
bool QZ_WriteDoubleFile(const char* path, const std::string& content);
