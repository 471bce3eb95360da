// CQZ_VFrame: the base steps of a frame's layout: begin, indices, sizes, position, inline metrics and incremental relayout.
#include "QZ_VFrame.h"

#include <algorithm>
#include <memory>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VTableBand.h"

namespace {

// The width and height SetAvailableSizeFor hands to an absolutely positioned child in place of the
// room left at the pen, so that its size does not depend on how far its siblings have got.
constexpr float kOutOfFlowAvailable = 10000.0f;
// A box keeps room below its content for its bottom margin, padding and border on every page it
// reaches. Boxes nested deeper than this keep none: hundreds of open boxes' edges would fill each
// page, leaving it one line, and every page lays out the whole nest again. A box that goes on to
// another page shows no bottom edges on this one anyway.
constexpr int32_t kDeepestBoxKeepingBottomRoom = 16;

// Answers true for every context that is not a layout context, since only a layout context has a
// cursor depth to compare. The kind is tested first because the cast holds for that kind alone. At
// depth 16 the room is still kept, at 17 it is given up.
bool KeepsBottomRoom(CQZ_VFrameContext& context)
{
    return context.GetKind() != kFrameContextLayout ||
           static_cast<CQZ_VFrameContext_S_Layout&>(context).GetCursorDepth() <= kDeepestBoxKeepingBottomRoom;
}

// A width or height that follows its container: auto, a percentage or a relative length.
bool FollowsContainer(int32_t unit)
{
    return unit == QZ_CSS_VALUE_EMPTY || unit == QZ_CSS_VALUE_PERCENT || unit == QZ_CSS_VALUE_RELATIVE;
}

// Unlike FollowsContainer this leaves out the empty unit: ComputeContentSize first turns an auto
// width that should fill its container into 100 percent, and an auto height must not count as
// relative.
bool IsPercentOrRelative(int32_t unit)
{
    return unit == QZ_CSS_VALUE_PERCENT || unit == QZ_CSS_VALUE_RELATIVE;
}

// Edits of these codes may leave a frame as it is when they start after it.
bool IsEditCode(int32_t code)
{
    switch (code) {
    case CQZ_LayoutUpdate::kPasted:
    case CQZ_LayoutUpdate::kTypedCharacters:
    case CQZ_LayoutUpdate::kTypedLetters:
    case CQZ_LayoutUpdate::kBackgroundContinuation:
    case CQZ_LayoutUpdate::kBlockChanged:
    case CQZ_LayoutUpdate::kTextStyleChanged:
    case CQZ_LayoutUpdate::kRelayoutFromPage:
    case CQZ_LayoutUpdate::kDeletedInParagraph:
    case CQZ_LayoutUpdate::kRangeRelayout:
        return true;
    default:
        return false;
    }
}

// Codes for which PlaceAfterLayout, in a paged view, may end the update at a fragment that is not
// its element's last, judged by the start of the edit against the fragment's last index.
bool IsPagedEditCode(int32_t code)
{
    switch (code) {
    case 2: case 3: case 4: case 12: case 14: case 16: case 17:
        return true;
    default:
        return false;
    }
}

// Works on a copy, so the frame's own path stays as it is. The result names the position at index
// inside the frame's element.
CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

CQZ_Rect MovedBy(const CQZ_Rect& rect, const CQZ_Point& origin)
{
    return CQZ_Rect(rect.GetX() + origin.GetX(), rect.GetY() + origin.GetY(), rect.GetWidth(), rect.GetHeight());
}

// A negative inset moves each side outwards by one, so a 10 by 10 rectangle becomes 12 by 12.
// Dirty rectangles get this margin so that drawing right at the edge is covered too.
CQZ_Rect Grown(CQZ_Rect rect)
{
    rect.Inset(-1.0f);
    return rect;
}

} // namespace

// ---- Begin ----

void CQZ_VFrame::BeginLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    // The stored previous rectangle must be reported before SetPreviousRect below overwrites it
    // with the current one. After that the place the frame held earlier is lost.
    if (context.IsIncremental() && update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
        update->AddDirtyRect(MovedBy(GetPreviousRect(), context.GetOrigin()));
    SetFlag(kValid, false);
    SetPreviousRect(mRect);
}

void CQZ_VFrame::InitFromLayoutContext(CQZ_VFrame*, CQZ_VLayoutPass& pass)
{
    const CQZ_VLayoutCursor* cursor = pass.mLayoutContext->GetCurrentCursor();
    if (!cursor)
        return;
    // The frame starts with an empty range at the cursor: index 3 gives the range 3 to 3 and
    // clears kFirstFragment, index 0 sets it. An element frame keeps its kFirstFragment flag as it
    // was. Without a cursor neither flags nor range are touched.
    const int32_t index = cursor->GetIndex();
    if (IsContentFrame()) {
        if (!IsElement())
            SetFlag(kFirstFragment, index == 0);
        SetFlag(kLastFragment, true);
    }
    SetIndexRange(index, index);
}

