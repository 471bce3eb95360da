// The value of one hexadecimal digit of either case.
#ifndef QZ_HEXDIGITS_H
#define QZ_HEXDIGITS_H

#include <cstdint>

// -1 for anything but 0 to 9, a to f and A to F.
inline int QZ_HexDigitValue(uint32_t character)
{
    if (character >= '0' && character <= '9')
        return static_cast<int>(character - '0');
    if (character >= 'a' && character <= 'f')
        return static_cast<int>(character - 'a' + 10);
    if (character >= 'A' && character <= 'F')
        return static_cast<int>(character - 'A' + 10);
    return -1;
}

#endif
