// CQZ_VFrame_S_Box: sub-frames made from a box's @frame names, sized and placed by its arrangement.
#include "QZ_VFrame_S_Box.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"

namespace {

// Both patterns take one text, so ShowStyleMessage is called for them without its last argument; a
// pattern with two places needs `second` as well.
constexpr const wchar_t* kUndefinedFrameMessage = L"CSS ERROR: Undefined CSS @frame: '%s'.\n";
constexpr const wchar_t* kRecursiveFrameMessage = L"CSS ERROR: Recursive @frame: %s.\n";
// CreateFrames looks up "body" for a page that ended with no sub-frame, and "column" for each
// column when the style lists no frame names.
constexpr const wchar_t* kBodyFrameName = L"body";
constexpr const wchar_t* kColumnFrameName = L"column";
// Read from documents: more columns than a page has points of width could show nothing. Columns
// inside columns count together, since what does not fit one column is laid out again in the
// next: nested counts would multiply the work.
constexpr int32_t kMostColumns = 1000;
// The height a stacked arrangement never goes below.
constexpr float kMinimumStackHeight = 5.0f;

// The codes GetArrangement answers with. Code 1 has no name here because GetSubFrameArrangement
// lets it fall to the fixed case with the unknown ones.
enum Arrangement : int32_t
{
    kArrangeUnset = 0,
    kArrangeFixed = 2,
    kArrangeRow = 3,
    kArrangeColumn = 4,
};

// The cast is unchecked, so this is only for boxes whose children were made by CreateFrames, which
// appends nothing but page frames.
CQZ_VFrame_S_Box_S_PageFrame& SubFrame(const CQZ_VFrame_S_Box& box, int32_t index)
{
    return static_cast<CQZ_VFrame_S_Box_S_PageFrame&>(*box.GetChild(index));
}

// Both limits are set before ComputeSize, since the callers read the frame's rectangle and content
// rectangle right afterwards to see what it made of the offer.
void Resize(CQZ_VFrame& frame, CQZ_VFrameContext& context, const CQZ_Point& available, const CQZ_Point& minimum)
{
    frame.SetAvailableSize(available);
    frame.SetMinimumSize(minimum);
    frame.ComputeSize(context);
}

// A frame's own height outweighs the size it is offered, so a shrunk stacked frame also loses the
// excess from its content box; otherwise frames of a fixed height would overlap.
void ShrinkTo(CQZ_VFrame& frame, CQZ_VFrameContext& context, float width, float height)
{
    Resize(frame, context, CQZ_Point(width, height), CQZ_Point(width, height));
    const float excess = frame.GetRect().GetHeight() - height;
    if (excess <= 0.0f)
        return;
    // Only the height is cut. For a target of 100, a frame that comes out 130 high with a content
    // of 110 has an excess of 30, so its content becomes 80. Where borders and padding alone
    // exceed the target, the content stops at 0 and the frame stays higher than asked.
    const float content = std::max(frame.GetContentRect().GetHeight() - excess, 0.0f);
    frame.SetPreferredContentSize(CQZ_Point(frame.GetPreferredContentSize().GetX(), content));
    frame.SetAvailableContentSize(CQZ_Point(frame.GetAvailableContentSize().GetX(), content));
    frame.SetContentHeight(content);
    // The content height was set directly, so the border box has to be worked out again before the
    // callers add up or place by the frame's rectangle.
    frame.ComputeBorderBox(context);
}

// The drawing context's line style for a border style.
int32_t LineStyleOf(int32_t borderStyle)
{
    switch (borderStyle) {
    case QZ_CSS_BORDER_DOTTED:
        return CQZ_VFrameContext_S_Drawing::kLineDotted;
    case QZ_CSS_BORDER_DASHED:
        return CQZ_VFrameContext_S_Drawing::kLineDashed;
    default:
        return CQZ_VFrameContext_S_Drawing::kLineSolid;
    }
}

} // namespace

// Null when the context has no document context, or that has no document. Callers must test for
// it; CreateFrames then treats each name as undefined.
CQZ_CSSStyleSheet* CQZ_VFrame_S_Box::GetStyleSheet(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    return document ? document->GetEffectiveStyleSheet() : nullptr;
}