// The glyph stands at its anchor with no size until it is laid out as a frame of its own.
void CQZ_VFrame::LayoutAnchorGlyph(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (!context.HasFlag(CQZ_VFrameContext::kShowGlyphs) || context.GetPrefixDepth() != 0 ||
        context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks) || GetKind() == kFrameKindHorizontalRule ||
        !(HasFlag(kFloating) || IsAbsolute()))
        return;
    // GetInlineMetrics reads this rectangle for out-of-flow frames, so an empty one takes no width
    // in the line.
    GetOrCreateAnchorGlyph()->SetRect(CQZ_Rect());
}

// ---- Sizes ----

struct CQZ_VFrame::Insets
{
    // Filled only for styled frames that are not absolute. Whoever applies them has to make the
    // same two tests, as ExpandToBorderBox does.
    CQZ_CSSLengthBox mMargins;
    CQZ_CSSLengthBox mPadding;
};

void CQZ_VFrame::ComputeSizes(CQZ_VFrameContext& context)
{
    Insets insets;
    ComputeSizes(context, insets);
}

// Shrinks two rectangles side by side, one from the available size and one from the minimum size,
// by margins, padding and border. The first gives the content offset and the available content
// size, the second the preferred content size. The resolved insets go back to the caller so that
// ComputeSize can expand again without resolving them a second time.
void CQZ_VFrame::ComputeSizes(CQZ_VFrameContext& context, Insets& insets)
{
    int32_t overflow = 0;
    CQZ_Point spec;
    bool widthFollows = true;
    bool heightFollows = true;
    CQZ_Rect available(0, 0, mAvailableSize.GetX(), mAvailableSize.GetY());
    const CQZ_Point least = GetMinimumSize();
    CQZ_Rect minimum(0, 0, least.GetX(), least.GetY());
    if (HasFlag(kStyled)) {
        overflow = GetOverflow(context);
        // With flag 0 an auto width comes back as the container's full width, so a positive spec
        // does not mean that the style set a width. The two follow flags are therefore read from
        // the style's own units below.
        ComputeContentSize(context, spec, 0);
        if (const CQZ_CSSComputedBox* box = GetBoxStyle(context)) {
            widthFollows = FollowsContainer(box->mWidth.mUnit);
            heightFollows = FollowsContainer(box->mHeight.mUnit);
        }
        // Margins and padding resolved once for both rectangles; collapsing changes only the
        // vertical margins, which the minimum leaves out.
        if (!IsAbsolute()) {
            GetCollapsedMargins(context, insets.mMargins, kSidesAll);
            ApplyInsets(insets.mMargins, kInsetMargins, kSidesAll, 1.0f, available);
            ApplyInsets(insets.mMargins, kInsetMargins, kSidesHorizontal, 1.0f, minimum);
        }
        GetPadding(context, insets.mPadding);
        ApplyInsets(insets.mPadding, kInsetPadding, kSidesAll, 1.0f, available);
        ApplyInsets(insets.mPadding, kInsetPadding, kSidesAll, 1.0f, minimum);
        if (HasFlag(kHasBorder)) {
            ShrinkByBorder(context, available);
            ShrinkByBorder(context, minimum);
        }
        // What the bottom margin, padding and border took. With 500 available and a shrunken
        // bottom at 470 this is 30, and a box nested too deep gets those 30 back in height while
        // its top stays where it was.
        const float bottomEdges = mAvailableSize.GetY() - available.GetBottom();
        if (bottomEdges > 0 && !KeepsBottomRoom(context))
            available = CQZ_Rect(available.GetX(), available.GetY(), available.GetWidth(), available.GetHeight() + bottomEdges);
    }
    // The corner that is left after the insets is where the content starts inside the frame.
    SetContentOffset(CQZ_Point(available.GetX(), available.GetY()));

    const float specWidth = spec.GetX();
    const float specHeight = spec.GetY();
    float aw = available.GetWidth();
    float ah = available.GetHeight();
    // With 400 available, a width of 300 narrows the content to 300. A fixed width of 600 widens
    // it to 600 in the next step but one, while a percentage that resolves to 600 stays at 400.
    if (specWidth > 0 && specWidth < aw)
        aw = specWidth;
    // Only hidden overflow cuts the available height down to the specified one. With other values
    // a box 100 high and 500 available lets its content run on through the 500.
    if (specHeight > 0 && specHeight < ah && overflow == 2) // hidden
        ah = specHeight;
    if (!widthFollows && specWidth > 0 && aw < specWidth)
        aw = specWidth;
    if (!heightFollows && specHeight > 0 && ah < specHeight)
        ah = specHeight;
    SetAvailableContentSize(CQZ_Point(aw, ah));

    // The minimum is raised to the specified size and then held to the available content size,
    // unless that is zero or less. A percentage width of 600 with 400 available thus ends at 400.
    float mw = minimum.GetWidth();
    float mh = minimum.GetHeight();
    if (specWidth > 0 && mw < specWidth)
        mw = specWidth;
    if (specHeight > 0 && mh < specHeight)
        mh = specHeight;
    if (aw > 0 && aw < mw)
        mw = aw;
    if (ah > 0 && ah < mh)
        mh = ah;
    // An axis without a positive minimum keeps the preferred size it had, so a frame with a width
    // but no height changes its width alone.
    if (mw > 0 || mh > 0) {
        const CQZ_Point preferred = GetPreferredContentSize();
        SetPreferredContentSize(CQZ_Point(mw > 0 ? mw : preferred.GetX(), mh > 0 ? mh : preferred.GetY()));
    }
}

