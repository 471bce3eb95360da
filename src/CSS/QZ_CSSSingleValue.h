// Helpers of the properties that take one value: the one-value validator and the single cached length.
#pragma once

class CQZ_CSSLength;
class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_ParserMessages;

// No values: the no-values note, valid. Several: the too-many error, invalid. One value that the
// test refuses: the error made from the pattern with the name and the value's text, invalid.
bool QZ_ValidateOneValue(CQZ_CSSProperty& property, CQZ_ParserMessages& messages,
                         bool (*accepts)(const CQZ_CSSValue& value), const wchar_t* pattern);

// The last value with text: a keyword gives 0 with unit 0, anything else its number and type.
void QZ_ReadSingleLength(const CQZ_CSSProperty& property, CQZ_CSSLength& length);

// Number and type of a value; a keyword gives 0 with unit 0.
void QZ_ReadLengthOrKeyword(const CQZ_CSSValue& value, CQZ_CSSLength& length);
