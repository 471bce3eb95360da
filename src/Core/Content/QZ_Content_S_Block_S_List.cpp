// CQZ_Content_S_Block_S_List and its kinds: wrapping children in items, terms and definitions, list types and the compact export.
#include "QZ_Content_S_Block_S_List.h"

#include "QZ_CSSPropertyList.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

namespace {

void EndTagNow(CQZ_Content& element, CQZ_ExportContext& context)
{
    context.Write(L"</");
    context.WriteTagName(element.GetTagName().GetText());
    context.Write(L">");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

// The wrapper takes the wrapped block's attributes, declarations and children, or the child itself.
void WrapInto(CQZ_Content_S_Block& wrapper, CQZ_Content* child, int32_t fromType)
{
    if (child->GetType() == fromType) {
        if (child->HasTag())
            wrapper.GetTag().MergeAttributes(child->GetTag());
        wrapper.GetElementStyle().EditDeclarations().AppendClones(child->GetElementStyle().GetDeclarations());
        wrapper.ApplyTag();
        wrapper.InsertChildrenOf(child, 0);
    } else {
        wrapper.InsertChildChecked(child, 0);
    }
    wrapper.InvalidateAll();
}

} // namespace

CQZ_Content_S_Block* CQZ_Content_S_Block_S_List::Clone() const
{
    return new CQZ_Content_S_Block_S_List(*this);
}

bool CQZ_Content_S_Block_S_List::CanContain(int32_t type)
{
    return type == kTypeListItem;
}

void CQZ_Content_S_Block_S_List::AddDefaultChild()
{
    CQZ_Content* item = NewTagged(kTypeListItem, L"li");
    AppendChild(item);
    item->AddDefaultChild();
}

CQZ_Content* CQZ_Content_S_Block_S_List::AdaptChild(CQZ_Content* child, int32_t)
{
    if (CanContain(child->GetType()))
        return child;
    auto* item = static_cast<CQZ_Content_S_Block*>(NewTagged(kTypeListItem, L"li"));
    WrapInto(*item, child, kTypeDefinition);
    return item;
}

void CQZ_Content_S_Block_S_List::WriteStartTagLine(CQZ_ExportContext& context)
{
    context.SetIndentLevel(context.GetIndentLevel() + 1);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    WriteStartTag(context);
    context.NewLine();
}

void CQZ_Content_S_Block_S_List::WriteEndTag(CQZ_ExportContext& context)
{
    context.SetIndentLevel(context.GetIndentLevel() - 1);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    EndTagNow(*this, context);
}

void CQZ_Content_S_Block_S_List_S_Numbered::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportListType(false, parser);
    ImportCommonAttributes(parser);
}

void CQZ_Content_S_Block_S_List_S_Bullet::ImportAttributes(CQZ_ParserMessages& parser)
{
    CQZ_String type;
    if (TakeAttribute(L"type", type))
        AddImported(parser, L"list-style", type);
    ImportCommonAttributes(parser);
}

bool CQZ_Content_S_Block_S_List_S_Definition::CanContain(int32_t type)
{
    return type == kTypeParagraph || type == kTypeDefinition;
}

void CQZ_Content_S_Block_S_List_S_Definition::AddDefaultChild()
{
    AppendChild(NewTagged(kTypeParagraph, L"dt", kNormalClass));
    CQZ_Content* definition = NewTagged(kTypeDefinition, L"dd");
    AppendChild(definition);
    definition->AddDefaultChild();
}

// A paragraph at an even index is a term; anything else at an odd one goes into a definition.
CQZ_Content* CQZ_Content_S_Block_S_List_S_Definition::AdaptChild(CQZ_Content* child, int32_t index)
{
    if (child->GetType() == kTypeDefinition)
        return child;
    if (child->IsParagraph() && index % 2 == 0) {
        if (!child->HasTag() || !child->GetTag().GetName().EqualNoCase(L"dt")) {
            child->GetTag().SetName(L"dt");
            child->ApplyTag();
            child->InvalidateAll();
        }
        return child;
    }
    auto* definition = static_cast<CQZ_Content_S_Block*>(NewTagged(kTypeDefinition, L"dd"));
    WrapInto(*definition, child, kTypeListItem);
    return definition;
}

void CQZ_Content_S_Block_S_List_S_Definition::SetChildCount(int32_t count)
{
    if (count < 0)
        return;
    while (GetChildCount() < 2 * count)
        AddDefaultChild();
    while (GetChildCount() > 2 * count)
        delete DetachChildQuietly(GetChildCount() - 1);
    RenumberChildren();
}

void CQZ_Content_S_Block_S_ListItem::AddDefaultChild()
{
    AppendChild(NewParagraph(kItemClass));
}

CQZ_Content* CQZ_Content_S_Block_S_ListItem::AdaptChild(CQZ_Content* child, int32_t)
{
    if (child->IsParagraph())
        AdaptParagraphClass(*child, kItemClass, false);
    return child;
}

void CQZ_Content_S_Block_S_ListItem::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportListType(true, parser);
    ImportCommonAttributes(parser);
}

void CQZ_Content_S_Block_S_ListItem::WriteStartTagLine(CQZ_ExportContext& context)
{
    WriteStartTag(context);
    if (GetChildCount() > 1)
        context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Block_S_ListItem::AfterStartTag(CQZ_ExportContext&)
{
}

void CQZ_Content_S_Block_S_ListItem::WriteEndTag(CQZ_ExportContext& context)
{
    if (GetChildCount() > 1)
        context.NewLine();
    EndTagNow(*this, context);
}

void CQZ_Content_S_Block_S_Definition::WriteStartTagLine(CQZ_ExportContext& context)
{
    WriteStartTag(context);
}

void CQZ_Content_S_Block_S_Definition::WriteEndTag(CQZ_ExportContext& context)
{
    EndTagNow(*this, context);
}
