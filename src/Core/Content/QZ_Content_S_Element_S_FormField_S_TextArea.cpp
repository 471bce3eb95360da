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

// The parser skips white space up to the first line end after the start tag, so white space that
// begins the default text is written as a reference there, or the next load would lose it.
void CQZ_Content_S_Element_S_FormField_S_TextArea::ExportContents(CQZ_ExportContext& context)
{
    int32_t start = 0;
    if (!mDefaultText.IsEmpty() && CQZ_Stream::IsWhite(mDefaultText[0])) {
        CQZ_String reference;
        reference.Format(L"&#%d;", static_cast<int32_t>(mDefaultText[0]));
        context.WriteString(reference);
        start = 1;
    }
    context.WriteEscaped(mDefaultText.MidFrom(start));
}

// The end tag follows the default text at once: the parser keeps a text area's line ends, so a
// line end written here would add a line to the default text on every save and load.
void CQZ_Content_S_Element_S_FormField_S_TextArea::WriteEndTag(CQZ_ExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    CQZ_Content::WriteEndTag(context);
}
