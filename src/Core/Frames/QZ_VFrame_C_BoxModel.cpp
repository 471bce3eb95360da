// CQZ_VFrame: the CSS box of a frame: style access, length resolution, insets, fragments, collapsed margins and clip.
#include "QZ_VFrame.h"

#include <algorithm>
#include <cmath>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayoutPass.h"

namespace {

// What a frame is, as far as the fragment rule asks.
enum FragmentState : uint8_t
{
    // The states are separate bits because a frame can be in several at once, such as first and
    // last fragment together. A rule matches as soon as one of its bits is set.
    kNotContent = 1u << 0,
    kFirst = 1u << 1,
    kLast = 1u << 2,
    kWholeFrame = 1u << 3,
};

// Per inset kind, the states in which the height takes the top side, the bottom side, and in
// which y moves by the top side. The horizontal sides always apply.
struct FragmentRule
{
    uint8_t mTopHeight;
    uint8_t mBottomHeight;
    uint8_t mMovesY;
};

// Indexed by InsetKind, so the rows must stay in step with that enum's values. A content frame
// with only the whole-frame bit loses both vertical sides from its height but keeps its y, because
// no mMovesY mask holds that bit.
const FragmentRule kFragmentRules[] = {
    {kNotContent | kFirst | kWholeFrame, kNotContent | kLast | kWholeFrame, kNotContent | kFirst}, // margins
    {kNotContent | kFirst | kWholeFrame, kNotContent | kLast | kWholeFrame, kFirst},               // padding
    {kNotContent | kFirst | kWholeFrame, kNotContent | kLast | kWholeFrame, kFirst},               // padding box
};

// Carries points as its unit, so a side assigned from it reads like any other resolved side.
const CQZ_CSSLength kZeroPoints(0.0f, QZ_CSS_VALUE_PT);

// Ends the walk in CollapsedTopMarginOf: a table, row, cell or part does not pass its first
// child's top margin up.
bool IsTableLike(const CQZ_Content& element)
{
    return element.IsTable() || element.IsTableRow() || element.IsTableCell() || element.IsTablePart();
}

// The em comes from the font's metrics, not from a font-size property: an ascent of 9 and a
// descent of 3 make an em of 12.
float EmSizeOf(CQZ_CSSComputedStyle& style, CQZ_VFrameContext& context)
{
    const CQZ_VFontMetrics& metrics = style.GetText().GetMetrics(context);
    return metrics.mAscent2 + metrics.mDescent2;
}

// A length of another element (a sibling or its child): em takes that element's font.
float ResolveForElement(CQZ_Content& element, CQZ_VFrameContext& context, const CQZ_CSSLength& length, float reference)
{
    // The font metrics are fetched only for em lengths, because ResolveLength reads the em for no
    // other unit.
    float em = length.mUnit == QZ_CSS_VALUE_EM ? EmSizeOf(element.GetComputedStyleFor(context), context) : 0.0f;
    return CQZ_VFrame::ResolveLength(length, reference, em);
}

// The lines of a preformatted block follow each other as written: the paragraph the parser makes
// of each keeps no margin above or below it.
bool IsPreformattedLine(const CQZ_Content& element)
{
    const CQZ_Content* parent = element.GetParent();
    return element.IsParagraph() && parent && QZ_IsPreformattedType(parent->GetType());
}

// Reads the computed style and not a frame, so a sibling can be judged without looking for its
// frame.
bool IsOutOfFlowElement(CQZ_Content& element, CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle& style = element.GetComputedStyleFor(context);
    if (style.GetBox().mFloat.IsFloating())
        return true;
    return style.IsAbsolutelyPositioned();
}

// The nearest sibling in the direction (-1 or +1) that is neither floating nor absolute.
CQZ_Content* FindInFlowSibling(CQZ_Content& element, int32_t step, CQZ_VFrameContext& context)
{
    CQZ_Content* parent = element.GetParent();
    if (!parent)
        return nullptr;
    // The search starts beside the element and stops at either end of the child list. For the
    // first child with step -1 the index is -1, so the loop body does not run and the answer is
    // null.
    for (int32_t i = element.GetIndex() + step; i >= 0 && i < parent->GetChildCount(); i += step) {
        CQZ_Content* sibling = parent->GetChildAt(i);
        if (sibling && !IsOutOfFlowElement(*sibling, context))
            return sibling;
    }
    return nullptr;
}

CQZ_Content* FindFirstInFlowChild(CQZ_Content& element, CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < element.GetChildCount(); ++i) {
        CQZ_Content* child = element.GetChildAt(i);
        if (child && !IsOutOfFlowElement(*child, context))
            return child;
    }
    return nullptr;
}

