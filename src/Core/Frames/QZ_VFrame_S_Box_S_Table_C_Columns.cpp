// CQZ_VFrame_S_Box_S_Table: column widths from the cells' measures, the column queries cells are placed by, padding and collapsed borders.
#include "QZ_VFrame_S_Box_S_Table.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_ColumnSpec.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VTableMeasures.h"

namespace {

constexpr const wchar_t* kColumnsSource = L"QZ_VFrame_S_Box_S_Table_C_Columns";

// Update codes of typing and text edits, after which one cell's column may be measured alone.
constexpr int32_t kTextEditCodes[] = {CQZ_LayoutUpdate::kTypedCharacters, CQZ_LayoutUpdate::kTypedLetters,
                                      CQZ_LayoutUpdate::kDeletedInParagraph};

// Keeps the layout context's column-measuring count raised while it lives.
class CQZ_ColumnMeasuring
{
public:
    explicit CQZ_ColumnMeasuring(CQZ_VFrameContext_S_Layout& context) : mContext(context)
    {
        // The count is raised here and lowered in the destructor, so it stays balanced on every
        // early return of ComputeColumnWidths and ColumnLayoutIsCurrent.
        mContext.ChangeColumnMeasuringCount(1);
    }
    ~CQZ_ColumnMeasuring() { mContext.ChangeColumnMeasuringCount(-1); }
    // Copying is ruled out because a second object would lower the count again for a single raise.
    CQZ_ColumnMeasuring(const CQZ_ColumnMeasuring&) = delete;
    CQZ_ColumnMeasuring& operator=(const CQZ_ColumnMeasuring&) = delete;

private:
    CQZ_VFrameContext_S_Layout& mContext;
};

// The deepest element on the path below the table: a paragraph's last index is a character.
CQZ_Content* ElementOnPath(CQZ_Content* table, const CQZ_IntArray& tablePath, const CQZ_IntArray& path)
{
    // A path no longer than the table's own names the table itself or something outside it, so
    // nothing below the table was edited.
    if (path.GetSize() <= tablePath.GetSize())
        return nullptr;
    for (int32_t i = 0; i < tablePath.GetSize(); ++i)
        if (path[i] != tablePath[i])
            return nullptr;
    CQZ_Content* element = table;
    // The walk starts at the first index past the table's path and stops at a paragraph. With a
    // table path of {2} and a path of {2, 1, 0, 5}, it takes child 1, then that child's child 0;
    // if this is a paragraph, the 5 is a character and is not followed.
    for (int32_t i = tablePath.GetSize(); i < path.GetSize() && !element->IsParagraph(); ++i) {
        // An index outside the children ends the walk at the last element reached, so the result
        // is then an ancestor of the place the path named, not null.
        if (path[i] < 0 || path[i] >= element->GetChildCount())
            break;
        element = element->GetChildAt(path[i]);
    }
    return element;
}

} // namespace

CQZ_VFrame_S_Box_S_Table::CQZ_VFrame_S_Box_S_Table()
{
    SetFlag(kMovable, true);
    SetBoxFlag(kHeightFollowsContent, false);
    SetBoxFlag(kWidthFollowsContent, false);
}

// Null when the frame has no content or its content is no table. MeasureColumn and
// ResolveSpecifiedWidths dereference the result unchecked, so their callers test it first.
CQZ_Content_S_Block_S_Table* CQZ_VFrame_S_Box_S_Table::GetTableElement() const
{
    CQZ_Content* element = GetContent();
    return element && element->IsTable() ? static_cast<CQZ_Content_S_Block_S_Table*>(element) : nullptr;
}

// ---- Column widths ----

CQZ_VFrame_S_Box_S_Table::SpacingPair CQZ_VFrame_S_Box_S_Table::GetBorderSpacing(CQZ_VFrameContext& context)
{
    SpacingPair spacing;
    const CQZ_CSSComputedTable* table = GetTableStyle(context);
    // Without a table style the pair goes back as it was constructed, with nothing resolved.
    if (!table)
        return spacing;
    const CQZ_Point container = GetContainerSize(context);
    const float em = GetEmSize(context);
    // The row spacing resolves against the container's width, the column spacing against its height.
    spacing.mVertical = ResolveLength(table->mBorderSpacing.mVertical, container.GetX(), em);
    spacing.mHorizontal = ResolveLength(table->mBorderSpacing.mHorizontal, container.GetY(), em);
    return spacing;
}

