// CQZ_VFrame_S_Box_S_Table: the rectangles by which columns and rows are resized with the mouse: their geometry, pick, extent, highlight and drawing.
#include "QZ_VFrame_S_Box_S_Table.h"

#include "QZ_CSSUnits.h"
#include "QZ_Color.h"
#include "QZ_NamedColors.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"

namespace {

// Cursor kinds of the collected zones.
constexpr int32_t kColumnResizeCursor = 3;
constexpr int32_t kRowResizeCursor = 4;

// Which rectangles answer: the inner strips by the settings, read at every pick, the outer
// handles by the context's flags.
struct SQZ_ActiveRects
{
    bool mInner;
    bool mOuter;
};

// Higher than the 0 that element frames pass to AddCursorZone for their own zones.
constexpr int32_t kEdgeZonePriority = 1;

SQZ_ActiveRects ActiveForColumns(const CQZ_VFrameContext& context)
{
    // The braces fill the struct by position: the setting goes to mInner and the view flag to
    // mOuter, so a reordering of the fields must be matched here and in ActiveForRows.
    return {QZ_GetBoolSetting(kQZ_KeyUseInnerResizeRectsForColumns),
            context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns)};
}

SQZ_ActiveRects ActiveForRows(const CQZ_VFrameContext& context)
{
    return {QZ_GetBoolSetting(kQZ_KeyUseInnerResizeRectsForRows),
            context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows)};
}

// The size stays and only the corner shifts. PickResizeRect uses this to report a strip stored
// relative to the table's content in the coordinates of the pick's origin.
CQZ_Rect MovedBy(const CQZ_Rect& rect, const CQZ_Point& origin)
{
    return CQZ_Rect(rect.GetX() + origin.GetX(), rect.GetY() + origin.GetY(), rect.GetWidth(), rect.GetHeight());
}

// The index of the first item whose inner strip (when active), else whose outer handle (when
// active), holds the pick point; -1 for none.
template <typename Inner, typename Outer>
int32_t FindHit(CQZ_VFrameContext_S_Pick& context, int32_t count, SQZ_ActiveRects active, Inner inner, Outer outer)
{
    // The inner strips of all items are tried before any outer handle. A point in the inner strip
    // of item 2 and in the handle of item 0 therefore answers 2.
    if (active.mInner)
        for (int32_t i = 0; i < count; ++i)
            if (context.ContainsRect(inner(i)))
                return i;
    if (active.mOuter)
        for (int32_t i = 0; i < count; ++i)
            if (context.ContainsRect(outer(i)))
                return i;
    return -1;
}

} // namespace

// ---- Geometry ----

void CQZ_VFrame_S_Box_S_Table::ComputeColumnResizeRects(CQZ_VLayoutPass&)
{
    // All strip and handle sizes below are multiples of this unit, while widths, spacings and
    // heights are used as they are.
    const float p = QZ_GetPixelSize();
    const CQZ_Rect& content = GetContentRect();
    float x = 0.0f;
    for (int32_t i = 0; i < GetColumnCount(); ++i) {
        CQZ_TableColumnLayout& column = *GetColumn(i);
        // The last column has no neighbour, so nothing is taken off its spacing.
        const float nextAllowance = i + 1 < GetColumnCount() ? GetColumn(i + 1)->mCollapsedBorderAllowance : 0.0f;
        const float spacing = column.mSpacingAfter;
        // x becomes the left edge of the next column: the running sum of widths and spacings, less
        // the allowance by which collapsed borders draw the next column in.
        x += column.mWidth + spacing - nextAllowance;
        // This is the middle of the gap between the two columns. Width 100, spacing 4 and
        // allowance 2 give x = 102 and a boundary of 1 + 102 - 2 = 101, halfway between 100 and
        // 102. Without an allowance, x is 104 and the boundary 102.
        const float boundary = nextAllowance / 2.0f + x - spacing / 2.0f;
        // The strip runs from 2p left of the boundary to 1p right of it, over the full content
        // height, so the content rectangle must already have its final height.
        column.mInnerResizeRect = CQZ_Rect(boundary - 2.0f * p, 0.0f, 3.0f * p, content.GetHeight());
        // The handle is a square of 6p above the table. Taking off content.GetY() measures it from
        // the frame's own top instead of the content's: with p = 1 it lies from -7 to -1, just
        // outside the frame.
        column.mOuterResizeRect = CQZ_Rect(boundary - 4.0f * p, -content.GetY() - 7.0f * p, 6.0f * p, 6.0f * p);
    }
}

