// The export context: text output, C-source output, escapes, quoting, markers and banners.
#include "QZ_ExportContext.h"

#include "QZ_EntityTable.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"

namespace {

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsUpperLatin1(wchar_t c)
{
    return c >= 161 && c <= 255;
}

bool IsCSSPlainChar(wchar_t c, bool insideQuotes)
{
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || IsUpperLatin1(c))
        return true;
    if (insideQuotes && (c == L' ' || c == L':'))
        return true;
    switch (c) {
    case L'#': case L'%': case L'+': case L'-': case L'.': case L'/':
        return true;
    default:
        return false;
    }
}

bool IsCSSIdentifierChar(wchar_t c, bool first)
{
    if (IsAsciiLetter(c) || IsUpperLatin1(c))
        return true;
    return !first && (IsAsciiDigit(c) || c == L'-');
}

bool EndsCSSName(wchar_t c)
{
    if (c <= L' ')
        return true;
    for (const wchar_t* special = L"!\"'(),/:;<=>@[\\]{}"; *special; ++special)
        if (c == *special)
            return true;
    return false;
}

void AppendCSSHexEscape(CQZ_String& out, wchar_t c)
{
    CQZ_String escape;
    escape.Format(L"\\%04x", static_cast<unsigned>(c));
    out.Append(escape);
}

bool IsWhiteSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v';
}

// A browser reads up to six hex digits of an escape and takes one white space after it as the
// escape's end, where our reader takes four and keeps the space: a hex digit or white space right
// after an escape is escaped too, so that both read the same characters.
bool JoinsEscape(wchar_t c)
{
    return IsAsciiDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F') || IsWhiteSpace(c);
}

bool IsQuotingChar(wchar_t c)
{
    for (const wchar_t* special = L"!\"$&'(),/:;<=>?@[\\]^{|}"; *special; ++special)
        if (c == *special)
            return true;
    return false;
}

// A C string literal of the text: backslash before quotes and backslashes, percent signs doubled.
CQZ_String QuotedForPrint(const wchar_t* text)
{
    CQZ_String quoted;
    for (; *text; ++text) {
        if (*text == L'"' || *text == L'\\')
            quoted.AppendChar(L'\\');
        else if (*text == L'%')
            quoted.AppendChar(L'%');
        quoted.AppendChar(*text);
    }
    return quoted;
}

} // namespace

CQZ_ExportContext::CQZ_ExportContext()
{
    SetFlag(kUpperCaseTags, QZ_GetBoolSetting(kQZ_KeyExportTagsInUpperCase));
    SetFlag(kLowerCaseCSSNames, QZ_GetBoolSetting(kQZ_KeyExportCSSPropertiesInLowerCase));
    SetFlag(kHeadingConversion, QZ_GetBoolSetting(kQZ_KeyDoHeadingTagConversion));
    SetFlag(kCRLF, true);
    SetFlag(kColumnSpecifications, true);
}

void CQZ_ExportContext::SetFlag(Flag flag, bool on)
{
    if (on)
        mFlags |= flag;
    else
        mFlags &= ~static_cast<uint32_t>(flag);
}

void CQZ_ExportContext::SetSelectionOffsets(int32_t start, int32_t end)
{
    mSelectionStart = start;
    mSelectionEnd = end;
}

void CQZ_ExportContext::ResetCounters()
{
    mIndentLevel = 0;
    mLineCount = 0;
    mColumn = 0;
}

// Every character leaves through here, untouched by the C-source rule.
void CQZ_ExportContext::Emit(const wchar_t* text)
{
    if ((mOutputMode != kOutputText && !IsCSource()) || HasFlag(kPlaintextWritten))
        return;
    if (mStream)
        mStream->WriteText(text);
    if (mSecondSink)
        mSecondSink->AppendText(text);
}

void CQZ_ExportContext::WritePrintStatement(const wchar_t* quoted)
{
    CQZ_String statement(L"printf(\"");
    statement.AppendWide(quoted);
    statement.AppendWide(L"\");");
    statement.AppendWide(LineEnd());
    Emit(statement);
}

void CQZ_ExportContext::FlushHighSurrogate()
{
    if (!mHighSurrogate)
        return;
    CQZ_String reference;
    reference.Format(L"&#%d;", static_cast<int>(TakeHighSurrogate()));
    Write(reference.GetText());
}