void CQZ_VFrame_S_Box::ShowStyleMessage(CQZ_VFrameContext_S_Layout& context, const wchar_t* pattern, const wchar_t* argument,
                                        const wchar_t* second)
{
    CQZ_String key;
    // The \1 between the parts keeps different messages from giving the same key: the arguments
    // "a", "bc" and "ab", "c" would otherwise run together.
    key.Format(L"%s\1%s\1%s", pattern, argument, second ? second : L"");
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_UIDelegate* delegate = documentContext ? documentContext->GetUIDelegate() : nullptr;
    // The delegate is tested first, so a message that nobody can show is not claimed as shown.
    if (!delegate || !context.ClaimMessage(key))
        return;
    if (second)
        delegate->ShowFormattedMessage(pattern, argument, second);
    else
        delegate->ShowFormattedMessage(pattern, argument);
}

void CQZ_VFrame_S_Box::BuildFrames(CQZ_VFrameContext_S_Layout& context)
{
    // CreateFrames only appends, so the old sub-frames have to go first. They are deleted here,
    // and pointers to them held elsewhere are stale from this point on.
    ClearFrames(context);
    CreateFrames(context);
    // Outside a paged layout the one frame of a page keeps the size it was made with, so that it
    // can grow with its content.
    if (GetChildCount() == 0 || !context.HasFlag(CQZ_VFrameContext::kPaged))
        return;
    // Sizes come before positions: in a row or a stack each frame's place is the sum of the widths
    // or heights before it.
    SizeFrames(context);
    PositionFrames(context);
}

void CQZ_VFrame_S_Box::ClearFrames(CQZ_VFrameContext_S_Layout&)
{
    DeleteChildrenFrom(0);
    SetBoxFlag(kSubFramesBuilt, false);
}

// A null definition is allowed and gives a sub-frame bound to none. AppendChild comes before the
// rest, so the box owns the new frame and is its parent by the time the frame takes its flow from
// the style.
void CQZ_VFrame_S_Box::AppendSubFrame(CQZ_VFrameContext_S_Layout& context, CQZ_CSSDefinition* definition, bool lastColumn)
{
    auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
    frame->SetFlag(kStyled, true);
    AppendChild(frame);
    frame->SetFrameDefinition(definition);
    SetBoxFlag(kSubFrameChildren, true);
    // SizeFramesInRow tests this flag to offer the last column of a flow page frame far more
    // height than its neighbours.
    if (lastColumn)
        frame->SetBoxFlag(kHeightFollowsContent, true);
    frame->TakeFlowFromStyle(context);
}

void CQZ_VFrame_S_Box::CreateFrames(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_CSSStyleSheet* sheet = GetStyleSheet(context);
    // The flags start as "built, without sub-frames". The second is raised again only when a frame
    // is really appended, so a box that gets none still counts as built.
    SetBoxFlag(kSubFrameChildren, false);
    SetBoxFlag(kSubFramesBuilt, true);
    if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
        if (!IsPage())
            return;
        // One frame of the page's size whose height follows what it holds.
        auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
        frame->SetFlag(kStyled, true);
        AppendChild(frame);
        // The page's preferred size is the least the frame may be and its available size the most
        // it is offered. ComputeSize is called here because BuildFrames returns before SizeFrames
        // when the layout is not paged.
        frame->SetMinimumSize(GetPreferredContentSize());
        frame->SetAvailableSize(GetAvailableContentSize());
        frame->TakeFlowFromStyle(context);
        frame->SetBoxFlag(kHeightFollowsContent, true);
        frame->ComputeSize(context);
        SetBoxFlag(kSubFrameChildren, true);
        return;
    }
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    const int32_t named = layout ? layout->mFrames.GetSize() : 0;
    // Frame names outrank columns: the column count is asked for only when the style lists no
    // names. A count of 0 leaves the loop unentered, and the box then holds its flow itself unless
    // it is a page.
    const int32_t count = named > 0 ? named : CountColumns(context);
    for (int32_t i = 0; i < count; ++i) {
        const CQZ_String name = named > 0 ? layout->mFrames.GetItem(i)->GetName() : CQZ_String(kColumnFrameName);
        CQZ_CSSDefinition* definition = sheet ? sheet->FindFrame(name.GetText()) : nullptr;
        if (!definition) {
            ShowStyleMessage(context, kUndefinedFrameMessage, name.GetText());
            continue;
        }
        // A definition this box is bound to already would make a sub-frame that builds the same
        // sub-frame inside itself, without end. The name is reported and passed over, and the
        // remaining names are still tried.
        if (IsBoundTo(definition)) {
            ShowStyleMessage(context, kRecursiveFrameMessage, name.GetText());
            continue;
        }
        AppendSubFrame(context, definition, IsFlowPageFrame() && i == count - 1);
    }
    // A page always ends with at least one sub-frame, even when its names were all undefined or
    // recursive, or there is no style sheet; the definition is then null.
    if (IsPage() && GetChildCount() == 0)
        AppendSubFrame(context, sheet ? sheet->FindFrame(kBodyFrameName) : nullptr, false);
}

