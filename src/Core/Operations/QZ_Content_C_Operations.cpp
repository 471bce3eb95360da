// CQZ_Content: the root's part in deleting and formatting a selection.
#include "QZ_Content.h"

#include "QZ_OperationContext.h"

// A cell outside the selected rectangle of its table is kept.
bool CQZ_Content::DeleteSelectedIfInside(CQZ_OperationContext& context)
{
    if (IsTableCell() && moParent) {
        const CQZ_ContentSelection& selection = context.GetSelection();
        const int32_t row = moParent->GetIndex();
        const int32_t column = GetIndex();
        if (selection.GetFirstRow() >= 0
            && (row < selection.GetFirstRow() || row > selection.GetLastRow() || column < selection.GetFirstColumn()
                || column > selection.GetLastColumn()))
            return true;
    }
    return DeleteSelected(context);
}

bool CQZ_Content::DeleteSelected(CQZ_OperationContext&)
{
    return false;
}

void CQZ_Content::ApplyFormatting(CQZ_OperationContext& context)
{
    ApplyFormattingToSelection(context);
}

void CQZ_Content::ApplyFormattingToSelection(CQZ_OperationContext&)
{
}
