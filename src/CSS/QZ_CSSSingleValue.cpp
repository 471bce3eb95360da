// The one-value validator, the single cached length and the last keyword code.
#include "QZ_CSSSingleValue.h"

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"

bool QZ_ValidateOneValue(CQZ_CSSProperty& property, CQZ_ParserMessages& messages,
                         bool (*accepts)(const CQZ_CSSValue& value), const wchar_t* pattern)
{
    // This test comes first because the code below reads value 0 without checking that there is
    // one.
    if (property.GetValueCount() == 0) {
        property.ReportNoValues(messages);
        return true;
    }
    if (property.GetValueCount() > 1) {
        property.ReportTooManyValues(messages);
        return false;
    }
    const CQZ_CSSValue& value = *property.GetValueAt(0);
    if (accepts(value))
        return true;
    property.ReportValueError(messages, pattern, value);
    return false;
}

void QZ_ReadLengthOrKeyword(const CQZ_CSSValue& value, CQZ_CSSLength& length)
{
    if (value.GetType() == QZ_CSS_VALUE_IDENTIFIER)
        length = CQZ_CSSLength();
    else
        length = CQZ_CSSLength(value.GetNumber(), value.GetType());
}

void QZ_ReadSingleLength(const CQZ_CSSProperty& property, CQZ_CSSLength& length)
{
    // The reset covers a property without usable values. The loop then overwrites the length at
    // each value with text, so for the texts "", "2em", "" the middle value decides.
    length = CQZ_CSSLength();
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *property.GetValueAt(i);
        if (!value.GetText().IsEmpty())
            QZ_ReadLengthOrKeyword(value, length);
    }
}

int32_t QZ_LastCodeOf(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text), int32_t missing)
{
    // Starting from 0 and skipping `missing` lets a later unknown word leave an earlier code
    // standing: the results 3, missing, 5, missing give 5. A 0 may also be a code that `parse`
    // itself returned.
    int32_t code = 0;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        int32_t found = parse(property.GetValueAt(i)->GetText());
        if (found != missing)
            code = found;
    }
    return code;
}
