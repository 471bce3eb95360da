// CQZ_VFrame_S_Box_S_TablePart: a row group's rows by index, their spacing and the height of a span among them.
#include "QZ_VFrame_S_Box_S_TablePart.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"

namespace {

// Answers questions about a row group's rows through one row index and sets the distance below
// each row as the group is laid out. Lookups go through Rows(), which refreshes the index first,
// and EndLayout marks it stale so that the next lookup takes in the new layout. SpacingBelow holds
// the one spacing rule, used by AdvancePastChild during layout and by GetRowSpacing for a row
// given by index.
constexpr const wchar_t* kRowsSource = L"QZ_VFrame_S_Box_S_TablePart_C_Rows";

} // namespace

CQZ_VTableRowIndex& CQZ_VFrame_S_Box_S_TablePart::Rows()
{
    mRows.Refresh(*this);
    return mRows;
}

void CQZ_VFrame_S_Box_S_TablePart::EndLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame_S_Box::EndLayout(pass);
    // Marked after the box has finished, so a lookup made while it finishes cannot leave the index
    // looking current.
    mRows.MarkStale();
}

int32_t CQZ_VFrame_S_Box_S_TablePart::CountRows()
{
    return Rows().GetCount();
}

int32_t CQZ_VFrame_S_Box_S_TablePart::GetFirstRowIndex()
{
    return Rows().GetFirstRowIndex();
}

CQZ_VFrame_S_Box_S_TableRow* CQZ_VFrame_S_Box_S_TablePart::GetRowAt(int32_t position)
{
    return Rows().At(position);
}

CQZ_VFrame_S_Box_S_TableRow& CQZ_VFrame_S_Box_S_TablePart::GetRowByIndex(int32_t rowIndex)
{
    return Rows().ByIndexOrEmpty(rowIndex, kRowsSource);
}

// Tries three sources in turn: nothing below the last row of the whole table (index 4 of 5 rows),
// then the group's own cell spacing, then the border offset of the row's first cell. A spacing of
// 0 counts as not given and falls through to the cell.
float CQZ_VFrame_S_Box_S_TablePart::SpacingBelow(CQZ_VFrameContext& context, CQZ_VFrame_S_Box_S_TableRow& row,
                                                  int32_t rowIndex)
{
    CQZ_VFrame_S_Box_S_Table* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(GetParent());
    CQZ_Content_S_Block_S_Table* element = table ? table->GetTableElement() : nullptr;
    if (element && rowIndex + 1 == element->GetRowCount())
        return 0.0f;
    if (const CQZ_CSSComputedBox* box = GetBoxStyle(context)) {
        const CQZ_CSSLength& own = box->mCellSpacing.mHorizontal;
        const float spacing = QZ_ConvertToPoints(own.mNumber, own.mUnit);
        if (spacing != 0.0f)
            return spacing;
    }
    if (CQZ_VFrame_S_Box_S_TableCell* cell = row.GetFirstCell()) {
        CQZ_Point offsets;
        cell->GetBorderOffsets(context, offsets);
        // Negated, so a positive offset of 1.5 gives -1.5 and draws the next row up over this
        // one's border.
        return -offsets.GetY();
    }
    return 0.0f;
}

float CQZ_VFrame_S_Box_S_TablePart::GetRowSpacing(CQZ_VFrameContext& context, int32_t rowIndex)
{
    return SpacingBelow(context, GetRowByIndex(rowIndex), rowIndex);
}

float CQZ_VFrame_S_Box_S_TablePart::GetRowSpanHeight(int32_t first, int32_t span)
{
    CQZ_VTableRowIndex& rows = Rows();
    const int32_t end = first + span - 1;
    // Clips a span that runs past the group: first 2 and span 3 end at 4, but with a last row of 3
    // only rows 2 to 3 are summed, and the third argument says that the span was cut.
    const int32_t last = std::min(end, rows.GetLastRowIndex());
    return rows.SumHeights(first, last, last < end);
}

void CQZ_VFrame_S_Box_S_TablePart::AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    float spacing = 0.0f;
    // Other children and rows beside text advance with no spacing, and such a row's stored spacing
    // is left as it was.
    if (auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(child); row && !child->HasFlag(kBesideText)) {
        spacing = SpacingBelow(*pass.mLayoutContext, *row, row->GetRowIndex());
        row->SetSpacingBelow(spacing);
    }
    // The group's own align offset counts only in an update pass; in other passes the lift is 0.
    const float lift = pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) ? GetAlignOffset() : 0.0f;
    QZ_AdvancePastTableChild(*child, pass, spacing, lift, false);
}
