// QZ_ReadDecimal: std::wcstod's answer for a plain decimal, without the C library's slow general reader.
#pragma once

// Returns exactly what std::wcstod returns for the text, bit for bit, and sets *end (when given) where
// it does. A plain decimal ("12", "-0.875", "1.5em") of up to 19 significant digits and 19 places is
// read here; anything else (blanks first, an exponent, hex, infinities, longer digit strings) is left
// to std::wcstod. The C library takes thousands of instructions a number, and layout reads the
// numbers of style values by the hundred thousand.
double QZ_ReadDecimal(const wchar_t* text, wchar_t** end = nullptr);