// Asks the table element for one column's widths and writes them only to the caller's variables.
// ColumnLayoutIsCurrent relies on this to measure again into locals and compare without touching
// the stored columns.
bool CQZ_VFrame_S_Box_S_Table::MeasureColumn(CQZ_VFrameContext_S_Layout& context, int32_t column, float reference,
                                             float& minimum, float& maximum, float& relative, bool& hasRelative,
                                             int32_t& measuringIndex)
{
    CQZ_Content_S_Block_S_Table& element = *GetTableElement();
    SQZ_CellWidthRequest request;
    request.column = column;
    request.available = reference;
    request.columnCount = element.GetColumnCount();
    request.frameContext = &context;
    element.ComputeCellWidths(request);
    // Both widths are rounded the same way on every measure, which lets ColumnLayoutIsCurrent
    // compare them with != instead of a tolerance.
    minimum = QZ_RoundToPixel(request.minimum);
    maximum = QZ_RoundToPixel(request.maximum);
    relative = request.specified;
    hasRelative = request.hasSpecified;
    measuringIndex = request.widestColumn;
    // The outputs are filled in even when the request was cancelled, so a caller must look at the
    // result before it keeps or compares them.
    return !request.cancelled;
}

void CQZ_VFrame_S_Box_S_Table::ResolveSpecifiedWidths(CQZ_VFrameContext& context)
{
    CQZ_Content_S_Block_S_Table& element = *GetTableElement();
    const float available = GetAvailableContentSize().GetX();
    const float em = GetEmSize(context);
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        CQZ_ColumnSpec* spec = element.FindColumnSpec(i);
        if (!spec)
            continue;
        // A column's width resolves against its group's width when the group has one, else against
        // the table's available width. With 600 available and a group of 300, a column of 50%
        // becomes 150; without the group's width it becomes 300.
        float reference = available;
        if (CQZ_ColumnSpec* group = spec->GetGroup()) {
            const float own = ResolveLength(group->GetElementStyle().GetComputedStyle().GetBox().mWidth, available, em);
            // A group width that resolves to 0 counts as none, so its columns fall back to the
            // available width.
            if (own != 0.0f)
                reference = own;
        }
        GetColumn(i)->mSpecifiedWidth = ResolveLength(spec->GetElementStyle().GetComputedStyle().GetBox().mWidth, reference, em);
    }
}

// Each column visits every row once: the measure is linear in the cells. False when the work was
// cancelled before it ended.
bool CQZ_VFrame_S_Box_S_Table::MeasureColumns(CQZ_VFrameContext_S_Layout& context, float reference)
{
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        CQZ_TableColumnLayout& column = *GetColumn(i);
        bool hasRelative = false;
        const bool whole = MeasureColumn(context, i, reference, column.mMinimumWidth, column.mMaximumWidth,
                                         column.mRelativeWidth, hasRelative, column.mMeasuringIndex);
        // The minimum is the starting width. ShareOutWidths grows it from there, and a column that
        // gets no share keeps it.
        column.mWidth = column.mMinimumWidth;
        column.SetFlag(CQZ_TableColumnLayout::kMeasured, true);
        column.SetFlag(CQZ_TableColumnLayout::kRelative, hasRelative);
        // The columns after a cancelled one stay without kMeasured, and ShareOutWidths then counts
        // them as fixed at the width they have.
        if (!whole)
            return false;
    }
    return true;
}

