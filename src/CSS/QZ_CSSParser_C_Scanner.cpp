// CQZ_CSSParser, the scanner: characters from the stream, comments, marker blocks and stylesheet comments.
#include "QZ_CSSParser.h"

#include "QZ_Stream.h"

namespace {

const wchar_t kMarkerBlockBegin[] = L"/*begin!drune*/";
const wchar_t kMarkerBlockEnd[] = L"*end!drune*/"; // after the "/" that opens it
const wchar_t kStylesheetComment[] = L"/*stylesheet ";
const wchar_t kSampleHTMLWord[] = L"sample-html";
const wchar_t kValueMarker[] = L"/*drune";
constexpr CQZ_Stream::CStops kCommentRunStops("*");
constexpr CQZ_Stream::CStops kSemicolonRunStops(";");

} // namespace

bool CQZ_CSSParser::OpenText(const wchar_t* text)
{
    CloseInput();
    auto* stream = new CQZ_Stream;
    if (!stream->OpenText(text)) {
        delete stream;
        return false;
    }
    mInput = stream;
    mOwnsInput = true;
    return true;
}

void CQZ_CSSParser::CloseInput()
{
    if (mOwnsInput)
        delete mInput;
    mInput = nullptr;
    mOwnsInput = false;
}

int32_t CQZ_CSSParser::GetLine() const
{
    const CQZ_Stream* stream = mMarkerOuterInput ? mMarkerOuterInput : mInput;
    return (stream ? stream->GetLine() : 0) + mLineOffset;
}

bool CQZ_CSSParser::PeekMatches(const wchar_t* text)
{
    constexpr int32_t kLongest = 16;
    wchar_t buffer[kLongest];
    int32_t length = QZ_TextLength(text);
    if (length > kLongest || mInput->PeekChars(buffer, length) != length)
        return false;
    for (int32_t i = 0; i < length; ++i)
        if (buffer[i] != text[i])
            return false;
    return true;
}

void CQZ_CSSParser::Consume(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        Next();
}

// Appends one character of a name or value, CSS escapes decoded; false at the end of the input.
// A zero from an escape is dropped: texts end at their first zero unit.
bool CQZ_CSSParser::AppendEscaped(CQZ_String& text)
{
    int32_t c = mInput->GetCharCSSEscaped();
    if (c == CQZ_Stream::kEnd)
        return false;
    if (c != 0)
        text.AppendChar(static_cast<wchar_t>(c));
    return true;
}

void CQZ_CSSParser::ReadFirstRun(SToken& token, const CQZ_Stream::CStops& stops)
{
    token.Reset();
    token.mCount = mInput->ReadRunInPlace(stops, token.mUnits);
    if (token.mCount >= 0)
        return;
    token.Reset();
    mInput->ReadRun(&token.mText, stops);
}

void CQZ_CSSParser::ReadRunInto(SToken& token, const CQZ_Stream::CStops& stops)
{
    const uint8_t* units = nullptr;
    const int32_t count = mInput->ReadRunInPlace(stops, units);
    if (count == 0)
        return;
    token.Build();
    if (count > 0)
        token.mText.AppendEightBit(units, count);
    else
        mInput->ReadRun(&token.mText, stops);
}

void CQZ_CSSParser::SkipCommentsAndWhite(bool stopAtValueMarkers)
{
    while (SkipOneComment(stopAtValueMarkers)) {
    }
}

// Skips white space and then one comment or marker block; false when nothing more is to be skipped.
bool CQZ_CSSParser::SkipOneComment(bool stopAtValueMarkers)
{
    mInput->SkipWhite();
    if (Peek() != L'/')
        return false;
    if (HasOption(kSkipMarkerBlocks) && PeekMatches(kMarkerBlockBegin)) {
        Consume(QZ_TextLength(kMarkerBlockBegin));
        SkipMarkerBlock();
        return true;
    }
    if (!PeekMatches(L"/*"))
        return false;
    if (HasOption2(kReadStylesheetComments) && PeekMatches(kStylesheetComment)) {
        ReadStylesheetComment();
        return true;
    }
    // A marker read as a value is never read again inside itself.
    if (stopAtValueMarkers && !mMarkerOuterInput && PeekMatches(kValueMarker))
        return false;
    Consume(2);
    return SkipToCommentEnd();
}

// Up to and including the "/*end!drune*/" that closes the block, or to the end of the input.
void CQZ_CSSParser::SkipMarkerBlock()
{
    for (int32_t c = Next(); c != CQZ_Stream::kEnd; c = Next())
        if (c == L'/' && Peek() == L'*' && PeekMatches(kMarkerBlockEnd)) {
            Consume(QZ_TextLength(kMarkerBlockEnd));
            return;
        }
}

// After "/*": up to and including "*/"; false when the input ends first.
bool CQZ_CSSParser::SkipToCommentEnd()
{
    for (;;) {
        mInput->ReadRun(nullptr, kCommentRunStops);
        int32_t c = Next();
        if (c == CQZ_Stream::kEnd)
            return false;
        if (c != L'*')
            continue;
        while (Peek() == L'*')
            Next();
        if (Peek() == L'/') {
            Next();
            return true;
        }
    }
}

// "/*stylesheet sample-html ...*/" carries the sample HTML of a style-sheet document.
void CQZ_CSSParser::ReadStylesheetComment()
{
    Consume(QZ_TextLength(kStylesheetComment));
    mInput->SkipWhite();
    CQZ_String word;
    for (int32_t c = Peek(); c != CQZ_Stream::kEnd && !CQZ_Stream::IsWhite(c) && c != L'*'; c = Peek())
        word.AppendChar(static_cast<wchar_t>(Next()));
    if (!word.EqualNoCase(kSampleHTMLWord) || !HasOption2(kKeepSampleHTML)) {
        SkipToCommentEnd();
        return;
    }
    mInput->SkipWhite();
    mSampleHTML.Empty();
    for (int32_t c = Next(); c != CQZ_Stream::kEnd; c = Next()) {
        if (c == L'*' && Peek() == L'/') {
            Next();
            break;
        }
        mSampleHTML.AppendChar(static_cast<wchar_t>(c));
    }
    mInput->SkipWhite();
}

// Up to and including the next ";", or to the end of the input.
void CQZ_CSSParser::SkipToSemicolon()
{
    for (int32_t c = 0; c != CQZ_Stream::kEnd && c != L';';) {
        mInput->ReadRun(nullptr, kSemicolonRunStops);
        c = Next();
    }
}
