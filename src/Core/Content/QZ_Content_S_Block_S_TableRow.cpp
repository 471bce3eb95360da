// CQZ_Content_S_Block_S_TableRow: cells in place, counts of cells, cells moved between tables, export of a row.
#include "QZ_Content_S_Block_S_TableRow.h"

#include "QZ_CSSPropertyID.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_TextWriter.h"

CQZ_Content_S_Block_S_TableRow::CQZ_Content_S_Block_S_TableRow()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypeTableRow))
{
}

CQZ_Content_S_Block_S_TableRow* CQZ_Content_S_Block_S_TableRow::Clone() const
{
    return new CQZ_Content_S_Block_S_TableRow(*this);
}

CQZ_Content_S_Block_S_Table* CQZ_Content_S_Block_S_TableRow::GetTable()
{
    CQZ_Content* parent = GetParent();
    if (parent && parent->IsTablePart())
        parent = parent->GetParent();
    return parent && parent->IsTable() ? static_cast<CQZ_Content_S_Block_S_Table*>(parent) : nullptr;
}

CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_TableRow::NewCell()
{
    return static_cast<CQZ_Content_S_Block_S_TableCell*>(NewTagged(kTypeTableCell, L"td"));
}

CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_TableRow::GetCellAt(int32_t index)
{
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return static_cast<CQZ_Content_S_Block_S_TableCell*>(GetChildAt(index));
}

CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_TableRow::GetLastCell()
{
    return GetCellAt(GetChildCount() - 1);
}

bool CQZ_Content_S_Block_S_TableRow::CanContain(int32_t type)
{
    return type == kTypeTableCell;
}

CQZ_Content* CQZ_Content_S_Block_S_TableRow::AdaptChild(CQZ_Content* child, int32_t)
{
    if (child->IsTableCell())
        return child;
    CQZ_Content_S_Block_S_TableCell* cell = NewCell();
    cell->InsertChildChecked(child, 0);
    cell->InvalidateAll();
    return cell;
}

// A cell at an index that holds one takes its place; the old cell is deleted.
CQZ_Content* CQZ_Content_S_Block_S_TableRow::InsertChildChecked(CQZ_Content* child, int32_t index)
{
    CQZ_Content* cell = AdaptChild(child, index);
    if (index >= 0 && index < GetChildCount()) {
        CQZ_Content* old = GetChildAt(index);
        ReplaceChild(index, cell);
        delete old;
        RenumberChildren();
    } else {
        InsertChild(cell, index);
    }
    return cell;
}

void CQZ_Content_S_Block_S_TableRow::Normalize()
{
    CQZ_Content_S_Block::Normalize();
    if (CQZ_Content_S_Block_S_Table* table = GetTable())
        SetCellCount(table->GetColumnCount());
}

void CQZ_Content_S_Block_S_TableRow::AddDefaultChild()
{
    CQZ_Content_S_Block_S_Table* table = GetTable();
    int32_t count = table ? table->GetColumnCount() : 1;
    if (count < 1)
        count = 1;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Content_S_Block_S_TableCell* cell = NewCell();
        cell->AddDefaultChild();
        AppendChild(cell);
    }
}

// Missing cells copy the last cell, emptied; a row without cells gets new ones.
void CQZ_Content_S_Block_S_TableRow::SetCellCount(int32_t count)
{
    if (count < 0 || count == GetCellCount())
        return;
    while (GetCellCount() > count)
        delete DetachChildQuietly(GetCellCount() - 1);
    while (GetCellCount() < count) {
        if (CQZ_Content_S_Block_S_TableCell* last = GetLastCell()) {
            CQZ_Content_S_Block_S_TableCell* copy = last->Clone();
            copy->EmptyKeepingFormat();
            AppendChild(copy);
        } else {
            CQZ_Content_S_Block_S_TableCell* cell = NewCell();
            cell->AddDefaultChild();
            AppendChild(cell);
            cell->RenumberChildren();
            cell->CopyFormattingFromNeighbour();
        }
    }
    RenumberChildren();
}

void CQZ_Content_S_Block_S_TableRow::DeleteCells(int32_t first, int32_t last)
{
    if (last >= GetCellCount())
        last = GetCellCount() - 1;
    for (int32_t i = last; i >= first && i >= 0; --i)
        delete DetachChildQuietly(i);
    RenumberChildren();
}

void CQZ_Content_S_Block_S_TableRow::RemoveCells()
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->SetParent(nullptr);
    ReleaseChildren();
}

void CQZ_Content_S_Block_S_TableRow::MoveCellIn(CQZ_Content_S_Block_S_TableCell* cell, int32_t& position, bool replace)
{
    if (replace && position < GetChildCount()) {
        CQZ_Content* old = GetChildAt(position);
        ReplaceChild(position, cell);
        delete old;
    } else {
        InsertChild(cell, position);
    }
    ++position;
}