// Zero stands for "not given" in every unit, so a width of 0 leaves a block open to margin
// collapsing just as a missing width does.
bool IsSizeGiven(const CQZ_CSSLength& length)
{
    return length.mNumber != 0.0f;
}

// The top margin of an element together with those of the first children that collapse into it:
// a block without a size of its own passes its first in-flow child's top margin up.
float CollapsedTopMarginOf(CQZ_Content& element, CQZ_VFrameContext& context, float reference)
{
    // The largest margin wins, starting from zero: 6 on the block and 10 on its first child give
    // 10, while -4 and -6 give 0. All levels of the walk resolve percentages against the same
    // reference.
    float margin = 0.0f;
    for (CQZ_Content* current = &element; current;) {
        const CQZ_CSSComputedBox& box = current->GetComputedStyleFor(context).GetBox();
        if (!IsPreformattedLine(*current))
            margin = std::max(margin, ResolveForElement(*current, context, box.mMargins.mTop, reference));
        // The test comes after the margin is taken, so the element that ends the chain still
        // counts with its own margin; only its children are left out.
        if (!current->IsBlock() || IsTableLike(*current) || IsSizeGiven(box.mWidth) || IsSizeGiven(box.mHeight))
            break;
        current = FindFirstInFlowChild(*current, context);
    }
    return margin;
}

// Replaces number and unit together. Writing only the number would leave the old unit behind, and
// a later resolve would convert the value a second time.
void SetPoints(CQZ_CSSLength& length, float points)
{
    length = CQZ_CSSLength(points, QZ_CSS_VALUE_PT);
}

// A positive zero in a unit that takes nothing of the container or the font: ResolveLength answers
// zero for it.
bool IsPlainZero(const CQZ_CSSLength& length)
{
    // The sign needs its own test because -0.0f compares equal to 0.0f. ResolveLength makes the
    // same distinction and sends a negative zero through the unit conversion.
    return length.mNumber == 0.0f && !std::signbit(length.mNumber) && length.mUnit != QZ_CSS_VALUE_EM &&
           length.mUnit != QZ_CSS_VALUE_PERCENT && length.mUnit != QZ_CSS_VALUE_RELATIVE;
}

} // namespace

const CQZ_VZIndex CQZ_VFrame::kAutoZIndex;

// ---- Style access ----

const CQZ_CSSComputedBox* CQZ_VFrame::GetBoxStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    // Null means the frame has no style. Each caller in need of a box has to handle that, mostly
    // by answering zero or leaving its output cleared.
    return style ? &style->GetBox() : nullptr;
}

const CQZ_CSSComputedText* CQZ_VFrame::GetTextStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    return style ? &style->GetText() : nullptr;
}

const CQZ_CSSComputedColor* CQZ_VFrame::GetColorStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    // Null has two causes here, no style at all or a style without colour properties, and the
    // caller cannot tell them apart. The layout and table groups below work the same way.
    return style && style->HasColorProperties() ? &style->GetColor() : nullptr;
}

const CQZ_CSSComputedLayout* CQZ_VFrame::GetLayoutStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    return style && style->HasLayoutProperties() ? &style->GetLayout() : nullptr;
}

const CQZ_CSSComputedTable* CQZ_VFrame::GetTableStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    return style && style->HasTableProperties() ? &style->GetTable() : nullptr;
}

