// CQZ_Content_S_Block_S_TableCell: the minimum and maximum widths of a cell's content for automatic column widths.
#include "QZ_Content_S_Block_S_TableCell.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSLength.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_PointerArray.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameContext_S_Layout.h"

namespace {

constexpr float kSmallestWidth = 8.0f;
constexpr float kTextSlack = 1.0f;

struct SQZ_Widths
{
    float minimum = 0;
    float maximum = 0;

    void Widen(const SQZ_Widths& other)
    {
        minimum = std::fmax(minimum, other.minimum);
        maximum = std::fmax(maximum, other.maximum);
    }
};

// A length that is set and not relative, in points; 0 otherwise.
float FixedPoints(const CQZ_CSSLength& length)
{
    return length.IsRelative() ? 0.0f : length.ToPoints(0.0f);
}

float VisibleWidth(const CQZ_CSSBorderSide& side)
{
    return side.IsVisible() ? FixedPoints(side.mWidth) : 0.0f;
}

// Cell borders and paddings, borders, margins and paddings, left and right.
float HorizontalExtras(CQZ_CSSComputedStyle& style)
{
    const CQZ_CSSComputedTable& table = style.GetTable();
    const CQZ_CSSComputedBox& box = style.GetBox();
    return VisibleWidth(table.mCellBorder.mLeft) + VisibleWidth(table.mCellBorder.mRight)
           + FixedPoints(table.mCellPadding.mLeft) + FixedPoints(table.mCellPadding.mRight)
           + VisibleWidth(box.GetBorder().mLeft) + VisibleWidth(box.GetBorder().mRight) + FixedPoints(box.mMargins.mLeft)
           + FixedPoints(box.mMargins.mRight) + FixedPoints(box.mPadding.mLeft) + FixedPoints(box.mPadding.mRight);
}

bool BreaksWord(int32_t code)
{
    return code == 9 || code == 32 || code == 45 || code == 173 || code == 8211 || code == 8212;
}

// The text style of the style run at a position (the first-line run at 0) and the last position it
// covers; a position no run covers has the paragraph's own style.
const CQZ_CSSComputedText& TextStyleAt(CQZ_Content_S_Paragraph& paragraph, int32_t index,
                                       CQZ_VFrameContext& context, int32_t& last)
{
    SQZ_StyleRunRange range;
    if (CQZ_CSSComputedStyle* run = paragraph.GetStyleRunAt(index, index == 0, context, &range)) {
        last = std::max(range.mLast, index);
        return run->GetText();
    }
    last = index;
    return paragraph.GetComputedStyleFor(context).GetText();
}

// A cell of an index page holds thousands of entries: its measure stops when the work is cancelled,
// so that a keystroke does not wait for the whole of it.
bool IsMeasureCancelled(CQZ_VFrameContext& context)
{
    const CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext && documentContext->IsCancelled();
}

bool IsHiddenIn(const CQZ_CSSComputedText& text, CQZ_VFrameContext& context)
{
    return context.GetKind() == kFrameContextLayout &&
           !static_cast<CQZ_VFrameContext_S_Layout&>(context).IsKindShown(text.mTextHidden);
}

// Word by word and line by line, each character in its own run's font as the lines will draw it;
// text hidden here counts for nothing. An inline element counts its box extras only until frames
// measure it.
SQZ_Widths MeasureText(CQZ_Content_S_Paragraph& paragraph, CQZ_VFrameContext& context)
{
    const CQZ_TextBuffer& characters = paragraph.GetText();
    SQZ_Widths widths;
    float word = 0;
    float line = 0;
    bool measuredAny = false;
    CQZ_VCharMetrics record;
    record.mFlags = CQZ_VCharMetrics::kWantTransform | CQZ_VCharMetrics::kWantSmallCaps;
    const CQZ_CSSComputedText* text = nullptr;
    int32_t runLast = -1;
    for (int32_t i = 0; i <= characters.GetSize(); ++i) {
        if (i < characters.GetSize() && i > runLast) {
            if (text)
                text->DeselectFont(context);
            text = &TextStyleAt(paragraph, i, context, runLast);
            if (IsHiddenIn(*text, context)) {
                text = nullptr;
                i = runLast;
                continue;
            }
            text->SelectFont(context);
        }
        const int32_t code = i < characters.GetSize() ? characters[i] : 10;
        if (code == CQZ_Content_S_Paragraph::kElementCharacter) {
            CQZ_Content* inlineElement = paragraph.GetElementAt(i);
            const float extras = inlineElement ? HorizontalExtras(inlineElement->GetComputedStyleFor(context)) : 0.0f;
            widths.Widen({extras, extras});
            word = 0;
            line += extras;
        } else if (code == 10 || code == 13 || !text) {
            widths.Widen({word, line});
            word = line = 0;
        } else {
            text->MeasureCharacter(code, record, context);
            if (BreaksWord(code)) {
                widths.minimum = std::fmax(widths.minimum, word);
                word = 0;
            } else {
                word += record.mAdvance;
                measuredAny = true;
            }
            line += record.mAdvance;
        }
    }
    if (text)
        text->DeselectFont(context);
    if (context.HasFlag(CQZ_VFrameContext::kPaged)) {
        // Paged lines break short of their width: a column at the minimum must still hold the
        // longest word there, and one at the maximum the longest line.
        widths.minimum /= 1.0f - CQZ_VFrameContext::kPagedBreakMargin;
        widths.maximum /= 1.0f - CQZ_VFrameContext::kPagedBreakMargin;
    }
    if (measuredAny) {
        widths.minimum += kTextSlack;
        widths.maximum += kTextSlack;
    }
    return widths;
}

// A nested table sums, column by column, the widest minimum and maximum of its rows' cells; without
// a width of its own each column has an equal part of the space.
SQZ_Widths MeasureTable(CQZ_Content_S_Block_S_Table& table, const SQZ_CellWidthRequest& outer)
{
    CQZ_VFrameContext& context = *outer.frameContext;
    const CQZ_CSSLength& width = table.GetComputedStyleFor(context).GetBox().mWidth;
    const bool specified = width.mUnit != 0 || width.mNumber != 0;
    const int32_t columns = table.GetColumnCount() > 0 ? table.GetColumnCount() : 1;
    CQZ_Content_S_Block_S_Table::RowList rows(false);
    table.CollectRows(rows);
    SQZ_Widths sum;
    for (int32_t c = 0; c < columns; ++c) {
        SQZ_CellWidthRequest request;
        request.column = c;
        request.columnCount = columns;
        request.frameContext = outer.frameContext;
        request.noCaching = outer.noCaching;
        request.available = specified ? width.ToPoints(outer.available) : outer.available / static_cast<float>(columns);
        for (int32_t r = 0; r < rows.GetSize(); ++r)
            rows.GetAt(r)->ComputeCellWidths(request);
        sum.minimum += request.minimum;
        sum.maximum += request.maximum;
    }
    return sum;
}

SQZ_Widths MeasureChild(CQZ_Content& child, const SQZ_CellWidthRequest& request);

// A block inside a cell holds its widest child, within its own borders, margins and paddings.
SQZ_Widths MeasureBlock(CQZ_Content& block, const SQZ_CellWidthRequest& request)
{
    SQZ_Widths widths;
    for (int32_t i = 0; i < block.GetChildCount() && !IsMeasureCancelled(*request.frameContext); ++i)
        widths.Widen(MeasureChild(*block.GetChildAt(i), request));
    const float extras = HorizontalExtras(block.GetComputedStyleFor(*request.frameContext));
    return {widths.minimum + extras, widths.maximum + extras};
}

// A paragraph by its text, a table by its columns, a block by what it holds (the walk goes no
// deeper than the parser nests blocks); anything else by its box extras.
SQZ_Widths MeasureChild(CQZ_Content& child, const SQZ_CellWidthRequest& request)
{
    CQZ_VFrameContext& context = *request.frameContext;
    if (child.IsParagraph())
        return MeasureText(static_cast<CQZ_Content_S_Paragraph&>(child), context);
    if (child.IsTable())
        return MeasureTable(static_cast<CQZ_Content_S_Block_S_Table&>(child), request);
    if (child.IsBlock())
        return MeasureBlock(child, request);
    return {HorizontalExtras(child.GetComputedStyleFor(context)), 0.0f};
}

// With a span above 1 the cell answers its share, rounded up to a whole point.
SQZ_Widths Share(SQZ_Widths widths, float extras, int32_t span)
{
    widths.minimum += extras;
    widths.maximum += extras;
    if (span > 1) {
        widths.minimum = std::ceil(widths.minimum / static_cast<float>(span));
        widths.maximum = std::ceil(widths.maximum / static_cast<float>(span));
    }
    return widths;
}

} // namespace