void CQZ_ExportContext::Write(const wchar_t* text)
{
    if (!text || !*text)
        return;
    FlushHighSurrogate();
    WriteDeferredBlank();
    if (IsCSource())
        WritePrintStatement(QuotedForPrint(text));
    else
        Emit(text);
    mColumn += QZ_TextLength(text);
}

void CQZ_ExportContext::WriteDeferredBlank()
{
    if (!mBlankDeferred)
        return;
    mBlankDeferred = false;
    Write(L" ");
}

void CQZ_ExportContext::WriteRaw(const wchar_t* text)
{
    if (!text || !*text)
        return;
    WriteDeferredBlank();
    Emit(text);
    mColumn += QZ_TextLength(text);
}

// A character is a one-character text, so the C-source rule applies to it like to any other write.
void CQZ_ExportContext::WriteChar(wchar_t c)
{
    const wchar_t text[2] = {c, 0};
    Write(text);
}

void CQZ_ExportContext::NewLine()
{
    FlushHighSurrogate();
    SetFlag(kLineStarted, false);
    Emit(LineEnd());
    if (IsCSource())
        WritePrintStatement(HasFlag(kCRLF) ? L"\\r\\n" : L"\\n");
    mColumn = 0;
    ++mLineCount;
    for (int32_t level = 0; level < mIndentLevel; ++level)
        WriteIndent();
}

void CQZ_ExportContext::WriteIndent()
{
    if (IsCSource())
        WritePrintStatement(L"\\t");
    else
        Emit(L"\t");
    ++mColumn;
}

void CQZ_ExportContext::WriteSpaceOrBreak()
{
    if (IsPastLineWidth())
        NewLine();
    else
        Write(L" ");
}

bool CQZ_ExportContext::IsPastLineWidth() const
{
    return mLineWidth > 0 && mColumn >= mLineWidth;
}

// The C-source form escapes the whole text in one print statement, without the plain-markup rule.
void CQZ_ExportContext::WriteEscaped(const CQZ_String& text)
{
    const CQZ_EntityTable* table = QZ_GetEntityTable();
    if (IsCSource()) {
        CQZ_String escaped;
        for (int32_t i = 0; i < text.GetLength(); ++i)
            table->EscapeChar(text[i], *this, escaped, false);
        WriteString(escaped);
        return;
    }
    for (int32_t i = 0; i < text.GetLength(); ++i)
        table->WriteChar(text[i], *this, false);
}

void CQZ_ExportContext::WriteEscapedText(const char* narrowText)
{
    if (!narrowText)
        return;
    CQZ_String wide;
    for (const char* p = narrowText; *p; ++p)
        wide.AppendChar(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    WriteEscaped(wide);
}

void CQZ_ExportContext::WriteCSSEscaped(const CQZ_String& text, bool insideQuotes)
{
    if (IsCSource()) {
        WriteString(text);
        return;
    }
    CQZ_String escaped;
    bool afterEscape = false;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        afterEscape = !IsCSSPlainChar(text[i], insideQuotes) || (afterEscape && JoinsEscape(text[i]));
        if (afterEscape)
            AppendCSSHexEscape(escaped, text[i]);
        else
            escaped.AppendChar(text[i]);
    }
    WriteString(escaped);
}

void CQZ_ExportContext::WriteCSSIdentifier(const CQZ_String& text)
{
    CQZ_String escaped;
    bool afterEscape = false;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        afterEscape = !IsCSSIdentifierChar(text[i], i == 0) || (afterEscape && JoinsEscape(text[i]));
        if (afterEscape)
            AppendCSSHexEscape(escaped, text[i]);
        else
            escaped.AppendChar(text[i]);
    }
    WriteString(escaped);
}

// An empty value is quoted too: a bare "name=" would swallow the next attribute.
bool CQZ_ExportContext::NeedsQuotes(const CQZ_String& text)
{
    if (text.IsEmpty())
        return true;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (IsWhiteSpace(text[i]) || IsQuotingChar(text[i]))
            return true;
    return false;
}

// Inside single quotes an apostrophe is written as a reference, so that it cannot end the value.
void CQZ_ExportContext::WriteAttributeValue(const CQZ_String& value, bool singleQuotes, bool css)
{
    bool quoted = NeedsQuotes(value);
    const wchar_t* quote = singleQuotes ? L"'" : L"\"";
    if (quoted)
        Write(quote);
    if (css) {
        WriteCSSEscaped(value, quoted);
    } else if (quoted && singleQuotes) {
        int32_t start = 0;
        for (int32_t i = 0; i <= value.GetLength(); ++i) {
            if (i < value.GetLength() && value[i] != L'\'')
                continue;
            WriteEscaped(value.Mid(start, i - start));
            if (i < value.GetLength())
                Write(L"&#39;");
            start = i + 1;
        }
    } else {
        WriteEscaped(value);
    }
    if (quoted)
        Write(quote);
}