const CQZ_CSSTextAlignValue* CQZ_VFrame::GetTextAlignment(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // Points into the computed style, so the pointer must not be kept longer than that style
    // lives.
    return box ? &box->mTextAlign : nullptr;
}

bool CQZ_VFrame::GetTabStop(CQZ_VFrameContext& context, float x, CQZ_VTabStop& stop)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // Without a box style the answer is false and stop is left untouched.
    return box && box->mTabStops.GetNextStop(stop, x, GetEmSize(context), GetAvailableContentSize().GetX());
}

int32_t CQZ_VFrame::GetDisplay(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    return box ? box->mDisplay : CQZ_CSSComputedBox::kDisplayNotGiven;
}

int32_t CQZ_VFrame::GetPositionKind(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    // Static is the initial value in CSS, so a frame without layout properties reads the same as
    // one that states it.
    return layout ? layout->mPosition : CQZ_CSSComputedLayout::kPositionStatic;
}

int32_t CQZ_VFrame::GetOverflow(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    return layout ? layout->mOverflow : CQZ_CSSComputedLayout::kOverflowVisible;
}

CQZ_VZIndex CQZ_VFrame::GetZIndex(CQZ_VFrameContext& context)
{
    // Only absolute frames have their z-index read. Any other frame answers the auto index even
    // when its style gives a number.
    const CQZ_CSSComputedLayout* layout = IsAbsolute() ? GetLayoutStyle(context) : nullptr;
    if (!layout)
        return kAutoZIndex;
    CQZ_VZIndex index;
    index.mAuto = (layout->mZIndexFlags & CQZ_CSSComputedLayout::kZIndexAuto) != 0;
    // The number is copied even when the index is auto, so readers have to look at mAuto before
    // they use mValue.
    index.mValue = layout->mZIndex;
    return index;
}

// ---- Resolution ----

float CQZ_VFrame::GetEmSize(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle* style = GetStyle(context);
    // An em of zero for a frame without a style makes its em lengths resolve to zero.
    return style ? EmSizeOf(*style, context) : 0.0f;
}

CQZ_Point CQZ_VFrame::GetContainerSize(CQZ_VFrameContext&)
{
    const CQZ_VFrame* container = GetParent();
    // A root has no parent to measure against, so its own available size takes the container's
    // place.
    return container ? container->GetOwnContainerSize() : mAvailableSize;
}

// The size that child frames resolve their lengths against. A preferred width or height of zero
// counts as not given: the width then falls back to the available content width, and the height to
// the available height for a positioned frame or to the width for others. A preferred size of 300
// by 0 in a frame that is not positioned thus gives 300 by 300.
CQZ_Point CQZ_VFrame::GetOwnContainerSize() const
{
    const CQZ_Point preferred = GetPreferredContentSize();
    float width = preferred.GetX();
    if (width == 0.0f)
        width = mAvailableContentSize.GetX();
    float height = preferred.GetY();
    if (height == 0.0f)
        height = IsPositioned() ? mAvailableContentSize.GetY() : width;
    return CQZ_Point(width, height);
}

// The reference and the em must already be in points, since their products are returned
// unconverted. With a reference of 200 and an em of 12, 50 percent gives 100, a relative 2 gives
// 400 and 1.5 em gives 18.
float CQZ_VFrame::ResolveLength(const CQZ_CSSLength& length, float reference, float emSize)
{
    switch (length.mUnit) {
    case QZ_CSS_VALUE_EM:
        return length.mNumber * emSize;
    case QZ_CSS_VALUE_PERCENT:
        return length.mNumber * 0.01f * reference;
    case QZ_CSS_VALUE_RELATIVE:
        return length.mNumber * reference;
    default:
        // Most margins and padding are zero, and every unit converts a positive zero to one.
        if (length.mNumber == 0.0f && !std::signbit(length.mNumber))
            return 0.0f;
        return QZ_ConvertToPoints(length.mNumber, length.mUnit);
    }
}

