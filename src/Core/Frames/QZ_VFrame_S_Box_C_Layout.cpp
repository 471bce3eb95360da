// CQZ_VFrame_S_Box: laying out children one after the other, keeping what fits, giving back what does not, and aligning the content.
#include "QZ_VFrame_S_Box.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"

namespace {

using Layout = CQZ_CSSComputedLayout;

// Serves twice in MovePenBesideFloats: a band must be wider than this to take a child, so one
// exactly 5.0 wide is refused, and the probe used to clear floats instead is this high.
constexpr float kMinimumBandWidth = 5.0f;

// TruncateChildren and TruncateLast ask this before they remove anything, so neither a row nor a
// cell is shortened child by child.
bool IsRowOrCell(const CQZ_VFrame& frame)
{
    return frame.GetKind() == kFrameKindTableRow || frame.GetKind() == kFrameKindTableCell;
}

// Rows and cells are laid out whole, except the cells of a row that is being cut at a page's end.
bool MustStayWhole(const CQZ_VFrame& frame)
{
    if (frame.GetKind() == kFrameKindTableCell) {
        // A cell whose parent is not a row counts as whole too, because there is no cut in
        // progress that could split it.
        const auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(frame.GetParent());
        return !row || !row->IsCutting();
    }
    return frame.GetKind() == kFrameKindTableRow;
}

// Rows and tables take no vertical alignment of their own; both alignment methods below leave
// early for them.
bool IsRowOrTable(const CQZ_VFrame& frame)
{
    return frame.GetKind() == kFrameKindTableRow || frame.GetKind() == kFrameKindTable;
}

// Shifts the position alone; the size passes through unchanged.
CQZ_Rect MovedBy(const CQZ_Rect& rect, const CQZ_Point& origin)
{
    return CQZ_Rect(rect.GetX() + origin.GetX(), rect.GetY() + origin.GetY(), rect.GetWidth(), rect.GetHeight());
}

// Keeps a flat child from vanishing out of the bounds: one 0.25 high is counted as 1.0 high, one
// 12 high stays as it is. The width is not raised.
CQZ_Rect AtLeastOnePointHigh(const CQZ_Rect& rect)
{
    return rect.GetHeight() >= 1.0f ? rect : CQZ_Rect(rect.GetX(), rect.GetY(), rect.GetWidth(), 1.0f);
}

} // namespace

// Yields default values unless the child is a content frame that ends its element here. A child
// that goes on elsewhere therefore neither holds on to its neighbour nor asks for a break.
CQZ_VFrame_S_Box::KeepValues CQZ_VFrame_S_Box::KeepValuesOf(CQZ_VFrame& child, CQZ_VFrameContext& context)
{
    KeepValues values;
    if (!child.IsContentFrame() || !child.HasFlag(CQZ_VFrame::kLastFragment))
        return values;
    if (const CQZ_CSSComputedLayout* layout = child.GetLayoutStyle(context)) {
        values.mKeep = layout->mKeep;
        values.mBreakAfter = layout->mPageBreakAfter;
        values.mBreakBefore = layout->mPageBreakBefore;
    }
    return values;
}

// ---- Layout of the box ----

bool CQZ_VFrame_S_Box::Layout(CQZ_VLayoutPass& pass)
{
    // The children work in a pass of their own, so the pen and content bottom they move belong to
    // this box, while the caller's pass is used for reading the context and the pass flags.
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    if (!StartLayout(child))
        return false;
    CQZ_VLayoutCursor* cursor = pass.mLayoutContext->GetCurrentCursor();
    CQZ_Content* element = cursor ? cursor->GetElement() : nullptr;
    if (element && element->GetChildCount() > 0) {
        LayoutChildren(child);
        // The child list grew by half at a time; a box laid out whole gives the room back (a box
        // around a deep element on every page holds one child). An edit's relayout keeps it.
        if (!pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass))
            TrimChildren();
    } else {
        // An element with no children has nothing to go on with, so its cursor is marked as used
        // up, and the box takes its preferred size as the content size.
        if (cursor)
            cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
        SetFlag(kValid, true);
        const CQZ_Point& preferred = GetPreferredContentSize();
        const CQZ_Rect& content = GetContentRect();
        SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), preferred.GetX(), preferred.GetY()));
    }
    EndLayout(child);
    // The flag is read again because laying out the children may have cleared it, for example when
    // RefuseChild left the box empty. A false result makes the parent's loop refuse this box in
    // turn.
    return HasFlag(kValid);
}

bool CQZ_VFrame_S_Box::StartLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    SetFlag(kValid, true);
    // At the end of the content the old children are left in place and Layout returns false
    // without calling EndLayout.
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
        return false;
    PrefetchBackgroundImages(context);
    if (IsContentFrame()) {
        const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
        // A box taken back while cursors inside it still wait goes on from an earlier page: its
        // first child's index is 0 all the same.
        if (!IsElement())
            SetFlag(kFirstFragment, cursor && cursor->GetIndex() == 0 && context.GetPendingCount() == 0);
        // Provisional: EndLayout replaces it with the result of ComputeIsLastFragment once the
        // children are known.
        SetFlag(kLastFragment, true);
    }
    // Old children go before anything new is laid out, and the baseline maximum restarts with
    // them, since TrackChildBaseline can raise it but not lower it.
    DeleteChildrenFrom(0);
    mMaxBaseline = 0.0f;
    if (GetContent() && HasFlag(kFirstFragment) && !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks))
        LayoutPrefixFrame(pass);
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this)) {
        // The content's column layout is brought up to date before the frame computes its widths,
        // and both happen before the first child is created.
        if (GetContent() && GetContent()->IsTable())
            static_cast<CQZ_Content_S_Block_S_Table*>(GetContent())->UpdateColumnLayout(context);
        table->ComputeColumnWidths(pass);
    }
    return true;
}

