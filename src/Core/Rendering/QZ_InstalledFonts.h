// QZ_FontFamilyExists: whether the system has a font family, with the answers remembered for the process.
#pragma once

// The families found and not found are remembered; any other name is asked of the glyph source
// once, and its answer remembered.
bool QZ_FontFamilyExists(const wchar_t* family);

// Puts an answer into the remembered lists, replacing an earlier one; tests fix the answers with
// it where they depend on no real family.
void QZ_RememberFontFamily(const wchar_t* family, bool exists);
