// CQZ_Content_S_Block_S_Table: an edit operation's visit of a range of cells, with the sides on its outline.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"

// Each cell learns which of its sides lie on the outline of the range and which inner sides it
// does not have there.
void CQZ_Content_S_Block_S_Table::ApplyOperationToCells(CQZ_DocumentContext*, int32_t row0, int32_t row1,
                                                        int32_t column0, int32_t column1, CQZ_OperationContext& operation)
{
    const int32_t lastRow = RangeEnd(row1, mRowCount);
    const int32_t lastColumn = RangeEnd(column1, GetColumnCount());
    for (int32_t r = row0; r <= lastRow; ++r)
        for (int32_t c = column0; c <= lastColumn; ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = GetCell(r, c);
            if (!cell)
                continue;
            CQZ_BorderSides& outline = operation.GetOutlineSides();
            outline.SetAll(false);
            outline.AddInnerHorizontal(true);
            outline.AddInnerVertical(true);
            outline.AddLeft(c == column0);
            outline.AddRight(c == lastColumn);
            outline.AddTop(r == row0);
            outline.AddBottom(r == lastRow);
            outline.RemoveInnerVertical(c != lastColumn);
            outline.RemoveInnerHorizontal(r != lastRow);
            CQZ_BorderSides& inner = operation.GetInnerSides();
            inner.SetAll(false);
            inner.AddInnerVertical(c != column0);
            inner.AddInnerHorizontal(r != row0);
            if (CQZ_Operation* visitor = operation.GetOperation())
                visitor->VisitElement(*cell, operation);
        }
}
