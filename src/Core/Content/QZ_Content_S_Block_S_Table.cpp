// CQZ_Content_S_Block_S_Table: containment, numbering of rows, positions and covered marks of cells, navigation.
#include "QZ_Content_S_Block_S_Table.h"

#include <vector>

#include "QZ_ColumnSpec.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TablePart.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_HTMLTag.h"
#include "QZ_TableLimits.h"

namespace {

constexpr const wchar_t* kNullCellsAttribute = L"null_cells";
constexpr const wchar_t* kSetHTMLBordersAttribute = L"set-html-borders";

void CollectRowsOf(CQZ_Content& container, CQZ_Content_S_Block_S_Table::RowList& rows)
{
    for (int32_t i = 0; i < container.GetChildCount(); ++i) {
        CQZ_Content* child = container.GetChildAt(i);
        if (child->IsTableRow())
            rows.Add(static_cast<CQZ_Content_S_Block_S_TableRow*>(child));
        else if (child->IsTablePart())
            CollectRowsOf(*child, rows);
    }
}

// Numbers the rows of a container from `next` on; a row group records how many it holds.
int32_t NumberRowsOf(CQZ_Content& container, int32_t next)
{
    for (int32_t i = 0; i < container.GetChildCount(); ++i) {
        CQZ_Content* child = container.GetChildAt(i);
        if (child->IsTableRow()) {
            static_cast<CQZ_Content_S_Block_S_TableRow*>(child)->SetRowNumber(next++);
        } else if (child->IsTablePart()) {
            const int32_t first = next;
            next = NumberRowsOf(*child, next);
            static_cast<CQZ_Content_S_Block_S_TablePart*>(child)->SetRowCount(next - first);
        }
    }
    return next;
}

// The cell count of a row, or of a row group's first row; 0 for anything else.
int32_t CellCountOf(CQZ_Content& child)
{
    if (child.IsTableRow())
        return child.GetChildCount();
    if (child.IsTablePart() && child.GetChildCount() > 0)
        return CellCountOf(*child.GetChildAt(0));
    return 0;
}

} // namespace

CQZ_Content_S_Block_S_Table::CQZ_Content_S_Block_S_Table()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypeTable))
{
}

CQZ_Content_S_Block_S_Table::CQZ_Content_S_Block_S_Table(const CQZ_Content_S_Block_S_Table& other)
    : CQZ_Content_S_Block(other), mRowCount(other.mRowCount)
{
    for (int32_t i = 0; i < other.mColumnSpecs.GetSize(); ++i)
        mColumnSpecs.Add(other.GetColumnSpecAt(i)->Clone());
}

CQZ_Content_S_Block_S_Table::~CQZ_Content_S_Block_S_Table()
{
    delete mDetachedCaption;
}

CQZ_Content_S_Block_S_Table* CQZ_Content_S_Block_S_Table::Clone() const
{
    return new CQZ_Content_S_Block_S_Table(*this);
}

void CQZ_Content_S_Block_S_Table::RenumberChildren()
{
    CQZ_Content_S_Block::RenumberChildren();
    NumberRows();
    AssignCellPositions();
}

void CQZ_Content_S_Block_S_Table::InvalidateSelectorPath()
{
    CQZ_Content_S_Block::InvalidateSelectorPath();
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        GetColumnSpecAt(i)->InvalidateSelectorPath();
    mColumnLayoutStale = true;
}

void CQZ_Content_S_Block_S_Table::InvalidateStyle()
{
    CQZ_Content_S_Block::InvalidateStyle();
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        GetColumnSpecAt(i)->InvalidateStyle();
    mColumnLayoutStale = true;
}

void CQZ_Content_S_Block_S_Table::AddDefaultChild()
{
    CQZ_Content* row = NewTagged(kTypeTableRow, L"tr");
    AppendChild(row);
    row->AddDefaultChild();
}

void CQZ_Content_S_Block_S_Table::EndParse()
{
    SetOpen(false);
    SetNullCells(true);
    NumberRows();
    AssignCellPositions();
    if (!HasTag() || !GetTag().GetAttributeFlag(kSetHTMLBordersAttribute))
        return;
    GetTag().RemoveAttribute(kSetHTMLBordersAttribute);
    RowList rows(false);
    CollectRows(rows);
    for (int32_t i = 0; i < rows.GetSize(); ++i)
        rows.GetAt(i)->SetCellHTMLBorders(true);
}

bool CQZ_Content_S_Block_S_Table::CanContain(int32_t type)
{
    return type == kTypeParagraph || type == kTypeTableRow || (type >= kTypeTableBody && type <= kTypeTableHead);
}