// Rebuilds the column records, measures them or takes kept measures, shares the width out and
// writes the result into the table's own sizes. Cells can be placed only afterwards, since
// GetCellX and GetCellSpanWidth read the column starts built here.
void CQZ_VFrame_S_Box_S_Table::ComputeColumnWidths(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_Point wanted;
    ComputeContentSize(context, wanted, 0);
    CQZ_ColumnMeasuring measuring(context);
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    if (!element)
        return;
    element->UpdateColumnLayout(context);
    moTableColumnArray.DeleteAll();
    // The starts go together with the columns. Until BuildColumnStarts fills them again, the size
    // checks in GetCellX and GetCellSpanWidth make both return 0 instead of reading old positions.
    mColumnStarts.clear();
    const int32_t n = element->GetColumnCount();
    // A table without columns ends here with an empty array, which ColumnLayoutIsCurrent reports
    // as current because no column is measured.
    if (n <= 0)
        return;
    for (int32_t i = 0; i < n; ++i)
        moTableColumnArray.Add(new CQZ_TableColumnLayout);
    const float spacing = GetBorderSpacing(context).mHorizontal;
    ResolveSpecifiedWidths(context);
    const float reference = GetAvailableContentSize().GetX();
    CQZ_VTableMeasures& measures = context.GetTableMeasures();
    bool whole = true;
    // Measures are kept per element and reference width, so the same table laid out again at the
    // same width skips the visit to its cells.
    if (const CQZ_VTableMeasures::Columns* kept = measures.Find(element, reference)) {
        for (int32_t i = 0; i < n && i < static_cast<int32_t>(kept->size()); ++i)
            *GetColumn(i) = (*kept)[static_cast<size_t>(i)];
    } else {
        // A measure cut short by a cancellation is kept for nothing: the pass stops at its next
        // check, and the columns stay stale until a pass measures them whole.
        whole = MeasureColumns(context, reference);
        if (whole) {
            CQZ_VTableMeasures::Columns copies;
            // The copies are taken before ShareOutWidths changes mWidth. A later pass that finds
            // them starts from the minimum widths again and can share out another wanted width or
            // spacing.
            moTableColumnArray.ForEach([&copies](CQZ_TableColumnLayout* column) { copies.push_back(*column); });
            measures.Keep(element, reference, std::move(copies));
        }
    }
    // The sharing runs even after a cancelled measure, so the columns, their starts and the
    // table's width agree with each other in that case too.
    const float width = ShareOutWidths(moTableColumnArray, wanted.GetX(), spacing, reference);
    BuildColumnStarts();
    // The table takes the width its columns came to, spacing included, which may differ from the
    // width it wanted. The heights are passed through unchanged.
    SetAvailableContentSize(CQZ_Point(width, GetAvailableContentSize().GetY()));
    SetPreferredContentSize(CQZ_Point(width, GetPreferredContentSize().GetY()));
    const CQZ_Rect& content = GetContentRect();
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), width, content.GetHeight()));
    // Set last and only on a run that reached the sharing: after a cancelled measure,
    // ColumnLayoutIsCurrent answers false without measuring anything.
    mColumnsStale = !whole;
}