// One column is the frame itself; without a count, as many columns of the given width as fit.
int32_t CQZ_VFrame_S_Box::CountColumns(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    const int32_t count = layout ? layout->mColumns.mCount : 0;
    if (count == 1)
        return 0;
    int32_t most = kMostColumns;
    // Each enclosing flow page frame with several columns divides what is left. Inside 3 columns
    // the limit is 1000 / 3 = 333, and inside another 4 around those it is 83. Below 2 the box
    // gets no columns of its own.
    for (const CQZ_VFrame* outer = GetParent(); outer && most > 1; outer = outer->GetParent()) {
        if (outer->IsFlowPageFrame() && outer->GetChildCount() > 1)
            most /= outer->GetChildCount();
    }
    if (most < 2)
        return 0;
    if (count > 0)
        return std::min(count, most);
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    const float width = columns.mWidth.mNumber;
    // The fraction is dropped: 500 points with columns of 120 give 4. The limit is applied before
    // the conversion, so a tiny width cannot give a number too large for an int32_t. Without a
    // count or a width there are no columns.
    return width > 0.0f ? static_cast<int32_t>(std::min(GetAvailableContentSize().GetX() / width, float(most))) : 0;
}

// Sizing, positioning and the drawing of rules all choose by this one answer, so they cannot
// disagree about how the sub-frames stand.
int32_t CQZ_VFrame_S_Box::GetSubFrameArrangement(CQZ_VFrameContext& context)
{
    const int32_t arrangement = GetArrangement(context);
    switch (arrangement) {
    case kArrangeUnset:
    case kArrangeRow:
        return kArrangeRow;
    case kArrangeColumn:
        return kArrangeColumn;
    default:
        return kArrangeFixed;
    }
}

void CQZ_VFrame_S_Box::SizeFrames(CQZ_VFrameContext& context)
{
    switch (GetSubFrameArrangement(context)) {
    case kArrangeRow:
        SizeFramesInRow(context);
        break;
    case kArrangeColumn:
        SizeFramesInColumn(context);
        break;
    default:
        SizeFramesFixed(context);
        break;
    }
}

void CQZ_VFrame_S_Box::PositionFrames(CQZ_VFrameContext& context)
{
    switch (GetSubFrameArrangement(context)) {
    case kArrangeRow:
        PositionFramesInRow(context);
        break;
    case kArrangeColumn:
        PositionFramesInColumn();
        break;
    default:
        PositionFramesFixed(context);
        break;
    }
}

void CQZ_VFrame_S_Box::SizeFramesInRow(CQZ_VFrameContext& context)
{
    // Balancing runs before the sizes below are read, because it changes this frame's content
    // height. It also sets a preferred height, so a later call finds one above 0 and does not
    // measure the element again.
    if (IsFlowPageFrame() && GetPreferredContentSize().GetY() <= 0.0f)
        BalanceColumns(context);
    const int32_t count = GetChildCount();
    const CQZ_Rect& content = GetContentRect();
    const float width = content.GetWidth() != 0 ? content.GetWidth() : GetAvailableContentSize().GetX();
    const float height = content.GetHeight() != 0 ? content.GetHeight() : GetAvailableContentSize().GetY();
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    const float gap = columns.mGap.mNumber;
    const float room = width - (count - 1) * gap;
    float used = 0;
    int32_t free = 0;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame_S_Box& frame = SubFrame(*this, i);
        // The last column of a flow page frame may grow past the others to take what is left of
        // the content; its minimum stays the common height.
        const float available = frame.HasBoxFlag(kHeightFollowsContent) && IsFlowPageFrame() ? 10000.0f : height;
        // The first pass offers the whole room with no minimum width. A frame that comes out with
        // a content width has one of its own; the others are counted as free and sized in the
        // second pass.
        Resize(frame, context, CQZ_Point(room, available), CQZ_Point(0, height));
        if (frame.GetContentRect().GetWidth() > 0)
            used += frame.GetRect().GetWidth() + (i < count - 1 ? gap : 0);
        else
            ++free;
    }
    if (free == 0)
        return;
    // A column width from the style is used as it is. Otherwise the free frames share the room: 3
    // of them in 500 points with gaps of 10 have 480 to share and get 160 each.
    float columnWidth = columns.mWidth.mNumber;
    if (columnWidth == 0)
        columnWidth = std::ceil((room - used) / free);
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame_S_Box& frame = SubFrame(*this, i);
        if (frame.GetContentRect().GetWidth() > 0)
            continue;
        // Only the width is new; the available and minimum heights are those given in the first
        // pass, including the last column's larger one.
        Resize(frame, context, CQZ_Point(columnWidth, frame.GetAvailableSize().GetY()),
               CQZ_Point(columnWidth, frame.GetMinimumSize().GetY()));
    }
}

