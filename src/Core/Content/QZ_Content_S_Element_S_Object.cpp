// CQZ_Content_S_Element_S_Object: the object's raw contents written back unchanged.
#include "QZ_Content_S_Element_S_Object.h"

#include "QZ_ExportContext.h"

namespace {

// vertical-align, width, height, float, clear, size
constexpr int32_t kExportedIDs[] = {602, 902, 903, 904, 905, 1904};

} // namespace

CQZ_Content_S_Element_S_Object::CQZ_Content_S_Element_S_Object() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Object* CQZ_Content_S_Element_S_Object::Clone() const
{
    return new CQZ_Content_S_Element_S_Object(*this);
}

void CQZ_Content_S_Element_S_Object::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddHTMLAttributesOf(tag, kExportedIDs, static_cast<int32_t>(sizeof(kExportedIDs) / sizeof(kExportedIDs[0])));
}

void CQZ_Content_S_Element_S_Object::ExportContents(CQZ_ExportContext& context)
{
    // The raw contents begin on a fresh line, but no line end is added when none has been started.
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    // The contents are mark-up already, so they are written as they stand; escaping them would
    // turn their tags into text.
    context.WriteString(mContents);
}

void CQZ_Content_S_Element_S_Object::WriteEndTag(CQZ_ExportContext& context)
{
    CQZ_Content::WriteEndTag(context);
}

void CQZ_Content_S_Element_S_Object::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportSizeAttributes(parser);
    ImportSpaceAttributes(parser);
    ImportAlignAttribute(parser);
    // The style import is handed the tag itself and so needs one, while the three steps above run
    // either way.
    if (HasTag())
        GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}