void CQZ_VFrame_S_Box::BeginLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame::BeginLayout(pass);
    // ResetChildrenFrom calls this on page frames it does not delete, so such a frame stays in the
    // tree with no children.
    DeleteChildrenFrom(0);
}

void CQZ_VFrame_S_Box::LayoutChildren(CQZ_VLayoutPass& pass)
{
    LayoutChildLoop(pass, nullptr);
}

// Each round creates a child, places it, lays it out, tests the fit and moves the cursor on. The
// loop ends when no further child can be created, when a child is refused, or when one of the
// checks after a kept child says so. A non-null cutRow means a row is being cut, and the row is
// then told before and after each cell.
void CQZ_VFrame_S_Box::LayoutChildLoop(CQZ_VLayoutPass& pass, CQZ_VFrame_S_Box_S_TableRow* cutRow)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const bool background = context.IsIncremental() && update &&
                            update->GetCode() == CQZ_LayoutUpdate::kBackgroundContinuation;
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    KeepValues previous;
    for (;;) {
        // The mark is taken before the cell exists and handed back to CarryCellOn after the cell
        // is laid out, so both calls must stay in the same round.
        const int32_t mark = cutRow ? cutRow->PrepareNextCell(pass) : 0;
        CQZ_VFrame* child = context.CreateFrame(this, pass);
        if (!child) {
            // A row or cell that may not be split becomes invalid when a page break cuts its
            // content short. Its parent then refuses it as a whole rather than keeping a part.
            if (context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested) && MustStayWhole(*this))
                SetFlag(kValid, false);
            return;
        }
        // The child joins the list before it is placed. PlaceChild and ChildFits count on that: a
        // child count above 1 means there is an earlier sibling, and index 0 means this child is
        // the first.
        AppendChild(child);
        const bool placeholder = child->GetKind() == kFrameKindPlaceholder;
        if (!placeholder) {
            const int32_t setAside = context.GetPendingCount();
            // The order matters, as each test needs the one before: placing gives the child its
            // available size and position, laying out gives it its height, and only then can its
            // bottom be compared with the space.
            if (!PlaceChild(child, pass) || !child->Layout(pass) || !ChildFits(child, pass)) {
                // What the child set aside to go on with goes with it: its element starts
                // again where the next page takes it up.
                context.DropPendingCursors(setAside);
                RefuseChild(child, previous, pass);
                return;
            }
            child->LayoutAnchorGlyph(pass);
        }
        context.AdvanceAfterFrame(child, pass, true);
        if (cutRow)
            cutRow->CarryCellOn(child, mark, pass);
        if (!placeholder) {
            KeepPlacedChild(child, pass);
            // Kept for the next round, where RefuseChild needs the values of the child before the
            // refused one. A placeholder does not replace them.
            previous = KeepValuesOf(*child, context);
            const CQZ_CSSComputedLayout* layout = child->IsContentFrame() ? child->GetLayoutStyle(context) : nullptr;
            const int32_t after = layout ? layout->mPageBreakAfter : 0;
            // A forced break after the child counts at flow level 1 alone. The request is raised
            // here and answered a few lines below in the same round, and the page name goes along
            // for the next page.
            if ((after == Layout::kBreakAlways || after == Layout::kBreakLeft || after == Layout::kBreakRight) &&
                context.GetFlowLevel() == 1) {
                context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested, true);
                pass.mNextPageName = layout->mPageName;
            }
        }
        SetFlag(kValid, true);

        // In a paged layout either request ends the box here. Without pages there is nothing to
        // break to, so the request is cleared and the loop goes on; otherwise it would still be
        // raised at the next child.
        for (auto flag : {CQZ_VFrameContext_S_Layout::kPageBreakRequested, CQZ_VFrameContext_S_Layout::kFrameBreakRequested}) {
            if (!context.HasFlowFlag(flag))
                continue;
            if (paged) {
                if (MustStayWhole(*this))
                    SetFlag(kValid, false);
                return;
            }
            context.SetFlowFlag(flag, false);
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull)) {
            const CQZ_VFrame* parent = GetParent();
            // Directly under a flow page frame a full page ends the box even without pages, and
            // this comes before the test that could make the box invalid.
            if (parent && parent->IsFlowPageFrame())
                return;
            if (paged) {
                if (MustStayWhole(*this))
                    SetFlag(kValid, false);
                return;
            }
            // Without pages the flag has no meaning for this box and is cleared, so that the next
            // child is laid out as usual.
            context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
            return;
        // Cancellation is asked about only while nothing has stopped yet, so the stopping point is
        // recorded at the innermost box that notices it.
        if (!context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped) && IsCancelled(context)) {
            SetFlag(kStoppedInside, true);
            context.StopHere(pass);
            return;
        }
        // The stop happened further down. This box marks itself and returns without calling
        // StopHere again, and the boxes around it do the same on the way out.
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
            SetFlag(kStoppedInside, true);
            return;
        }
        // A page frame may end a foreground layout after a child whose previous place, moved by
        // the origin, does not touch the stop rectangle. The child's path must also not lie before
        // the minimum extent path, so the layout reaches at least that far.
        if (!placeholder && context.HasStateFlag(CQZ_VFrameContext_S_Layout::kMayStop) && IsPageFrame() && !background &&
            !MovedBy(child->GetPreviousRect(), context.GetOrigin()).Intersects(context.GetStopRect()) &&
            child->GetContentPath().Compare(context.GetMinimumExtentPath()) != CQZ_IntArray::kBefore) {
            context.StopHere(pass);
            SetFlag(kStoppedInside, true);
            return;
        }
        if (!placeholder && StopsInsideHere(*child, pass, background)) {
            context.StopHere(pass);
            SetFlag(kStoppedInside, true);
            return;
        }
        if (!HasFlag(kValid))
            return;
    }
}

