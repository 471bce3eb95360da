// CQZ_CSSParser, values: value lists, quoted texts, marker comments read as values and nested function values.
#include "QZ_CSSParser.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_Stream.h"

namespace {

const wchar_t kValueMarker[] = L"/*drune";
// Every character that a rule of ReadValueText looks at, and the escape character; the runs
// between them are plain text of the value.
constexpr CQZ_Stream::CStops kValueRunStops("\t\n\r };!,\"'()\\");
const wchar_t kOpenArgumentList[] = L"Found a '%s' before end of argument list of function '%s'.\n";

bool EndsValueAlways(int32_t c)
{
    return c == L'}' || c == L';' || c == L'!' || c == L',';
}

} // namespace

void CQZ_CSSParser::ReadValueList()
{
    ReadListValues();
    mPendingProperty->TakeValues(mListValues);
}

void CQZ_CSSParser::ReadListValues()
{
    for (;;) {
        SkipComments(HasOption(kValueMarkers));
        int32_t c = Peek();
        if (c == CQZ_Stream::kEnd || c == L'!' || c == L';' || c == L'}')
            return;
        AddListValue(ReadValue());
        c = Peek();
        if (c == L'!')
            return;
        if (c == L',')
            Next();
    }
}

// A value without text (an empty quoted text, a "(" with no name before it) is written as nothing:
// kept in the list, it would leave its separator in the written declaration, which then reads back
// one value shorter.
void CQZ_CSSParser::AddListValue(CQZ_CSSValue* value)
{
    if (value->GetText().IsEmpty())
        delete value;
    else
        mListValues.Add(value);
}

// One value outside a function; never null.
CQZ_CSSValue* CQZ_CSSParser::ReadValue()
{
    bool markers = HasOption(kValueMarkers) && !mMarkerOuterInput;
    SkipComments(markers);
    if (markers && Peek() == L'/' && PeekMatches(kValueMarker))
        return ReadMarkerValue();
    return ReadPlainValue();
}

CQZ_CSSValue* CQZ_CSSParser::ReadPlainValue()
{
    if (ReadValueText(false))
        return ReadFunction(Share(mValueText));
    return new CQZ_CSSValue(Share(mValueText));
}

// The text of a "/*drune ...*/" comment, leading blanks dropped and the "*" of its end kept, is read
// as the input of this one value; the rest of it is discarded. An unclosed marker runs to the end.
CQZ_CSSValue* CQZ_CSSParser::ReadMarkerValue()
{
    Consume(QZ_TextLength(kValueMarker));
    mInput->SkipWhite();
    CQZ_String text;
    for (int32_t c = Next(); c != CQZ_Stream::kEnd; c = Next()) {
        text.AppendChar(static_cast<wchar_t>(c));
        if (c == L'*' && Peek() == L'/') {
            Next();
            break;
        }
    }
    mInput->SkipWhite();
    CQZ_Stream marker;
    marker.OpenText(text);
    mMarkerOuterInput = mInput;
    mInput = &marker;
    CQZ_CSSValue* value = ReadValue();
    mInput = mMarkerOuterInput;
    mMarkerOuterInput = nullptr;
    return value;
}

// Reads the value's text into mValueText; true when a "(" began a function named by that text.
bool CQZ_CSSParser::ReadValueText(bool insideFunction)
{
    ReadFirstRun(mValueText, kValueRunStops);
    bool function = false;
    if (EndsValueRun(Peek(), insideFunction, function))
        return function;
    bool doubleQuoted = false;
    bool singleQuoted = false;
    int32_t depth = mCurrentFunction ? mFunctionStack.GetSize() + 1 : 0;
    for (bool first = true;; first = false) {
        if (!first)
            ReadRunInto(mValueText, kValueRunStops);
        int32_t c = Peek();
        if (c == CQZ_Stream::kEnd)
            return false;
        bool quoted = doubleQuoted || singleQuoted;
        // A quoted "," or ")" is part of the text (a decimal character ','); "}", ";" and "!" end
        // even a quoted value, so an unclosed quote cannot run past its declaration.
        bool separates = c == L',' || (insideFunction && c == L')');
        if ((CQZ_Stream::IsWhite(c) && !quoted) || (separates && !quoted) || (EndsValueAlways(c) && c != L','))
            return false;
        if ((c == L'"' && !singleQuoted) || (c == L'\'' && !doubleQuoted)) {
            Next();
            bool& open = c == L'"' ? doubleQuoted : singleQuoted;
            if (!mValueText.IsEmpty() || open)
                return false;
            open = true;
            continue;
        }
        if (c == L'(' && depth < kMaxFunctionDepth) {
            Next();
            return true;
        }
        if (!AppendEscaped(mValueText))
            return false;
    }
}

