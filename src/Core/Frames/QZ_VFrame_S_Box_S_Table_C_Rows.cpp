// CQZ_VFrame_S_Box_S_Table: row lookups by index, row spacing, and the row heights that cells spanning rows and the table's wanted height share out.
#include "QZ_VFrame_S_Box_S_Table.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_DebugPrint.h"
#include "QZ_String.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"

namespace {

constexpr const wchar_t* kRowsSource = L"QZ_VFrame_S_Box_S_Table_C_Rows";

} // namespace

// ---- Lookups ----

CQZ_VTableRowIndex& CQZ_VFrame_S_Box_S_Table::Rows()
{
    // Refreshed at each request, so callers may mark the index stale and simply ask again, as
    // LayoutRows does.
    mRows.Refresh(*this);
    return mRows;
}

int32_t CQZ_VFrame_S_Box_S_Table::CountRows()
{
    return Rows().GetCount();
}

int32_t CQZ_VFrame_S_Box_S_Table::GetFirstRowIndex()
{
    return Rows().GetFirstRowIndex();
}

CQZ_VFrame_S_Box_S_TableRow* CQZ_VFrame_S_Box_S_Table::GetRowAt(int32_t position)
{
    // Takes a position counted from 0 within this frame, whereas GetRowByIndex takes the row's
    // index in the table. The two differ when the first row index is not 0.
    return Rows().At(position);
}

CQZ_VFrame_S_Box_S_TableRow& CQZ_VFrame_S_Box_S_Table::GetRowByIndex(int32_t rowIndex)
{
    return Rows().ByIndexOrEmpty(rowIndex, kRowsSource);
}

float CQZ_VFrame_S_Box_S_Table::GetRowHeight(int32_t rowIndex)
{
    // A negative index stands for no row and gives 0 without reaching the lookup.
    return rowIndex < 0 ? 0.0f : GetRowByIndex(rowIndex).GetRect().GetHeight();
}

float CQZ_VFrame_S_Box_S_Table::SpacingBelow(CQZ_VFrameContext& context, CQZ_VFrame_S_Box_S_TableRow& row, int32_t rowIndex)
{
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    // The test is against the element's row count, not this frame's. If the frame ends with row 4
    // of 10, that row keeps its spacing, and only row 9 gets 0.
    if (element && rowIndex + 1 == element->GetRowCount())
        return 0.0f;
    float spacing = 0.0f;
    if (const CQZ_CSSComputedBox* box = GetBoxStyle(context))
        spacing = QZ_ConvertToPoints(box->mCellSpacing.mHorizontal.mNumber, box->mCellSpacing.mHorizontal.mUnit);
    // The border spacing is added to the cell spacing, not chosen instead of it.
    if (const CQZ_CSSComputedTable* table = GetTableStyle(context))
        spacing += ResolveLength(table->mBorderSpacing.mVertical, 0.0f, GetEmSize(context));
    if (HasCollapsedBorders(context))
        if (CQZ_VFrame_S_Box_S_TableCell* cell = row.GetFirstCell()) {
            CQZ_Point offsets;
            cell->GetBorderOffsets(context, offsets);
            // Collapsed borders let neighbouring rows overlap by the first cell's offset, so the
            // result can be negative: spacing 0 and offset 1 give -1.
            spacing -= offsets.GetY();
        }
    return spacing;
}

float CQZ_VFrame_S_Box_S_Table::GetRowSpacing(CQZ_VFrameContext& context, int32_t rowIndex)
{
    return SpacingBelow(context, GetRowByIndex(rowIndex), rowIndex);
}

float CQZ_VFrame_S_Box_S_Table::GetRowSpanHeight(int32_t first, int32_t span)
{
    CQZ_VTableRowIndex& rows = Rows();
    if (first > rows.GetLastRowIndex())
        return 0.0f;
    // The end is inclusive. With first 3, span 4 and a last row of 4, end is 6 and last is 4, and
    // the third argument of SumHeights reports that the span was cut off.
    const int32_t end = first + span - 1;
    const int32_t last = std::min(end, rows.GetLastRowIndex());
    return rows.SumHeights(first, last, last < end);
}

float CQZ_VFrame_S_Box_S_Table::GetRowSpanMinimum(int32_t first, int32_t count) const
{
    // Reads mRows without a refresh because the method is const, so it relies on the index and
    // sums LayoutRows has just built.
    const int32_t from = first - mRows.GetFirstRowIndex();
    // The last valid entry of the sums is size - 1. Before any layout the vector is empty, this
    // becomes -1, and the test below answers 0.
    const int32_t to = std::min(from + count, static_cast<int32_t>(mMinimumSums.size()) - 1);
    if (count <= 0 || from < 0 || from >= to)
        return 0.0f;
    // Entry i holds the sum of the first i minimum heights, so a difference gives any run of rows.
    // Minimums 10, 20 and 30 give sums 0, 10, 30, 60, and the two rows from position 1 need 60 -
    // 10 = 50.
    return mMinimumSums[static_cast<size_t>(to)] - mMinimumSums[static_cast<size_t>(from)];
}

void CQZ_VFrame_S_Box_S_Table::CollectRowHeights(CQZ_CSSPropertyList& heights)
{
    CQZ_VTableRowIndex& rows = Rows();
    for (int32_t i = 0; i < rows.GetCount(); ++i) {
        CQZ_String text;
        // %g keeps six significant digits and drops trailing zeros, so 20.5 becomes "20.5pt".
        text.Format(L"%gpt", static_cast<double>(rows.At(i)->GetRect().GetHeight()));
        heights.AddProperty(new CQZ_CSSProperty_S_Height(text.GetText()));
    }
}

