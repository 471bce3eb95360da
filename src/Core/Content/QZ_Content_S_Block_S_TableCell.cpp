// CQZ_Content_S_Block_S_TableCell: default content, formats copied from neighbours, HTML borders and the cell's export.
#include "QZ_Content_S_Block_S_TableCell.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_CSSUnits.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

namespace {

constexpr int32_t kBorderFamily[] = {
    QZ_CSS_PROPERTY_BORDER, QZ_CSS_PROPERTY_BORDER_STYLE, QZ_CSS_PROPERTY_BORDER_TOP_STYLE,
    QZ_CSS_PROPERTY_BORDER_LEFT_STYLE, QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE, QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE,
    QZ_CSS_PROPERTY_BORDER_WIDTH, QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH,
    QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH, QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, QZ_CSS_PROPERTY_BORDER_COLOR,
    QZ_CSS_PROPERTY_BORDER_TOP_COLOR, QZ_CSS_PROPERTY_BORDER_LEFT_COLOR, QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR,
    QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR, QZ_CSS_PROPERTY_BORDER_TOP, QZ_CSS_PROPERTY_BORDER_LEFT,
    QZ_CSS_PROPERTY_BORDER_RIGHT, QZ_CSS_PROPERTY_BORDER_BOTTOM,
};

constexpr const wchar_t* kCellBorderStyles[] = {L"border-left-style", L"border-top-style", L"border-right-style",
                                                L"border-bottom-style"};
constexpr const wchar_t* kCellBorderWidths[] = {L"border-left-width", L"border-top-width", L"border-right-width",
                                                L"border-bottom-width"};

bool IsCellExportProperty(int32_t id)
{
    return (id >= QZ_CSS_PROPERTY_BACKGROUND && id <= QZ_CSS_PROPERTY_BACKGROUND_IMAGE) || id == QZ_CSS_PROPERTY_TEXT_ALIGN
           || id == QZ_CSS_PROPERTY_WIDTH || id == QZ_CSS_PROPERTY_HEIGHT || id == QZ_CSS_PROPERTY_CONTENT_ALIGN
           || id == QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN || id == QZ_CSS_PROPERTY_SIZE;
}

// A copy of the model's declarations when the element has none, of its attributes but the spans
// when its tag has none.
void CopyFormat(CQZ_Content& model, CQZ_Content& element)
{
    CQZ_CSSPropertyList& own = element.GetElementStyle().EditDeclarations();
    if (own.GetSize() == 0)
        own.AppendClones(model.GetElementStyle().GetDeclarations());
    if (model.HasTag() && element.GetTag().GetAttributeCount() == 0) {
        CQZ_HTMLTag attributes(model.GetTag());
        attributes.RemoveAttribute(L"rowspan");
        attributes.RemoveAttribute(L"colspan");
        element.GetTag().MergeAttributes(attributes);
    }
    element.InvalidateAll();
}

} // namespace

CQZ_Content_S_Block_S_TableCell::CQZ_Content_S_Block_S_TableCell()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypeTableCell))
{
}

CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_TableCell::Clone() const
{
    return new CQZ_Content_S_Block_S_TableCell(*this);
}

CQZ_Content_S_Block_S_Table* CQZ_Content_S_Block_S_TableCell::GetTable()
{
    CQZ_Content* row = GetParent();
    return row && row->IsTableRow() ? static_cast<CQZ_Content_S_Block_S_TableRow*>(row)->GetTable() : nullptr;
}

void CQZ_Content_S_Block_S_TableCell::AddDefaultChild()
{
    AppendChild(NewParagraph(kCellClass));
}

// A null cell stays empty.
int32_t CQZ_Content_S_Block_S_TableCell::EnsureChildren()
{
    if (IsCovered())
        return GetChildCount();
    return CQZ_Content_S_Block::EnsureChildren();
}

CQZ_Content* CQZ_Content_S_Block_S_TableCell::AdaptChild(CQZ_Content* child, int32_t)
{
    if (child->IsParagraph())
        AdaptParagraphClass(*child, kCellClass, false);
    return child;
}

// The model is the cell above, or the cell below for row 0.
void CQZ_Content_S_Block_S_TableCell::CopyFormattingFromNeighbour()
{
    CQZ_Content_S_Block_S_Table* table = GetTable();
    if (!table || mRow < 0)
        return;
    CopyFormattingFrom(table->GetCell(mRow == 0 ? 1 : mRow - 1, mColumn));
}

