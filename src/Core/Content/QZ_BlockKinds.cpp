// The small block kinds: paragraphs-only containers, the preformatted width, the division's name and the figure's source.
#include "QZ_BlockKinds.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

namespace {

bool IsTextAlign(int32_t id)
{
    return id == QZ_CSS_PROPERTY_TEXT_ALIGN;
}

} // namespace

bool CQZ_Content_S_Block_S_Address::CanContain(int32_t type)
{
    return type == kTypeParagraph;
}

// Reading ends a line at its line end, and the input's end only a line with text: an empty last
// line is written with its line end.
void CQZ_Content_S_Block_S_Plain::ExportEndTag(CQZ_ExportContext& context)
{
    const CQZ_Content* last = GetChildCount() > 0 ? GetChildAt(GetChildCount() - 1) : nullptr;
    if (last && last->IsParagraph() && static_cast<const CQZ_Content_S_Paragraph*>(last)->GetCharacterCount() == 0)
        context.NewLine();
    context.SetFlag(CQZ_ExportContext::kPlaintextWritten, true);
}

bool CQZ_Content_S_Block_S_Preformatted::CanContain(int32_t type)
{
    return type == kTypeParagraph;
}

// width=80 is 80em; no align or height conversion on this kind.
void CQZ_Content_S_Block_S_Preformatted::ImportAttributes(CQZ_ParserMessages& parser)
{
    CQZ_String width;
    if (TakeAttribute(L"width", width)) {
        width.AppendWide(L"em");
        AddImported(parser, L"width", width);
    }
    ImportCommonAttributes(parser);
}

const wchar_t* CQZ_Content_S_Block_S_Div::GetDisplayName()
{
    if (IsIndexBlock())
        return L"Index";
    if (IsTOCBlock())
        return L"TOC";
    if (HasTag() && GetTag().GetAttributeFlag(L"top-level"))
        return L"Top Block";
    return L"Block";
}

void CQZ_Content_S_Block_S_Div::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddAttributesOfDeclarations(tag, GetElementStyle().GetDeclarations(), IsTextAlign);
}