// Only the content rectangle changes between the sizes and the border box, which the margins and
// padding do not depend on.
void CQZ_VFrame::ComputeSize(CQZ_VFrameContext& context)
{
    Insets insets;
    ComputeSizes(context, insets);
    const CQZ_Point preferred = GetPreferredContentSize();
    // The preferred size becomes the content size before the expansion, which builds the outer
    // rectangle from mContentSize.
    mContentSize = preferred;
    ExpandToBorderBox(context, insets);
}

// For a frame whose content size is already known: it resolves the insets afresh and leaves the
// available and preferred sizes alone.
void CQZ_VFrame::ComputeBorderBox(CQZ_VFrameContext& context)
{
    Insets insets;
    if (HasFlag(kStyled)) {
        if (!IsAbsolute())
            GetCollapsedMargins(context, insets.mMargins, kSidesAll);
        GetPadding(context, insets.mPadding);
    }
    ExpandToBorderBox(context, insets);
}

// The reverse of the shrinking in ComputeSizes: factor -1 pushes the sides outwards from a content
// box at 0,0. For a frame in the flow the resulting rectangle takes in its margins as well. An
// unstyled frame gets no insets, so its rectangle is its content size or the minimum.
void CQZ_VFrame::ExpandToBorderBox(CQZ_VFrameContext& context, const Insets& insets)
{
    CQZ_Rect box(0, 0, mContentSize.GetX(), mContentSize.GetY());
    if (HasFlag(kStyled)) {
        if (!IsAbsolute())
            ApplyInsets(insets.mMargins, kInsetMargins, kSidesAll, -1.0f, box);
        ApplyInsets(insets.mPadding, kInsetPadding, kSidesAll, -1.0f, box);
        if (HasFlag(kHasBorder))
            ExpandByBorder(context, box);
    }
    // The minimum applies to the outer size, insets included, and the frame's position is kept.
    const CQZ_Point least = GetMinimumSize();
    PlaceRect(CQZ_Rect(mRect.GetX(), mRect.GetY(), std::max(box.GetWidth(), least.GetX()),
                        std::max(box.GetHeight(), least.GetY())));
    // The expanded box starts at negative coordinates: a left margin of 10 and a left padding of 5
    // without a border put its X at -15, so the content lies 15 inside the frame.
    SetContentOffset(CQZ_Point(-box.GetX(), -box.GetY()));
}