float CQZ_VFrame::ResolveAgainstContainer(CQZ_VFrameContext& context, const CQZ_CSSLength& length, bool horizontal)
{
    CQZ_Point container = GetContainerSize(context);
    float em = length.mUnit == QZ_CSS_VALUE_EM ? GetEmSize(context) : 0.0f;
    // Here the direction picks the container's width or height, unlike ResolveLengthBox, which
    // takes the width for all four sides.
    return ResolveLength(length, horizontal ? container.GetX() : container.GetY(), em);
}

// Every side of a box resolves against the container width, the vertical ones too. The width and the em
// are looked up once for the four sides: layout asks for margins and padding many times a frame.
void CQZ_VFrame::ResolveLengthBox(CQZ_VFrameContext& context, const CQZ_CSSLengthBox& box, CQZ_CSSLengthBox& out)
{
    // This shortcut avoids both the walk to the container and the font lookup, and gives the same
    // zeros as the full path.
    if (IsPlainZero(box.mLeft) && IsPlainZero(box.mRight) && IsPlainZero(box.mTop) && IsPlainZero(box.mBottom)) {
        out.mLeft = out.mRight = out.mTop = out.mBottom = kZeroPoints;
        return;
    }
    const float width = GetContainerSize(context).GetX();
    const bool inEms = box.mLeft.mUnit == QZ_CSS_VALUE_EM || box.mRight.mUnit == QZ_CSS_VALUE_EM ||
                       box.mTop.mUnit == QZ_CSS_VALUE_EM || box.mBottom.mUnit == QZ_CSS_VALUE_EM;
    const float em = inEms ? GetEmSize(context) : 0.0f;
    SetPoints(out.mLeft, ResolveLength(box.mLeft, width, em));
    SetPoints(out.mRight, ResolveLength(box.mRight, width, em));
    SetPoints(out.mTop, ResolveLength(box.mTop, width, em));
    SetPoints(out.mBottom, ResolveLength(box.mBottom, width, em));
}

// ---- Insets ----

void CQZ_VFrame::GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // A frame without a style leaves the caller's border as it was passed in.
    if (!box)
        return;
    // A copy, because the loop overwrites the widths with points while the computed style must
    // keep its own units for other containers and fonts.
    CQZ_CSSBorderBox resolved(box->GetBorder());
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i) {
        CQZ_CSSLength& width = resolved.GetSide(i).mWidth;
        // The flag is true for the top and bottom sides as well, so a relative border width
        // follows the container's width.
        SetPoints(width, ResolveAgainstContainer(context, width, true));
    }
    border.MergeFrom(resolved);
}

void CQZ_VFrame::GetMargins(CQZ_VFrameContext& context, CQZ_CSSLengthBox& margins)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // Cleared before the early return, so a frame without a style does not hand back what the
    // caller's box held before.
    margins.Clear();
    if (!box)
        return;
    ResolveLengthBox(context, box->mMargins, margins);
    // Has to follow ResolveLengthBox, which writes all four sides and would bring the vertical
    // margins back.
    if (GetContent() && IsPreformattedLine(*GetContent())) {
        margins.mTop.mNumber = 0.0f;
        margins.mBottom.mNumber = 0.0f;
    }
    CQZ_VFrame* parent = GetParent();
    if (!context.HasFlag(CQZ_VFrameContext::kPaged) || !parent || !parent->IsPage())
        return;
    auto* page = static_cast<CQZ_VFrame_S_Box_S_Page*>(parent);
    // In paged mode a direct child of a page gets the binding margin on the inner side: right on a
    // left page, left on a right page. The sides are in points by now, so the numbers can be
    // added: a right margin of 20 and a binding margin of 10 give 30.
    if (page->IsLeftPage())
        margins.mRight.mNumber += GetBindingMargin(context);
    else if (page->IsRightPage())
        margins.mLeft.mNumber += GetBindingMargin(context);
}

void CQZ_VFrame::GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    padding.Clear();
    if (box)
        ResolveLengthBox(context, box->mPadding, padding);
}

bool CQZ_VFrame::HasOwnSize(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // One given dimension is enough. GetCollapsedMargins asks this of the parent, so a width alone
    // already keeps the last child's bottom margin.
    return box && (IsSizeGiven(box->mWidth) || IsSizeGiven(box->mHeight));
}

