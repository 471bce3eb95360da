// Validation messages that some property classes word differently from the shared ones.
#pragma once

class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_ParserMessages;

// A second value of a kind already given, in the class's own wording: reported under the error
// header, only when the sink wants notes; the declaration stays valid.
void QZ_ReportOverridingAs(CQZ_CSSProperty& property, CQZ_ParserMessages& messages, const wchar_t* pattern,
                           const CQZ_CSSValue& value);