void CQZ_VFrame::ComputeContentSize(CQZ_VFrameContext& context, CQZ_Point& size, int32_t flag)
{
    if (!HasFlag(kStyled)) {
        size = CQZ_Point();
        return;
    }
    // Leaves size as the caller passed it, while the other early returns reset it. A caller has to
    // hand in an initialised point.
    if (GetKind() == kFrameKindTableCell)
        return;
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    if (!box) {
        size = CQZ_Point();
        return;
    }
    // A copy, because an auto width may be replaced by 100 percent below without touching the
    // computed style.
    CQZ_CSSLength width = box->mWidth;
    const CQZ_CSSLength& height = box->mHeight;
    // A block without a width of its own fills its container.
    if (flag == 0 && IsContentFrame() && !HasFlag(kWhole) && !IsPageFrame() && !IsFlowPageFrame() && !IsElement() &&
        context.GetPrefixDepth() == 0 && width.mNumber == 0.0f && width.mUnit == QZ_CSS_VALUE_EMPTY)
        width = CQZ_CSSLength(100.0f, QZ_CSS_VALUE_PERCENT);
    // Tested after that replacement, so a block that fills its container also has its horizontal
    // margins taken off.
    const bool widthRelative = IsPercentOrRelative(width.mUnit);
    const bool heightRelative = IsPercentOrRelative(height.mUnit);
    CQZ_Rect content(0, 0, ResolveAgainstContainer(context, width, true), ResolveAgainstContainer(context, height, false));
    if (!IsPage() && !IsPageFrame()) {
        if (!IsAbsolute()) {
            // Margins come off only on the axes that are relative. In a container 400 wide, an
            // auto block with margins of 10 and padding of 5 on each side gets 400 - 20 - 10 =
            // 370.
            int32_t sides = (widthRelative ? kSidesHorizontal : 0) | (heightRelative ? kSidesVertical : 0);
            if (sides)
                ShrinkByMargins(context, content, sides);
        }
        // Padding and border come off fixed sizes too, so a stated width covers them: 200 with a
        // padding of 5 on each side leaves 190 for the content.
        ShrinkByPadding(context, content);
        if (HasFlag(kHasBorder))
            ShrinkByBorder(context, content);
    }
    float w = std::max(content.GetWidth(), 0.0f);
    float h = std::max(content.GetHeight(), 0.0f);
    // ComputeSizes takes 0 to mean that no size was given. A relative size eaten up by its insets
    // therefore stays at 1, so that it still counts as given.
    if (widthRelative && w < 1.0f)
        w = 1.0f;
    if (heightRelative && h < 1.0f)
        h = 1.0f;
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    // With an orientation set, width and height change places. This happens last, after each was
    // resolved and shrunk on its own axis.
    size = layout && layout->mOrientation ? CQZ_Point(h, w) : CQZ_Point(w, h);
}

// ---- Position ----

void CQZ_VFrame::ComputePosition(CQZ_VFrameContext& context, CQZ_Point& point)
{
    // Turns the style's left and top into a point in the coordinates of the frame's line or
    // parent. An unstyled frame gets a default point, but without a containing block or box style
    // the point is left untouched and the caller's value stands.
    if (!HasFlag(kStyled)) {
        point = CQZ_Point();
        return;
    }
    CQZ_VFrame* container = GetContainingBlock();
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    if (!container || !box)
        return;
    const CQZ_Point size = container->GetOwnContainerSize();
    const float em = GetEmSize(context);
    CQZ_Point position(ResolveLength(box->mLeft, size.GetX(), em), ResolveLength(box->mTop, size.GetY(), em));
    // In a line two steps are needed: from the containing block to the frame that owns the line,
    // then from that frame to the line. The first is skipped when the owner is the containing
    // block itself.
    if (CQZ_VLine* line = GetLine()) {
        CQZ_VFrame* text = GetParent();
        if (text && text != container)
            text->AncestorToContent(position, container);
        line->FromFrameCoordinates(position);
    } else if (CQZ_VFrame* parent = GetParent()) {
        parent->AncestorToContent(position, container);
    }
    CQZ_VFrame* outer = container->GetParent();
    if (outer && outer->IsPage()) {
        // Without pages the view shows no page margins, so the point moves up and left by them.
        if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
            CQZ_Point margins = GetEditorPageMargins(context);
            position = CQZ_Point(position.GetX() - margins.GetX(), position.GetY() - margins.GetY());
        }
    } else {
        // left and top measure from the containing block's padding edge.
        CQZ_CSSLengthBox padding;
        // The padding is taken off the converted point, so a left padding of 8 moves the frame 8
        // to the left.
        container->GetPadding(context, padding);
        position = CQZ_Point(position.GetX() - padding.mLeft.mNumber, position.GetY() - padding.mTop.mNumber);
    }
    point = position;
}

void CQZ_VFrame::ApplyRelativeOffset(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = GetBoxStyle(context);
    if (!box)
        return;
    const CQZ_Point offset(ResolveAgainstContainer(context, box->mLeft, true), ResolveAgainstContainer(context, box->mTop, false));
    // The offset is stored as well as added to the position. Since the move builds on the current
    // position, calling this twice without placing the frame anew would shift it twice.
    SetRelativeOffset(offset);
    MoveBy(offset.GetX(), offset.GetY());
}

// ---- Children ----

