// CQZ_VFrame_S_Box: the passes a box hands to its children: drawing in z-order, hit testing, highlight, updates, queries and messages.
#include "QZ_VFrame_S_Box.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_Color.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrameMessage.h"

namespace {

// Layout arrangements of page frames that stand side by side.
bool ArrangesSideBySide(int32_t arrangement)
{
    // A frame without a layout style reports arrangement 0 through GetArrangement, so it counts as
    // side by side too.
    return arrangement == 0 || arrangement == 3;
}

// Whether the selection starts past the child's element, under the same parent: the child's own test
// would skip it. Tested on the paths alone, so that a caret far down a long page does not put every frame
// above it through the selection's positions; children in element order are passed by halving
// (FirstChildReaching), and this test stays for the others.
bool StartsPast(const CQZ_VFrame& child, const CQZ_ContentSelection& selection)
{
    const CQZ_IntArray& path = child.GetContentPath();
    const CQZ_IntArray& start = selection.GetRange().GetStart();
    const int32_t last = path.GetSize() - 1;
    // The start must reach at least as deep as the child. With child path [2, 3], a start of [2]
    // gives false here, [2, 5, 1] passes the prefix check and gives true because 5 > 3, and [2, 3,
    // 7] gives false because it lies inside the child.
    if (last < 0 || start.GetSize() <= last)
        return false;
    for (int32_t i = 0; i < last; ++i)
        if (start[i] != path[i])
            return false;
    return start[last] > path[last];
}

} // namespace

int32_t CQZ_VFrame_S_Box::GetArrangement(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    return layout ? layout->mLayout : 0;
}

// ---- Drawing ----

void CQZ_VFrame_S_Box::DrawOutOfFlow(CQZ_VFrameContext_S_Drawing& context)
{
    // Unlike DrawContent, this list is drawn whole, with neither a visibility test nor a check for
    // cancellation.
    const TQZ_ObjectArray<CQZ_VFrame>& back = GetBackList();
    for (int32_t i = 0; i < back.GetSize(); ++i)
        back.GetAt(i)->Draw(context);
}

void CQZ_VFrame_S_Box::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    // Printing turns off both the visibility test and the skipping of runs, so no child is left
    // out for being off screen.
    const bool drawAll = context.IsPrinting();
    bool cancelled = false;
    // Once a cancellation is seen it sticks: the loops below still run to their ends, but each
    // later call returns without drawing or asking again.
    auto draw = [&](CQZ_VFrame* child) {
        if (cancelled)
            return;
        if (IsCancelled(context)) {
            cancelled = true;
            return;
        }
        if (drawAll || context.IsRectVisible(child->GetPreviousRect()))
            child->Draw(context);
    };
    const int32_t count = GetChildCount();
    for (int32_t i = drawAll ? 0 : SkipRunsOutOfSight(context, 0); i < count; ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute() && !child->HasFlag(kFloating))
            draw(child);
        // The skip returns the next index to look at, and the loop's own ++i follows, hence the -
        // 1. When everything left is out of sight it returns the child count and the loop ends.
        if (!drawAll && i + 1 < count)
            i = SkipRunsOutOfSight(context, i + 1) - 1;
    }
    // Floating children get a second walk of their own, so that they paint over the in-flow
    // children even where they come earlier in the child order.
    for (int32_t i = drawAll ? 0 : SkipRunsOutOfSight(context, 0); i < count; ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute() && child->HasFlag(kFloating))
            draw(child);
        if (!drawAll && i + 1 < count)
            i = SkipRunsOutOfSight(context, i + 1) - 1;
    }
    // The front list comes after both walks and therefore covers them; within it, a later frame
    // covers an earlier one.
    const TQZ_ObjectArray<CQZ_VFrame>& front = GetFrontList();
    for (int32_t i = 0; i < front.GetSize(); ++i)
        draw(front.GetAt(i));
    if (HasBoxFlag(kSubFramesBuilt) && !cancelled)
        DrawFrameRules(context);
}

