// CQZ_Content_S_Block_S_TablePart and its kinds: rows only, numbered with the table's.
#include "QZ_Content_S_Block_S_TablePart.h"

#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableRow.h"

CQZ_Content_S_Block_S_TablePart::CQZ_Content_S_Block_S_TablePart(int32_t type)
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(type))
{
}

CQZ_Content_S_Block_S_TablePart* CQZ_Content_S_Block_S_TablePart::Clone() const
{
    return new CQZ_Content_S_Block_S_TablePart(*this);
}

CQZ_Content_S_Block_S_Table* CQZ_Content_S_Block_S_TablePart::GetTable()
{
    CQZ_Content* parent = GetParent();
    return parent && parent->IsTable() ? static_cast<CQZ_Content_S_Block_S_Table*>(parent) : nullptr;
}

void CQZ_Content_S_Block_S_TablePart::RenumberChildren()
{
    CQZ_Content_S_Block::RenumberChildren();
    if (CQZ_Content_S_Block_S_Table* table = GetTable()) {
        table->NumberRows();
        table->AssignCellPositions();
    }
}

bool CQZ_Content_S_Block_S_TablePart::CanContain(int32_t type)
{
    return type == kTypeTableRow;
}

CQZ_Content* CQZ_Content_S_Block_S_TablePart::AdaptChild(CQZ_Content* child, int32_t)
{
    if (child->IsTableRow())
        return child;
    auto* row = static_cast<CQZ_Content_S_Block_S_TableRow*>(NewTagged(kTypeTableRow, L"tr"));
    row->InsertChildChecked(child, 0);
    CQZ_Content_S_Block_S_Table* table = GetTable();
    row->SetCellCount(table ? table->GetColumnCount() : 1);
    row->InvalidateAll();
    return row;
}

// The row gets a cell for each column, as a row read from a page is filled; the count reads the
// first row, which the table finds only once its rows are numbered (a part that a page leaves
// empty gets its row before that).
void CQZ_Content_S_Block_S_TablePart::AddDefaultChild()
{
    if (CQZ_Content_S_Block_S_Table* table = GetTable())
        table->NumberRows();
    CQZ_Content* row = NewTagged(kTypeTableRow, L"tr");
    AppendChild(row);
    row->AddDefaultChild();
}

void CQZ_Content_S_Block_S_TablePart::ExportSelectedContents(CQZ_ExportContext& context)
{
    if (CQZ_Content_S_Block_S_Table* table = GetTable())
        table->ExportSelectedContentsOf(*this, context);
}

CQZ_Content_S_Block_S_TablePart_S_Body::CQZ_Content_S_Block_S_TablePart_S_Body()
    : CQZ_Content_S_Block_S_TablePart(kTypeTableBody)
{
}

CQZ_Content_S_Block_S_TablePart_S_Body* CQZ_Content_S_Block_S_TablePart_S_Body::Clone() const
{
    return new CQZ_Content_S_Block_S_TablePart_S_Body(*this);
}

CQZ_Content_S_Block_S_TablePart_S_Footer::CQZ_Content_S_Block_S_TablePart_S_Footer()
    : CQZ_Content_S_Block_S_TablePart(kTypeTableFooter)
{
}

CQZ_Content_S_Block_S_TablePart_S_Footer* CQZ_Content_S_Block_S_TablePart_S_Footer::Clone() const
{
    return new CQZ_Content_S_Block_S_TablePart_S_Footer(*this);
}

CQZ_Content_S_Block_S_TablePart_S_Head::CQZ_Content_S_Block_S_TablePart_S_Head()
    : CQZ_Content_S_Block_S_TablePart(kTypeTableHead)
{
}

CQZ_Content_S_Block_S_TablePart_S_Head* CQZ_Content_S_Block_S_TablePart_S_Head::Clone() const
{
    return new CQZ_Content_S_Block_S_TablePart_S_Head(*this);
}