void CQZ_VFrame::SetAvailableSizeFor(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // What is left from the pen to the far corner: a content size of 400 by 600 with the pen at
    // 50,200 leaves 350 by 400.
    CQZ_Point available(mAvailableContentSize.GetX() - pass.mPen.GetX(), mAvailableContentSize.GetY() - pass.mPen.GetY());
    if (child->IsAbsolute()) {
        available = CQZ_Point(kOutOfFlowAvailable, kOutOfFlowAvailable);
    } else if (child->NeedsFloatPlacement(context)) {
        // A frame that needs float placement is measured against the whole content of the page
        // frame, since it need not stay at the pen. Without a page frame it gets a default size.
        const CQZ_VFrame* root = context.GetCurrentPageFrame();
        available = root ? CQZ_Point::ConstructFromRectSize(root->GetContentRect()) : CQZ_Point();
    }
    child->SetAvailableSize(available);
    // Taking the available width as its minimum makes a row span the full width, as
    // ExpandToBorderBox does not go below the minimum. The row's minimum height is kept.
    if (child->GetKind() == kFrameKindTableRow)
        child->SetMinimumSize(CQZ_Point(available.GetX(), child->GetMinimumSize().GetY()));
}

void CQZ_VFrame::PlaceChildAtPen(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const bool positioning = context.HasFlag(CQZ_VFrameContext::kPositioning);
    if (positioning && child->IsAbsolute()) {
        // Starts from the child's present position, because ComputePosition may return without
        // writing the point. The child then stays where it was.
        CQZ_Point position(child->GetRect().GetX(), child->GetRect().GetY());
        child->ComputePosition(context, position);
        child->SetPosition(position.GetX(), position.GetY());
        return;
    }
    // Without kPositioning an absolute child lands at the pen as well, and floats are not placed.
    // Otherwise the pen position is set first and PlaceFloatOrClear works from there.
    child->SetPosition(pass.mPen.GetX(), pass.mPen.GetY());
    if (positioning)
        PlaceFloatOrClear(child, pass);
}

// ---- Lines ----

// Out-of-flow frames stand in the line as their anchor glyph, or not at all.
void CQZ_VFrame::GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context)
{
    CQZ_Rect rect = mRect;
    if (HasFlag(kFloating) || IsAbsolute()) {
        // Leaves both records as the caller filled them, kStale flag included.
        if (!context.HasFlag(CQZ_VFrameContext::kShowGlyphs))
            return;
        const CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph();
        rect = glyph ? glyph->GetRect() : CQZ_Rect();
    }
    const float width = rect.GetWidth();
    const float height = rect.GetHeight();
    // The descent of the metrics passed in is kept and the rest of the height goes above the
    // baseline: a frame 30 high with a descent of 4 gets an ascent of 26.
    const float descent = metrics.mDescent;
    widths.mAdvance = widths.mBreakAdvance = widths.mB = width;
    widths.mA = widths.mC = 0.0f;
    metrics.mHeight = metrics.mHeight2 = height;
    metrics.mAscent = metrics.mAscent2 = height - descent;
    metrics.mDescent2 = descent;
    metrics.mExternalLeading = metrics.mAverageCharWidth = 0.0f;
    metrics.mFlags &= ~CQZ_VFontMetrics::kStale;
}

// ---- Incremental relayout ----