// Starts from the plain margins and changes only the sides asked for. The gap between two siblings
// is held by the bottom margin of the upper one: with a bottom of 8 above a top of 12, the upper
// frame gets 12 and the lower one's top becomes 0. Frames that fail the first test, such as
// floating or absolute ones, keep their plain margins.
void CQZ_VFrame::GetCollapsedMargins(CQZ_VFrameContext& context, CQZ_CSSLengthBox& out, int32_t sides)
{
    GetMargins(context, out);
    CQZ_VFrame* parent = GetParent();
    if (!context.HasFlag(CQZ_VFrameContext::kMarginCollapsing) || IsAbsolute() || HasFlag(kFloating) ||
        !IsContentFrame() || !moElement || !parent || !parent->IsBox() ||
        !static_cast<CQZ_VFrame_S_Box*>(parent)->UsesContextMargins(context))
        return;
    const int32_t parentKind = parent->GetKind();
    const bool parentIsTablePart = parentKind == kFrameKindTable || parentKind == kFrameKindTableRow ||
                                   parentKind == kFrameKindTableCell;
    if (sides & kSideTop) {
        // A previous sibling's bottom margin has already taken the larger of the two.
        bool keeps = !FindInFlowSibling(*moElement, -1, context) && parent->HasOwnSize(context) &&
                     !parentIsTablePart && !parent->IsPageFrame();
        // A top margin stays only on a first in-flow child whose parent has a size of its own and
        // is neither a table part nor a page frame. For a block parent without a size,
        // CollapsedTopMarginOf counts the child's margin towards the sibling above the parent, so
        // keeping it here would add it twice.
        if (!keeps)
            out.mTop = kZeroPoints;
    }
    if (sides & kSideBottom) {
        if (CQZ_Content* next = FindInFlowSibling(*moElement, 1, context)) {
            // The next sibling shares this container, so the same width serves as the reference
            // for its percentages.
            float width = GetContainerSize(context).GetX();
            // Takes the maximum and not the sum, and includes margins passed up from the sibling's
            // first children.
            out.mBottom.mNumber = std::max(out.mBottom.mNumber, CollapsedTopMarginOf(*next, context, width));
        } else if (parentKind != kFrameKindTableCell && !parent->HasOwnSize(context)) {
            out.mBottom = kZeroPoints;
        }
    }
}

void CQZ_VFrame::GetVerticalInsetSides(InsetKind kind, bool& top, bool& bottom, bool& moveY) const
{
    // A content frame that is a middle fragment leaves this at 0. No mask can match then, so it
    // takes no top or bottom inset and does not move.
    uint8_t state = 0;
    if (!IsContentFrame())
        state |= kNotContent;
    if (HasFlag(kFirstFragment))
        state |= kFirst;
    if (HasFlag(kLastFragment))
        state |= kLast;
    if (HasFlag(kWhole))
        state |= kWholeFrame;
    // The kind is used as an index without a range check, so a new inset kind needs its own row in
    // the table.
    const FragmentRule& rule = kFragmentRules[kind];
    top = (state & rule.mTopHeight) != 0;
    bottom = (state & rule.mBottomHeight) != 0;
    moveY = (state & rule.mMovesY) != 0;
}

// direction 1 shrinks, -1 expands.
void CQZ_VFrame::ApplyInsets(const CQZ_CSSLengthBox& insets, InsetKind kind, int32_t sides, float direction,
                             CQZ_Rect& rect) const
{
    bool top, bottom, moveY;
    GetVerticalInsetSides(kind, top, bottom, moveY);
    float left = (sides & kSideLeft) ? insets.mLeft.mNumber : 0.0f;
    float right = (sides & kSideRight) ? insets.mRight.mNumber : 0.0f;
    float topSide = (sides & kSideTop) ? insets.mTop.mNumber : 0.0f;
    float bottomSide = (sides & kSideBottom) && bottom ? insets.mBottom.mNumber : 0.0f;
    // With direction 1 and insets of 5 left and right and 10 above and below, the rectangle 0, 0,
    // 100, 50 becomes 5, 10, 90, 30 when all sides apply. For a content frame that is only the
    // last fragment, y stays 0 and the height becomes 40.
    rect = CQZ_Rect(rect.GetX() + direction * left, rect.GetY() + direction * (moveY ? topSide : 0.0f),
                    rect.GetWidth() - direction * (left + right),
                    rect.GetHeight() - direction * ((top ? topSide : 0.0f) + bottomSide));
}

