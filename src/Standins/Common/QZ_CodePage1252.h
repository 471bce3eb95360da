// Windows code page 1252 in both directions.
#ifndef QZ_CODEPAGE1252_H
#define QZ_CODEPAGE1252_H

#include <cstddef>
#include <cstdint>

// The characters of the bytes 0x80 to 0x9F; the five unassigned bytes keep their own value.
extern const uint16_t kQZ_CP1252High[];
extern const size_t kQZ_CP1252HighCount;

uint32_t QZ_CP1252ToUnicode(uint8_t byte);
// False when the code page has no byte for the character.
bool QZ_UnicodeToCP1252(uint32_t character, uint8_t& byte);

#endif
