// The plain-text importer: one pass over the characters, polling the thread's cancel once each.
#include "QZ_TextImporter.h"

#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"

namespace {

const wchar_t kStyleLine[] = L"<style> P.Normal { margin-top: 0px; margin-bottom: 0px; } </STYLE>\n\n";

} // namespace

CQZ_TextImporter::CQZ_TextImporter()
    : mOptions(0), moInput(nullptr), moOutput(nullptr), moContext(nullptr), mParagraphOpen(false), mLineEnds(0)
{
}

void CQZ_TextImporter::Convert(CQZ_DocumentContext& context, CQZ_Stream& input, CQZ_Stream& output)
{
    moContext = &context;
    moInput = &input;
    moOutput = &output;
    moInput->Rewind();
    WriteHTML();
    moOutput->Rewind();
}

// The characters HTML would read as markup or collapse, as references; null for the others.
const wchar_t* CQZ_TextImporter::EscapeOf(int32_t c)
{
    switch (c) {
    case L'\t': return L"&#9;";
    case L' ': return L"&#32;";
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    default: return nullptr;
    }
}

// The last paragraph stays open: the parser closes it.
void CQZ_TextImporter::WriteHTML()
{
    moOutput->WriteText(kStyleLine);
    mParagraphOpen = false;
    mLineEnds = 0;
    for (int32_t c; !moContext->IsCancelled() && (c = moInput->GetChar()) != CQZ_Stream::kEnd;) {
        if (c == L'\n') {
            EndLine();
        } else if (c == L'\r') {
            continue;
        } else if (const wchar_t* escape = EscapeOf(c)) {
            OpenParagraph();
            moOutput->WriteText(escape);
        } else if (c >= 32) {
            OpenParagraph();
            moOutput->WriteChar(static_cast<wchar_t>(c));
        } else {
            mLineEnds = 0; // other controls are dropped
        }
    }
}

// A first line end inside a paragraph whose lines continue it is written as a line end, which
// the parser reads as one blank, so the words on either side stay apart.
void CQZ_TextImporter::EndLine()
{
    ++mLineEnds;
    if (!mParagraphOpen)
        return;
    if (mLineEnds == 1 && (mOptions & kEmptyLinesDelimitParagraphs)) {
        moOutput->WriteChar(L'\n');
        return;
    }
    moOutput->WriteText(L"</p>\n");
    mParagraphOpen = false;
}

void CQZ_TextImporter::OpenParagraph()
{
    if (!mParagraphOpen) {
        moOutput->WriteText(L"<p class=Normal>");
        mParagraphOpen = true;
    }
    mLineEnds = 0;
}
