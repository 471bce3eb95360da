// CQZ_Content_S_Element_S_Break: the break's export.
#include "QZ_Content_S_Element_S_Break.h"

#include "QZ_ExportContext.h"

namespace {

// vertical-align, float, clear
constexpr int32_t kExportedIDs[] = {602, 904, 905};

} // namespace

CQZ_Content_S_Element_S_Break::CQZ_Content_S_Element_S_Break() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Break* CQZ_Content_S_Element_S_Break::Clone() const
{
    return new CQZ_Content_S_Element_S_Break(*this);
}

void CQZ_Content_S_Element_S_Break::Export(CQZ_ExportContext& context)
{
    CQZ_Content_S_Element::Export(context);
    // The line end comes after the whole element and without testing the line-started flag, so
    // each exported break ends its source line.
    context.NewLine();
}

void CQZ_Content_S_Element_S_Break::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddHTMLAttributesOf(tag, kExportedIDs, static_cast<int32_t>(sizeof(kExportedIDs) / sizeof(kExportedIDs[0])));
}

// Takes size and space attributes but, unlike the applet's import, has no align step. The style's
// own import reads the tag and is skipped when there is none.
void CQZ_Content_S_Element_S_Break::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportSizeAttributes(parser);
    ImportSpaceAttributes(parser);
    if (HasTag())
        GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}