void CQZ_VFrame::ShrinkByMargins(CQZ_VFrameContext& context, CQZ_Rect& rect, int32_t sides)
{
    CQZ_CSSLengthBox margins;
    GetCollapsedMargins(context, margins, sides);
    ApplyInsets(margins, kInsetMargins, sides, 1.0f, rect);
}

// Reverses ShrinkByMargins only for the same sides and unchanged fragment flags, since both take
// their margins and rule afresh on each call.
void CQZ_VFrame::ExpandByMargins(CQZ_VFrameContext& context, CQZ_Rect& rect, int32_t sides)
{
    CQZ_CSSLengthBox margins;
    GetCollapsedMargins(context, margins, sides);
    ApplyInsets(margins, kInsetMargins, sides, -1.0f, rect);
}

void CQZ_VFrame::ShrinkByPadding(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_CSSLengthBox padding;
    GetPadding(context, padding);
    ApplyInsets(padding, kInsetPadding, kSidesAll, 1.0f, rect);
}

void CQZ_VFrame::ExpandByPadding(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_CSSLengthBox padding;
    GetPadding(context, padding);
    ApplyInsets(padding, kInsetPadding, kSidesAll, -1.0f, rect);
}

// The strips lie outside the rectangle. A side the fragment rule leaves out is taken out of the box
// first, so that it neither adds its strip nor widens its neighbours' strips across the corner.
void CQZ_VFrame::ExpandByBorder(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_CSSBorderBox border;
    GetBorder(context, border);
    KeepFragmentBorderSides(border);
    // The strips are collected in a copy because each one is measured from the original rectangle.
    // Growing rect itself would push later sides outward by the earlier ones.
    CQZ_Rect result = rect;
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i) {
        if (!border.GetSide(i).IsVisible())
            continue;
        CQZ_VBorderLines lines;
        // Sides 0 and 1 are the vertical strips, 2 and 3 the top and bottom. Subtracting 2 turns
        // the latter into 0 and 1 for the horizontal call.
        if (i < 2)
            context.GetVerticalBorderRects(border, i, rect, lines, false);
        else
            context.GetHorizontalBorderRects(border, i - 2, rect, lines, false);
        if (!lines.mUnion.IsEmpty())
            result.Extend(lines.mUnion);
    }
    rect = result;
}

void CQZ_VFrame::KeepFragmentBorderSides(CQZ_CSSBorderBox& border) const
{
    if (!IsContentFrame())
        return;
    bool top, bottom, moveY;
    // Uses the margin rule, so a content frame keeps its top or bottom border just where its
    // height also takes that margin. Whether y moves has no bearing here.
    GetVerticalInsetSides(kInsetMargins, top, bottom, moveY);
    // Follows the border box's side order, with the two vertical sides first; they are kept in
    // every fragment.
    const bool kept[CQZ_CSSBorderBox::kSideCount] = {true, true, top, bottom};
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i)
        if (!kept[i] || !border.GetSide(i).IsVisible())
            border.GetSide(i).Reset();
}

// Each edge moves inward by as much as expanding moves it outward.
void CQZ_VFrame::ShrinkByBorder(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_Rect expanded = rect;
    ExpandByBorder(context, expanded);
    // Mirrors the expanded rectangle about the original: x 10 and width 100 with borders of 2
    // expand to 8 and 104, and so shrink to 12 and 96.
    rect = CQZ_Rect(2 * rect.GetX() - expanded.GetX(), 2 * rect.GetY() - expanded.GetY(),
                    2 * rect.GetWidth() - expanded.GetWidth(), 2 * rect.GetHeight() - expanded.GetHeight());
}