// In the continuous view the one page holds the whole document, and its page frame's children are
// often a few wrappers around all of it: a foreground layout that stopped only there would lay out
// everything before the first paint. A block of the plain flow stops inside too, after a child that
// lies below the visible area; the background goes on from the page frame's child it stopped in.
// An edit's relayout of an incomplete layout stops there as well: it runs on to where the last pass
// stopped (a range relayout), which would otherwise be the whole rest of the wrapper, in the
// foreground, per key. An edit of a complete layout relays what follows it, as before. A background
// slice, which has no page end to stop at in that view, stops there when its time is up.
bool CQZ_VFrame_S_Box::StopsInsideHere(const CQZ_VFrame& child, CQZ_VLayoutPass& pass, bool background) const
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    // After the last child there is nothing left to put off, so the box is finished rather than
    // stopped.
    if (!cursor || cursor->IsExhausted())
        return false;
    // A background slice looks at the time alone, not at the visible area, and may stop inside
    // tables as well.
    if (background)
        return !context.HasFlag(CQZ_VFrameContext::kPaged) && IsInPlainFlow(true) && context.IsSliceOver();
    const CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const bool toResumePoint = update && update->GetCode() == CQZ_LayoutUpdate::kRangeRelayout;
    // The foreground case needs all of these to hold: not a page frame, no pages, a full layout or
    // a range relayout, permission to stop, plain flow without tables, and a child that has
    // reached the minimum extent path.
    if (IsPageFrame() || context.HasFlag(CQZ_VFrameContext::kPaged) || (context.IsIncremental() && !toResumePoint) ||
        !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kMayStop) || !IsInPlainFlow(false) ||
        child.GetContentPath().Compare(context.GetMinimumExtentPath()) == CQZ_IntArray::kBefore)
        return false;
    // The child's top is turned into document coordinates before the comparison. With a stop
    // rectangle ending at 800, a child starting at 800 stops the layout and one starting at 799
    // does not.
    CQZ_Point top(child.GetRect().GetX(), child.GetRect().GetY());
    ContentToDocument(top);
    return top.GetY() >= context.GetStopRect().GetBottom();
}

// Blocks only, up to the page frame: a float or an absolutely placed box is laid out whole, and so is
// a table but in the background. A table takes its columns from all of its cells before it lays out
// any, and a row its height from its tallest cell when it ends, so a slice may stop after any row or
// inside any cell and the next one goes on with the same columns; an index page is a table of one
// row whose cells run for pages, which laid out whole held the document for a third of a second.
bool CQZ_VFrame_S_Box::IsInPlainFlow(bool withTables) const
{
    // The walk begins with this box and ends before the page frame, so one unsuitable ancestor is
    // enough for false, and a page frame itself gives true.
    for (const CQZ_VFrame* frame = this; frame && !frame->IsPageFrame(); frame = frame->GetParent()) {
        const int32_t kind = frame->GetKind();
        const bool table = kind == kFrameKindTable || kind == kFrameKindTablePart || kind == kFrameKindTableRow ||
                           kind == kFrameKindTableCell;
        if ((kind != kFrameKindBlockBox && !(withTables && table)) || frame->IsInlineOwned() ||
            frame->HasFlag(kFloating) || frame->IsAbsolute())
            return false;
    }
    return true;
}

void CQZ_VFrame_S_Box::KeepPlacedChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Absolutely placed children do not take part in the baseline.
    if (!child->IsAbsolute())
        TrackChildBaseline(child, pass);
    AdvancePastChild(child, pass);
    FitToChild(child, pass);
    // The relative offset comes after the pen has moved on and the content has grown, so it does
    // not shift the following siblings. SaveExtent follows it and so sees the child at its final
    // place.
    if (child->HasFlag(kRelative) && child->HasFlag(kStyled) && context.HasFlag(CQZ_VFrameContext::kPositioning))
        child->ApplyRelativeOffset(context);
    child->SaveExtent(context);
    // The ancestors are marked when the first child with floats arrives; a box already marked
    // skips the walk. PlaceChild reads this flag to decide whether floats have to be considered.
    if ((child->HasFlag(kFloating) || child->HasFlag(kHoldsFloats)) && !HasFlag(kHoldsFloats))
        MarkAncestors(true);
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    // The place the child had before is added, moved by the origin, so that the area it leaves
    // behind is also among the dirty rectangles.
    if (pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) && update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
        update->AddDirtyRect(MovedBy(child->GetPreviousRect(), context.GetOrigin()));
}

