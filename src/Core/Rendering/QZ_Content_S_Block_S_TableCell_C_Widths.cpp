// CQZ_Content_S_Block_S_TableCell: the minimum and maximum widths of a cell's content for automatic column widths.
#include "QZ_Content_S_Block_S_TableCell.h"

#include <cmath>
#include <initializer_list>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSLength.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_PointerArray.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"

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
    CQZ_CSSComputedTable& table = style.GetTable();
    CQZ_CSSComputedBox& box = style.GetBox();
    return VisibleWidth(table.mCellBorder.mLeft) + VisibleWidth(table.mCellBorder.mRight)
           + FixedPoints(table.mCellPadding.mLeft) + FixedPoints(table.mCellPadding.mRight)
           + VisibleWidth(box.mBorder.mLeft) + VisibleWidth(box.mBorder.mRight) + FixedPoints(box.mMargins.mLeft)
           + FixedPoints(box.mMargins.mRight) + FixedPoints(box.mPadding.mLeft) + FixedPoints(box.mPadding.mRight);
}

bool BreaksWord(int32_t code)
{
    return code == 9 || code == 32 || code == 45 || code == 173 || code == 8211 || code == 8212;
}

// Word by word and line by line; an inline element counts its box extras only until frames measure it.
SQZ_Widths MeasureText(CQZ_Content_S_Paragraph& paragraph, CQZ_VFrameContext& context)
{
    CQZ_CSSComputedText& text = paragraph.GetComputedStyleFor(context).GetText();
    const CQZ_ShortArray& characters = paragraph.GetText();
    SQZ_Widths widths;
    float word = 0;
    float line = 0;
    bool measuredAny = false;
    CQZ_VCharMetrics record;
    record.mFlags = CQZ_VCharMetrics::kWantTransform | CQZ_VCharMetrics::kWantSmallCaps;
    text.SelectFont(context);
    for (int32_t i = 0; i <= characters.GetSize(); ++i) {
        const int32_t code = i < characters.GetSize() ? characters[i] : 10;
        if (code == CQZ_Content_S_Paragraph::kElementCharacter) {
            CQZ_Content* inlineElement = paragraph.GetElementAt(i);
            const float extras = inlineElement ? HorizontalExtras(inlineElement->GetComputedStyleFor(context)) : 0.0f;
            widths.Widen({extras, extras});
            word = 0;
            line += extras;
        } else if (code == 10 || code == 13) {
            widths.Widen({word, line});
            word = line = 0;
        } else {
            text.MeasureCharacter(code, record, context);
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
    text.DeselectFont(context);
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
    if (IsCovered() || !request.frameContext)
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
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_Content* child = GetChildAt(i);
        SQZ_Widths measured;
        if (child->IsParagraph())
            measured = MeasureText(static_cast<CQZ_Content_S_Paragraph&>(*child), context);
        else if (child->IsTable())
            measured = MeasureTable(static_cast<CQZ_Content_S_Block_S_Table&>(*child), request);
        else
            measured = {HorizontalExtras(child->GetComputedStyleFor(context)), 0.0f};
        own.Widen(Share(measured, extras, span));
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