void CQZ_VFrame::UpdateContentRect(CQZ_VFrameContext& context)
{
    // Starts at 0, 0 because the content rectangle is relative to the frame's own corner, not to
    // its parent.
    CQZ_Rect content(0, 0, mRect.GetWidth(), mRect.GetHeight());
    if (!IsAbsolute())
        ShrinkByMargins(context, content, kSidesAll);
    ShrinkByPadding(context, content);
    // Reads the flag that UpdateHasBorder sets, so that method must have run for the current
    // style. An outdated flag would leave the border's width out of the content rectangle's
    // reckoning.
    if (HasFlag(kHasBorder))
        ShrinkByBorder(context, content);
    SetContentRect(content);
}

void CQZ_VFrame::GetPaddingRect(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_CSSLengthBox padding;
    GetPadding(context, padding);
    // Works in content coordinates, so left and top padding lead to negative positions. A content
    // size of 100 by 50 with padding of 5 gives -5, -5, 110, 60 in a frame that is both first and
    // last fragment.
    rect = CQZ_Rect(0, 0, mContentSize.GetX(), mContentSize.GetY());
    ApplyInsets(padding, kInsetPaddingBox, kSidesAll, -1.0f, rect);
}

void CQZ_VFrame::GetBorderOffsets(CQZ_VFrameContext& context, CQZ_Point& offsets)
{
    CQZ_CSSBorderBox border;
    GetBorder(context, border);
    float left = border.mLeft.IsVisible() ? context.SplitBorderWidth(border.mLeft).mWidth : 0.0f;
    // The left offset does not depend on the fragment, but the top one counts only in the first.
    float top = HasFlag(kFirstFragment) && border.mTop.IsVisible() ? context.SplitBorderWidth(border.mTop).mWidth : 0.0f;
    offsets = CQZ_Point(left, top);
}

void CQZ_VFrame::UpdateHasBorder(CQZ_VFrameContext& context)
{
    // Starting from false lets a frame that is no longer styled lose a flag set earlier.
    bool has = false;
    if (HasFlag(kStyled)) {
        CQZ_CSSBorderBox border;
        GetBorder(context, border);
        has = border.HasVisibleSide();
    }
    SetFlag(kHasBorder, has);
}

void CQZ_VFrame::UpdateHasBackground(CQZ_VFrameContext& context)
{
    bool has = false;
    if (HasFlag(kStyled)) {
        CQZ_CSSBackgroundValue background;
        GetBackground(context, background);
        // Either a colour or an image is enough to set the flag.
        has = background.mColor || background.mImageURL;
    }
    SetFlag(kHasBackground, has);
}

// ---- Typed lengths ----

float CQZ_VFrame::GetLineSpacing(CQZ_VLayoutPass& pass, float lineHeight)
{
    CQZ_VFrameContext& context = *pass.mLayoutContext;
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    if (!box)
        return 0.0f;
    const CQZ_CSSLineSpacingValue& spacing = box->mLineSpacing;
    const float em = GetEmSize(context);
    // A line is taken as 1.2 em, and the named kinds answer what goes beyond the em. With an em of
    // 10 the line is 12 and single spacing gives 2.
    const float line = 1.2f * em;
    switch (spacing.mKind) {
    case 2: // single
        return line - em;
    case 3: // double
        return 1.5f * line - em;
    case 4: // triple
        return 2 * line - em;
    case 5: // a length; percentages of the line height
        // A given length is returned whole, with no em taken off: 50 percent of a line height of
        // 20 gives 10.
        return spacing.mLength.mUnit == QZ_CSS_VALUE_PERCENT ? spacing.mLength.mNumber * 0.01f * lineHeight
                                                             : ResolveLength(spacing.mLength, lineHeight, em);
    default:
        return 0.0f;
    }
}