bool CQZ_VFrame::PlaceAfterLayout(CQZ_VLayoutPass& pass)
{
    // Brings an existing frame up to date for the running update and answers whether it is still
    // valid. It first looks for reasons to leave the frame alone, then relays out its content
    // under a child pass, settles the cursor and finally reports the changed area. Without an
    // update the frame's present state is the answer.
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update)
        return HasFlag(kValid);
    CQZ_ContentSelection& start = update->GetStartPosition();
    const int32_t code = update->GetCode();
    // Cleared before the early returns, so that a frame left alone is not taken for one laid out
    // again. It is set further down once the work really starts.
    update->SetFlag(CQZ_LayoutUpdate::kRelaid, false);
    // The old geometry has to be noted here, before FinishLayout changes it, because
    // ReportPlacedChange compares against it.
    const CQZ_Rect before = mRect;
    const float contentBottomBefore = code == CQZ_LayoutUpdate::kBackgroundContinuation ? GetContentBottom() : 0.0f;
    const CQZ_Rect contentBefore = GetContentRect();
    const bool content = IsContentFrame() && moElement;

    if (content && IsEditCode(code)) {
        start.ComputeFor(*moElement);
        const int32_t toStart = start.GetStartComparison();
        if (toStart == CQZ_IntArray::kAfter)
            return HasFlag(kValid);
        // Clearing kValid and returning false rejects the existing frame: its content is not
        // updated in place here.
        if (toStart == CQZ_IntArray::kEqual || start.GetEndComparison() == CQZ_IntArray::kAfter) {
            SetFlag(kValid, false);
            return false;
        }
        // A fragment that is neither its element's last, nor stopped inside, nor whole also ends
        // the update. In each case the frame itself stays as it is.
        if (toStart == CQZ_IntArray::kBefore) {
            if (!HasFlag(kLastFragment) && !HasFlag(kStoppedInside) && !HasFlag(kWhole))
                update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
            return HasFlag(kValid);
        }
        if (GetKind() == kFrameKindTableCell)
            UpdateHasBorder(context);
    } else if (content && code == CQZ_LayoutUpdate::kPicturesResized) {
        // Resized pictures do not let a frame be skipped by its position, but the comparison must
        // still be made, as the end comparison is read after the content is laid out.
        start.ComputeFor(*moElement);
    }
    if (moElement)
        start.SetChildRange(GetFirstIndex(), GetLastIndex());
    if (moElement && IsPagedEditCode(code) && context.HasFlag(CQZ_VFrameContext::kPaged) && !HasFlag(kLastFragment) &&
        !HasFlag(kWhole) && start.GetRange().GetStart().Compare(PathPlus(GetContentPath(), GetLastIndex())) == CQZ_IntArray::kAfter) {
        update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
        return HasFlag(kValid);
    }

    update->SetFlag(CQZ_LayoutUpdate::kRelaid, true);
    // A table the background goes on in notes its rows, so as to report only the band the slice changed.
    std::unique_ptr<CQZ_VTableBand> rows;
    if (code == CQZ_LayoutUpdate::kBackgroundContinuation && GetKind() == kFrameKindTable)
        rows.reset(new CQZ_VTableBand(static_cast<CQZ_VFrame_S_Box&>(*this), context));
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    child.SetPassFlag(CQZ_VLayoutPass::kUpdatePass, true);
    if (content) {
        // The element entered here must be left again on each way out below, either through
        // PopElement or through AdvanceAfterFrame. The cursor starts at this fragment's first
        // index, since a later fragment does not begin at the element's first child.
        context.EnterElement(moElement);
        if (!IsElement())
            context.SetCursorIndex(GetFirstIndex());
    }
    const CQZ_Point offset = GetContentOffset();
    // Kept in variables so that exactly the same amounts are taken off again afterwards, even if
    // the layout changes the frame's rectangle or content offset.
    const float dx = mRect.GetX() + offset.GetX();
    const float dy = mRect.GetY() + offset.GetY();
    context.MoveOrigin(dx, dy);
    if (content && HasFlag(kFirstFragment))
        CheckPrefixFrame(child);
    // kValid is tested again after each step, because the prefix frame's check or update may have
    // cleared it. FinishLayout runs only while it still stands.
    if (HasFlag(kValid)) {
        if (code == CQZ_LayoutUpdate::kPicturesResized)
            UpdatePrefixFrame(child);
        if (HasFlag(kValid))
            FinishLayout(child);
    }
    context.MoveOrigin(-dx, -dy);

    if (!content) {
        if (HasFlag(kValid))
            EndLayout(child);
    } else {
        // The edit ends at this element or inside it, so its range counts as done.
        const CQZ_IntArray& end = start.GetRange().GetEnd();
        if (start.GetEndComparison() == CQZ_IntArray::kEqual || QZ_PathLiesInside(end, GetContentPath()))
            start.SetFlag(CQZ_ContentSelection::kDone, true);
        const bool pageFull = context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull);
        CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
        if (!HasFlag(kValid)) {
            // An invalid frame is simply left when there is room. With a full page or a requested
            // break the cursor is marked as not exhausted, so the element still has content to
            // place, and the walk advances past this fragment.
            if (!pageFull && !context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested)) {
                context.PopElement();
            } else {
                if (cursor)
                    cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, false);
                context.AdvanceAfterFrame(this, pass, true);
            }
        } else if (child.HasLevelFlag(CQZ_VLayoutPass::kRelayout)) {
            // When a relayout is asked for, the frame is ended without advancing the cursor past
            // it.
            context.PopElement();
            EndLayout(child);
        } else if (update->HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere)) {
            // The update stops here, so the frame is neither ended nor advanced past.
            context.PopElement();
        } else {
            // Resized pictures count the element as finished whatever the page's state. Otherwise
            // a full page leaves it open, and a stop after a kept page closes it.
            if (cursor) {
                if (code == CQZ_LayoutUpdate::kPicturesResized)
                    cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
                else if (!pageFull && update->HasFlag(CQZ_LayoutUpdate::kStopAfterKeptPage))
                    cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
                else if (pageFull)
                    cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, false);
            }
            EndLayout(child);
            context.AdvanceAfterFrame(this, pass, true);
        }
    }
    // Takes back the done mark set above, except for resized pictures, when the update ends at
    // this frame.
    if (code != CQZ_LayoutUpdate::kPicturesResized && update->HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere))
        start.SetFlag(CQZ_ContentSelection::kDone, false);

    if (HasFlag(kValid))
        ReportPlacedChange(before, contentBefore, contentBottomBefore, rows.get(), context);
    return HasFlag(kValid);
}