// Sums up the heights and the stored spacings of the rows, so both must be final. LayoutRows calls
// this as its last step for that reason.
void CQZ_VFrame_S_Box_S_Table::ComputeRowResizeRects(CQZ_VFrameContext&)
{
    const float p = QZ_GetPixelSize();
    const CQZ_Rect& content = GetContentRect();
    CQZ_VTableRowIndex& rows = Rows();
    float y = 0.0f;
    for (int32_t i = 0; i < rows.GetCount(); ++i) {
        CQZ_VFrame_S_Box_S_TableRow& row = *rows.At(i);
        y += row.GetRect().GetHeight() + row.GetSpacingBelow();
        // The boundary is the middle of the spacing below the row: height 20 and spacing 4 give y
        // = 24 and a boundary of 22.
        const float boundary = y - row.GetSpacingBelow() / 2.0f;
        row.mInnerResizeRect = CQZ_Rect(0.0f, boundary - p, content.GetWidth(), 2.0f * p);
        // The counterpart of the column handle, left of the table and centred on the boundary.
        // With p = 1 it spans 3 above to 3 below it.
        row.mOuterResizeRect = CQZ_Rect(-content.GetX() - 7.0f * p, boundary - 3.0f * p, 6.0f * p, 6.0f * p);
    }
}

// ---- Pick, extent and highlight ----

int32_t CQZ_VFrame_S_Box_S_Table::PickResizeRect(CQZ_VFrameContext_S_Pick& context)
{
    // Both sets of switches are read once here, so hit testing and cursor zones within one call
    // follow the same state.
    const SQZ_ActiveRects columns = ActiveForColumns(context);
    const SQZ_ActiveRects rows = ActiveForRows(context);
    CQZ_VTableRowIndex& rowIndex = Rows();
    auto columnInner = [this](int32_t i) { return GetColumn(i)->mInnerResizeRect; };
    auto columnOuter = [this](int32_t i) { return GetColumn(i)->mOuterResizeRect; };
    // These take a position in the row index, counted from 0, not a row index of the table.
    auto rowInner = [&rowIndex](int32_t i) { return rowIndex.At(i)->mInnerResizeRect; };
    auto rowOuter = [&rowIndex](int32_t i) { return rowIndex.At(i)->mOuterResizeRect; };
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickNormal) {
        // Columns are asked before rows, so where a column strip crosses a row strip and both are
        // looked for, the column is the one resized.
        if (context.mLookForColumnResize) {
            const int32_t hit = FindHit(context, GetColumnCount(), columns, columnInner, columnOuter);
            if (hit >= 0) {
                context.mTablePath = GetContentPath();
                context.mColumnIndex = hit;
                context.mTableFrame = this;
                // The inner strip is recorded even when the outer handle was hit, so the caller
                // gets the line along the whole column either way.
                context.mColumnRect = MovedBy(columnInner(hit), context.GetOrigin());
                context.mColumnWidth = GetColumnWidth(hit);
                context.mTableWidth = GetContentRect().GetWidth();
                return 1;
            }
        }
        if (context.mLookForRowResize) {
            const int32_t hit = FindHit(context, rowIndex.GetCount(), rows, rowInner, rowOuter);
            if (hit >= 0) {
                context.mTablePath = GetContentPath();
                // The hit is a position among this frame's rows, and the first row's index turns
                // it into a row of the table: with a first index of 5, hit 2 is row 7.
                context.mRowIndex = rowIndex.GetFirstRowIndex() + hit;
                context.mTableFrame = this;
                context.mRowRect = MovedBy(rowInner(hit), context.GetOrigin());
                context.mRowHeight = rowIndex.At(hit)->GetRect().GetHeight();
                return 1;
            }
        }
    }
    // Edge zones win over the zones of the cells they lie in.
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback) {
        // Feedback tests no point here. It registers a zone for each active rectangle and falls
        // through to the 0 below, so the cells can still add their own zones.
        for (int32_t i = 0; i < GetColumnCount(); ++i) {
            if (columns.mInner)
                context.AddCursorZone(columnInner(i), kColumnResizeCursor, false, kEdgeZonePriority);
            if (columns.mOuter)
                context.AddCursorZone(columnOuter(i), kColumnResizeCursor, false, kEdgeZonePriority);
        }
        for (int32_t i = 0; i < rowIndex.GetCount(); ++i) {
            if (rows.mInner)
                context.AddCursorZone(rowInner(i), kRowResizeCursor, false, kEdgeZonePriority);
            if (rows.mOuter)
                context.AddCursorZone(rowOuter(i), kRowResizeCursor, false, kEdgeZonePriority);
        }
    }
    // 0 tells HitTestContent to go on with the normal walk through the content.
    return 0;
}