float CQZ_VFrame::GetTextIndent(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    // Percentages refer to the container's width, and a frame without a style has no indent.
    return box ? ResolveAgainstContainer(context, box->mTextIndent, true) : 0.0f;
}

float CQZ_VFrame::GetBindingMargin(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    return layout ? ResolveAgainstContainer(context, layout->mBindingMargin, true) : 0.0f;
}

void CQZ_VFrame::GetSizeUnits(CQZ_VFrameContext& context, CQZ_VSizeUnits& units)
{
    // Reset first, so that a frame without a style gives default units and not those of an earlier
    // call.
    units = CQZ_VSizeUnits();
    if (const CQZ_CSSComputedBox* box = GetBoxStyle(context)) {
        units.mWidth = box->mWidth.mUnit;
        units.mHeight = box->mHeight.mUnit;
        units.mTop = box->mTop.mUnit;
        units.mLeft = box->mLeft.mUnit;
    }
}

// ---- Clip and visibility ----

void CQZ_VFrame::GetClipLengths(CQZ_VFrameContext& context, CQZ_CSSClipValue& out)
{
    out = CQZ_CSSClipValue();
    const CQZ_CSSComputedLayout* layout = HasFlag(kStyled) && IsAbsolute() ? GetLayoutStyle(context) : nullptr;
    if (!layout)
        return;
    const CQZ_CSSClipValue& clip = layout->mClip;
    const float em = GetEmSize(context);
    // Clip lengths refer to the frame's own content size and not to its container, so that size
    // has to be set before this is called.
    SetPoints(out.mLeft, ResolveLength(clip.mLeft, mContentSize.GetX(), em));
    SetPoints(out.mRight, ResolveLength(clip.mRight, mContentSize.GetX(), em));
    SetPoints(out.mTop, ResolveLength(clip.mTop, mContentSize.GetY(), em));
    SetPoints(out.mBottom, ResolveLength(clip.mBottom, mContentSize.GetY(), em));
}

// True means that a clip rectangle was pushed, with saved handed to that call. On false nothing
// was pushed and saved is untouched, so the caller must not restore from it.
bool CQZ_VFrame::ApplyClip(CQZ_VFrameContext& context, CQZ_Rect& saved)
{
    const int32_t layer = GetLayer();
    // Pages, and page frames on layers 2 and 3, are clipped to their content size in paged mode.
    // This comes first, so a clip from their style is not considered.
    if (context.HasFlag(CQZ_VFrameContext::kPaged) && (IsPage() || (IsPageFrame() && (layer == 2 || layer == 3)))) {
        context.PushClipRect(CQZ_Rect(0, 0, mContentSize.GetX(), mContentSize.GetY()), saved);
        return true;
    }
    if (!context.HasFlag(CQZ_VFrameContext::kPositioning) || !IsAbsolute())
        return false;
    CQZ_CSSClipValue clip;
    GetClipLengths(context, clip);
    // Four zeros count as no clip given.
    if (clip.mLeft.mNumber == 0.0f && clip.mRight.mNumber == 0.0f && clip.mTop.mNumber == 0.0f &&
        clip.mBottom.mNumber == 0.0f)
        return false;
    CQZ_Rect rect = clip.GetRect();
    // An empty rectangle also leaves the frame unclipped; pushing it would hide the whole frame.
    if (rect.IsEmpty())
        return false;
    context.PushClipRect(rect, saved);
    return true;
}

bool CQZ_VFrame::IsVisible(CQZ_VFrameContext& context)
{
    // The nearest frame with an explicit value decides, starting with this one, so a visible frame
    // inside a hidden parent is still shown. Other values, or no layout properties, pass the
    // question up, and a walk that runs out of parents answers visible.
    for (CQZ_VFrame* frame = this; frame; frame = frame->GetParent()) {
        const CQZ_CSSComputedLayout* layout = frame->GetLayoutStyle(context);
        if (layout && layout->mVisibility == CQZ_CSSComputedLayout::kVisible)
            return true;
        if (layout && layout->mVisibility == CQZ_CSSComputedLayout::kHidden)
            return false;
    }
    return true;
}