// A name keeps its references when read, so a character that would end it there (white space, "="),
// or that reading drops (a control character), is written as one.
void CQZ_ExportContext::WriteAttributeName(const CQZ_String& name)
{
    int32_t start = 0;
    for (int32_t i = 0; i <= name.GetLength(); ++i) {
        if (i < name.GetLength() && (IsCSource() || (name[i] >= 32 && name[i] != L' ' && name[i] != L'=')))
            continue;
        WriteEscaped(name.Mid(start, i - start));
        if (i < name.GetLength()) {
            CQZ_String reference;
            reference.Format(L"&#%d;", static_cast<int32_t>(name[i]));
            WriteString(reference);
        }
        start = i + 1;
    }
}

void CQZ_ExportContext::WriteQuoted(const CQZ_String& text)
{
    Write(L"\"");
    WriteEscaped(text);
    Write(L"\"");
}

void CQZ_ExportContext::WriteNumber(int32_t n)
{
    CQZ_String number;
    number.Format(L"%d", n);
    WriteString(number);
}

void CQZ_ExportContext::WriteTagName(const wchar_t* name)
{
    CQZ_String tag(name);
    if (HasFlag(kUpperCaseTags))
        tag.MakeUpper();
    WriteString(tag);
}

// A name kept from a broken declaration may hold what would end it or the declaration when read
// (":", ";", "}", a blank, a quote): such characters are escaped, and the reader takes them back.
void CQZ_ExportContext::WritePropertyName(const wchar_t* name, bool inAttribute)
{
    CQZ_String lowered(name);
    if (HasFlag(kLowerCaseCSSNames))
        lowered.MakeLower();
    CQZ_String property;
    bool afterEscape = false;
    for (int32_t i = 0; i < lowered.GetLength(); ++i) {
        afterEscape = EndsCSSName(lowered[i]) || (afterEscape && JoinsEscape(lowered[i]));
        if (afterEscape)
            AppendCSSHexEscape(property, lowered[i]);
        else
            property.AppendChar(lowered[i]);
    }
    property.AppendChar(L':');
    if (inAttribute)
        WriteEscaped(property);
    else
        WriteString(property);
}

void CQZ_ExportContext::WriteDoctype()
{
    Write(L"<!doctype HTML public \"-//W3O//DTD W3 HTML 3.0//EN\">");
    NewLine();
}

void CQZ_ExportContext::WriteFillTo(wchar_t fill, int32_t column)
{
    if (mColumn < column)
        WriteString(CQZ_String(fill, column - mColumn));
}

// The banner's text as a C comment line of its own; it is no part of the generated text's columns.
void CQZ_ExportContext::WriteCSourceBannerComment(const wchar_t* title)
{
    CQZ_String comment(L"///");
    comment.AppendWide(title);
    int32_t column = mColumn + comment.GetLength();
    if (column < kBannerWidth - 2)
        comment.Append(CQZ_String(L'/', kBannerWidth - 2 - column));
    comment.AppendWide(L"//");
    comment.AppendWide(LineEnd());
    Emit(comment);
}

void CQZ_ExportContext::WriteCommentBanner(const wchar_t* open, const wchar_t* title, const wchar_t* close)
{
    Write(open);
    Write(title);
    WriteFillTo(L'=', kBannerWidth - 2);
    Write(close);
    NewLine();
}

void CQZ_ExportContext::WriteBannerLine()
{
    if (IsCSource())
        WriteCSourceBannerComment(nullptr);
    WriteCommentBanner(L"<!--", nullptr, L"-->");
}

void CQZ_ExportContext::WriteSectionBanner(const wchar_t* title)
{
    if (IsCSource())
        WriteCSourceBannerComment(title);
    WriteCommentBanner(L"<!--", title, L"-->");
}

void CQZ_ExportContext::WriteNamedBanner(const wchar_t* title)
{
    WriteSectionBanner(title);
    NewLine();
}

void CQZ_ExportContext::WriteCSSRule()
{
    WriteCommentBanner(L"/*", nullptr, L"*/");
}

void CQZ_ExportContext::WriteCSSBanner(const wchar_t* title)
{
    WriteCommentBanner(L"/*", title, L"*/");
}