// Turns measured minimum and maximum widths into final ones in three steps: share the room in
// proportion to the maximums, spread what is left evenly, then take back what exceeds the limit.
// No step takes a measured column below its minimum, so the result can stay wider than the limit.
// Returns the widths plus the spacing between columns.
float CQZ_VFrame_S_Box_S_Table::ShareOutWidths(TQZ_ObjectArray<CQZ_TableColumnLayout>& columns, float wanted, float spacing,
                                               float limit)
{
    const int32_t n = columns.GetSize();
    if (n == 0)
        return 0.0f;
    // Spacing stands only between columns, so n columns have n - 1 gaps; the outer edges get
    // theirs in GetPadding.
    const float totalSpacing = static_cast<float>(n - 1) * spacing;
    const float available = wanted - totalSpacing;
    int32_t measured = 0;
    float fixed = 0.0f;
    float relative = 0.0f;
    float maximum = 0.0f;
    // One pass gathers the totals the steps below need. Columns that were not measured count with
    // the width they have, relative ones with their relative width, and the maximum covers only
    // columns that are not relative.
    columns.ForEach([&](CQZ_TableColumnLayout* column) {
        const bool isMeasured = column->HasFlag(CQZ_TableColumnLayout::kMeasured);
        const bool isRelative = column->HasFlag(CQZ_TableColumnLayout::kRelative);
        measured += isMeasured ? 1 : 0;
        fixed += isMeasured ? 0.0f : column->mWidth;
        relative += isRelative ? column->mRelativeWidth : 0.0f;
        maximum += isRelative ? 0.0f : column->mMaximumWidth;
    });
    auto sumOfWidths = [&columns] {
        float sum = 0.0f;
        columns.ForEach([&sum](CQZ_TableColumnLayout* column) { sum += column->mWidth; });
        return sum;
    };
    // The maximum is the divisor below, so it must be above 0. A wanted width of 0 skips both
    // growing steps and leaves the columns at their minimums.
    if (maximum > 0.0f && measured >= 1 && wanted > 0.0f) {
        const float rest = available - fixed - relative;
        if (rest > 0.0f)
            columns.ForEach([&](CQZ_TableColumnLayout* column) {
                if (column->HasFlag(CQZ_TableColumnLayout::kMeasured) && !column->HasFlag(CQZ_TableColumnLayout::kRelative))
                    column->mWidth = std::max(column->mMaximumWidth / maximum * rest, column->mMinimumWidth);
            });
    }
    const float total = sumOfWidths();
    // Whatever the proportional step left over goes to all columns in equal parts, measured or
    // not. Widths of 60 and 100 in 200 available leave 40, so each column gains 20.
    if (wanted > 0.0f && total < available) {
        const float share = (available - total) / static_cast<float>(n);
        columns.ForEach([share](CQZ_TableColumnLayout* column) { column->mWidth += share; });
    }
    if (measured >= 1) {
        const float excess = sumOfWidths() - limit;
        if (excess > 0.0f) {
            // Each measured column gives up the same whole number of units. Widths of 120 and 140
            // with a limit of 200 exceed it by 60, so the step is 30.
            const float step = std::floor(excess / static_cast<float>(measured));
            int32_t above = 0;
            columns.ForEach([&](CQZ_TableColumnLayout* column) {
                if (!column->HasFlag(CQZ_TableColumnLayout::kMeasured))
                    return;
                column->mWidth -= step;
                // A column that hits its minimum gives less than the step. With minimums of 120
                // and 80, the first column goes back to 120 and the second drops to 110, which
                // leaves 30 to take.
                if (column->mWidth < column->mMinimumWidth)
                    column->mWidth = column->mMinimumWidth;
                else
                    ++above;
            });
            const float rest = sumOfWidths() - limit;
            // The second round takes the remainder from columns still above their minimum: the 110
            // gives up 30 and ends at 80, for a total of 200. It runs once, and rounding down can
            // leave a small excess.
            if (rest > 0.0f && above > 0) {
                const float second = std::floor(rest / static_cast<float>(above));
                columns.ForEach([&](CQZ_TableColumnLayout* column) {
                    if (!column->HasFlag(CQZ_TableColumnLayout::kMeasured) || column->mWidth <= column->mMinimumWidth)
                        return;
                    column->mWidth = std::max(column->mWidth - second, column->mMinimumWidth);
                });
            }
        }
    }
    // The last column has nothing after it. BuildColumnStarts and GetCellSpanWidth read this
    // value, so it is set before either runs.
    for (int32_t i = 0; i < n; ++i)
        columns.GetAt(i)->mSpacingAfter = i + 1 < n ? spacing : 0.0f;
    return sumOfWidths() + totalSpacing;
}

// Stores one entry more than there are columns: entry i is where column i starts, and the last is
// the right end of the table's columns. Widths of 50, 60 and 70 with a spacing of 5 give 0, 55,
// 120 and 190.
void CQZ_VFrame_S_Box_S_Table::BuildColumnStarts()
{
    mColumnStarts.assign(static_cast<size_t>(GetColumnCount()) + 1, 0.0f);
    for (int32_t i = 0; i < GetColumnCount(); ++i)
        mColumnStarts[static_cast<size_t>(i) + 1] =
            mColumnStarts[static_cast<size_t>(i)] + GetColumn(i)->mWidth + GetColumn(i)->mSpacingAfter;
}

