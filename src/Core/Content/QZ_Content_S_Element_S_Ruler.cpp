// CQZ_Content_S_Element_S_Ruler: the rule's attributes as declarations, and its export.
#include "QZ_Content_S_Element_S_Ruler.h"

#include "QZ_CSSProperty.h"
#include "QZ_ContentTypes.h"
#include "QZ_ExportContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_TextWriter.h"

namespace {

// width, height, float, clear, size
constexpr int32_t kExportedIDs[] = {902, 903, 904, 905, 1904};

} // namespace

CQZ_Content_S_Element_S_Ruler::CQZ_Content_S_Element_S_Ruler() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Ruler* CQZ_Content_S_Element_S_Ruler::Clone() const
{
    return new CQZ_Content_S_Element_S_Ruler(*this);
}

void CQZ_Content_S_Element_S_Ruler::ImportAttributes(CQZ_ParserMessages& parser)
{
    if (!HasTag())
        return;
    CQZ_String value;
    if (TakeAttribute(L"size", value) && parser.mConvertPresentationalAttributes)
        AddConvertedDeclaration(L"height", value);
    if (TakeAttribute(L"noshade", value))
        AddConvertedDeclaration(L"border", CQZ_String(L"single"));
    if (TakeAttribute(L"width", value))
        AddConvertedDeclaration(L"width", value);
    // An empty alignment says nothing: "noflow" after it would be written behind an empty value
    // that reading back does not keep.
    if (TakeAttribute(L"align", value) && !value.IsEmpty()) {
        if (CQZ_CSSProperty* floating = AddConvertedDeclaration(L"float", value))
            floating->AddValueText(L"noflow");
    }
    GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}

void CQZ_Content_S_Element_S_Ruler::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddHTMLAttributesOf(tag, kExportedIDs, static_cast<int32_t>(sizeof(kExportedIDs) / sizeof(kExportedIDs[0])));
}

// In an address a line end that does not stand right before a tag reads as a line break, so there
// the rule adds no line end to the ones the blocks before it leave; in a preformatted block every
// line end after the one that follows its start tag reads as a line, so a rule opening it adds none.
void CQZ_Content_S_Element_S_Ruler::WriteStartTagLine(CQZ_ExportContext& context)
{
    CQZ_Content* parent = GetParent();
    const bool opensPreformatted = parent && QZ_IsPreformattedType(parent->GetType()) && GetIndex() == 0;
    if (!opensPreformatted && (!parent || parent->GetType() != kTypeAddress))
        context.NewLine();
    WriteStartTag(context);
    context.Write(kCommentRule);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Element_S_Ruler::ExportText(CQZ_TextWriter& writer)
{
    writer.WriteRuleTitle(L"");
}

void CQZ_Content_S_Element_S_Ruler::ExportSelectedText(CQZ_TextWriter& writer)
{
    writer.WriteRuleTitle(L"");
}
