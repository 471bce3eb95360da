// CQZ_VFrame_S_Box_S_Table: a style query of a selection inside the table takes the styles of its selected columns.
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_ColumnSpec.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Box_S_Table.h"

namespace {

// Both ends lie below the table's own path.
bool LiesInside(const CQZ_ContentSelection& selection)
{
    return selection.GetStartComparison() == CQZ_IntArray::kPrefix && !selection.IsStartShallower() &&
           selection.GetEndComparison() == CQZ_IntArray::kPrefix && !selection.IsEndShallower();
}

} // namespace

void CQZ_VFrame_S_Box_S_Table::QueryStyle(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_VFrame::QueryStyle(context);
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    if (!selection || !element)
        return;
    // Must run before LiesInside, which reads the comparisons of the selection with this element's
    // path.
    selection->ComputeFor(*element);
    if (LiesInside(*selection))
        QueryColumnStyles(context);
}

void CQZ_VFrame_S_Box_S_Table::QueryColumnStyles(CQZ_VFrameContext_S_StyleQuery& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    // Checked again, with the target, so this method does not depend on having been reached
    // through QueryStyle.
    if (!selection || !element || !context.GetTarget())
        return;
    selection->ComputeFor(*element);
    // Brought up to date before the column specs are looked up below.
    element->UpdateColumnLayout(context);
    for (int32_t column = selection->GetFirstColumn(); column <= selection->GetLastColumn(); ++column) {
        CQZ_ColumnSpec* spec = element->FindColumnSpec(column);
        // Columns without a spec add nothing, and a spec already collected is merged only once.
        if (!spec || context.moColumns.Find(spec) >= 0)
            continue;
        CQZ_CSSComputedStyle& style = spec->GetElementStyle().GetComputedStyle();
        // The width comes from the first collected column alone. This has to stand before Add,
        // after which the list is no longer empty.
        if (context.moColumns.GetSize() == 0)
            context.mColumnWidth = style.GetBox().mWidth;
        context.moColumns.Add(spec);
        context.MergeElementStyle(style);
    }
}
