// CQZ_VFrame_S_Box_S_TableCell: the cell's borders from the table style, its padding, its guide lines and its part in character alignment.
#include "QZ_VFrame_S_Box_S_TableCell.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameMessage.h"

// A table holds a cell for every slot of its grid.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Box_S_TableCell) <= 144, "a cell grew past its pool size");

// Settles what a cell takes from its element and its table: its place and spans, its borders and
// padding, its guide lines, and whether work on an aligned column concerns it. GetBorder is the
// centre of the drawing side: it also refreshes the kEmptyCell flag, and DrawBorder asks it again
// to find the sides that need a guide. HandleMessage and ResetWidths compare a column number with
// GetColumnIndex, so that aligning one column leaves the cells of the others alone.
CQZ_Content_S_Block_S_TableCell* CQZ_VFrame_S_Box_S_TableCell::GetCellElement() const
{
    CQZ_Content* element = GetContent();
    return element && element->IsTableCell() ? static_cast<CQZ_Content_S_Block_S_TableCell*>(element) : nullptr;
}

// Also -1 when the box has no content or its content is no table cell, so IsHidden holds for such
// a box too.
int32_t CQZ_VFrame_S_Box_S_TableCell::GetRowIndex() const
{
    CQZ_Content_S_Block_S_TableCell* element = GetCellElement();
    return element ? element->GetRow() : -1;
}

int32_t CQZ_VFrame_S_Box_S_TableCell::GetColumnIndex() const
{
    CQZ_Content_S_Block_S_TableCell* element = GetCellElement();
    return element ? element->GetColumn() : -1;
}

// Asked of whatever content there is, not only of a table cell element; without content the cell
// counts as one column wide.
int32_t CQZ_VFrame_S_Box_S_TableCell::GetColSpan() const
{
    return GetContent() ? GetContent()->GetColSpan() : 1;
}

int32_t CQZ_VFrame_S_Box_S_TableCell::GetRowSpan() const
{
    return GetContent() ? GetContent()->GetRowSpan() : 1;
}

// ---- Borders and padding ----

void CQZ_VFrame_S_Box_S_TableCell::GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border)
{
    bool empty = true;
    if (CQZ_Content* element = GetContent()) {
        // Two positions decide it; a cell that holds nested tables is asked at every border query.
        CQZ_ContentNotification count(CQZ_ContentNotification::kCountPositions);
        count.SetTotalLimit(2);
        element->Notify(count);
        // A total of 0 or 1 makes the cell empty, 2 does not. Without content the cell stays
        // empty.
        empty = count.GetTotal() < 2;
    }
    mCellFlags = static_cast<uint8_t>(empty ? (mCellFlags | kEmptyCell) : (mCellFlags & ~kEmptyCell));
    CQZ_VFrame* table = CQZ_VFrame::GetTable();
    const CQZ_CSSComputedTable* tableStyle = table ? table->GetTableStyle(context) : nullptr;
    // A table without a table style counts as one that does not show empty cells. The flag is
    // already stored by now, so IsEmptyCell is right on this early return too. An empty cell
    // outside a table goes on and gets its borders.
    if (empty && table && !(tableStyle && (tableStyle->mTableFlags & CQZ_CSSComputedTable::kEmptyCellsShown))) {
        border.Reset();
        return;
    }
    if (const CQZ_CSSComputedTable* own = GetTableStyle(context)) {
        CQZ_CSSBorderBox cellSides(own->mCellBorder);
        const CQZ_Point container = GetContainerSize(context);
        const float em = GetEmSize(context);
        // Widths are turned into points before the merge, with the container's width as the
        // reference for every side, top and bottom included.
        for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i) {
            CQZ_CSSLength& width = cellSides.GetSide(i).mWidth;
            width = CQZ_CSSLength(ResolveLength(width, container.GetX(), em), QZ_CSS_VALUE_PT);
        }
        border.MergeFrom(cellSides);
    }
    // Runs after the table style's cell sides are merged, so those are the starting point for the
    // cell's own border.
    CQZ_VFrame::GetBorder(context, border);
    // Nearest first: a colour on the parent's border wins over one on the table's. Only the colour
    // is taken from them, never a width or style.
    CQZ_VFrame* sources[] = {GetParent(), table};
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i) {
        CQZ_CSSBorderSide& side = border.GetSide(i);
        for (CQZ_VFrame* source : sources) {
            // Tested again before each source, so the first colour found ends the search for this
            // side and a colour the cell already has is kept.
            if (side.mColor || !source)
                break;
            if (const CQZ_CSSComputedBox* box = source->GetBoxStyle(context))
                if (const CQZ_Color* color = box->GetBorder().GetSide(i).mColor)
                    side.SetColor(new CQZ_Color(*color));
        }
    }
}