// The child does not fit: it goes, and the box closes, cuts its content off or asks for the next page.
void CQZ_VFrame_S_Box::RefuseChild(CQZ_VFrame* child, const KeepValues& previous, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const int32_t overflow = GetOverflow(context);
    context.PopCursor();
    // The values must be read before the next line deletes the child; the pointer is not to be
    // used after that.
    const KeepValues failing = KeepValuesOf(*child, context);
    DeleteChildrenFrom(GetChildIndex(child));
    // With no child left, or in a row or cell that may not be split, the refusal passes to this
    // box: it turns invalid and its parent refuses it in turn.
    if (GetChildCount() == 0 || MustStayWhole(*this))
        SetFlag(kValid, false);
    // Hidden overflow and absolutely placed boxes do not continue on another page. If child 3 of 7
    // was refused, the cursor index is set to 7, which skips the rest, and the page is not
    // reported as full.
    if (HasFlag(kValid) && (overflow == Layout::kOverflowHidden || IsAbsolute())) {
        SetFlag(kLastFragment, true);
        SetFlag(kOverflowing, true);
        if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor())
            context.SetCursorIndex(cursor->GetElement()->GetChildCount());
        context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
        return;
    }
    if (!HasFlag(kValid) || !context.HasFlag(CQZ_VFrameContext::kPaged))
        return;
    // If either neighbour asks to stay together, the end of the kept content is given back too. A
    // heading that keeps with the next paragraph thus moves on with it, provided another child
    // remains before the heading.
    if (previous.mKeep == Layout::kKeepWithNext || failing.mKeep == Layout::kKeepWithPrevious ||
        previous.mBreakAfter == Layout::kBreakAvoid || failing.mBreakBefore == Layout::kBreakAvoid)
        TruncateChildren(1, pass);
    // Set last, after any truncation, so that the loops of the enclosing boxes see a full page and
    // end as well.
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, true);
}

// ---- Placing one child ----

bool CQZ_VFrame_S_Box::PlaceChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    child->InitFromLayoutContext(this, pass);
    CQZ_VFrame* root = context.GetCurrentPageFrame();
    const CQZ_CSSComputedBox* childBox = child->GetBoxStyle(context);
    // The pen moves beside floats only for an ordinary child in the flow that has an earlier
    // sibling, and only when the page frame holds floats. Floating and absolutely placed children
    // find their places by other means.
    if (root && root->HasFlag(kHoldsFloats) && context.HasFlag(CQZ_VFrameContext::kPositioning) &&
        !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks) && GetChildCount() > 1 &&
        !(childBox && childBox->mFloat.IsFloating()) && !child->NeedsFloatPlacement(context) &&
        !child->IsSimpleFloat(context) && !child->IsAbsolute())
        MovePenBesideFloats(child, root, pass);
    // The available size has to be set before ComputeSize, and the child is put at the pen after
    // its size is known.
    SetAvailableSizeFor(child, pass);
    child->ComputeSize(context);
    PlaceChildAtPen(child, pass);
    // Second step, against the floats this box itself holds. An empty result means there is no
    // room beside them, and the child is refused like one that is too tall.
    if (child->HasFlag(kStyled) && !child->IsAbsolute() && HasFlag(kHoldsFloats)) {
        CQZ_Rect fitted;
        FitChildBesideFloats(child, pass, fitted);
        if (fitted.IsEmpty())
            return false;
        child->SetPosition(fitted.GetX(), fitted.GetY());
        // The room beside the floats may be smaller than what was assumed above, so the size is
        // computed once more from it.
        child->SetAvailableSize(CQZ_Point::ConstructFromRectSize(fitted));
        child->ComputeSize(context);
    }
    return true;
}

void CQZ_VFrame_S_Box::MovePenBesideFloats(CQZ_VFrame* child, CQZ_VFrame* root, CQZ_VLayoutPass& pass)
{
    const CQZ_Point& available = GetAvailableContentSize();
    // The band runs from the pen to the end of the available content. With 400 by 600 available
    // and the pen at (0, 150) it is 400 wide and 450 high.
    CQZ_Rect band(pass.mPen.GetX(), pass.mPen.GetY(), available.GetX() - pass.mPen.GetX(),
                  available.GetY() - pass.mPen.GetY());
    ContentToPageContent(band);
    CQZ_VFrame* placing = pass.mPlacingFrame;
    CQZ_VFrame* stop = pass.mStopFrame;
    // The placing frame and the stop frame are lent to the float search and put back at the end.
    // Leaving early in between would leave the pass pointing at this child.
    pass.mPlacingFrame = child;
    pass.mStopFrame = root;
    root->FitBesideFloats(pass, band);
    PageContentToContent(band);
    if (band.GetWidth() > kMinimumBandWidth) {
        // Text keeps the pen's horizontal position and takes just the new height; other children
        // move to the band's left edge as well.
        pass.mPen = CQZ_Point(child->IsText() ? pass.mPen.GetX() : band.GetX(), band.GetY());
    } else {
        // The band is too narrow, so the pen goes down past floats instead. A rectangle of no
        // width at the pen is cleared against a band of the full available width, and only its new
        // vertical position is used.
        CQZ_CSSClearValue clear;
        clear.mSide = 1;
        CQZ_Rect rect(pass.mPen.GetX(), pass.mPen.GetY(), 0, kMinimumBandWidth);
        CQZ_Rect clearBand(pass.mPen.GetX(), pass.mPen.GetY(), available.GetX(), kMinimumBandWidth);
        BuildClearBand(pass, rect, clearBand, clear);
        // The flow root knows its floats in page content coordinates; the cleared rectangle says
        // where the pen goes.
        ContentToPageContent(rect);
        ContentToPageContent(clearBand);
        root->ApplyClear(pass, rect, clearBand, clear);
        PageContentToContent(rect);
        pass.mPen = CQZ_Point(pass.mPen.GetX(), rect.GetY());
    }
    pass.mPlacingFrame = placing;
    pass.mStopFrame = stop;
}

