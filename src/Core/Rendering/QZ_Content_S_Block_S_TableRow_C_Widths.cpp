// CQZ_Content_S_Block_S_TableRow: the content widths of the row's cell in a column, which the cell measures.
#include "QZ_Content_S_Block_S_TableRow.h"

#include "QZ_Content_S_Block_S_TableCell.h"

void CQZ_Content_S_Block_S_TableRow::ComputeCellWidths(SQZ_CellWidthRequest& request)
{
    if (CQZ_Content_S_Block_S_TableCell* cell = GetCellAt(request.column))
        cell->ComputeContentWidths(request);
}