// ---- Layout ----

void CQZ_VFrame_S_Box_S_Table::AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    float spacing = 0.0f;
    if (auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(child); row && !child->HasFlag(kBesideText)) {
        spacing = SpacingBelow(*pass.mLayoutContext, *row, row->GetRowIndex());
        // Kept on the row because PlaceRows and ComputeRowResizeRects read it back later. Rows
        // beside text and other children advance with a spacing of 0.
        row->SetSpacingBelow(spacing);
    }
    const float lift = pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) ? GetAlignOffset() : 0.0f;
    QZ_AdvancePastTableChild(*child, pass, spacing, lift, true);
}

// Rows at (0, y) one below the other with their spacing; other children keep their places and
// take their height. Answers the y below the last child.
float CQZ_VFrame_S_Box_S_Table::PlaceRows(float start)
{
    float y = start;
    // Walks the children rather than the row index, since children that are not rows also take up
    // height.
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(child);
        if (!row) {
            y += child->GetRect().GetHeight();
            continue;
        }
        row->SetPosition(0.0f, y);
        y += row->GetRect().GetHeight() + row->GetSpacingBelow();
    }
    return y;
}

void CQZ_VFrame_S_Box_S_Table::LayoutRows(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Marked stale first so that Rows() works from the current children.
    mRows.MarkStale();
    CQZ_VTableRowIndex& rows = Rows();
    const int32_t first = rows.GetFirstRowIndex();
    if (first == -1) {
        // Rows inside row groups keep the places their groups gave them; the table still covers them.
        CQZ_Rect bounds;
        GetChildBounds(bounds);
        ExtendContentHeight(bounds.IsEmpty() ? 0.0f : bounds.GetBottom());
        ComputeBorderBox(context);
        return;
    }
    ShrinkBy(context, GetCollapsedBorderTotal(context));
    CQZ_Point wanted;
    ComputeContentSize(context, wanted, 0);
    const float wantedHeight = wanted.GetY();
    const int32_t count = rows.GetCount();
    const int32_t last = first + count - 1;

    std::vector<float> without(static_cast<size_t>(count));
    // One entry more than there are rows, with a leading 0, so that GetRowSpanMinimum can subtract
    // without a special case for the first row.
    mMinimumSums.assign(static_cast<size_t>(count) + 1, 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        without[static_cast<size_t>(i)] = rows.At(i)->RowHeightWithoutSpans(context);
        mMinimumSums[static_cast<size_t>(i) + 1] = mMinimumSums[static_cast<size_t>(i)] + without[static_cast<size_t>(i)];
    }

    int32_t r = first;
    float share = 0.0f;
    int32_t covered = 0;
    int32_t countdown = count - first;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(GetChild(i));
        if (!row)
            continue;
        if (r > last)
            QZ_TraceTableCheck(L"rowi <= globalUpperIndex", kRowsSource);
        // A row without shown cells spans nothing and shares nothing out: its share is never divided by 0.
        const int32_t span = row->ComputeMaxCellSpanHeight();
        const int32_t position = r - first;
        const float minimum = position < count ? without[static_cast<size_t>(position)] : row->RowHeightWithoutSpans(context);
        const float withSpans = row->RowHeightWithSpans(context);
        const float spacing = SpacingBelow(context, *row, r);
        const float following = GetRowSpanMinimum(r + 1, span - 1);
        // A share holds only up to the last row covered by the span that set it.
        if (covered < r)
            share = 0.0f;
        // Shares only when the rows below in the span cannot supply the missing height. With
        // minimum 10, withSpans 50, span 2 and 20 following, 20 < 40, so the candidate is 50 / 2 -
        // 1 = 24 and both rows become 24 high. With 40 following, nothing is shared.
        if (span > 0 && following < withSpans - minimum) {
            const float candidate = countdown > 0 ? withSpans / static_cast<float>(span) - 1.0f : 0.0f;
            // A larger share from a span above that still covers this row is kept.
            share = std::max(share, candidate);
            covered = r + span - 1;
        }
        row->SetHeight(context, share > minimum ? share : minimum);
        row->SetSpacingBelow(spacing);
        --countdown;
        ++r;
    }
    float y = PlaceRows(0.0f);

    if (y < wantedHeight) {
        // count is at least 1 here, because a table without indexed rows has already returned.
        const float even = wantedHeight / static_cast<float>(count);
        int32_t low = 0;
        for (int32_t i = 0; i < count; ++i)
            low += rows.At(i)->GetPreferredContentSize().GetY() < even ? 1 : 0;
        // Only rows below the even height grow. With 100 wanted and rows of 20 and 60 without
        // spacing, even is 50, one row is low, and it gets the missing 20 to reach 40. The test
        // also keeps the division from a low of 0.
        if (low > 0) {
            const float extra = (wantedHeight - y) / static_cast<float>(low);
            for (int32_t i = 0; i < count; ++i) {
                CQZ_VFrame_S_Box_S_TableRow* row = rows.At(i);
                const float height = row->GetPreferredContentSize().GetY();
                if (height < even)
                    row->SetHeight(context, height + extra);
            }
            // The heights have changed, so the rows below the grown ones must move down.
            y = PlaceRows(0.0f);
        }
    }
    ExtendContentHeight(y);
    ComputeBorderBox(context);
    // The resize rectangles come last: they need the final heights, spacings and content
    // rectangle, and a row index refreshed after those changes.
    mRows.MarkStale();
    ComputeRowResizeRects(context);
}