void CQZ_Content_S_Block_S_TableCell::ComputeContentWidths(SQZ_CellWidthRequest& request)
{
    if (IsCovered() || !request.frameContext || request.cancelled)
        return;
    CQZ_VFrameContext& context = *request.frameContext;
    CQZ_CSSComputedStyle& style = GetComputedStyleFor(context);
    const int32_t span = GetColSpan();
    const float extras = HorizontalExtras(style);
    const CQZ_CSSLength& width = style.GetBox().mWidth;
    float specified = 0;
    if (width.mUnit != 0 || width.mNumber != 0) {
        specified = width.ToPoints(request.available);
        request.specified = specified;
        request.hasSpecified = true;
    }
    const float incomingMinimum = request.minimum;
    SQZ_Widths own = Share({extras, extras}, 0.0f, span);
    own.minimum = std::fmax(own.minimum, specified);
    for (int32_t i = 0; i < GetChildCount(); ++i)
        own.Widen(Share(MeasureChild(*GetChildAt(i), request), extras, span));
    if (IsMeasureCancelled(context)) {
        request.cancelled = true;
        return;
    }
    for (float* value : {&own.minimum, &own.maximum})
        if (*value < kSmallestWidth)
            *value = specified > 1.0f ? specified : kSmallestWidth;
    request.minimum = std::fmax(request.minimum, own.minimum);
    request.maximum = std::fmax(request.maximum, own.maximum);
    if (!request.noCaching) {
        mMinimumWidth = own.minimum;
        mMaximumWidth = own.maximum;
    }
    if (request.minimum > incomingMinimum)
        request.widestColumn = mColumn;
}