// Whether the first run of a value, read with nothing before it, ends the value as the loop of
// ReadValueText would end it at `c` (a quote after the run is taken, as is the "(" that makes it
// a function's name); the common value ends so, and its run is taken where it lies.
bool CQZ_CSSParser::EndsValueRun(int32_t c, bool insideFunction, bool& function)
{
    if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c) || EndsValueAlways(c) || (insideFunction && c == L')'))
        return true;
    if ((c == L'"' || c == L'\'') && !mValueText.IsEmpty()) {
        Next();
        return true;
    }
    const int32_t depth = mCurrentFunction ? mFunctionStack.GetSize() + 1 : 0;
    if (c == L'(' && depth < kMaxFunctionDepth) {
        Next();
        function = true;
        return true;
    }
    return false;
}

// The arguments of a function whose "(" was read, nested functions kept on the stack rather than
// in recursion; the finished outermost function is returned.
CQZ_CSSValue* CQZ_CSSParser::ReadFunction(const CQZ_String& keptName)
{
    mCurrentFunction = new CQZ_CSSValue(keptName);
    mFirstArgument = mArguments.GetSize();
    CQZ_CSSValue* finished = nullptr;
    while (!finished) {
        SkipComments(false);
        if (ReadValueText(true)) {
            mFunctionStack.Add(mCurrentFunction);
            mEnclosingFirstArguments.push_back(mFirstArgument);
            mCurrentFunction = new CQZ_CSSValue(Share(mValueText));
            mFirstArgument = mArguments.GetSize();
            continue;
        }
        mArguments.Add(new CQZ_CSSValue(Share(mValueText)));
        while (!finished && CloseArgument(finished)) {
        }
    }
    return finished;
}

// After an argument: true while one function after another ends here; false to read the next argument.
// Sets finished when the outermost function has ended.
bool CQZ_CSSParser::CloseArgument(CQZ_CSSValue*& finished)
{
    SkipComments(false);
    int32_t c = Peek();
    if (c == L',') {
        Next();
        return false;
    }
    bool closes = c == L')';
    bool stops = c == CQZ_Stream::kEnd || c == L'!' || c == L';' || c == L'{' || c == L'}';
    if (!closes && !stops)
        return false;
    if (closes)
        Next();
    else if (c != CQZ_Stream::kEnd)
        ReportOpenArgumentList(c, *mCurrentFunction);
    finished = EndFunction(mCurrentFunction);
    return true;
}

void CQZ_CSSParser::ReportOpenArgumentList(int32_t c, const CQZ_CSSValue& function)
{
    if (!GetMessages().IsHeard())
        return;
    wchar_t character[2] = {static_cast<wchar_t>(c), 0};
    CQZ_String text;
    text.Format(kOpenArgumentList, character, function.GetText().GetText());
    Report(text);
}

// Hands the ended function to the one enclosing it; returns it when it was the outermost.
CQZ_CSSValue* CQZ_CSSParser::EndFunction(CQZ_CSSValue* function)
{
    int32_t depth = mFunctionStack.GetSize();
    function->TakeArguments(mArguments, mFirstArgument);
    mCurrentFunction = nullptr;
    if (depth == 0)
        return function;
    mCurrentFunction = mFunctionStack.GetAt(depth - 1);
    mFunctionStack.RemoveAt(depth - 1);
    mFirstArgument = mEnclosingFirstArguments.back();
    mEnclosingFirstArguments.pop_back();
    mArguments.Add(function);
    return nullptr;
}
