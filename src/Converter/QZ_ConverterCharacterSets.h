// Character sets of the intermediate file's XCS and UCS records: which sets are known and their 8-bit tables.
#pragma once

#include <cstdint>

constexpr int32_t kQZ_CharacterTableSize = 256;

// Indexed by the code; values 0x80 to 0x9F are Windows (1252) positions, written as such.
extern const uint8_t kQZ_OEMCharacters[kQZ_CharacterTableSize];
extern const uint8_t kQZ_MacintoshCharacters[kQZ_CharacterTableSize];

// The character of the code in the set; false for an unknown set, or a code beyond an 8-bit table.
bool QZ_CharacterOfSet(uint32_t characterSet, uint32_t code, uint32_t& character);

// The number of character sets that XCS knows.
int32_t QZ_KnownCharacterSetCount();