void CQZ_VFrame_S_Box::PositionFramesInRow(CQZ_VFrameContext& context)
{
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    float x = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        frame.SetPosition(x, 0);
        x += frame.GetRect().GetWidth() + columns.mGap.mNumber;
    }
}

void CQZ_VFrame_S_Box::SizeFramesInColumn(CQZ_VFrameContext& context)
{
    const int32_t count = GetChildCount();
    const float width = GetAvailableContentSize().GetX();
    // The lower limit also keeps the divisor of the shrinking step below above zero.
    const float height = std::max(GetAvailableContentSize().GetY(), kMinimumStackHeight);
    float used = 0;
    int32_t free = 0;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        // With a minimum height of 0, a frame that still gets a content height has one of its own.
        // The rest share what those leave: in 800 points beside a header of 100, two free frames
        // get 350 each.
        Resize(frame, context, CQZ_Point(width, height), CQZ_Point(width, 0));
        if (frame.GetContentRect().GetHeight() > 0)
            used += frame.GetRect().GetHeight();
        else
            ++free;
    }
    if (free > 0) {
        const float share = (height - used) / free;
        for (int32_t i = 0; i < count; ++i) {
            CQZ_VFrame& frame = *GetChild(i);
            if (frame.GetContentRect().GetHeight() <= 0)
                Resize(frame, context, CQZ_Point(width, share), CQZ_Point(width, share));
        }
    }
    // The heights are added up again from the finished rectangles, since borders, padding and
    // fixed heights can make frames higher than their share.
    float sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += GetChild(i)->GetRect().GetHeight();
    if (sum <= height)
        return;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        const float h = frame.GetRect().GetHeight();
        ShrinkTo(frame, context, width, h - std::floor(h * (sum - height) / height + 0.5f));
    }
}

void CQZ_VFrame_S_Box::PositionFramesInColumn()
{
    float y = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        frame.SetPosition(0, y);
        y += frame.GetRect().GetHeight();
    }
}

// Each frame is offered the whole content area with no minimum and without regard to the others,
// so fixed frames may overlap.
void CQZ_VFrame_S_Box::SizeFramesFixed(CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        Resize(*GetChild(i), context, GetAvailableContentSize(), CQZ_Point());
}

void CQZ_VFrame_S_Box::PositionFramesFixed(CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        CQZ_Point position;
        frame.ComputePosition(context, position);
        frame.SetPosition(position.GetX(), position.GetY());
    }
}

void CQZ_VFrame_S_Box::GetColumnMetrics(CQZ_VFrameContext& context, CQZ_CSSColumnsValue& columns)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    // The values are resolved in the caller's copy, so the shared computed style keeps its
    // original lengths. Without a style the defaults are resolved.
    columns = layout ? layout->mColumns : CQZ_CSSColumnsValue();
    const float container = GetContainerSize(context).GetX();
    const float em = GetEmSize(context);
    for (CQZ_CSSLength* length : {&columns.mWidth, &columns.mGap}) {
        // Halves round up: 12.4 becomes 12 and 12.5 becomes 13. Sizing, positioning and rules all
        // take the gap from here, so they work with the same whole number.
        const float points = ResolveLength(*length, container, em);
        *length = CQZ_CSSLength(std::floor(points + 0.5f), QZ_CSS_VALUE_PT);
    }
}

// ---- Columns of a flow page frame ----

