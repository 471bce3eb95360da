// The character stream's text rules: whole reads, skipping, entity and CSS decoding, HTML paragraphs
// and the content sniffing of the first bytes.
#include "QZ_Stream.h"

#include <cstring>

#include "QZ_DebugPrint.h"
#include "QZ_EntityTable.h"

namespace {

bool IsHexDigit(int32_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// Takes only what IsHexDigit accepts. Setting bit 0x20 turns A-F into a-f, so 'A' (0x41) becomes
// 0x61 and gives 10.
int32_t HexValue(int32_t c)
{
    if (c <= L'9')
        return c - L'0';
    return (c | 0x20) - L'a' + 10;
}

// The end must be among these, since ReadEntityName loops until this answers true or a ";" or
// white character turns up.
bool EndsEntityUnread(int32_t c)
{
    return c == CQZ_Stream::kEnd || c == L'<' || c == L'>' || c == L'{' || c == L'}';
}

bool StartsWith(const uint8_t* bytes, int32_t count, const char* prefix)
{
    auto length = static_cast<int32_t>(std::strlen(prefix));
    // The length is tested first so that memcmp never reads beyond the `count` bytes that were
    // filled.
    return count >= length && std::memcmp(bytes, prefix, length) == 0;
}

bool Contains(const uint8_t* bytes, int32_t count, const char* text)
{
    auto length = static_cast<int32_t>(std::strlen(text));
    for (int32_t at = 0; at + length <= count; ++at)
        if (std::memcmp(bytes + at, text, length) == 0)
            return true;
    return false;
}

// The marks match exactly as spelled, anywhere in the bytes: "<Html" is missed, while "<p" also
// matches "<pre".
bool LooksLikeHTML(const uint8_t* bytes, int32_t count)
{
    static const char* const kMarks[] = {"<!doctype HTML", "<!doctype html", "<style", "<STYLE", "<html", "<HTML",
                                         "<body", "<BODY", "<P", "<p", "<head", "<HEAD"};
    for (const char* mark : kMarks)
        if (Contains(bytes, count, mark))
            return true;
    return false;
}

} // namespace

// Text ends at its first zero unit, as a zero-terminated text would.
void CQZ_Stream::ReadAll(CQZ_String& out)
{
    Rewind();
    out.Empty();
    for (int32_t c; (c = ReadUnit()) != kEnd && c != 0;)
        out.AppendChar(static_cast<wchar_t>(c));
}

void CQZ_Stream::ReadCollapsed(CQZ_String& out)
{
    Rewind();
    out.Empty();
    // Starts as a blank, so a white character at the very start of the text adds nothing.
    int32_t previous = L' ';
    for (int32_t c; (c = ReadUnit()) != kEnd; previous = c) {
        if (!IsWhite(c))
            out.AppendChar(static_cast<wchar_t>(c));
        else if (previous != L' ')
            out.AppendChar(L' ');
    }
}

// Appends to `out` without emptying it and answers how many characters were added. The comma or
// line end is read but not stored: "a,b" and a line feed give "a", then "b", each with 1. An empty
// field and the end of the stream both answer 0. Quotes are ordinary characters here.
int32_t CQZ_Stream::ReadCSVField(CQZ_String& out)
{
    int32_t appended = 0;
    for (int32_t c; (c = GetChar()) != kEnd;) {
        if (c == L',')
            return appended;
        if (c == L'\r' || c == L'\n') {
            while (PeekChar() == L'\n')
                GetChar();
            while (PeekChar() == L'\r')
                GetChar();
            return appended;
        }
        out.AppendChar(static_cast<wchar_t>(c));
        ++appended;
    }
    return appended;
}

void CQZ_Stream::SkipWhiteRun()
{
    if (mMemory) {
        SkipMemoryWhite();
        return;
    }
    // Going through GetChar keeps the line counter right for a file backing.
    while (IsWhite(PeekChar()))
        GetChar();
}

// Skips white up to and including one line end, taking "\r\n" as one. Any other character stops it
// and stays unread, so text following on the same line is kept.
void CQZ_Stream::SkipLineEnd()
{
    for (int32_t c; IsWhite(c = PeekChar());) {
        GetChar();
        if (c == L'\n')
            return;
        if (c == L'\r') {
            if (PeekChar() == L'\n')
                GetChar();
            return;
        }
    }
}

// Answers '>' once it has been read, or kEnd if the stream ran out first.
int32_t CQZ_Stream::SkipPastGreater()
{
    int32_t c = kEnd;
    while ((c = GetChar()) != kEnd && c != L'>') {
    }
    return c;
}

// The name runs to ";" (read), to "<", ">", "{", "}" or the end (unread), or up to a white character.
int32_t CQZ_Stream::ReadEntityName(CQZ_String& name)
{
    if (IsWhite(PeekChar()))
        return 0;
    for (int32_t c; !EndsEntityUnread(c = PeekChar());) {
        GetChar();
        if (c == L';')
            break;
        name.AppendChar(static_cast<wchar_t>(c));
        // The loop condition does not test for white, so it is tested here after each character;
        // the white one stays unread as part of the text that follows.
        if (IsWhite(PeekChar()))
            break;
    }
    return name.GetLength();
}

void CQZ_Stream::ReportUnknownEntity(const CQZ_String& name) const
{
    QZ_DebugPrint(L"*** HTML CHARACTER ERROR: At or near line %d:\n", mLine);
    QZ_DebugPrint(L"Found an unknown char code entity: &%s.\n", name.GetText());
    QZ_DebugPrint(L"Using character '?' instead.\n");
    QZ_DebugPrint(L"\n");
}

int32_t CQZ_Stream::GetCharDecoded()
{
    int32_t c = GetChar();
    if (c != L'&')
        return c;
    CQZ_String name;
    ReadEntityName(name);
    // The name's characters are already consumed and are not put back, so an unknown "&foo;"
    // yields a single '?' in place of all five.
    int32_t code = QZ_GetEntityTable()->LookupEntity(name);
    if (code < 0) {
        ReportUnknownEntity(name);
        return L'?';
    }
    return code;
}

int32_t CQZ_Stream::GetCharCSSEscaped()
{
    if (PeekChar() != L'\\')
        return GetChar();
    GetChar();
    int32_t c = GetChar();
    // A backslash before anything else just yields that character, or kEnd when the stream stops
    // after it.
    if (!IsHexDigit(c))
        return c;
    int32_t value = HexValue(c);
    // At most four digits are taken, so the value never exceeds 0xFFFF. For "\41g" it is 4 * 16 +
    // 1 = 65, 'A', and the "g" stays unread.
    for (int32_t digits = 1; digits < 4 && IsHexDigit(PeekChar()); ++digits)
        value = value * 16 + HexValue(GetChar());
    return value;
}

void CQZ_Stream::WriteTextAsHTML(const wchar_t* text)
{
    WriteText(L"<p class=Normal>");
    for (const wchar_t* p = text ? text : L""; *p; ++p) {
        switch (*p) {
        case L'\t': WriteText(L"&#9;"); break;
        case L' ': WriteText(L"&#32;"); break;
        case L'&': WriteText(L"&amp;"); break;
        case L'<': WriteText(L"&lt;"); break;
        case L'>': WriteText(L"&gt;"); break;
        case L'\r':
        // HTML ends an open paragraph where the next one starts, so only the last needs the
        // closing tag written below.
        case L'\n': WriteText(L"<p class=Normal>"); break;
        default: WriteChar(*p); break;
        }
    }
    WriteText(L"</p>");
}

void CQZ_Stream::WriteStringAsHTML(const CQZ_String& text)
{
    // An empty string writes nothing, whereas WriteTextAsHTML would write an empty paragraph for
    // it.
    if (!text.IsEmpty())
        WriteTextAsHTML(text);
}

void CQZ_Stream::SniffContentType(CQZ_String& out)
{
    // Holds no zero byte, so the strlen in StartsWith counts all eight bytes.
    static const char kPNGSignature[] = "\x89PNG\r\n\x1A\n";
    uint8_t bytes[143];
    Rewind();
    // Raw bytes are compared whatever the 8-bit flags say, so markup stored as UTF-16 matches none
    // of the HTML marks.
    int32_t count = PeekBytes(bytes, sizeof(bytes));
    if (count <= 0)
        out = L"UNKNOWN";
    else if (StartsWith(bytes, count, "BM"))
        out = L"image/x-bmp";
    else if (StartsWith(bytes, count, "GIF"))
        out = L"image/gif";
    else if (StartsWith(bytes, count, kPNGSignature))
        out = L"image/png";
    else if (IsJPEG())
        out = L"image/jpeg";
    else if (StartsWith(bytes, count, "/*"))
        out = L"text/css";
    else if (LooksLikeHTML(bytes, count))
        out = L"text/html";
    else
        out = L"UNKNOWN";
    Rewind();
}
