// QZ_IsFontInstalled: whether a font family is installed, with the answers remembered for the process.
//
// Font faces are checked with QZ_IsFontInstalled (src/Core/Rendering), which remembers its answers; tests fix them
// with QZ_RememberFontInstalled, since Wine's fonts vary.
#pragma once

// Looks in the faces found and the faces not found first; otherwise enumerates the families of a
// screen device and remembers the answer.
bool QZ_IsFontInstalled(const wchar_t* face);

// Puts an answer into the remembered lists, replacing an earlier one; tests fix the answers with
// it, since the fonts installed under Wine differ from machine to machine.
void QZ_RememberFontInstalled(const wchar_t* face, bool installed);

// The operating system's answer: a family with that face name is installed on the screen device.
bool QZ_EnumerateFontFamily(const wchar_t* face);
