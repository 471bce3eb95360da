// Splitting the command line into the words the program opens.
#include "QP_Application.h"

#include "QZ_StringList.h"

namespace {

// Cuts a command line into words by walking a pointer over it, with FindEnd as the common scanner:
// it stops at a blank, or at a double quote for quoted text, and at the terminator.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

const wchar_t* FindEnd(const wchar_t* text, bool quoted)
{
    while (*text && (quoted ? *text != L'"' : !IsBlank(*text)))
        ++text;
    return text;
}

} // namespace

void QP_SplitCommandLine(const wchar_t* text, CQZ_StringList& words)
{
    if (!text)
        return;
    const wchar_t* end = text;
    while (*end)
        ++end;
    // Trimmed first, so that an unclosed quote does not take trailing blanks into its word.
    while (end > text && IsBlank(end[-1]))
        --end;
    const CQZ_String line(text, static_cast<int32_t>(end - text));
    const wchar_t* rest = line.GetText();
    while (*rest) {
        while (IsBlank(*rest))
            ++rest;
        if (!*rest)
            break;
        const bool quoted = *rest == L'"';
        if (quoted)
            ++rest;
        const wchar_t* wordEnd = FindEnd(rest, quoted);
        words.Add(CQZ_String(rest, static_cast<int32_t>(wordEnd - rest)).GetText());
        // Steps over the closing quote or blank, but stays on the terminator, since going past it
        // would read beyond the text.
        rest = *wordEnd ? wordEnd + 1 : wordEnd;
    }
}

const wchar_t* QP_SkipProgramName(const wchar_t* commandLine)
{
    if (!commandLine)
        return L"";
    const wchar_t* rest = commandLine;
    const bool quoted = *rest == L'"';
    if (quoted)
        ++rest;
    rest = FindEnd(rest, quoted);
    if (quoted && *rest)
        ++rest;
    while (IsBlank(*rest))
        ++rest;
    return rest;
}