// Tells whether the stored widths still hold, without changing them. A text edit may be settled by
// measuring the edited cell's column alone; otherwise every measured column is measured again and
// compared.
bool CQZ_VFrame_S_Box_S_Table::ColumnLayoutIsCurrent(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    bool anyMeasured = false;
    moTableColumnArray.ForEach([&anyMeasured](CQZ_TableColumnLayout* column) {
        anyMeasured = anyMeasured || column->HasFlag(CQZ_TableColumnLayout::kMeasured);
    });
    if (!anyMeasured || !element)
        return true;
    if (mColumnsStale)
        return false;
    CQZ_ColumnMeasuring measuring(context);
    const float reference = GetAvailableContentSize().GetX();
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const int32_t code = update ? update->GetCode() : 0;
    if (std::find(std::begin(kTextEditCodes), std::end(kTextEditCodes), code) != std::end(kTextEditCodes)) {
        // The edit's start position is followed down from this table, so an edit outside it gives
        // null and falls through to the full comparison.
        CQZ_Content* edited = ElementOnPath(element, GetContentPath(), update->GetStartPosition().GetRange().GetStart());
        // The caption belongs to no column, so typing in it leaves the widths as they are.
        if (edited && edited == element->FindCaption())
            return true;
        CQZ_Content* found = edited ? edited->FindTableCell() : nullptr;
        auto* cell = static_cast<CQZ_Content_S_Block_S_TableCell*>(found);
        const int32_t c = cell ? cell->GetColumn() : -1;
        // The cell must belong to this very table: for an edit in a nested table, FindTableCell
        // can give a cell whose column number counts in the other table.
        if (cell && cell->GetTable() == element && c >= 0 && c < GetColumnCount()) {
            CQZ_TableColumnLayout& column = *GetColumn(c);
            if (!column.HasFlag(CQZ_TableColumnLayout::kMeasured))
                return true;
            // Read before the column is measured, so the comparison below uses the earlier value
            // whatever the measuring does to the cell.
            const float lastReported = cell->GetMinimumWidth();
            float minimum = 0, maximum = 0, relative = 0;
            bool hasRelative = false;
            int32_t index = -1;
            if (!MeasureColumn(context, c, reference, minimum, maximum, relative, hasRelative, index))
                return false;
            // A minimum that still fits in the column's relative width cannot force the column
            // wider. If neither this test nor the next settles it, the loop below compares all
            // measured columns.
            if (minimum <= column.mRelativeWidth)
                return true;
            if (c != column.mMeasuringIndex && minimum <= lastReported)
                return true;
        }
    }
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        CQZ_TableColumnLayout& column = *GetColumn(i);
        if (!column.HasFlag(CQZ_TableColumnLayout::kMeasured))
            continue;
        float minimum = 0, maximum = 0, relative = 0;
        bool hasRelative = false;
        int32_t index = -1;
        // A cancelled measure counts as not current, since its numbers may be incomplete.
        if (!MeasureColumn(context, i, reference, minimum, maximum, relative, hasRelative, index) ||
            minimum != column.mMinimumWidth || maximum != column.mMaximumWidth)
            return false;
    }
    return true;
}

// ---- Column queries ----

float CQZ_VFrame_S_Box_S_Table::GetColumnSpacing(int32_t index)
{
    // The last column answers 0 from the element's count before any column record is read. Any
    // other index must lie within the column array, as it is not checked here.
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    if (element && index + 1 == element->GetColumnCount())
        return 0.0f;
    return GetColumn(index)->mSpacingAfter;
}

bool CQZ_VFrame_S_Box_S_Table::HasCollapsedBorders(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedTable* table = GetTableStyle(context);
    // A table without a style counts as collapsed.
    return !table || (table->mTableFlags & CQZ_CSSComputedTable::kCollapse) != 0;
}

