// QZ_LookupNamedReference: the named character references that pages use beyond the entity table's own names.
#pragma once

#include <cstdint>

// The reader's second table: the rest of HTML's named references (symbols, Greek and other letters,
// dashes and quotes, arrows, mathematical signs), read as their characters. The entity table writes
// those characters back, as numeric references where it must.
extern const int32_t kQZ_NamedReferenceCount;

// The text a name stands for (names compared with case): one character, a surrogate pair, or for a
// few names two characters; null for a name HTML does not define.
const wchar_t* QZ_LookupNamedReference(const wchar_t* name);