// A run is passed when the rectangle its children's saved extents reach, widened by a point against
// the rounding of moving it, is out of sight: then so is each of its children.
int32_t CQZ_VFrame_S_Box::SkipRunsOutOfSight(CQZ_VFrameContext_S_Drawing& context, int32_t index) const
{
    // Runs can only be judged from their first child. An index in the middle of a block, or a box
    // without runs, comes back unchanged, and the caller then tests that child by itself.
    CQZ_VChildRuns* runs = index % CQZ_VChildRuns::kBlockSize == 0 ? GetRuns() : nullptr;
    if (!runs)
        return index;
    const int32_t blocks = runs->FitBlocks(GetChildCount());
    for (int32_t b = index / CQZ_VChildRuns::kBlockSize; b < blocks; ++b) {
        CQZ_Rect reach = GetCurrentBlock(*runs, b).mReach;
        // An empty reach is left alone, since widening it would give it an area and a block with
        // nothing to show could pass as visible.
        if (!reach.IsEmpty())
            reach.Inset(-1.0f);
        // The answer is the first child of the first visible block: if block 2 is out of sight and
        // block 3 is not, it is 3 * kBlockSize.
        if (context.IsRectVisible(reach))
            return b * CQZ_VChildRuns::kBlockSize;
    }
    return GetChildCount();
}

void CQZ_VFrame_S_Box::DrawDesignOutline(CQZ_VFrameContext_S_Drawing& context)
{
    // Outlines are a screen aid for content frames, drawn only when the option is set; table rows
    // and cells get none.
    if (context.IsPrinting() || !context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawDesignOutlines) ||
        !IsContentFrame() || GetKind() == kFrameKindTableRow || GetKind() == kFrameKindTableCell)
        return;
    static const CQZ_Color* const lightGray = QZ_FindNamedColor(L"lightgray");
    CQZ_Rect bounds;
    GetBounds(bounds);
    FromOuter(bounds);
    context.DrawRectOutline(bounds, lightGray, 0, 1.0f);
}

// ---- Hit testing ----

int32_t CQZ_VFrame_S_Box::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    // Both values are overwritten for the children below, so they are saved here and put back at
    // the single exit, whether or not a child was hit.
    const float savedReference = context.mVerticalReference;
    const float savedMarginX = context.mMarginX;
    context.mVerticalReference -= GetContentRect().GetY();
    int32_t answer = 0;
    auto tryChild = [&](CQZ_VFrame* child) {
        if (!child->HasFlag(kValid))
            return false;
        // Each child is tested against its own height as the vertical reference, so this must be
        // set anew before every HitTest.
        context.mVerticalReference = child->GetRect().GetHeight();
        answer = child->HitTest(context);
        return answer != 0;
    };
    bool found = false;
    const TQZ_ObjectArray<CQZ_VFrame>& back = GetBackList();
    // Drawing goes through this list from the start, so walking it from the end asks the later
    // drawn of two overlapping frames first. The front list is walked the same way.
    for (int32_t i = back.GetSize() - 1; i >= 0 && !found; --i)
        found = tryChild(back.GetAt(i));
    const bool backwards = context.mPickMode == CQZ_VFrameContext_S_Pick::kPickWholeFrames;
    const int32_t count = GetChildCount();
    for (int32_t n = 0; n < count && !found; ++n) {
        // When picking whole frames the order is reversed: with three children it is 2, 1, 0.
        CQZ_VFrame* child = GetChild(backwards ? count - 1 - n : n);
        if (child->IsAbsolute() || !context.ContainsRect(child->GetPreviousRect()))
            continue;
        found = tryChild(child);
        // After a miss, the page frame's right edge becomes the margin for the siblings tried
        // next. A right edge of 300 with an origin at 20 gives 320.
        if (!found && IsPageFrame() && child->IsPageFrame() && ArrangesSideBySide(GetArrangement(context)))
            context.mMarginX = child->GetRect().GetRight() + context.GetOrigin().GetX();
    }
    const TQZ_ObjectArray<CQZ_VFrame>& front = GetFrontList();
    for (int32_t i = front.GetSize() - 1; i >= 0 && !found; --i)
        found = tryChild(front.GetAt(i));
    context.mVerticalReference = savedReference;
    context.mMarginX = savedMarginX;
    return answer;
}