void CQZ_VFrame_S_Box::FitChildBesideFloats(CQZ_VFrame* child, CQZ_VLayoutPass& pass, CQZ_Rect& rect)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Rect position = child->GetStaticRect();
    // The rectangle starts as the child's static position with its whole available size, and
    // FitBesideFloats changes it in place for PlaceChild to read.
    rect = CQZ_Rect(position.GetX(), position.GetY(), child->GetAvailableSize().GetX(), child->GetAvailableSize().GetY());
    CQZ_VFrame* placing = pass.mPlacingFrame;
    const bool noNarrowing = pass.HasPassFlag(CQZ_VLayoutPass::kNoNarrowing);
    pass.mPlacingFrame = child;
    // Boxes and text that are not simple floats are fitted with kNoNarrowing on, other children
    // with it off. The pass's earlier setting is restored below, since later children share the
    // pass.
    pass.SetPassFlag(CQZ_VLayoutPass::kNoNarrowing, (child->IsBox() || child->IsText()) && !child->IsSimpleFloat(context));
    FitBesideFloats(pass, rect);
    pass.mPlacingFrame = placing;
    pass.SetPassFlag(CQZ_VLayoutPass::kNoNarrowing, noNarrowing);
}

bool CQZ_VFrame_S_Box::ChildFits(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (context.HasFlag(CQZ_VFrameContext::kPositioning)) {
        // With positioning on, an absolutely placed child is moved to its computed position and
        // accepted without a height test, as it takes no room in the flow.
        if (child->IsAbsolute()) {
            CQZ_Point position(child->GetRect().GetX(), child->GetRect().GetY());
            child->ComputePosition(context, position);
            child->SetPosition(position.GetX(), position.GetY());
            return true;
        }
        // Floats and clears come before the height test, because they can change where the child's
        // bottom ends up.
        PlaceFloatOrClear(child, pass);
    }
    // The first child is accepted however tall it is; otherwise content higher than a page would
    // be refused on each page in turn. For later ones, with 600 available, a bottom at 600 fits
    // and one at 600.5 does not.
    return GetChildIndex(child) == 0 || child->GetStaticRect().GetBottom() <= GetAvailableContentSize().GetY();
}

void CQZ_VFrame_S_Box::AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    // In an update pass the children may already stand lower by the alignment offset. Taking it
    // off keeps the pen in unaligned coordinates: with an offset of 20, a bottom at 120 puts the
    // pen at 100.
    const float lift = pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) ? GetAlignOffset() : 0.0f;
    const CQZ_Rect own = child->GetStaticRect();
    CQZ_Rect reach = own;
    CQZ_Rect floats;
    child->CollectFloatRects(floats);
    if (!floats.IsEmpty()) {
        // The float rectangle is in the child's content coordinates and must pass through both
        // conversions before it can be joined with the child's own rectangle.
        child->ContentToLocal(floats);
        child->ToOuter(floats);
        reach.Union(floats);
    }
    // Floats that hang out extend the content bottom but not the pen. A child ending at 50 with a
    // float ending at 90 gives a content bottom of 90 and a pen at 50, so the next child may sit
    // beside the float.
    if (reach.GetBottom() - lift > pass.mContentBottom)
        pass.mContentBottom = reach.GetBottom() - lift;
    // A child beside text or placed absolutely leaves the pen where it was.
    if (!child->HasFlag(kBesideText) && !child->IsAbsolute())
        pass.mPen = CQZ_Point(0.0f, own.GetBottom() - lift);
    CQZ_VFrame_S_Anchor* glyph = child->GetAnchorGlyph();
    if (!glyph)
        return;
    const CQZ_Point& available = GetAvailableContentSize();
    CQZ_Rect band(pass.mPen.GetX(), pass.mPen.GetY(), available.GetX() - pass.mPen.GetX(),
                  available.GetY() - pass.mPen.GetY());
    ContentToPageContent(band);
    CQZ_VFrame* placing = pass.mPlacingFrame;
    CQZ_Content* element = pass.mPlacingElement;
    CQZ_VFrame* stop = pass.mStopFrame;
    // The glyph is fitted beside the floats in the child's name: the frame being placed is the
    // glyph, the element is the child's content. All three values are restored after the search.
    pass.mPlacingFrame = glyph;
    pass.mPlacingElement = child->GetContent();
    pass.mStopFrame = pass.mLayoutContext->GetCurrentPageFrame();
    FitBesideFloats(pass, band);
    pass.mPlacingFrame = placing;
    pass.mPlacingElement = element;
    pass.mStopFrame = stop;
    PageContentToContent(band);
    // A band of 1.0 or less is ignored, and the glyph then goes to the pen as it stands.
    if (band.GetWidth() > 1.0f)
        pass.mPen = CQZ_Point(band.GetX(), band.GetY());
    glyph->SetPosition(pass.mPen.GetX(), pass.mPen.GetY());
    pass.mPen = CQZ_Point(0.0f, glyph->GetRect().GetBottom() - lift);
}

void CQZ_VFrame_S_Box::FitToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    // The border box is computed again only if the content grew. RestoreChildMetrics calls
    // ExtendToChild directly instead, to do this once for all children.
    if (ExtendToChild(child, pass))
        ComputeBorderBox(*pass.mLayoutContext);
}

bool CQZ_VFrame_S_Box::ExtendToChild(CQZ_VFrame* child, CQZ_VLayoutPass&)
{
    CQZ_Point size;
    if ((!HasBoxFlag(kWidthFollowsContent) && !HasBoxFlag(kHeightFollowsContent)) || !GetChildExtension(*child, size))
        return false;
    ExtendContentWidth(size.GetX());
    ExtendContentHeight(size.GetY());
    return true;
}