int32_t CQZ_VFrame_S_Box_S_Table::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    // Asked before the content because the inner strips lie over the cells, which would otherwise
    // answer first.
    if (PickResizeRect(context))
        return 1;
    return CQZ_VFrame_S_Box::HitTestContent(context);
}

void CQZ_VFrame_S_Box_S_Table::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    // The base extent comes first since the handles are only united with it. They lie outside the
    // table's box, so without them the extent would not cover what DrawResizeRects fills.
    CQZ_VFrame_S_Box::GetExtent(context, extent);
    auto unite = [this, &extent](const CQZ_Rect& handle) {
        if (handle.IsEmpty())
            return;
        CQZ_Rect outer = handle;
        // The handles are stored in content coordinates and the extent is in outer ones, so both
        // conversions are needed, in this order.
        ContentToLocal(outer);
        ToOuter(outer);
        extent.Union(outer);
    };
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns))
        moTableColumnArray.ForEach([&unite](CQZ_TableColumnLayout* column) { unite(column->mOuterResizeRect); });
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows)) {
        CQZ_VTableRowIndex& rows = Rows();
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            unite(rows.At(i)->mOuterResizeRect);
    }
    // The negative inset widens the extent by 1 on each side, whether or not handles were added.
    extent.Inset(-1.0f);
}

int32_t CQZ_VFrame_S_Box_S_Table::CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    // The handles only widen the bounds. The answer stays the one the base class gave.
    const int32_t answer = CQZ_VFrame_S_Box::CollectContentHighlight(context);
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns))
        moTableColumnArray.ForEach([&context](CQZ_TableColumnLayout* column) { context.AddToBounds(column->mOuterResizeRect); });
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows)) {
        CQZ_VTableRowIndex& rows = Rows();
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            context.AddToBounds(rows.At(i)->mOuterResizeRect);
    }
    return answer;
}

// ---- Drawing ----

void CQZ_VFrame_S_Box_S_Table::DrawResizeRects(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_Color* green = QZ_LookupNamedColor(L"green");
    const CQZ_Color* red = QZ_LookupNamedColor(L"red");
    CQZ_VTableRowIndex& rows = Rows();
    auto fillOuter = [&context, red](const CQZ_Rect& rect) {
        if (!rect.IsEmpty())
            context.FillRect(rect, red);
    };
    // Either the setting or the debug switch turns on this view. It covers rows as well as
    // columns, ignores the view flags and the current element, and is the only branch that fills
    // the inner strips.
    if (QZ_GetBoolSetting(kQZ_KeyDebugDrawColumnResizeRects) || QZ_GetDebugSwitch(kQZ_DebugSwitchDrawColumnResizeRects)) {
        moTableColumnArray.ForEach([&](CQZ_TableColumnLayout* column) {
            context.FillRect(column->mInnerResizeRect, green);
            fillOuter(column->mOuterResizeRect);
        });
        for (int32_t i = 0; i < rows.GetCount(); ++i) {
            context.FillRect(rows.At(i)->mInnerResizeRect, green);
            fillOuter(rows.At(i)->mOuterResizeRect);
        }
        return;
    }
    // Outside the debug view, handles appear only while the table's own element is the current
    // one. The null test comes first so that a table without content never matches a null current
    // element.
    if (!GetContent() || context.GetCurrentElement() != GetContent())
        return;
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForColumns))
        moTableColumnArray.ForEach([&fillOuter](CQZ_TableColumnLayout* column) { fillOuter(column->mOuterResizeRect); });
    if (context.HasViewFlag(CQZ_VFrameContext::kOuterResizeRectsForRows))
        for (int32_t i = 0; i < rows.GetCount(); ++i)
            fillOuter(rows.At(i)->mOuterResizeRect);
}
