// The plain-text writer's line ends, wrapping and rules.
#include "QZ_TextWriter.h"

#include "QZ_Stream.h"

// Sends text to the stream through Emit, which drops it when no stream is set, though the column
// and line count still advance. WriteText moves the column on and WriteLineEnd sets it back to 0;
// wrapping and rules depend on that column. A line break inside a text given to WriteText changes
// neither the line count nor the start of the column.
CQZ_TextWriter::CQZ_TextWriter() = default;

void CQZ_TextWriter::Emit(const wchar_t* text)
{
    if (mStream)
        mStream->WriteText(text);
}

void CQZ_TextWriter::WriteLineEnd()
{
    Emit(mCRLF ? L"\r\n" : L"\n");
    mColumn = 0;
    ++mLineCount;
}

void CQZ_TextWriter::NewLine()
{
    WriteLineEnd();
    // The empty line goes straight to Emit, so mLineCount rises by one for a paragraph end, not
    // two.
    if (mDoubleSpacing)
        Emit(mCRLF ? L"\r\n" : L"\n");
}

void CQZ_TextWriter::WriteSymbol(int32_t kind)
{
    switch (kind) {
    case kSymbolElement:
    case kSymbolSpace:
        WriteSpace();
        break;
    case kSymbolLineBreak:
    case kSymbolCarriageReturn:
        WriteLineEnd();
        break;
    case kSymbolLineFeed:
    case kSymbolNone:
        break;
    default: {
        const wchar_t text[2] = {static_cast<wchar_t>(kind), 0};
        WriteText(text);
        break;
    }
    }
}

void CQZ_TextWriter::WriteSpace()
{
    if (mLineWidth > 0 && mColumn >= mLineWidth)
        WriteLineEnd();
    else
        WriteText(L" ");
}

void CQZ_TextWriter::WriteText(const wchar_t* text)
{
    if (!text)
        return;
    Emit(text);
    mColumn += QZ_TextLength(text);
}

void CQZ_TextWriter::WriteRuleTitle(const wchar_t* title)
{
    WriteText(L"---");
    WriteText(title);
    // At rule width 80 a title of 10 characters brings the column to 13, so 65 dashes follow and
    // the closing two end the rule at 80.
    if (mColumn < mRuleWidth - 2)
        WriteString(CQZ_String(L'-', mRuleWidth - 2 - mColumn));
    WriteText(L"--");
    NewLine();
}