bool CQZ_VFrame_S_Box::GetChildExtension(const CQZ_VFrame& child, CQZ_Point& size) const
{
    CQZ_Rect rect = child.GetRect();
    // A floating or absolutely placed child counts with the size of its anchor glyph, and without
    // a glyph it does not make the box grow.
    if (child.IsAbsolute() || child.HasFlag(kFloating)) {
        const CQZ_VFrame_S_Anchor* glyph = child.GetAnchorGlyph();
        if (!glyph)
            return false;
        rect = glyph->GetRect();
    }
    size = CQZ_Point(rect.GetWidth(), rect.GetHeight());
    return true;
}

void CQZ_VFrame_S_Box::TrackChildBaseline(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    if (child->NeedsFloatPlacement(*pass.mLayoutContext))
        return;
    const float baseline = child->GetBaselineInParent();
    // The maximum starts at 0, so a negative baseline has no effect.
    if (baseline > mMaxBaseline)
        mMaxBaseline = baseline;
}

// ---- End of a layout ----

void CQZ_VFrame_S_Box::EndLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Out-of-flow children are sorted first, and a page frame clears its two flow flags even when
    // it is invalid. The work after that is for valid boxes only.
    if (HasFlag(kValid) && context.HasFlag(CQZ_VFrameContext::kPositioning))
        SortOutOfFlowChildren(context);
    if (IsPageFrame()) {
        context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested, false);
        context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPassElementDone, false);
    }
    if (!HasFlag(kValid))
        return;
    const bool followsContent = HasBoxFlag(kWidthFollowsContent) || HasBoxFlag(kHeightFollowsContent);
    // After a stop the children are incomplete, so the box is not fitted to them yet.
    if (followsContent && !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
        ShrinkToContent(pass);
    SetFlag(kLastFragment, ComputeIsLastFragment());
    SetIndexRange(GetFirstIndex(), GetLastIndex());
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this)) {
        // The rows are laid out before the columns are aligned on a character and the resize
        // rectangles are computed, so both work on finished rows.
        table->LayoutRows(pass);
        VisitChildren(&pass);
        table->AlignColumnsOnCharacter(pass);
        table->ComputeColumnResizeRects(pass);
    }
    if (followsContent)
        ComputeBorderBox(context);
    if (!GetTable())
        AlignContentVertically(pass);
    TakeChildBottomMargin(context);
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

// A box without a bottom edge of its own lets its last child's larger bottom margin show below it.
void CQZ_VFrame_S_Box::TakeChildBottomMargin(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_VFrame* parent = GetParent();
    if (!CanAbsorbChildMargin(context) || !parent || !parent->IsBox() ||
        !static_cast<CQZ_VFrame_S_Box*>(parent)->KeepsOwnBottomMargin(context))
        return;
    CQZ_VFrame* last = GetLastInFlowChild(context);
    if (!last)
        return;
    CQZ_CSSLengthBox own;
    CQZ_CSSLengthBox child;
    GetMargins(context, own);
    last->GetMargins(context, child);
    // Only the part by which the child's margin exceeds the box's own is added. With 24 against
    // 10, a box 100 high becomes 114 high, provided 114 is still less than the available height.
    const float difference = child.mBottom.mNumber - own.mBottom.mNumber;
    const CQZ_Rect& rect = GetRect();
    if (difference > 0 && rect.GetHeight() + difference < GetAvailableSize().GetY())
        SetRect(CQZ_Rect(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight() + difference));
}

void CQZ_VFrame_S_Box::ShrinkToContent(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_Rect bounds;
    GetContentBounds(context, bounds);
    const CQZ_Rect& content = GetContentRect();
    float width = content.GetWidth();
    float height = content.GetHeight();
    const CQZ_Point& preferred = GetPreferredContentSize();
    // A height already set is kept while the preferred height covers the children; otherwise
    // theirs is taken. With 200 set and preferred, children of 150 leave 200, and children of 250
    // make it 250. The width is replaced if the children exceed the preferred width or if it was
    // zero.
    if (!(height != 0.0f && preferred.GetY() >= bounds.GetHeight()))
        height = bounds.GetHeight();
    if (bounds.GetWidth() > preferred.GetX() || width == 0.0f)
        width = bounds.GetWidth();
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), width, height));
    ComputeBorderBox(context);
}

void CQZ_VFrame_S_Box::GetChildBounds(CQZ_Rect& rect) const
{
    rect.SetEmpty();
    // With runs, the bounds are joined from one stored rectangle per block instead of visiting
    // each child. This is why a child whose glyph moves must have its block forgotten.
    if (CQZ_VChildRuns* runs = GetRuns()) {
        const int32_t blocks = runs->FitBlocks(GetChildCount());
        for (int32_t b = 0; b < blocks; ++b)
            rect.Union(GetCurrentBlock(*runs, b).mBounds);
        return;
    }
    for (int32_t i = 0; i < GetChildCount(); ++i)
        AddChildBounds(*GetChild(i), rect);
}

void CQZ_VFrame_S_Box::AddChildBounds(const CQZ_VFrame& child, CQZ_Rect& bounds) const
{
    // Floating children count by their anchor glyph, if they have one. Absolutely placed ones do
    // too, except in a page frame, where their own rectangle counts.
    if (child.HasFlag(kFloating) || (child.IsAbsolute() && !IsPageFrame())) {
        if (const CQZ_VFrame_S_Anchor* glyph = child.GetAnchorGlyph())
            bounds.Union(AtLeastOnePointHigh(glyph->GetRect()));
        return;
    }
    bounds.Union(AtLeastOnePointHigh(child.GetStaticRect()));
}

