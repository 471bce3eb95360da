// CQZ_Content_S_Element_S_FormField_S_TextArea: the default text as state, submission and export.
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"

#include "QZ_ExportContext.h"
#include "QZ_FormEncoder.h"
#include "QZ_Stream.h"

CQZ_Content_S_Element_S_FormField_S_TextArea::CQZ_Content_S_Element_S_FormField_S_TextArea()
    : CQZ_Content_S_Element_S_FormField(kType)
{
}

CQZ_Content_S_Element_S_FormField_S_TextArea* CQZ_Content_S_Element_S_FormField_S_TextArea::Clone() const
{
    return new CQZ_Content_S_Element_S_FormField_S_TextArea(*this);
}

void CQZ_Content_S_Element_S_FormField_S_TextArea::ImportAttributes(CQZ_ParserMessages& parser)
{
    if (!HasTag())
        return;
    ImportAlignAttribute(parser);
    GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}

void CQZ_Content_S_Element_S_FormField_S_TextArea::Reset()
{
    SetState(mDefaultText);
}

bool CQZ_Content_S_Element_S_FormField_S_TextArea::AddToFormData(CQZ_FormEncoder& encoder)
{
    const wchar_t* name = GetAttribute(L"name");
    if (!name)
        return false;
    encoder.AddPair(name, GetState().GetText());
    return true;
}

// Read back, white space up to the first line end after the start tag is skipped, a line end just
// before a tag is dropped, a tab is dropped and a CR (which a BR in the text area leaves) becomes a
// line feed: those are written as references, or the next load would read another text.
void CQZ_Content_S_Element_S_FormField_S_TextArea::ExportContents(CQZ_ExportContext& context)
{
    const int32_t length = mDefaultText.GetLength();
    int32_t run = 0;
    for (int32_t i = 0; i < length; ++i) {
        const wchar_t c = mDefaultText[i];
        const bool lost =
            (i == 0 && CQZ_Stream::IsWhite(c)) || c == L'\r' || c == L'\t' || (i == length - 1 && c == L'\n');
        if (!lost)
            continue;
        context.WriteEscaped(mDefaultText.Mid(run, i - run));
        WriteReference(context, c);
        run = i + 1;
    }
    context.WriteEscaped(mDefaultText.MidFrom(run));
}

void CQZ_Content_S_Element_S_FormField_S_TextArea::WriteReference(CQZ_ExportContext& context, wchar_t c)
{
    CQZ_String reference;
    reference.Format(L"&#%d;", static_cast<int32_t>(c));
    context.WriteString(reference);
}

// The end tag follows the default text at once: the parser keeps a text area's line ends, so a
// line end written here would add a line to the default text on every save and load.
void CQZ_Content_S_Element_S_FormField_S_TextArea::WriteEndTag(CQZ_ExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    CQZ_Content::WriteEndTag(context);
}