// What the frame changed on screen, in its parent's coordinates: its old and new rectangles, or the band
// below its old content when it only grew there.
void CQZ_VFrame::ReportPlacedChange(const CQZ_Rect& before, const CQZ_Rect& contentBefore, float contentBottomBefore,
                                    const CQZ_VTableBand* rows, CQZ_VFrameContext_S_Layout& context)
{
    if (IsReportedByItsTable(context))
        return;
    // Measured from the top of the table's content. It has a meaning only when rowsChanged is
    // true.
    float rowsTop = 0.0f;
    const bool rowsChanged = rows && rows->FindChangedTop(static_cast<CQZ_VFrame_S_Box&>(*this), context, rowsTop);
    if (mRect.Equals(before) && !rowsChanged)
        return;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const CQZ_Point& origin = context.GetOrigin();
    if (GrewOnlyBelowContent(before, contentBefore, context)) {
        CQZ_CSSBackgroundValue outline;
        GetOutline(context, outline);
        const bool drawsItself = HasFlag(kHasBackground) || HasFlag(kHasBorder) || outline.mColor;
        // A frame that draws itself also changes at its old bottom edge. With old content reaching
        // 520 and an old height of 500 the band starts at 500, otherwise at 520.
        float top = drawsItself ? std::min(contentBottomBefore, before.GetHeight()) : contentBottomBefore;
        if (rowsChanged)
            top = std::min(top, contentBefore.GetY() + rowsTop);
        // The top has already been held to the old height where needed, so false keeps
        // GetBandBelowContent from doing it again.
        update->AddDirtyRect(MovedBy(GetBandBelowContent(before, top, false), origin));
    } else {
        // Reported as wide as the available room instead of the frame's own width.
        CQZ_Rect now(mRect.GetX(), mRect.GetY(), mAvailableSize.GetX(), mRect.GetHeight());
        update->AddDirtyRect(MovedBy(Grown(before), origin));
        update->AddDirtyRect(MovedBy(Grown(now), origin));
    }
}

// In the background's continuation a table's parts, rows and cells are reported by the table, which
// compares them with what they were before the slice (CQZ_VTableBand).
bool CQZ_VFrame::IsReportedByItsTable(CQZ_VFrameContext_S_Layout& context) const
{
    const CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update || update->GetCode() != CQZ_LayoutUpdate::kBackgroundContinuation)
        return false;
    // Climbs through cells, rows and table parts only. A block inside a cell stops at once and
    // reports itself, and so does the table, hence the test against this.
    const CQZ_VFrame* frame = this;
    while (frame && (frame->GetKind() == kFrameKindTableCell || frame->GetKind() == kFrameKindTableRow ||
                     frame->GetKind() == kFrameKindTablePart))
        frame = frame->GetParent();
    return frame != this && frame && frame->GetKind() == kFrameKindTable;
}

// A slice goes on below the content a wrapping block already shows, so reporting the whole block would
// redraw from the top of the document after every slice. Content aligned in the middle or at the bottom
// moves with the height, and a background picture may be placed by it: those blocks report themselves whole.
bool CQZ_VFrame::GrewOnlyBelowContent(const CQZ_Rect& before, const CQZ_Rect& contentBefore,
                                      CQZ_VFrameContext_S_Layout& context)
{
    const CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update || update->GetCode() != CQZ_LayoutUpdate::kBackgroundContinuation || !IsBox() ||
        (GetKind() != kFrameKindBlockBox && GetKind() != kFrameKindTable))
        return false;
    // Aligning a column on a character moves the content of cells the slice did not go into.
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this); table && table->AlignsOnCharacter())
        return false;
    // The top left corner and the width of both frame and content must be unchanged. Any shift
    // would move what is already drawn above the band.
    const CQZ_Rect content = GetContentRect();
    const bool keptTop = mRect.GetX() == before.GetX() && mRect.GetY() == before.GetY() &&
                         mRect.GetWidth() == before.GetWidth() && content.GetX() == contentBefore.GetX() &&
                         content.GetY() == contentBefore.GetY() && content.GetWidth() == contentBefore.GetWidth();
    if (!keptTop || mRect.GetBottom() < before.GetBottom())
        return false;
    if (static_cast<CQZ_VFrame_S_Box*>(this)->GetVerticalAlignment(context) != CQZ_VFrame_S_Box::kAlignNone)
        return false;
    if (HasFlag(kHasBackground)) {
        CQZ_CSSBackgroundValue background;
        GetBackground(context, background);
        if (background.mImageURL)
            return false;
    }
    return true;
}