// A paragraph at 0 of a table without caption becomes the caption; anything else not a row or a
// row group goes into a new row. Rows are made as wide as the table.
CQZ_Content* CQZ_Content_S_Block_S_Table::AdaptChild(CQZ_Content* child, int32_t index)
{
    if (child->IsParagraph() && index == 0 && !FindCaption()) {
        if (!child->HasTag() || !child->GetTag().GetName().EqualNoCase(L"caption")) {
            child->GetTag().SetName(L"caption");
            child->ApplyTag();
            child->RenumberChildren();
        }
        return child;
    }
    int32_t columns = GetColumnCount();
    if (GetChildCount() == 0 && columns <= 1) {
        columns = CellCountOf(*child);
        if (columns == 0)
            columns = 1;
    }
    if (child->IsTableRow()) {
        static_cast<CQZ_Content_S_Block_S_TableRow*>(child)->SetCellCount(columns);
        return child;
    }
    if (child->IsTablePart()) {
        for (int32_t i = 0; i < child->GetChildCount(); ++i)
            if (child->GetChildAt(i)->IsTableRow())
                static_cast<CQZ_Content_S_Block_S_TableRow*>(child->GetChildAt(i))->SetCellCount(columns);
        return child;
    }
    auto* row = static_cast<CQZ_Content_S_Block_S_TableRow*>(NewTagged(kTypeTableRow, L"tr"));
    row->InsertChildChecked(child, 0);
    row->SetCellCount(columns);
    row->InvalidateAll();
    return row;
}

int32_t CQZ_Content_S_Block_S_Table::GetColumnCount()
{
    const CQZ_HTMLTag* tag = GetTagObject();
    const int32_t cols = tag && tag->HasAttribute(kColsAttribute) ? tag->GetAttributeInteger(kColsAttribute) : 0;
    if (cols > 0)
        return QZ_BoundTableSize(cols, kQZ_MostTableColumns);
    if (mRowCount == 0)
        return 1;
    CQZ_Content_S_Block_S_TableRow* first = FindRow(0);
    return first ? first->GetCellCount() : 0;
}

void CQZ_Content_S_Block_S_Table::CollectRows(RowList& rows)
{
    CollectRowsOf(*this, rows);
}

CQZ_Content_S_Block_S_TableRow* CQZ_Content_S_Block_S_Table::FindRow(int32_t row)
{
    if (row < 0)
        return nullptr;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_Content* child = GetChildAt(i);
        if (child->IsTableRow()) {
            if (row-- == 0)
                return static_cast<CQZ_Content_S_Block_S_TableRow*>(child);
        } else if (child->IsTablePart()) {
            RowList rows(false);
            CollectRowsOf(*child, rows);
            if (row < rows.GetSize())
                return rows.GetAt(row);
            row -= rows.GetSize();
        }
    }
    return nullptr;
}

int32_t CQZ_Content_S_Block_S_Table::GetRowCellCount(int32_t row)
{
    CQZ_Content_S_Block_S_TableRow* found = FindRow(row);
    return found ? found->GetCellCount() : 0;
}

CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_Table::GetCell(int32_t row, int32_t column)
{
    CQZ_Content_S_Block_S_TableRow* found = FindRow(row);
    return found ? found->GetCellAt(column) : nullptr;
}

// The first earlier cell, row by row and column by column, whose spans reach the position.
CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_Table::FindCoveringCell(int32_t row, int32_t column)
{
    RowList rows(false);
    CollectRows(rows);
    for (int32_t r = 0; r <= row && r < rows.GetSize(); ++r) {
        CQZ_Content_S_Block_S_TableRow* candidates = rows.GetAt(r);
        for (int32_t c = 0; c <= column && c < candidates->GetCellCount(); ++c) {
            if (r == row && c == column)
                return nullptr;
            CQZ_Content_S_Block_S_TableCell* cell = candidates->GetCellAt(c);
            if (r + cell->GetRowSpan() - 1 >= row && c + cell->GetColSpan() - 1 >= column)
                return cell;
        }
    }
    return nullptr;
}

int32_t CQZ_Content_S_Block_S_Table::NumberRows()
{
    mRowCount = NumberRowsOf(*this, 0);
    return GetChildCount();
}

