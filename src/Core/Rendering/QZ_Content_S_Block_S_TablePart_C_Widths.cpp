// CQZ_Content_S_Block_S_TablePart: the content widths of a column's cells, which the rows' cells measure.
#include "QZ_Content_S_Block_S_TablePart.h"

#include "QZ_Content_S_Block_S_TableRow.h"

// Passes one request, by reference, through a table part's children in order, reaching the rows of
// nested parts by recursion.
void CQZ_Content_S_Block_S_TablePart::ComputeCellWidths(SQZ_CellWidthRequest& request)
{
    ComputeCellWidthsIn(*this, request);
}

// Static, so a container that is not a part can use the walk too; children that are neither rows
// nor parts are skipped.
void CQZ_Content_S_Block_S_TablePart::ComputeCellWidthsIn(CQZ_Content& container, SQZ_CellWidthRequest& request)
{
    for (int32_t i = 0; i < container.GetChildCount(); ++i) {
        CQZ_Content* child = container.GetChildAt(i);
        if (child->IsTableRow())
            static_cast<CQZ_Content_S_Block_S_TableRow*>(child)->ComputeCellWidths(request);
        else if (child->IsTablePart())
            static_cast<CQZ_Content_S_Block_S_TablePart*>(child)->ComputeCellWidths(request);
    }
}