// ---- Highlight, update, queries and messages ----

int32_t CQZ_VFrame_S_Box::CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    auto done = [selection]() { return selection && selection->HasFlag(CQZ_ContentSelection::kDone); };
    // Without a selection every valid child is collected, starting from the first.
    const int32_t from = selection ? FirstChildReaching(selection->GetRange().GetStart()) : 0;
    for (int32_t i = from; i < GetChildCount() && !done(); ++i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->HasFlag(kValid) || (selection && StartsPast(*child, *selection)))
            continue;
        const int32_t answer = child->CollectHighlight(context);
        // A child's answer is passed on only if the selection ended in it; otherwise it is dropped
        // and the walk goes on.
        if (done())
            return answer;
    }
    if (!IsContentFrame())
        return 0;
    if (GetChildCount() > 0 || !selection)
        return 2;
    // Only an empty content frame under a selection gets here. It has no child to mark, so the box
    // adds a rectangle of its own.
    const int32_t start = selection->GetStartComparison();
    const int32_t end = selection->GetEndComparison();
    const float width = GetAvailableContentSize().GetX();
    if (start == 0 && end == 0) {
        // Dividing by the vertical scale keeps the bar equally thin at any zoom: at scale 2 it is
        // 1 unit high.
        context.AddRect(CQZ_Rect(0, 0, width, 2.0f / context.GetScaleY()));
        selection->SetFlag(CQZ_ContentSelection::kDone, true);
    } else if (start == 2 && end == 0) {
        context.AddRect(CQZ_Rect(0, 0, width, GetContentRect().GetHeight()));
        selection->SetFlag(CQZ_ContentSelection::kDone, true);
    } else if (start == 0 && end == 2) {
        // kDone stays unset here, unlike in the two branches above, so the frames that follow are
        // still visited.
        context.AddRect(CQZ_Rect(0, 0, width, GetContentRect().GetHeight()));
    }
    return 2;
}

int32_t CQZ_VFrame_S_Box::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    int32_t answer = 0;
    // The result is that of the last child updated, or 0 if none was.
    for (int32_t i = 0; i < GetChildCount() && !context.IsDone(); ++i)
        answer = GetChild(i)->Update(context);
    return answer;
}

void CQZ_VFrame_S_Box::CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    const CQZ_ContentSelection* selection = context.GetSelection();
    // Only a selection not yet entered allows a jump ahead to its start; once kInside is set, or
    // with no selection, the walk begins at child 0.
    const bool outside = selection && !selection->HasFlag(CQZ_ContentSelection::kInside);
    const int32_t from = outside ? FirstChildReaching(selection->GetRange().GetStart()) : 0;
    for (int32_t i = from; i < GetChildCount() && !context.IsDone(); ++i) {
        // A child may complete the selection during the walk, so this is checked again before each
        // one.
        if (selection && selection->HasFlag(CQZ_ContentSelection::kDone))
            break;
        CQZ_VFrame* child = GetChild(i);
        // Outside the selection a frame is placed against its start, which a frame before it never reaches.
        if (outside && StartsPast(*child, *selection))
            continue;
        if (child->HasFlag(kValid))
            child->CollectExtent(context);
    }
}

bool CQZ_VFrame_S_Box::HandleMessage(CQZ_VFrameMessage& message)
{
    // The base class sees the message first. Children are asked in order only while it is
    // unhandled, and the answer of the last one asked is returned.
    bool answer = CQZ_VFrame::HandleMessage(message);
    for (int32_t i = 0; i < GetChildCount() && !message.IsHandled(); ++i)
        answer = GetChild(i)->HandleMessage(message);
    return answer;
}
