// Validation: the uniform messages and the shared validators of the length properties.
#include "QZ_CSSProperty.h"

#include "QZ_CSSValue.h"
#include "QZ_ParserMessages.h"

namespace {

// Words the validation messages and checks length-valued declarations. ValidateLength and
// ValidateLengthOrAuto both look at the number of values first and at each value only if that
// number is in range; they differ in whether "auto" passes and in the message that names what was
// expected. Messages come in two strengths: notes, written only if the sink wants them, and
// errors. The bool result is separate from the reporting, so a silent sink does not change whether
// a declaration is valid.
const wchar_t* const kNoValues = L"Found '%s' property with no values.\n";
const wchar_t* const kTooFewValues = L"Found '%s:' property with too few values.\n";
const wchar_t* const kTooManyValuesForCount = L"Found '%s:' property with too many values.\n";
const wchar_t* const kTooManyValues = L"Found '%s' property with too many values.\n";
const wchar_t* const kExpectedLengthOrAuto =
    L"Invalid value for '%s': '%s'\nExpected: <length> | <percentage> | auto\n";
const wchar_t* const kExpectedLength = L"Invalid value for '%s': '%s'\nExpected: <length> | <percentage>\n";
const wchar_t* const kOverriding = L"Found '%s' with value '%s' overriding previous value.\n";
const wchar_t* const kConflicting = L"Conflicting values for '%s': '%s' and '%s'\n";
const wchar_t* const kInvalidWithStop = L"Invalid value for '%s': '%s'.\n";
const wchar_t* const kInvalid = L"Invalid value for '%s': '%s'\n";

void WriteNote(CQZ_ParserMessages& messages, const wchar_t* pattern, const wchar_t* name)
{
    if (!messages.mWantNotes)
        return;
    messages.BeginNote();
    messages.WriteFormat(pattern, name);
}

} // namespace

void CQZ_CSSProperty::ReportNoValues(CQZ_ParserMessages& messages)
{
    WriteNote(messages, kNoValues, GetName());
}

void CQZ_CSSProperty::ReportTooFewValues(CQZ_ParserMessages& messages)
{
    WriteNote(messages, kTooFewValues, GetName());
}

void CQZ_CSSProperty::ReportTooManyValuesForCount(CQZ_ParserMessages& messages)
{
    messages.BeginError();
    messages.WriteFormat(kTooManyValuesForCount, GetName());
}

void CQZ_CSSProperty::ReportTooManyValues(CQZ_ParserMessages& messages)
{
    messages.BeginError();
    messages.WriteFormat(kTooManyValues, GetName());
}

void CQZ_CSSProperty::ReportOverriding(CQZ_ParserMessages& messages, const CQZ_CSSValue& value)
{
    // Needs both conditions: the sink must want notes, although the text goes out under the error
    // header, and somebody must be listening.
    if (!messages.mWantNotes || !messages.IsHeard())
        return;
    CQZ_String text;
    text.Format(kOverriding, GetName(), value.GetText().GetText());
    messages.BeginError();
    messages.WriteText(text);
}

void CQZ_CSSProperty::ReportConflict(CQZ_ParserMessages& messages, const CQZ_CSSValue& first,
                                     const CQZ_CSSValue& second)
{
    // Leaves early so that no text is built from the values when nobody would read it.
    if (!messages.IsHeard())
        return;
    CQZ_String text;
    text.Format(kConflicting, GetName(), first.GetText().GetText(), second.GetText().GetText());
    messages.BeginError();
    messages.WriteText(text);
}

void CQZ_CSSProperty::ReportInvalidValue(CQZ_ParserMessages& messages, const CQZ_CSSValue& value, bool fullStop)
{
    ReportValueError(messages, fullStop ? kInvalidWithStop : kInvalid, value);
}

// The pattern must hold exactly two %s, the property's name first and the value's text second,
// since the arguments are passed in that order. QZ_ReportOverridingAs sends its callers' own
// patterns through here, so the rule binds them too.
void CQZ_CSSProperty::ReportValueError(CQZ_ParserMessages& messages, const wchar_t* pattern,
                                       const CQZ_CSSValue& value)
{
    if (!messages.IsHeard())
        return;
    CQZ_String text;
    text.Format(pattern, GetName(), value.GetText().GetText());
    messages.BeginError();
    messages.WriteText(text);
}

// True when the count alone decides; valid then tells the answer.
bool CQZ_CSSProperty::ValidateCounts(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum, bool& valid)
{
    // Too few values earn a note but leave the declaration valid, while too many make it invalid.
    // With a range of 1 to 4, no values give true and five give false; one to four leave the
    // decision to ValidateEach.
    if (GetValueCount() < minimum) {
        ReportTooFewValues(messages);
        valid = true;
        return true;
    }
    if (GetValueCount() > maximum) {
        ReportTooManyValuesForCount(messages);
        valid = false;
        return true;
    }
    return false;
}

bool CQZ_CSSProperty::ValidateEach(CQZ_ParserMessages& messages, bool allowAuto, const wchar_t* pattern)
{
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        // "auto" is tested only when the caller allows it; otherwise it is reported like any other
        // wrong keyword.
        if (value.IsLength() || value.IsPercent() || (allowAuto && value.IsKeyword(L"auto")))
            continue;
        ReportValueError(messages, pattern, value);
        // Stops at the first bad value, so a declaration gets at most one such message.
        return false;
    }
    return true;
}

bool CQZ_CSSProperty::ValidateLengthOrAuto(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum)
{
    bool valid = true;
    // When this returns true, valid has been set and the values are not looked at.
    if (ValidateCounts(messages, minimum, maximum, valid))
        return valid;
    return ValidateEach(messages, true, kExpectedLengthOrAuto);
}

bool CQZ_CSSProperty::ValidateLength(CQZ_ParserMessages& messages, int32_t minimum, int32_t maximum)
{
    bool valid = true;
    if (ValidateCounts(messages, minimum, maximum, valid))
        return valid;
    return ValidateEach(messages, false, kExpectedLength);
}