float CQZ_VFrame_S_Box_S_Table::GetCollapsedBorderTotal(CQZ_VFrameContext&) const
{
    float total = 0.0f;
    // Column 0 is left out because GetCellX records an allowance only for columns after the first.
    // The total is complete only once the cells have been placed.
    for (int32_t i = 1; i < GetColumnCount(); ++i)
        total += GetColumn(i)->mCollapsedBorderAllowance;
    return total;
}

// The row's PlaceChild sets its pen to this x before it positions the cell. Besides answering, the
// call raises the column's collapsed border allowance, so the order of cells does not matter but
// each must be asked.
float CQZ_VFrame_S_Box_S_Table::GetCellX(CQZ_VFrame_S_Box_S_TableCell& cell, CQZ_VFrameContext& context)
{
    const int32_t c = cell.GetColumnIndex();
    if (c < 0 || c >= GetColumnCount() || static_cast<size_t>(c) >= mColumnStarts.size()) {
        QZ_TraceTableCheck(L"colIndex < moTableColumnArray.GetSize()", kColumnsSource);
        return 0.0f;
    }
    float x = mColumnStarts[static_cast<size_t>(c)];
    if (c > 0 && HasCollapsedBorders(context)) {
        CQZ_Point offsets;
        cell.GetBorderOffsets(context, offsets);
        // Every column boundary to the left overlaps by one border, so the shift grows with the
        // column: a start of 200 in column 2 with an offset of 1 gives 198.
        x -= static_cast<float>(c) * offsets.GetX();
        CQZ_TableColumnLayout& column = *GetColumn(c);
        column.mCollapsedBorderAllowance = std::max(column.mCollapsedBorderAllowance, offsets.GetX());
    }
    return x;
}

float CQZ_VFrame_S_Box_S_Table::GetCellSpanWidth(CQZ_VFrame_S_Box_S_TableCell& cell, CQZ_VFrameContext& context)
{
    const int32_t first = cell.GetColumnIndex();
    if (first < 0 || first >= GetColumnCount() || static_cast<size_t>(first) >= mColumnStarts.size())
        return 0.0f;
    // A span running past the last column is cut off there. The sum relies on a colspan of at
    // least 1.
    const int32_t last = std::min(first + cell.GetColSpan() - 1, GetColumnCount() - 1);
    // The spacing inside the span belongs to the cell, the spacing after its last column does not.
    // With starts of 0, 55 and 120 and a spacing of 5, a cell over the first two columns is 120 -
    // 0 - 5 = 115 wide.
    float width = mColumnStarts[static_cast<size_t>(last) + 1] - mColumnStarts[static_cast<size_t>(first)] -
                  GetColumn(last)->mSpacingAfter;
    if (last > first && HasCollapsedBorders(context)) {
        CQZ_Point offsets;
        cell.GetBorderOffsets(context, offsets);
        // One border offset goes for each boundary inside the span, matching the shift GetCellX
        // gives the next cells.
        width -= static_cast<float>(last - first) * offsets.GetX();
    }
    return width;
}

// ---- Collapsed borders, padding, character alignment ----

void CQZ_VFrame_S_Box_S_Table::ShrinkBy(CQZ_VFrameContext& context, float amount)
{
    auto shrink = [&context, amount](CQZ_VFrame& frame) {
        // A row returns this size by value; the const reference keeps that temporary alive until
        // the new size is set.
        const CQZ_Point& preferred = frame.GetPreferredContentSize();
        frame.SetPreferredContentSize(CQZ_Point(preferred.GetX() - amount, preferred.GetY()));
        const CQZ_Rect& content = frame.GetContentRect();
        frame.SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), content.GetWidth() - amount, content.GetHeight()));
        // The border box is computed from the content rectangle, so it comes after the change.
        frame.ComputeBorderBox(context);
    };
    // The table and its rows narrow by the same amount, whether a row stands directly in the table
    // or in a part. Parts and cells keep their sizes, and nothing stops a width at 0, so the
    // amount must not exceed it.
    shrink(*this);
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (child->GetKind() == kFrameKindTableRow)
            shrink(*child);
        else if (auto* group = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TablePart>(child))
            for (int32_t r = 0; r < group->GetChildCount(); ++r)
                if (group->GetChild(r)->GetKind() == kFrameKindTableRow)
                    shrink(*group->GetChild(r));
    }
}