// A stopped box keeps the content height of its first pass, so its last child in the flow tells where its
// content ends (a float may reach below the box).
float CQZ_VFrame::GetContentBottom() const
{
    if (!IsBox())
        return GetContentRect().GetBottom();
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(*this);
    // Runs backwards, so the first child found in the flow is the last one. With none, the content
    // ends where it starts.
    for (int32_t i = box.GetChildCount() - 1; i >= 0; --i) {
        const CQZ_VFrame* child = box.GetChild(i);
        if (!child->HasFlag(kFloating) && !child->IsAbsolute())
            return GetContentOffset().GetY() + child->GetRect().GetBottom();
    }
    return GetContentOffset().GetY();
}

// While it is stopped a box keeps the height of its first pass: one that draws a background, a border or
// an outline changes from that old bottom down.
CQZ_Rect CQZ_VFrame::GetBandBelowContent(const CQZ_Rect& before, float contentBottomBefore, bool drawsItself) const
{
    // With an old top of 100, an old height of 200 and old content down to 250, a frame that draws
    // itself starts its band at 300. A new bottom of 450 gives 300 to 450, grown by one on each
    // side.
    const float top = before.GetY() + (drawsItself ? std::min(contentBottomBefore, before.GetHeight()) : contentBottomBefore);
    const float bottom = std::max(before.GetBottom(), mRect.GetBottom());
    const float width = std::max(mRect.GetWidth(), mAvailableSize.GetX());
    return Grown(CQZ_Rect(mRect.GetX(), top, width, bottom - top));
}

void CQZ_VFrame::AddUpdateDirtyRect(CQZ_VLayoutPass& pass, const CQZ_Rect& rect)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update || !update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
        return;
    CQZ_Rect dirty = rect;
    // When the content is narrower than the rectangle given, a frame with a border or background
    // reports its whole content box instead, which border and padding then widen.
    if ((HasFlag(kHasBorder) || HasFlag(kHasBackground)) && mContentSize.GetX() < dirty.GetWidth())
        dirty = CQZ_Rect(0, 0, mContentSize.GetX(), mContentSize.GetY());
    if (HasFlag(kHasBorder))
        ExpandByBorder(context, dirty);
    ExpandByPadding(context, dirty);
    update->AddDirtyRect(MovedBy(Grown(dirty), context.GetOrigin()));
}

// ---- Pages ----

bool CQZ_VFrame::IsAtStartOfPage() const
{
    // Climbs while each frame is its parent's first child, until the parent is a page or page
    // frame. An earlier sibling, a missing parent or an inline-owned frame on the way answers
    // false.
    for (const CQZ_VFrame* frame = this; !frame->IsInlineOwned();) {
        const CQZ_VFrame* parent = frame->mParent.mFrame;
        if (!parent || parent->GetChildIndex(frame) != 0)
            return false;
        if (parent->IsPage() || parent->IsPageFrame())
            return true;
        frame = parent;
    }
    return false;
}

void CQZ_VFrame::PassTemplateNamesUp(CQZ_VLayoutPass& pass, CQZ_VLayoutPass& parentPass)
{
    parentPass.mPlacedCount += pass.mPlacedCount;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (context.GetFlowLevel() == 1) {
        const bool left = context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kLeftPage);
        const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
        // A name already in the pass wins over this frame's own style, so what came up from inside
        // goes first.
        if (layout && pass.mHeaderName.IsEmpty())
            pass.mHeaderName = left ? layout->mHeaderLeft : layout->mHeaderRight;
        if (layout && pass.mFooterName.IsEmpty())
            pass.mFooterName = left ? layout->mFooterLeft : layout->mFooterRight;
    }
    // The parent takes a name only while it has none, so the first child to bring one decides and
    // later ones do not replace it.
    if (parentPass.mFooterName.IsEmpty())
        parentPass.mFooterName = pass.mFooterName;
    if (parentPass.mHeaderName.IsEmpty())
        parentPass.mHeaderName = pass.mHeaderName;
}
