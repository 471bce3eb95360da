// CQZ_Content_S_Block_S_Table: the content widths of a column's cells, which the rows' cells measure.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_Content_S_Block_S_TablePart.h"

void CQZ_Content_S_Block_S_Table::ComputeCellWidths(SQZ_CellWidthRequest& request)
{
    CQZ_Content_S_Block_S_TablePart::ComputeCellWidthsIn(*this, request);
}
