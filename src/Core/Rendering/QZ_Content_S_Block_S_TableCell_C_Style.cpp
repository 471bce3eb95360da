// CQZ_Content_S_Block_S_TableCell: the column properties a cell and its content take from their column specification.
#include "QZ_Content_S_Block_S_TableCell.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_ColumnSpec.h"
#include "QZ_Content_S_Block_S_Table.h"

// The column's specification, its computed style brought up to date; null without one.
CQZ_ColumnSpec* CQZ_Content_S_Block_S_TableCell::FindColumnSpec(CQZ_VFrameContext& context)
{
    CQZ_Content_S_Block_S_Table* table = GetTable();
    if (!table || mColumn < 0)
        return nullptr;
    table->UpdateColumnLayout(context);
    return table->FindColumnSpec(mColumn);
}

void CQZ_Content_S_Block_S_TableCell::AddColumnStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    AddCellInheritedStyle(context, style);
    if (CQZ_ColumnSpec* spec = FindColumnSpec(context))
        style.MergeStyleIfInheritedFromColumn(spec->GetElementStyle().GetComputedStyle());
}

void CQZ_Content_S_Block_S_TableCell::AddExtraStyle(CQZ_VFrameContext& context)
{
    AddColumnStyle(context, GetElementStyle().GetComputedStyle());
}

void CQZ_Content_S_Block_S_TableCell::AddOwnInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    AddColumnStyle(context, style);
    CQZ_Content_S_Block::AddOwnInheritedStyle(context, style);
}