void CQZ_Content_S_Block_S_TableCell::CopyFormattingFromSideNeighbour(bool toTheRight)
{
    CQZ_Content_S_Block_S_Table* table = GetTable();
    if (!table || mRow < 0)
        return;
    CopyFormattingFrom(table->GetCell(mRow, mColumn == 0 ? 1 : toTheRight ? mColumn + 1 : mColumn - 1));
}

void CQZ_Content_S_Block_S_TableCell::CopyFormattingFrom(CQZ_Content_S_Block_S_TableCell* model)
{
    if (!model || model == this)
        return;
    CopyFormat(*model, *this);
    if (model->GetChildCount() > 0 && GetChildCount() > 0)
        CopyFormat(*model->GetChildAt(0), *GetChildAt(0));
}

// One paragraph with the first paragraph's tag and own declarations replaces the content.
void CQZ_Content_S_Block_S_TableCell::EmptyKeepingFormat()
{
    if (GetChildCount() == 0)
        return;
    CQZ_Content* first = GetChildAt(0);
    CQZ_Content* paragraph = nullptr;
    if (first->IsParagraph()) {
        paragraph = QZ_CreateContent(kTypeParagraph);
        if (first->HasTag())
            paragraph->SetTag(first->GetTag().Clone());
        paragraph->GetElementStyle().EditDeclarations().AppendClones(first->GetElementStyle().GetDeclarations());
        paragraph->ApplyTag();
    }
    SetChildCount(0);
    if (paragraph)
        AppendChild(paragraph);
    else
        AddDefaultChild();
    RenumberChildren();
}

void CQZ_Content_S_Block_S_TableCell::SetHTMLBorders(bool on)
{
    CQZ_CSSPropertyList& declarations = GetElementStyle().EditDeclarations();
    if (!on) {
        for (int32_t id : kBorderFamily)
            declarations.RemoveByID(id);
    } else {
        for (const wchar_t* name : kCellBorderStyles) {
            declarations.RemoveByName(name);
            AddDeclarationFromHTML(name, CQZ_String(L"inset"));
        }
        for (const wchar_t* name : kCellBorderWidths) {
            declarations.RemoveByName(name);
            AddDeclarationFromHTML(name, CQZ_String(L"1px"));
        }
    }
    InvalidateStyle();
}

void CQZ_Content_S_Block_S_TableCell::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportRowOrCellAttributes(parser);
    CQZ_Content_S_Block::ImportAttributes(parser);
}

// The laid-out width goes out in pixels; then the declarations that have attribute forms.
void CQZ_Content_S_Block_S_TableCell::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    if (mLaidOutWidth > 0)
        tag.SetAttributeInteger(L"width", static_cast<int32_t>(QZ_ConvertToPixels(mLaidOutWidth, QZ_CSS_VALUE_PT)));
    AddAttributesOfDeclarations(tag, GetElementStyle().GetDeclarations(), IsCellExportProperty);
}

void CQZ_Content_S_Block_S_TableCell::BeforeStartTag(CQZ_ExportContext& context)
{
    if (IsCovered() && context.HasFlag(CQZ_ExportContext::kNullCells))
        return;
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    CQZ_String banner;
    banner.Format(L"Cell [row %d, column %d]", mRow + 1, mColumn + 1);
    context.WriteSectionBanner(banner.GetText());
}

void CQZ_Content_S_Block_S_TableCell::WriteStartTagLine(CQZ_ExportContext& context)
{
    if (IsCovered() && context.HasFlag(CQZ_ExportContext::kNullCells)) {
        context.Write(L"<");
        context.WriteTagName(L"td_null");
        context.Write(L">");
        return;
    }
    WriteStartTag(context);
}

// Each child starts on the tag's line.
void CQZ_Content_S_Block_S_TableCell::ExportContents(CQZ_ExportContext& context)
{
    if (!IsCovered()) {
        for (int32_t i = 0; i < GetChildCount(); ++i) {
            if (i > 0)
                context.NewLine();
            context.SetFlag(CQZ_ExportContext::kLineStarted, false);
            GetChildAt(i)->Export(context);
        }
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Block_S_TableCell::WriteEndTag(CQZ_ExportContext& context)
{
    if (IsCovered() && context.HasFlag(CQZ_ExportContext::kNullCells))
        return;
    context.Write(L"</");
    context.WriteTagName(GetTagName().GetText());
    context.Write(L">");
}

