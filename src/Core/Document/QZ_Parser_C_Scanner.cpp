// CQZ_Parser, the scanner: the prologue, tokens, comments and declarations, tags with their attributes, text and entities.
#include "QZ_Parser.h"

#include <initializer_list>
#include <utility>

#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_Unknown.h"
#include "QZ_DebugPrint.h"
#include "QZ_EntityTable.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedReferences.h"
#include "QZ_ParserInput.h"
#include "QZ_SharedTagTable.h"
#include "QZ_SharedTexts.h"

namespace {

using Input = CQZ_ParserInput;

// The characters that a rule of the tag readers looks at, each set with the zero unit; the runs
// between them are read at once.
constexpr Input::CRunStops kTagNameStops("\t\n\r >");
constexpr Input::CRunStops kAttributeNameStops("\t\n\r =>&");
constexpr Input::CRunStops kDoubleQuotedStops("\"&");
constexpr Input::CRunStops kSingleQuotedStops("'>&");
constexpr Input::CRunStops kUnquotedStops("\t\n\r >&");

// Entity names are read this far at most, so that a long run that names nothing costs its
// length once when reading goes back to its "&".
constexpr int32_t kLongestEntityName = 32;
constexpr int32_t kLastCodePoint = 0x10FFFF;
constexpr int32_t kLineBreak = 13;
constexpr int32_t kLineFeed = 10;

// Empties a buffer the scanner fills again, keeping its block when no one else shares it. Most names
// and values are shared where they lie in the input, so their buffers are mostly empty already.
void Clear(CQZ_String& text)
{
    if (text.IsEmpty())
        return;
    if (text.GetReferenceCount() == 1)
        text.ReleaseBuffer(0);
    else
        text.Empty();
}

// The length of a tag name without the "/"s that end it; a name that is all "/"s keeps its first.
template <typename Unit>
int32_t WithoutClosingSlashes(const Unit* units, int32_t length)
{
    while (length > 1 && units[length - 1] == L'/')
        --length;
    return length;
}

int32_t DigitValue(wchar_t c, bool hexadecimal)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (!hexadecimal)
        return -1;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// "#" with decimal digits only, or "#x" with hexadecimal digits only: a code point that is no
// surrogate, else -1.
int32_t ReadNumericReference(const CQZ_String& name)
{
    const bool hexadecimal = name.GetLength() > 1 && (name[1] == L'x' || name[1] == L'X');
    const int32_t first = hexadecimal ? 2 : 1;
    if (name.GetLength() <= first)
        return -1;
    int32_t value = 0;
    for (int32_t i = first; i < name.GetLength(); ++i) {
        const int32_t digit = DigitValue(name[i], hexadecimal);
        if (digit < 0)
            return -1;
        value = value * (hexadecimal ? 16 : 10) + digit;
        if (value > kLastCodePoint)
            return -1;
    }
    if (value < 1 || (value >= 0xD800 && value <= 0xDFFF))
        return -1;
    return value;
}

void AppendCode(CQZ_String& text, int32_t code)
{
    if (code <= 0xFFFF) {
        text.AppendChar(static_cast<wchar_t>(code));
        return;
    }
    code -= 0x10000;
    text.AppendChar(static_cast<wchar_t>(0xD800 + (code >> 10)));
    text.AppendChar(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
}

} // namespace

void CQZ_Parser::TakeSpareTexts()
{
    std::vector<CQZ_String>& spare = moShared->mSpareTexts;
    for (CQZ_String* text : {&mTagName, &mEntityName, &mAttributeName, &mAttributeValue}) {
        if (spare.empty())
            return;
        *text = std::move(spare.back());
        spare.pop_back();
    }
}

// Only a nested parser gives back: the outermost one owns the spare texts.
void CQZ_Parser::GiveBackTexts()
{
    if (!moParent)
        return;
    for (CQZ_String* text : {&mTagName, &mEntityName, &mAttributeName, &mAttributeValue}) {
        if (text->GetReferenceCount() != 1)
            continue;
        Clear(*text);
        moShared->mSpareTexts.push_back(std::move(*text));
    }
}

// The white space and comments before the first token, and a doctype declaration after them. Every
// block's nested parse starts here, so the input is compared in place, not copied out.
void CQZ_Parser::SkipPrologue()
{
    Clear(mDoctype);
    for (;;) {
        moInput->SkipWhite();
        // Every nested parse starts here too, mostly at a tag or text: "<!" begins both texts sought.
        if (moInput->Peek() != L'<' || moInput->PeekAt(1) != L'!')
            return;
        if (!moInput->Follows(L"<!--"))
            break;
        moInput->Skip(2);
        SkipComment();
    }
    if (!moInput->Follows(L"<!doctype"))
        return;
    // A NUL is dropped: the declaration's text would end there when written.
    for (int32_t c; (c = moInput->Get()) != Input::kEnd;) {
        if (c == 0)
            continue;
        mDoctype.AppendChar(static_cast<wchar_t>(c));
        if (c == L'>')
            return;
    }
    // The input ended inside the declaration: it is kept closed, since it is written back before
    // the page's markup, which an open one would take in.
    mDoctype.AppendChar(L'>');
}

bool CQZ_Parser::ReadToken()
{
    if (HasState(kStop))
        return false;
    mTokenKind = kNoToken;
    const int32_t c = moInput->Peek();
    if (c == Input::kEnd)
        return false;
    moInput->SetMark();
    if (c == L'&') {
        ReadEntityName();
        mTokenKind = kEntityToken;
        return true;
    }
    if (!moInput->AtMarkup()) {
        mTokenKind = kTextToken;
        ReadText();
        return true;
    }
    moInput->Get();
    const int32_t next = moInput->Peek();
    if (next == Input::kEnd)
        return false;
    if (next == L'!') {
        moInput->Get();
        SkipComment();
        moInput->SkipWhite();
        mTokenKind = kCommentToken;
        return true;
    }
    ReadTag();
    mTokenKind = kTagToken;
    return true;
}

// Entered after "<!". A declaration ends at its first ">". A comment ends after a ">" whose two
// predecessors are "-"; without one it ends after its first ">", or, when comments are read
// pedantically, at the end of the input. Once a comment found no end, no later one looks again.
void CQZ_Parser::SkipComment()
{
    const bool pedantic = HasState(kPedanticComments);
    if (moInput->Peek() != L'-' || moInput->PeekAt(1) != L'-' || (!pedantic && moInput->GetPosition() >= moInput->GetNoCommentEndFrom())) {
        for (int32_t c; (c = moInput->Get()) != Input::kEnd && c != L'>';) {
        }
        return;
    }
    const int32_t start = moInput->GetPosition();
    int32_t afterGreater = -1;
    int32_t lineAfterGreater = 0;
    int32_t before = 0;
    int32_t beforeThat = 0;
    for (int32_t c; (c = moInput->Get()) != Input::kEnd;) {
        if (c == L'>') {
            if (before == L'-' && beforeThat == L'-')
                return;
            if (afterGreater < 0) {
                afterGreater = moInput->GetPosition();
                lineAfterGreater = moInput->GetLine();
            }
        }
        beforeThat = before;
        before = c;
    }
    moInput->SetNoCommentEndFrom(start);
    if (!pedantic && afterGreater >= 0)
        moInput->Seek(afterGreater, lineAfterGreater);
}

// After "<": the name, the attributes and the closing ">".
void CQZ_Parser::ReadTag()
{
    DeleteTag();
    moInput->SkipWhite();
    ReadTagName();
    const int32_t c = moInput->Peek();
    if (c != L'>' && c != Input::kEnd)
        ReadAttributes();
    if (moInput->Peek() == L'>')
        moInput->Get();
}

// Every character up to white space or ">" belongs to the name, except the "/"s that end it: they
// close an empty element the XML way (<br/> is a "br", as every reader takes it), and a name saved
// with one would be read back without it. Most names are one run of the input, shared where they lie;
// a NUL in one makes it up in the buffer.
void CQZ_Parser::ReadTagName()
{
    CQZ_SharedTexts& texts = GetSharedTags().GetTexts();
    const uint8_t* units = nullptr;
    const int32_t count = moInput->ReadRunInPlace(kTagNameStops, units);
    if (count >= 0 && moInput->Peek() != 0) {
        moTagName = &texts.ShareEightBit(units, WithoutClosingSlashes(units, count));
        EndTagName();
        return;
    }
    Clear(mTagName);
    if (count > 0)
        mTagName.AppendEightBit(units, count);
    else if (count < 0)
        moInput->ReadRun(mTagName, kTagNameStops);
    // A NUL is dropped: the name's text would end there when written.
    while (moInput->Peek() == 0) {
        moInput->Get();
        moInput->ReadRun(mTagName, kTagNameStops);
    }
    const int32_t length = WithoutClosingSlashes(mTagName.GetText(), mTagName.GetLength());
    if (length < mTagName.GetLength())
        mTagName = mTagName.Left(length);
    moTagName = &texts.Share(mTagName);
    EndTagName();
}

// What ends a name: ">", white space (stepped over) or the end of the input.
void CQZ_Parser::EndTagName()
{
    const int32_t c = moInput->Peek();
    if (c == Input::kEnd)
        QZ_DebugPrint(L"EOF before ending '>'");
    else if (Input::IsWhite(c))
        moInput->SkipWhite();
}

// The "/" that closes an empty element the XML way (<br />) is no attribute. A first attribute that
// is the class is held back, with the line the tag would have had: the tag is built when a second
// follows or a handler asks for it. Only a value the set keeps for good is held: a long one's text
// gives way to the next long value shared.
void CQZ_Parser::ReadAttributes()
{
    CQZ_SharedTexts& texts = GetSharedTags().GetTexts();
    bool more = true;
    while (more) {
        const CQZ_String* name = nullptr;
        const CQZ_String* value = nullptr;
        more = ReadAttribute(texts, name, value);
        // An attribute without a name (or one that a NUL ends at once) could not be written back.
        if ((name->GetLength() == 1 && name->GetText()[0] == L'/' && value->IsEmpty()) || name->GetText()[0] == 0)
            continue;
        if (!mTag && !moHeldClassName && value->GetLength() <= CQZ_SharedTexts::kLongestKept &&
            IsClassName(texts, *name)) {
            moHeldClassName = name;
            moHeldClassValue = value;
            mHeldClassLine = moInput->GetLine();
            continue;
        }
        GetTag()->ReplaceAttributeText(*name, *value);
    }
}

bool CQZ_Parser::IsClassName(CQZ_SharedTexts& texts, const CQZ_String& name)
{
    SShared& shared = GetShared();
    if (!shared.moClassName)
        shared.moClassName = &texts.Share(CQZ_HTMLTag::kClassAttribute);
    const CQZ_String& lower = *shared.moClassName;
    return &name == &lower || (name.GetLength() == lower.GetLength() && name.EqualNoCase(lower));
}

// One name with its value, if any, each the parse's shared text; false when no attribute follows.
bool CQZ_Parser::ReadAttribute(CQZ_SharedTexts& texts, const CQZ_String*& name, const CQZ_String*& value)
{
    name = &ReadAttributeName(texts);
    value = &texts.GetEmpty();
    moInput->SkipWhite();
    int32_t c = moInput->Peek();
    if (c == L'>' || c == Input::kEnd)
        return false;
    if (c == L'=') {
        moInput->Get();
        moInput->SkipWhite();
        value = &ReadAttributeValue(texts);
        moInput->SkipWhite();
    }
    c = moInput->Peek();
    return c != L'>' && c != Input::kEnd;
}

// Most names are one run of the input, shared where they lie; a reference or a NUL in one makes
// it up in a text of its own.
const CQZ_String& CQZ_Parser::ReadAttributeName(CQZ_SharedTexts& texts)
{
    moInput->SkipWhite();
    Clear(mAttributeName);
    const uint8_t* units = nullptr;
    const int32_t count = moInput->ReadRunInPlace(kAttributeNameStops, units);
    if (count >= 0) {
        const int32_t c = moInput->Peek();
        if (c == Input::kEnd || c == L'=' || c == L'>' || Input::IsWhite(c))
            return texts.ShareEightBit(units, count);
        mAttributeName.AppendEightBit(units, count);
    }
    for (int32_t c; (moInput->ReadRun(mAttributeName, kAttributeNameStops), c = moInput->Peek()) != Input::kEnd &&
                    c != L'=' && c != L'>' && !Input::IsWhite(c);) {
        if (c == L'&')
            AppendAttributeEntity(mAttributeName, L"Found unknown char code entity - &%s - in a tag property. Skipping it\n");
        else
            mAttributeName.AppendChar(static_cast<wchar_t>(moInput->Get()));
    }
    return texts.Share(mAttributeName);
}

// Double quotes hold anything up to the next double quote; single quotes also end at ">". Values
// are shared where they lie as names are, long ones only among the recent values.
const CQZ_String& CQZ_Parser::ReadAttributeValue(CQZ_SharedTexts& texts)
{
    const wchar_t* unknown = L"Found unknown char code entity - &%s - in a tag property value. Skipping it.\n";
    Clear(mAttributeValue);
    const int32_t quote = moInput->Peek();
    if (quote == L'"' || quote == L'\'')
        moInput->Get();
    const Input::CRunStops& stops = quote == L'"' ? kDoubleQuotedStops : quote == L'\'' ? kSingleQuotedStops : kUnquotedStops;
    const uint8_t* units = nullptr;
    const int32_t count = moInput->ReadRunInPlace(stops, units);
    if (count >= 0) {
        if (EndsAttributeValue(quote))
            return texts.ShareValueEightBit(units, count);
        mAttributeValue.AppendEightBit(units, count);
    }
    for (; moInput->ReadRun(mAttributeValue, stops), !EndsAttributeValue(quote);) {
        if (moInput->Peek() == L'&')
            AppendAttributeEntity(mAttributeValue, unknown);
        else
            mAttributeValue.AppendChar(static_cast<wchar_t>(moInput->Get()));
    }
    return texts.ShareValue(mAttributeValue);
}

// At the end of the input, or at what ends a value opened by `quote`, the closing quote stepped over.
bool CQZ_Parser::EndsAttributeValue(int32_t quote)
{
    const int32_t c = moInput->Peek();
    if (c == Input::kEnd)
        return true;
    if (quote == L'"' || quote == L'\'') {
        if (c == quote) {
            moInput->Get();
            return true;
        }
        return quote == L'\'' && c == L'>';
    }
    return c == L'>' || Input::IsWhite(c);
}

// A name the table does not hold is dropped when parsing is pedantic; otherwise reading goes
// back to the "&", which stands for itself.
void CQZ_Parser::AppendAttributeEntity(CQZ_String& text, const wchar_t* unknownMessage)
{
    const int32_t ampersand = moInput->GetPosition();
    const int32_t line = moInput->GetLine();
    ReadEntityName();
    const int32_t code = LookupEntityName();
    const wchar_t* named = code < 0 && !mEntityName.IsEmpty() ? QZ_LookupNamedReference(mEntityName.GetText()) : nullptr;
    if (code >= 0) {
        AppendCode(text, code);
    } else if (named) {
        text.AppendWide(named);
    } else if (IsPedantic()) {
        ReportHTMLError();
        WriteFormattedMessage(unknownMessage, mEntityName);
    } else {
        moInput->Seek(ampersand + 1, line);
        text.AppendChar(L'&');
    }
}

// Up to the next "<", or with the plaintext-reading bit up to and including the next ">".
void CQZ_Parser::ReadText()
{
    const bool tagOnly = HasState(kTagOnly);
    if (!tagOnly && mCurrentType == kTypeTableRow && AddImplicitCell())
        return;
    for (int32_t c; (c = moInput->Peek()) != Input::kEnd;) {
        if (c == L'<' && !mReadingPlaintext && moInput->AtMarkup())
            return;
        if (InContext(kInApplet)) {
            moInput->Get();
            continue;
        }
        if (c == L'&') {
            ReadEntityName();
            if (!tagOnly)
                HandleEntity();
            continue;
        }
        moInput->Get();
        if (tagOnly || InContext(kSkipping))
            continue;
        switch (c) {
        case L'\t':
            if (InContext(kInTitle) || mCurrentType == kTypeAddress || IsPreformatted())
                AddChar(c);
            break;
        case L'\n':
        case L'\r':
            ReadLineEnd(c);
            break;
        case L' ':
            ReadSpace();
            break;
        default:
            AddCharAndPlainRun(c);
            break;
        }
        if (mReadingPlaintext && c == L'>')
            return;
    }
}

// A character below 32 is not added: the paragraph's own codes (an element, a word break, a line
// break, its end) lie there, and the others print nothing.
void CQZ_Parser::AddPrintingChar(int32_t c)
{
    if (c >= 32) {
        AddChar(c);
        return;
    }
    CQZ_String code;
    code.Format(L"(decimal %d, octal %o)", c, c);
    ReportHTMLError();
    WriteFormattedMessage(L"Found non-printing character in text %s.\n", code);
}

// The LF of a CR LF after a line break, or the CR of an LF CR after a line feed, is no second line end.
void CQZ_Parser::ReadLineEnd(int32_t c)
{
    if ((c == L'\n' && mLastChar == kLineBreak) || (c == L'\r' && mLastChar == kLineFeed))
        return;
    // A CR LF pair is one line end, and what follows the pair decides whether it stands before a tag.
    if (c == L'\r' && moInput->Peek() == L'\n')
        moInput->Get();
    const bool beforeTag = moInput->AtMarkup();
    if (InContext(kInTitle)) {
        if (!beforeTag)
            AddChar(L' ');
    } else if (mCurrentType == kTypeAddress) {
        if (!beforeTag)
            AddChar(kLineBreak);
    } else if (InContext(kInTextArea)) {
        if (!moInput->AtMarkup())
            AddChar(kLineFeed);
    } else if (IsPreformatted()) {
        if (mLineEndsAfterParagraphTag)
            return;
        // Each line is a paragraph, an empty line too: the block keeps its blank lines.
        EnsureParagraph();
        CloseParagraph(true);
    } else {
        AddSeparatorSpace();
    }
}

// Spaces collapse to one, except in preformatted blocks, options and text areas.
void CQZ_Parser::ReadSpace()
{
    if (mLastChar == L' ' && !InContext(kInOption) && !InContext(kInTextArea)) {
        if (IsPreformatted())
            AddChar(L' ');
        return;
    }
    AddChar(L' ');
}

// After "&": the name up to white space, ";" (taken and remembered), "<", ">", the next "&" or the end.
void CQZ_Parser::ReadEntityName()
{
    moInput->Get();
    Clear(mEntityName);
    mEntityEndedWithSemicolon = false;
    for (int32_t i = 0; i < kLongestEntityName; ++i) {
        const int32_t c = moInput->Peek();
        if (c == Input::kEnd || c == L'<' || c == L'>' || c == L'&' || Input::IsWhite(c))
            return;
        moInput->Get();
        if (c == L';') {
            mEntityEndedWithSemicolon = true;
            return;
        }
        mEntityName.AppendChar(static_cast<wchar_t>(c));
    }
}

// Numeric references are read here; names go to the entity table.
int32_t CQZ_Parser::LookupEntityName() const
{
    if (mEntityName.IsEmpty())
        return -1;
    if (mEntityName[0] == L'#')
        return ReadNumericReference(mEntityName);
    return QZ_GetEntityTable()->LookupEntity(mEntityName);
}

void CQZ_Parser::HandleEntity()
{
    if (InContext(kInApplet) || InContext(kSkipping))
        return;
    if (mCurrentType == kTypeTableRow && AddImplicitCell())
        return;
    // A reference to a tab or a line end gives the character, which a text area keeps and a
    // paragraph holds as its tab, line break or end; the title and an option, whose saves write
    // control characters as they are, read a line end as they read it raw, and any other control
    // character is dropped as it is raw.
    const int32_t code = LookupEntityName();
    if (code >= 0) {
        const bool lineEnd = code == L'\n' || code == L'\r';
        if (lineEnd && (InContext(kInTitle) || InContext(kInOption)))
            ReadLineEnd(code);
        else if (code == L'\t' || lineEnd)
            AddChar(code);
        else if (code < 32)
            AddPrintingChar(code);
        else
            AddCode(code);
        return;
    }
    if (const wchar_t* named = mEntityName.IsEmpty() ? nullptr : QZ_LookupNamedReference(mEntityName.GetText())) {
        for (; *named; ++named)
            AddChar(*named);
        return;
    }
    if (IsPedantic()) {
        ReportHTMLError();
        WriteFormattedMessage(L"Found an unknown char code entity: &%s. ", mEntityName);
        WriteMessage(L"Adding a 'char code container' for it.\n");
        if (IsDryRun())
            return;
        auto* container = new CQZ_Content_S_Element_S_Unknown_S_Char;
        container->SetEntityName(mEntityName);
        AddInline(container);
        return;
    }
    AddChar(L'&');
    for (int32_t i = 0; i < mEntityName.GetLength(); ++i)
        AddPrintingChar(mEntityName[i]);
    if (mEntityEndedWithSemicolon)
        AddChar(L';');
}