void CQZ_Content_S_Block_S_Table::AssignCellPositions()
{
    RowList rows(false);
    CollectRows(rows);
    const int32_t columns = GetColumnCount();
    for (int32_t r = 0; r < rows.GetSize(); ++r) {
        rows.GetAt(r)->SetCoveredMarks(true);
        CQZ_Content_S_Block_S_TableRow* row = rows.GetAt(r);
        for (int32_t c = 0; c < columns && c < row->GetCellCount(); ++c)
            row->GetCellAt(c)->SetPosition(r, c);
    }
    MarkCoveredInOnePass(rows, columns);
    for (int32_t r = 0; r < rows.GetSize(); ++r) {
        CQZ_Content_S_Block_S_TableRow* row = rows.GetAt(r);
        for (int32_t c = 0; c < columns && c < row->GetCellCount(); ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = row->GetCellAt(c);
            if (!cell->IsCovered() && cell->GetChildCount() == 0) {
                cell->EnsureChildren();
                cell->CopyFormattingFromNeighbour();
            }
        }
    }
}

// The answers of IsCovered for the whole grid, in time proportional to the cells and their
// column spans: `reach` holds, per column, the last row that a cell of an earlier row covers, and
// within a row the farthest column an earlier cell of the row covers.
void CQZ_Content_S_Block_S_Table::MarkCoveredInOnePass(const RowList& rows, int32_t columns)
{
    std::vector<int32_t> reach(static_cast<size_t>(columns > 0 ? columns : 0), -1);
    for (int32_t r = 0; r < rows.GetSize(); ++r) {
        CQZ_Content_S_Block_S_TableRow* row = rows.GetAt(r);
        const int32_t count = row->GetCellCount() < columns ? row->GetCellCount() : columns;
        int32_t rowReach = -1;
        for (int32_t c = 0; c < count; ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = row->GetCellAt(c);
            cell->SetCovered(rowReach >= c || reach[static_cast<size_t>(c)] >= r);
            const int32_t last = c + cell->GetColSpan() - 1;
            if (last > rowReach)
                rowReach = last;
        }
        for (int32_t c = 0; c < count; ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = row->GetCellAt(c);
            const int32_t rowSpan = cell->GetRowSpan();
            if (rowSpan <= 1)
                continue;
            const int32_t lastRow = r + rowSpan - 1;
            const int32_t end = c + cell->GetColSpan() < columns ? c + cell->GetColSpan() : columns;
            for (int32_t k = c; k < end; ++k)
                if (reach[static_cast<size_t>(k)] < lastRow)
                    reach[static_cast<size_t>(k)] = lastRow;
        }
    }
}

// Moves the first index forward and the last back past children that are not rows.
void CQZ_Content_S_Block_S_Table::RowRangeOfChildren(int32_t& first, int32_t& last)
{
    if (last > GetMaxIndex())
        last = GetMaxIndex();
    while (first <= last && first >= 0 && !GetChildAt(first)->IsTableRow())
        ++first;
    while (last >= first && last >= 0 && !GetChildAt(last)->IsTableRow())
        --last;
}

bool CQZ_Content_S_Block_S_Table::IsNullCells()
{
    return HasTag() && GetTagObject()->GetAttributeFlag(kNullCellsAttribute);
}

void CQZ_Content_S_Block_S_Table::SetNullCells(bool on)
{
    GetTag().SetAttributeFlag(kNullCellsAttribute, on);
}

// Steps through the grid, wrapping at the ends, to the next cell that exists and is not covered.
CQZ_Content_S_Block_S_TableCell* CQZ_Content_S_Block_S_Table::NextCell(CQZ_Content_S_Block_S_TableCell* cell,
                                                                       bool backward, bool byRows)
{
    const int32_t rows = mRowCount;
    const int32_t columns = GetColumnCount();
    if (!cell || rows <= 0 || columns <= 0)
        return nullptr;
    int32_t major = byRows ? cell->GetRow() : cell->GetColumn();
    int32_t minor = byRows ? cell->GetColumn() : cell->GetRow();
    const int32_t majorCount = byRows ? rows : columns;
    const int32_t minorCount = byRows ? columns : rows;
    const int64_t steps = static_cast<int64_t>(rows) * columns;
    for (int64_t step = 0; step < steps; ++step) {
        minor += backward ? -1 : 1;
        if (minor >= minorCount || minor < 0) {
            minor = backward ? minorCount - 1 : 0;
            major += backward ? -1 : 1;
            if (major >= majorCount || major < 0)
                major = backward ? majorCount - 1 : 0;
        }
        CQZ_Content_S_Block_S_TableCell* next = byRows ? GetCell(major, minor) : GetCell(minor, major);
        if (next && !next->IsCovered())
            return next;
    }
    return nullptr;
}

CQZ_Content* CQZ_Content_S_Block_S_Table::FindCaption()
{
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_Content* child = GetChildAt(i);
        if (child->IsParagraph() && child->HasTag() && child->GetTag().GetName().EqualNoCase(L"caption"))
            return child;
    }
    return nullptr;
}