void CQZ_VFrame_S_Box_S_TableCell::GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding)
{
    CQZ_VFrame_S_Box::GetPadding(context, padding);
    if (const CQZ_CSSComputedTable* table = GetTableStyle(context)) {
        CQZ_CSSLengthBox cellPadding;
        ResolveLengthBox(context, table->mCellPadding, cellPadding);
        // The table style's cell padding is added to the box's own, not put in its place: 2pt and
        // 3pt on a side give 5pt.
        padding.AddValues(cellPadding);
    }
}

// Sides without a visible border show as dashed guides in an editing view, never on paper.
void CQZ_VFrame_S_Box_S_TableCell::DrawBorder(CQZ_VFrameContext_S_Drawing& context)
{
    CQZ_VFrame_S_Box::DrawBorder(context);
    if (!context.HasOption(CQZ_VFrameContext_S_Drawing::kShowTableGuides) || context.IsPrinting())
        return;
    CQZ_CSSBorderBox border;
    GetBorder(context, border);
    const float pixel = QZ_GetPixelSize();
    CQZ_CSSBorderBox guides;
    bool any = false;
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i) {
        // A side with a visible border leaves its entry in guides untouched, so the draw calls
        // below get a dashed line only for the others.
        if (border.GetSide(i).IsVisible())
            continue;
        CQZ_CSSBorderSide& side = guides.GetSide(i);
        side.mStyle = QZ_CSS_BORDER_DASHED;
        side.mWidth = CQZ_CSSLength(pixel, QZ_CSS_VALUE_PT);
        side.SetColor(QZ_NewColorByName(L"silver"));
        any = true;
    }
    if (!any)
        return;
    CQZ_Rect padding;
    GetPaddingRect(context, padding);
    // Moves the guides one pixel inside the padding rectangle, clear of its edge.
    padding.Inset(pixel);
    context.DrawBorder3DVertical(guides, 0, padding, 0);
    context.DrawBorder3DVertical(guides, 1, padding, 0);
    context.DrawBorder3D(guides, 0, padding, 0);
    context.DrawBorder3D(guides, 1, padding, 0);
}

// ---- Character alignment across a column ----

bool CQZ_VFrame_S_Box_S_TableCell::HandleMessage(CQZ_VFrameMessage& message)
{
    // Only this message is tied to a column: one for column 2 is answered with false by a cell in
    // column 1, while every other code goes on to the box.
    if (message.GetCode() == CQZ_VFrameMessage::kAlignPrefixWidth && message.GetIndex() != GetColumnIndex())
        return false;
    return CQZ_VFrame_S_Box::HandleMessage(message);
}

void CQZ_VFrame_S_Box_S_TableCell::ResetWidths(CQZ_VFrameContext_S_Layout& context)
{
    // With column 2 being aligned, cells in columns 0, 1 and 3 keep the widths they have measured.
    if (context.GetColumnBeingAligned() == GetColumnIndex())
        CQZ_VFrame_S_Box::ResetWidths(context);
}
