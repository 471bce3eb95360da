// CQZ_Content_S_Block_S_Table: HTML attributes in and out, the HTML export with column specifications, and the table records.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_ColumnSpec.h"
#include "QZ_ContentSelection.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_SettingsStore.h"

namespace {

constexpr const wchar_t* kExportBorderSetting = L"ExportHTMLBorderPropertyForTables";
constexpr const wchar_t* kBorderColorAttribute = L"bordercolor";
constexpr const wchar_t* kSetHTMLBordersAttribute = L"set-html-borders";
constexpr const wchar_t* kSides[] = {L"left", L"top", L"right", L"bottom"};

bool IsTableExportProperty(int32_t id)
{
    return (id >= QZ_CSS_PROPERTY_BACKGROUND && id <= QZ_CSS_PROPERTY_BACKGROUND_IMAGE) || id == QZ_CSS_PROPERTY_WIDTH
           || id == QZ_CSS_PROPERTY_FLOAT || id == QZ_CSS_PROPERTY_BORDER_WIDTH
           || (id >= QZ_CSS_PROPERTY_BORDER_COLOR && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR)
           || (id >= QZ_CSS_PROPERTY_BORDER_TOP_WIDTH && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH)
           || id == QZ_CSS_PROPERTY_BORDER_SPACING || id == QZ_CSS_PROPERTY_SIZE
           || (id >= QZ_CSS_PROPERTY_CELL_BORDER && id <= QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM);
}

bool IsTableBorderShorthand(int32_t id)
{
    return (id >= QZ_CSS_PROPERTY_BORDER_TOP && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM) || id == QZ_CSS_PROPERTY_BORDER;
}

CQZ_String SideProperty(const wchar_t* side, const wchar_t* part)
{
    CQZ_String name;
    name.Format(L"border-%s-%s", side, part);
    return name;
}

} // namespace

// The border attribute becomes outset borders of its width and colour; the cells get theirs when
// the parser closes the table.
void CQZ_Content_S_Block_S_Table::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportCommonAttributesBeforeAlign(parser);
    CQZ_String align;
    if (TakeAttribute(L"align", align)) {
        const bool floats = align.EqualNoCase(L"left") || align.EqualNoCase(L"right") || align.EqualNoCase(L"none");
        AddImported(parser, floats ? L"float" : L"vertical-align", align);
    }
    CQZ_String color;
    // Black is the colour the export writes for a table whose style names none, and the colour such
    // a table is drawn in: read back, it declares nothing, or each save would add it to the style.
    const bool hasColor = TakeAttribute(kBorderColorAttribute, color) && !color.EqualNoCase(L"black");
    // A bare border, as every reader takes it, is a border of 1: its empty width would be written
    // back as border=0, which reads as a width of 0.
    CQZ_String border;
    const bool bordered = TakeAttribute(L"border", border) && border != L"0";
    if (bordered && border.IsEmpty())
        border = CQZ_String(L"1");
    if (bordered) {
        GetTag().SetAttributeFlag(kSetHTMLBordersAttribute, true);
        for (const wchar_t* side : kSides)
            AddImported(parser, SideProperty(side, L"style").GetText(), CQZ_String(L"outset"));
        if (hasColor)
            for (const wchar_t* side : kSides)
                AddImported(parser, SideProperty(side, L"color").GetText(), AsHTMLColor(color));
        for (const wchar_t* side : kSides)
            AddImported(parser, SideProperty(side, L"width").GetText(), WithHTMLUnit(border));
        AddImported(parser, L"border-collapse", CQZ_String(L"separate"));
    }
    ImportLengthAttributeAs(L"cellspacing", L"cell-spacing", parser);
    ImportLengthAttributeAs(L"cellpadding", L"cell-padding", parser);
    CQZ_Content_S_Block::ImportAttributes(parser);
}

void CQZ_Content_S_Block_S_Table::ImportCommonAttributesBeforeAlign(CQZ_ParserMessages& parser)
{
    ImportBackgroundAttributes(parser);
}

void CQZ_Content_S_Block_S_Table::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    const CQZ_CSSPropertyList& declarations = GetElementStyle().GetDeclarations();
    AddAttributesOfDeclarations(tag, declarations, IsTableExportProperty);
    if (QZ_GetBoolSetting(kExportBorderSetting))
        AddAttributesOfDeclarations(tag, declarations, IsTableBorderShorthand);
    if (!tag.HasAttribute(kBorderColorAttribute))
        tag.SetAttributeText(kBorderColorAttribute, L"black");
}

void CQZ_Content_S_Block_S_Table::BeforeStartTag(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    context.WriteSectionBanner(L"Table");
}

void CQZ_Content_S_Block_S_Table::AfterStartTag(CQZ_ExportContext& context)
{
    CQZ_Content_S_Block::AfterStartTag(context);
    if (context.HasFlag(CQZ_ExportContext::kColumnSpecifications))
        ExportColumnSpecs(context);
}

// In a selection export only the specifications over the selected columns, with their spans cut.
void CQZ_Content_S_Block_S_Table::ExportColumnSpecs(CQZ_ExportContext& context)
{
    if (mColumnSpecs.GetSize() == 0)
        return;
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    AssignColumns();
    CQZ_ContentSelection* selection = context.GetSelection();
    if (context.HasFlag(CQZ_ExportContext::kSelectionExport) && selection) {
        selection->SetColumnCount(GetColumnCount());
        for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
            if (GetColumnSpecAt(i)->ExportIfSelected(context, selection->GetFirstColumn(), selection->GetLastColumn())
                && context.HasFlag(CQZ_ExportContext::kLineStarted))
                context.NewLine();
        return;
    }
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i) {
        GetColumnSpecAt(i)->Export(context);
        if (context.HasFlag(CQZ_ExportContext::kLineStarted))
            context.NewLine();
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

// With the cell-rectangle option "cols" counts the selected columns.
bool CQZ_Content_S_Block_S_Table::ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name,
                                                      const CQZ_String&)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!context.HasFlag(CQZ_ExportContext::kCellRectangle) || !selection || !name.EqualNoCase(L"cols"))
        return false;
    context.WriteEscaped(name);
    context.Write(L"=");
    context.WriteNumber(selection->GetLastColumn() - selection->GetFirstColumn() + 1);
    return true;
}

void CQZ_Content_S_Block_S_Table::ExportSelectedContents(CQZ_ExportContext& context)
{
    ExportSelectedContentsOf(*this, context);
}

void CQZ_Content_S_Block_S_Table::ExportSelectedContentsOf(CQZ_Content_S_Block& container, CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    const bool all = context.HasFlag(CQZ_ExportContext::kCellRectangle) || !selection;
    const int32_t first = all ? 0 : selection->GetFirstChild();
    const int32_t last = all ? container.GetMaxIndex() : selection->GetLastChild();
    for (int32_t i = first; i <= last && i < container.GetChildCount(); ++i) {
        if (i > first)
            context.NewLine();
        container.GetChildAt(i)->ExportSelected(context);
        context.SetCurrentElement(&container);
        if (selection)
            selection->ComputeFor(container);
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