// Mode 0 inserts before the column, 1 after it, 2 in place of it; cells the other row lacks are
// made up with new cells.
void CQZ_Content_S_Block_S_TableRow::InsertCellsFrom(int32_t column, CQZ_Content_S_Block_S_TableRow* other,
                                                     int32_t otherColumns, int32_t mode)
{
    int32_t position = mode == CQZ_Content_S_Block_S_Table::kInsertAfter ? column + 1 : column;
    if (position > GetChildCount())
        position = GetChildCount();
    bool replace = mode == CQZ_Content_S_Block_S_Table::kInsertInPlace;
    int32_t moved = 0;
    if (other) {
        TQZ_ObjectArray<CQZ_Content_S_Block_S_TableCell> cells(false);
        for (int32_t i = 0; i < other->GetCellCount() && i < otherColumns; ++i)
            cells.Add(other->GetCellAt(i));
        other->RemoveCells();
        for (int32_t i = 0; i < cells.GetSize(); ++i) {
            MoveCellIn(cells.GetAt(i), position, replace);
            replace = false;
            ++moved;
        }
    }
    for (; moved < otherColumns; ++moved) {
        CQZ_Content_S_Block_S_TableCell* cell = NewCell();
        cell->AddDefaultChild();
        cell->RenumberChildren();
        MoveCellIn(cell, position, replace);
        replace = false;
    }
    RenumberChildren();
}

void CQZ_Content_S_Block_S_TableRow::SetCoveredMarks(bool covered)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetCellAt(i)->SetCovered(covered);
}

void CQZ_Content_S_Block_S_TableRow::EmptyCells()
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetCellAt(i)->EmptyKeepingFormat();
}

void CQZ_Content_S_Block_S_TableRow::SetCellHTMLBorders(bool on)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetCellAt(i)->SetHTMLBorders(on);
}

void CQZ_Content_S_Block_S_TableRow::SetCellTagName(const wchar_t* name)
{
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_Content* cell = GetChildAt(i);
        cell->GetTag().SetName(name);
        cell->ApplyTag();
        cell->InvalidateAll();
    }
}

CQZ_String CQZ_Content_S_Block_S_TableRow::GetCellTagName()
{
    CQZ_Content_S_Block_S_TableCell* last = GetLastCell();
    return last ? last->GetTagName() : CQZ_String();
}

void CQZ_Content_S_Block_S_TableRow::BeforeStartTag(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    CQZ_String banner;
    banner.Format(L"Row [%d]", mRowNumber + 1);
    context.WriteSectionBanner(banner.GetText());
}

void CQZ_Content_S_Block_S_TableRow::WriteStartTagLine(CQZ_ExportContext& context)
{
    WriteStartTag(context);
}

// A covered cell past the table's columns (a null cell that no span reaches) has no place in the
// grid and is not written: an empty cell there would read back as a cell of its own.
void CQZ_Content_S_Block_S_TableRow::ExportContents(CQZ_ExportContext& context)
{
    bool first = true;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_Content_S_Block_S_TableCell* cell = GetCellAt(i);
        if (cell->IsCovered() && cell->GetRow() < 0)
            continue;
        if (!first)
            context.NewLine();
        first = false;
        cell->Export(context);
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Block_S_TableRow::WriteEndTag(CQZ_ExportContext& context)
{
    context.Write(L"</");
    context.WriteTagName(GetTagName().GetText());
    context.Write(L">");
}

// The cells of the selected columns, as far as the row's last selected child.
void CQZ_Content_S_Block_S_TableRow::ExportSelectedContents(CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_Content_S_Block_S_Table* table = GetTable();
    if (!selection || !table)
        return;
    selection->SetColumnCount(table->GetColumnCount());
    const int32_t first = selection->GetFirstColumn() < 0 ? 0 : selection->GetFirstColumn();
    const int32_t last = selection->GetLastColumn() < selection->GetLastChild() ? selection->GetLastColumn()
                                                                                 : selection->GetLastChild();
    const bool rectangle = context.HasFlag(CQZ_ExportContext::kCellRectangle);
    for (int32_t i = first; i <= last && i < GetChildCount(); ++i) {
        if (i > first)
            context.NewLine();
        if (rectangle)
            GetChildAt(i)->Export(context);
        else
            GetChildAt(i)->ExportSelected(context);
        context.SetCurrentElement(this);
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Block_S_TableRow::ExportSelectedText(CQZ_TextWriter& writer)
{
    CQZ_ContentSelection selection;
    if (!SelectForText(writer, selection))
        return;
    CQZ_Content_S_Block_S_Table* table = GetTable();
    selection.SetColumnCount(table ? table->GetColumnCount() : GetChildCount());
    const int32_t first = selection.GetFirstColumn() < 0 ? 0 : selection.GetFirstColumn();
    for (int32_t i = first; i <= selection.GetLastColumn() && i <= selection.GetLastChild() && i < GetChildCount(); ++i)
        GetChildAt(i)->ExportSelectedText(writer);
}

void CQZ_Content_S_Block_S_TableRow::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportRowOrCellAttributes(parser);
    CQZ_Content_S_Block::ImportAttributes(parser);
}

namespace {

bool IsTableAlignProperty(int32_t id)
{
    return id == QZ_CSS_PROPERTY_CONTENT_ALIGN || id == QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN;
}

bool IsRowExportProperty(int32_t id)
{
    return (id >= QZ_CSS_PROPERTY_BACKGROUND && id <= QZ_CSS_PROPERTY_BACKGROUND_IMAGE) || id == QZ_CSS_PROPERTY_TEXT_ALIGN
           || IsTableAlignProperty(id);
}

} // namespace

void CQZ_Content_S_Block_S_TableRow::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    if (CQZ_Content_S_Block_S_Table* table = GetTable())
        AddAttributesOfDeclarations(tag, table->GetElementStyle().GetDeclarations(), IsTableAlignProperty);
    AddAttributesOfDeclarations(tag, GetElementStyle().GetDeclarations(), IsRowExportProperty);
}
