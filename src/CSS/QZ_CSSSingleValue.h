// Helpers of the property classes: the one-value validator, the single cached length and the last keyword code.
#pragma once

#include <cstdint>

class CQZ_CSSLength;
class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_ParserMessages;
class CQZ_String;

// No values: the no-values note, valid. Several: the too-many error, invalid. One value that the
// test refuses: the error made from the pattern with the name and the value's text, invalid.
bool QZ_ValidateOneValue(CQZ_CSSProperty& property, CQZ_ParserMessages& messages,
                         bool (*accepts)(const CQZ_CSSValue& value), const wchar_t* pattern);

// The last value with text: a keyword gives 0 with unit 0, anything else its number and type.
void QZ_ReadSingleLength(const CQZ_CSSProperty& property, CQZ_CSSLength& length);

// Number and type of a value; a keyword gives 0 with unit 0.
void QZ_ReadLengthOrKeyword(const CQZ_CSSValue& value, CQZ_CSSLength& length);

// The code of the last value whose keyword code is not `missing`, or 0 when there is none.
int32_t QZ_LastCodeOf(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text), int32_t missing);