void CQZ_VFrame_S_Box::GetContentBounds(CQZ_VFrameContext_S_Layout&, CQZ_Rect& rect)
{
    GetChildBounds(rect);
    CQZ_Rect floats;
    CollectFloatRects(floats);
    if (floats.IsEmpty())
        return;
    const float height = rect.GetHeight();
    CQZ_Rect joined = rect;
    joined.Union(floats);
    rect = CQZ_Rect(joined.GetX(), joined.GetY(), joined.GetWidth(),
                    floats.GetHeight() > height ? joined.GetHeight() : height);
}

void CQZ_VFrame_S_Box::GetPaddedContentBounds(CQZ_VFrameContext_S_Layout& context, CQZ_Rect& rect)
{
    GetContentBounds(context, rect);
    // Measured from the origin, so space before the first child is included: bounds starting at 10
    // and 90 wide give 100. Border and padding are added after that.
    rect = CQZ_Rect(0, 0, rect.GetRight(), rect.GetBottom());
    if (HasFlag(kHasBorder))
        ExpandByBorder(context, rect);
    ExpandByPadding(context, rect);
}

// ---- Vertical alignment ----

int32_t CQZ_VFrame_S_Box::GetVerticalAlignment(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedTable* table = IsRowOrTable(*this) ? nullptr : GetTableStyle(context);
    if (!table)
        return kAlignNone;
    // Zero means not set, and the search goes outwards: the box's own content alignment, its cell
    // content alignment, then its parent's, and last that of the table around it.
    if (table->mContentAlign != 0)
        return table->mContentAlign;
    if (table->mCellContentAlign != 0)
        return table->mCellContentAlign;
    if (CQZ_VFrame* parent = GetParent())
        if (const CQZ_CSSComputedTable* outer = parent->GetTableStyle(context))
            if (outer->mContentAlign != 0)
                return outer->mContentAlign;
    if (CQZ_VFrame* enclosing = GetTable())
        if (const CQZ_CSSComputedTable* outer = enclosing->GetTableStyle(context))
            return outer->mContentAlign;
    return kAlignNone;
}

void CQZ_VFrame_S_Box::AlignContentVertically(CQZ_VLayoutPass& pass)
{
    if (IsRowOrTable(*this))
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const int32_t code = GetVerticalAlignment(context);
    if (code == kAlignNone)
        return;
    CQZ_Rect bounds;
    GetContentBounds(context, bounds);
    // Negative when the children are higher than the content rectangle.
    const float free = GetContentRect().GetHeight() - bounds.GetHeight();
    float offset = 0.0f;
    if (code == kAlignBaseline) {
        const CQZ_VFrame* parent = GetParent();
        // The box's baseline measured in the parent. If it is at 15 and the parent's last line
        // height is 20, the children move down by 5; if it is already as low or lower, the offset
        // stays 0.
        const float own = GetRect().GetY() + GetBaseline() + GetContentRect().GetY();
        if (parent && parent->GetLastLineHeight() > own)
            offset = parent->GetLastLineHeight() - GetRect().GetY() - GetBaseline() - GetContentRect().GetY();
    } else if (code == kAlignBottom) {
        // Rounded to whole units, so 10.5 free gives 11.
        offset = std::floor(free + 0.5f);
    } else if (code == kAlignMiddle) {
        // Half the free space in whole units: both 9 and 10 free give 5.
        offset = std::floor((free + 1.0f) * 0.5f);
    }
    const float before = GetAlignOffset();
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (child->HasFlag(kFloating))
            continue;
        // The children move by the difference between the new and the stored offset, so aligning
        // again does not add up: from 8 to 5 they move up by 3. Floating children stay.
        child->MoveBy(0.0f, offset - before);
        child->SaveExtent(context);
    }
    // Stored for the next alignment and for AdvancePastChild, which takes it off again in an
    // update pass.
    SetAlignOffset(offset);
}

// ---- Giving content back ----

bool CQZ_VFrame_S_Box::TruncateChildren(int32_t count, CQZ_VLayoutPass& pass)
{
    // One less than count children are removed, then the new last child is shortened. With five
    // children, a count of 1 removes none and shortens the fifth, while 3 removes two and shortens
    // the third. A count that reaches the number of children changes nothing and gives false.
    if (IsRowOrCell(*this) || count >= GetChildCount())
        return false;
    DeleteChildrenFrom(GetChildCount() - (count - 1));
    ResumeAfterLastChild(pass);
    CQZ_VFrame* last = GetChild(GetChildCount() - 1);
    // If the last child cannot be shortened and is no longer valid, it is removed whole and the
    // cursor goes back behind the child before it.
    if (last->TruncateLast(1, pass) || last->HasFlag(kValid))
        return true;
    DeleteChildrenFrom(GetChildCount() - 1);
    ResumeAfterLastChild(pass);
    return true;
}

bool CQZ_VFrame_S_Box::TruncateLast(int32_t count, CQZ_VLayoutPass& pass)
{
    // A row or cell is left as it is and reports whether it is valid; a valid one is thus kept
    // whole by its parent.
    if (IsRowOrCell(*this))
        return HasFlag(kValid);
    // Nothing would remain, so the box declares itself invalid and leaves its removal to the
    // caller.
    if (count >= GetChildCount()) {
        SetFlag(kValid, false);
        return false;
    }
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // The cursor has to be inside this box's element again, because ResumeAfterLastChild sets an
    // index within the current element.
    context.EnterElement(GetContent());
    context.SetCursorIndex(GetFirstIndex());
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    DeleteChildrenFrom(GetChildCount() - (count - 1));
    ResumeAfterLastChild(child);
    CQZ_VFrame* last = GetChild(GetChildCount() - 1);
    // The last child is shortened in the same way, level by level. At least two children are
    // present here, so removing one still leaves the box with content.
    if (!last->TruncateLast(1, child)) {
        DeleteChildrenFrom(GetChildCount() - 1);
        ResumeAfterLastChild(child);
    }
    // The box is closed again for its shorter content, which renews its last-fragment flag, its
    // size and its alignment. After that the cursor moves on past the box in the caller's pass.
    EndLayout(child);
    context.AdvanceAfterFrame(this, pass, false);
    return HasFlag(kValid);
}

