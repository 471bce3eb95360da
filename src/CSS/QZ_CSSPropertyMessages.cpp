// Validation messages that some property classes word differently from the shared ones.
#include "QZ_CSSPropertyMessages.h"

#include "QZ_CSSProperty.h"
#include "QZ_ParserMessages.h"

void QZ_ReportOverridingAs(CQZ_CSSProperty& property, CQZ_ParserMessages& messages, const wchar_t* pattern,
                           const CQZ_CSSValue& value)
{
    if (messages.mWantNotes)
        property.ReportValueError(messages, pattern, value);
}