// The element is laid out once in one column's width by a frame and context of its own; the
// columns then get the height that spreads it evenly, allowing for units that cannot be split.
void CQZ_VFrame_S_Box::BalanceColumns(CQZ_VFrameContext& context)
{
    const int32_t count = GetChildCount();
    CQZ_Content* element = GetContent();
    if (count <= 0 || !element)
        return;
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    float width = columns.mWidth.mNumber;
    // Without a column width the columns share the width left after the gaps: 3 columns in 500
    // points with gaps of 10 are measured at 160. A preferred width is used before the available
    // one.
    if (width <= 0.0f) {
        const float whole = GetPreferredContentSize().GetX() > 0.0f ? GetPreferredContentSize().GetX()
                                                                     : GetAvailableContentSize().GetX();
        width = std::floor((whole - static_cast<float>(count - 1) * columns.mGap.mNumber) / static_cast<float>(count) + 0.5f);
    }
    const float available = GetAvailableContentSize().GetY();
    std::unique_ptr<CQZ_VFrame> frame(CQZ_VFrame::Create(element->IsParagraph() ? kFrameKindText : kFrameKindBlockBox));
    frame->SetContent(element);
    frame->SetMinimumSize(CQZ_Point(width, 0.0f));
    frame->SetAvailableSize(CQZ_Point(width, available));
    // The trial layout has its own context and pass, and its frame is deleted on return; from it
    // only the height and the number of units are used.
    CQZ_VFrameContext_S_Layout measuring(context.GetDocumentContext());
    measuring.SetLayoutOptionFlags(context.GetContextFlags());
    measuring.SetOrigin(context.GetOrigin());
    measuring.SetStateFlag(CQZ_VFrameContext_S_Layout::kMeasuringColumns, true);
    // The kind is tested before the cast because sizing can be asked for with another kind of
    // context, which has no current page or page frame to hand on.
    auto* caller = context.GetKind() == kFrameContextLayout ? static_cast<CQZ_VFrameContext_S_Layout*>(&context) : nullptr;
    if (caller) {
        measuring.SetCurrentPage(caller->GetCurrentPage());
        measuring.SetCurrentPageFrame(caller->GetCurrentPageFrame());
        measuring.ShareMessagesWith(*caller);
    }
    measuring.PushElement(element);
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &measuring;
    // The element's own flow is what is measured: a flow made for it again would balance it again.
    pass.mElement = element;
    frame->ComputeSize(measuring);
    frame->Layout(pass);
    float height = frame->GetContentRect().GetHeight();
    // An element without height gives nothing to spread, so the frame's sizes stay as they were.
    if (height == 0.0f)
        return;
    // The units are lines for a paragraph and child frames for anything else. Ten lines of 12
    // points in 3 columns measure 120; 3 * 120 / 10 - 1 adds 35, and 155 / 3 rounds to 52. Each
    // column then holds 4 lines, where an even 40 would hold only 3 and leave one line over.
    const int32_t units = frame->IsText() ? static_cast<CQZ_VFrame_S_Text&>(*frame).GetLines().GetSize()
                                          : frame->GetChildCount();
    if (units > 0)
        height += std::ceil(static_cast<float>(count) * height / static_cast<float>(units) - 1.0f);
    // The height never exceeds what is available, so content too long for the columns is not given
    // a taller frame.
    const float column = std::min(std::floor(height / static_cast<float>(count) + 0.5f), available);
    SetPreferredContentSize(CQZ_Point(GetPreferredContentSize().GetX(), column));
    SetAvailableContentSize(CQZ_Point(GetAvailableContentSize().GetX(), column));
    SetContentHeight(column);
    ComputeBorderBox(context);
}

void CQZ_VFrame_S_Box::DrawFrameRules(CQZ_VFrameContext_S_Drawing& context)
{
    if (!GetLayoutStyle(context))
        return;
    // Stacked and fixed sub-frames get no rules.
    if (GetSubFrameArrangement(context) == kArrangeRow)
        DrawColumnRules(context);
}

void CQZ_VFrame_S_Box::DrawColumnRules(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    if (!layout || !layout->mColumnRule.IsVisible())
        return;
    const CQZ_CSSBorderSide& rule = layout->mColumnRule;
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    const float gap = columns.mGap.mNumber;
    CQZ_Point size;
    GetRuleWidth(context, size, rule);
    const float width = size.GetX();
    const float height = GetContentRect().GetHeight();
    float x = 0.0f;
    // There is one rule fewer than there are columns, and none for a single one. After the
    // addition x is the left edge of the next column, as in PositionFramesInRow: with columns of
    // 160 and a gap of 10 it is 170, and the middle of the gap 165.
    for (int32_t i = 0; i + 1 < GetChildCount(); ++i) {
        // A cancelled drawing stops here, leaving the rules drawn so far.
        if (IsCancelled(context))
            return;
        x += GetChild(i)->GetRect().GetWidth() + gap;
        const float at = std::floor(x - gap / 2.0f + width / 2.0f + 0.5f);
        CQZ_Rect line(at, 0.0f, 0.0f, height);
        context.SnapRectToPixels(line, line);
        context.DrawLine(line.GetX(), line.GetY(), line.GetX(), line.GetBottom(), rule.mColor, LineStyleOf(rule.mStyle), width);
    }
}

void CQZ_VFrame_S_Box::GetRuleWidth(CQZ_VFrameContext& context, CQZ_Point& size, const CQZ_CSSBorderSide& side)
{
    const float width = context.SplitBorderWidth(side).mWidth;
    // The same width goes into both coordinates, so a caller may read either one.
    size = CQZ_Point(width, width);
}