void CQZ_VFrame_S_Box::ResumeAfterLastChild(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (GetChildCount() == 0) {
        // With no child to go on from, the cursor returns to the index the base class gives as the
        // box's start.
        context.SetCursorIndex(CQZ_VFrame::GetFirstIndex());
        return;
    }
    const CQZ_IntArray& path = GetChild(GetChildCount() - 1)->GetContentPath();
    // The last number of a path is the child's index in its element, so after a child with the
    // path 0, 3, 7 the cursor goes to 8. An empty path gives 0.
    context.SetCursorIndex(path.GetSize() > 0 ? path[path.GetSize() - 1] + 1 : 0);
    context.CheckCursorEnd(this, pass);
}

// The box's metrics after the children it keeps, as laying them out left them. With many children the
// walk goes on from the state kept after the last child that has not changed since the last restore,
// and keeps the state after each child it passes. The border box follows the content's size alone, so
// it is set once after the children have grown the content.
void CQZ_VFrame_S_Box::RestoreChildMetrics(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    mMaxBaseline = 0.0f;
    pass.mPen = CQZ_Point();
    pass.mContentBottom = 0.0f;
    SetPreferredContentSize(CQZ_Point());
    const CQZ_Rect& content = GetContentRect();
    // The content starts from nothing and is built up again, so a box that has lost children can
    // also become smaller.
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), 0, 0));
    ComputeSizes(context);
    ComputeSize(context);
    CQZ_VChildRuns* runs = GetRuns();
    CQZ_VChildRuns::SRestore state;
    int32_t from = 0;
    if (runs) {
        // The kept states depend on the alignment offset and the available size, as
        // AdvancePastChild uses both, so the runs are told the current values before any state is
        // taken from them.
        runs->KeepRestoresFor(pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) ? GetAlignOffset() : 0.0f,
                              GetAvailableContentSize());
        // There may be more states than children after a removal. With 40 states and 35 children
        // the walk resumes from the state of the 35th and passes no child again.
        from = std::min(runs->GetRestoreCount(), GetChildCount());
        if (from > 0)
            state = runs->GetRestore(from - 1);
        mMaxBaseline = state.mMaxBaseline;
        pass.mPen = state.mPen;
        pass.mContentBottom = state.mContentBottom;
    }
    bool extended = false;
    for (int32_t i = from; i < GetChildCount(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute())
            TrackChildBaseline(child, pass);
        AdvancePastChild(child, pass);
        if (!runs) {
            // The call comes first in the expression so that it runs for each child, even after an
            // earlier one has already grown the content.
            extended = ExtendToChild(child, pass) || extended;
            continue;
        }
        KeepRestoreState(*child, pass, state);
        runs->AddRestore(state);
        // Passing a child places its anchor glyph, which its run's bounds hold.
        if (child->GetAnchorGlyph())
            runs->ForgetBlockOf(i);
    }
    // With runs, the content was not touched during the walk; the largest extension collected in
    // the state is applied here in one step.
    if (runs && state.mExtends && (HasBoxFlag(kWidthFollowsContent) || HasBoxFlag(kHeightFollowsContent))) {
        ExtendContentWidth(state.mExtension.GetX());
        ExtendContentHeight(state.mExtension.GetY());
        extended = true;
    }
    if (extended)
        ComputeBorderBox(context);
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this))
        table->ComputeColumnWidths(pass);
}

// Growing the content to each child in turn leaves it as large as growing it once to the largest.
void CQZ_VFrame_S_Box::KeepRestoreState(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass,
                                        CQZ_VChildRuns::SRestore& state) const
{
    state.mPen = pass.mPen;
    state.mContentBottom = pass.mContentBottom;
    state.mMaxBaseline = mMaxBaseline;
    CQZ_Point size;
    // A child without an extension still gets its pen, bottom and baseline recorded, and the
    // extension of the earlier children stands.
    if (!GetChildExtension(child, size))
        return;
    // The sides are compared separately: children of 100 by 20 and 80 by 50 give 100 by 50.
    state.mExtension = CQZ_Point(std::max(state.mExtension.GetX(), size.GetX()), std::max(state.mExtension.GetY(), size.GetY()));
    state.mExtends = true;
}

void CQZ_VFrame_S_Box::ResetChildrenFrom(int32_t index, CQZ_VLayoutPass& pass)
{
    const int32_t flow = pass.mLayoutContext->GetFlowLevel();
    // Backwards, so that deleting a child does not shift the ones still to be visited.
    for (int32_t i = GetChildCount() - 1; i >= index; --i) {
        CQZ_VFrame* child = GetChild(i);
        const int32_t layer = child->GetLayer();
        // Children in a layer other than 0 or the current flow level are not touched.
        if (layer != 0 && layer != flow)
            continue;
        // Each child is reset before it is deleted; a page frame is reset but stays in the list.
        child->BeginLayout(pass);
        if (!child->IsPageFrame())
            DeleteChildAt(i);
    }
}