void CQZ_VFrame_S_Box_S_Table::GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding)
{
    CQZ_VFrame_S_Box::GetPadding(context, padding);
    const SpacingPair spacing = GetBorderSpacing(context);
    // As the table style's pair is laid out: the row spacing widens the sides, the column spacing top and bottom.
    padding.mLeft.mNumber += spacing.mVertical;
    // The spacing is added to what the base class filled in, so the base call has to come first.
    padding.mRight.mNumber += spacing.mVertical;
    padding.mTop.mNumber += spacing.mHorizontal;
    padding.mBottom.mNumber += spacing.mHorizontal;
}

// Each cell is asked once for its widest alignment prefix and each aligned column resets its own
// cells: asking every cell once per column cost the columns times the cells (a row of 20,000 cells).
void CQZ_VFrame_S_Box_S_Table::AlignColumnsOnCharacter(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_Content_S_Block_S_Table* element = GetTableElement();
    const int32_t columns = element ? element->GetColumnCount() : 0;
    std::vector<std::vector<CQZ_VFrame_S_Box_S_TableCell*>> cells(static_cast<size_t>(std::max(columns, 0)));
    CollectCellsByColumn(*this, cells);
    mAlignsOnCharacter = false;
    for (int32_t c = 0; c < columns; ++c) {
        float prefix = 0.0f;
        for (CQZ_VFrame_S_Box_S_TableCell* cell : cells[static_cast<size_t>(c)]) {
            CQZ_VFrameMessage message(CQZ_VFrameMessage::kAlignPrefixWidth);
            message.SetIndex(c);
            cell->HandleMessage(message);
            // The widest prefix in the column sets the position for all its cells: prefixes of 12,
            // 30 and 18 give 30.
            prefix = std::max(prefix, message.GetValue());
        }
        // A column where no cell reports a prefix needs no reset. While another table's reset is
        // running, this one leaves its cells alone.
        if (prefix == 0.0f || context.GetTableBeingReset())
            continue;
        mAlignsOnCharacter = true;
        // The context carries the position and the column to the cells, so both are set before any
        // cell resets. Marking this table makes ResetWidths of tables nested in the cells return
        // at once.
        context.SetColumnAlignPosition(prefix);
        context.SetColumnBeingAligned(c);
        context.SetTableBeingReset(this);
        for (CQZ_VFrame_S_Box_S_TableCell* cell : cells[static_cast<size_t>(c)])
            cell->ResetWidths(context);
        // Cleared after each column, because the check above would otherwise skip all the columns
        // that follow.
        context.SetTableBeingReset(nullptr);
    }
}

// The cells of this table, not of tables inside them, by their column.
void CQZ_VFrame_S_Box_S_Table::CollectCellsByColumn(const CQZ_VFrame_S_Box& box, std::vector<std::vector<CQZ_VFrame_S_Box_S_TableCell*>>& cells)
{
    for (int32_t i = 0; i < box.GetChildCount(); ++i) {
        CQZ_VFrame* child = box.GetChild(i);
        if (auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(child)) {
            const int32_t column = cell->GetColumnIndex();
            // A cell whose column lies outside the table's count is left out. The others keep
            // their order from top to bottom within each column.
            if (column >= 0 && column < static_cast<int32_t>(cells.size()))
                cells[static_cast<size_t>(column)].push_back(cell);
        } else if (child->IsBox() && !QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(child)) {
            // Rows and parts are searched through, while cells are taken without looking inside
            // and nested tables are passed over.
            CollectCellsByColumn(static_cast<const CQZ_VFrame_S_Box&>(*child), cells);
        }
    }
}

// Once per context: a nested table reached while this one passes the context down does nothing.
void CQZ_VFrame_S_Box_S_Table::ResetWidths(CQZ_VFrameContext_S_Layout& context)
{
    if (context.GetTableBeingReset())
        return;
    context.SetTableBeingReset(this);
    CQZ_VFrame_S_Box::ResetWidths(context);
    context.SetTableBeingReset(nullptr);
}
