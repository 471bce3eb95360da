// CQZ_VFrame_S_Box: the incremental update of a laid-out box: children before the change stay, the changed ones relay, and the box rebuilds from the first that moved.
#include "QZ_VFrame_S_Box.h"

#include <cmath>

#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VLayoutCursor.h"
#include "QZ_VLayoutPass.h"

namespace {

constexpr float kMoveTolerance = 0.001f;

int32_t ElementIndexOf(const CQZ_VFrame& child)
{
    const CQZ_IntArray& path = child.GetContentPath();
    return path.GetSize() > 0 ? path[path.GetSize() - 1] : -1;
}

CQZ_Rect MovedBy(const CQZ_Rect& rect, const CQZ_Point& origin)
{
    return CQZ_Rect(rect.GetX() + origin.GetX(), rect.GetY() + origin.GetY(), rect.GetWidth(), rect.GetHeight());
}

bool BottomMoved(const CQZ_Rect& before, const CQZ_Rect& after)
{
    return std::fabs(before.GetBottom() - after.GetBottom()) > kMoveTolerance;
}

// The element whose children the box shows, as the layout entered it, with its path.
struct SQZ_ShownElement
{
    explicit SQZ_ShownElement(const CQZ_VLayoutCursor* cursor) : moElement(cursor ? cursor->GetElement() : nullptr)
    {
        if (moElement)
            moElement->GetPath(mPath);
    }

    // Whether the child frame still shows the child of the element it was laid out for. An edit that
    // removed that child leaves the frame naming an object that is gone, so the two are compared by
    // address only: the frame's element is read only once it is known to be there.
    bool IsShownBy(const CQZ_VFrame& child) const
    {
        const CQZ_IntArray& path = child.GetContentPath();
        if (!moElement || !child.IsContentFrame() || path.GetSize() != mPath.GetSize() + 1 ||
            path.Compare(mPath) != CQZ_IntArray::kPrefix)
            return true;
        const int32_t index = path.GetLast();
        return index >= 0 && index < moElement->GetChildCount() && moElement->GetChildAt(index) == child.GetContent();
    }

    CQZ_Content* moElement;
    CQZ_IntArray mPath;
};

bool ContinuesWithCursor(int32_t code)
{
    return code == CQZ_LayoutUpdate::kPasted || code == CQZ_LayoutUpdate::kTypedCharacters ||
           code == CQZ_LayoutUpdate::kTypedLetters || code == CQZ_LayoutUpdate::kRangeRelayout;
}

} // namespace

void CQZ_VFrame_S_Box::FinishLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update)
        return;
    CQZ_ContentSelection& start = update->GetStartPosition();
    // The background's range is only where the last slice stopped: what follows it is still to be
    // laid out, however well the children before it stayed in place. It changes no content, so a
    // table it goes on in keeps the columns the pass before it measured, unless a cancellation cut
    // that measure short.
    const bool continuation = update->GetCode() == CQZ_LayoutUpdate::kBackgroundContinuation;
    if (auto* table = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(this)) {
        if (continuation ? table->AreColumnsStale() : !table->ColumnLayoutIsCurrent(pass)) {
            SetFlag(kValid, false);
            return;
        }
    }
    const bool full = update->GetCode() == CQZ_LayoutUpdate::kPicturesResized;
    const int32_t first = start.GetFirstChild();
    bool rebuild = false;
    int32_t keep = -1;

    if (!full && first != start.GetLastChild()) {
        start.SetFlag(CQZ_ContentSelection::kDone, true);
        rebuild = true;
        for (int32_t i = FirstChildFrom(first - 1); first != 0 && i < GetChildCount(); ++i) {
            const CQZ_VFrame* child = GetChild(i);
            if (child->IsContentFrame() && ElementIndexOf(*child) == first - 1) {
                keep = i;
                break;
            }
            if (HasBoxFlag(kChildrenInOrder))
                break; // the children after it come later still
        }
    } else {
        const SQZ_ShownElement shown(context.GetCurrentCursor());
        // The children before the changed element stay as they are; in element order they are passed
        // by halving, after the one check for a cancellation the walk would have made at the first.
        const int32_t from = full ? 0 : FirstChildFrom(first);
        if (from > 0 && !context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped) && IsCancelled(context)) {
            context.StopHere(pass);
            SetFlag(kStoppedInside, true);
            RebuildAfter(-1, pass);
            return;
        }
        for (int32_t i = from; i < GetChildCount(); ++i) {
            CQZ_VFrame* child = GetChild(i);
            if (!context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped) && IsCancelled(context)) {
                context.StopHere(pass);
                SetFlag(kStoppedInside, true);
                RebuildAfter(i - 1, pass);
                return;
            }
            if (!full && child->IsContentFrame() && ElementIndexOf(*child) < first)
                continue;
            if (!shown.IsShownBy(*child)) {
                keep = i - 1;
                rebuild = true;
                break;
            }
            const CQZ_Rect rectBefore = child->GetRect();
            const CQZ_Rect contentBefore = child->GetContentRect();
            const CQZ_Rect savedBefore = child->GetPreviousRect();
            const bool lastBefore = child->HasFlag(kLastFragment);
            const bool placed = child->PlaceAfterLayout(pass);
            if (placed)
                child->SaveExtent(context);
            if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull) ||
                context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested)) {
                if (GetKind() == kFrameKindTableRow || GetKind() == kFrameKindTableCell) {
                    update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
                    update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
                    SetFlag(kValid, false);
                    return;
                }
                update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
                RebuildAfter(i, pass);
                return;
            }
            if (!placed) {
                keep = i - 1;
                rebuild = true;
                break;
            }
            if (child->HasFlag(kFloating) || child->HasFlag(kHoldsFloats))
                SetFlag(kHoldsFloats, true);
            if (update->HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere))
                return;
            if (child->HasFlag(kLastFragment) != lastBefore) {
                update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
                keep = i;
                rebuild = true;
                break;
            }
            if ((BottomMoved(rectBefore, child->GetRect()) || BottomMoved(savedBefore, child->GetPreviousRect())) &&
                GetKind() != kFrameKindTable) {
                // A block or table that only grew below its content reported its band itself.
                if (update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects) && !child->IsReportedByItsTable(context) &&
                    !child->GrewOnlyBelowContent(rectBefore, contentBefore, context)) {
                    CQZ_Rect dirty = savedBefore;
                    dirty.Union(child->GetPreviousRect());
                    update->AddDirtyRect(MovedBy(dirty, context.GetOrigin()));
                }
                // A cell the background goes on in grows the row, which ends again after it.
                if (GetKind() == kFrameKindTableRow && !continuation) {
                    SetFlag(kValid, false);
                    return;
                }
                update->SetFlag(CQZ_LayoutUpdate::kStopAfterKeptPage, false);
                keep = i;
                rebuild = true;
                break;
            }
            if (!full && !continuation) {
                if (update->HasFlag(CQZ_LayoutUpdate::kStopAfterKeptPage))
                    return;
                if (start.HasFlag(CQZ_ContentSelection::kDone)) {
                    update->SetFlag(CQZ_LayoutUpdate::kStopAfterKeptPage, true);
                    return;
                }
            }
            // A child that stopped inside holds the resume point: nothing after it is laid out now.
            if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
                SetFlag(kStoppedInside, true);
                return;
            }
        }
    }
    if (rebuild) {
        RebuildAfter(keep, pass);
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
            return;
    }
    ContinueAfterUpdate(rebuild, pass);
}

// Removes the children after `keep`; their old areas are repainted.
void CQZ_VFrame_S_Box::RebuildAfter(int32_t keep, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    for (int32_t i = GetChildCount() - 1; i > keep; --i) {
        if (update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
            update->AddDirtyRect(MovedBy(GetChild(i)->GetPreviousRect(), context.GetOrigin()));
        DeleteChildAt(i);
    }
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
        SetFlag(kStoppedInside, true);
}

void CQZ_VFrame_S_Box::ContinueAfterUpdate(bool rebuild, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const int32_t code = context.GetLayoutUpdate()->GetCode();
    const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    const bool open = cursor && !cursor->IsExhausted();
    const bool goesOn = rebuild ||
                        (ContinuesWithCursor(code) && open && (HasFlag(kStoppedInside) || HasFlag(kLastFragment))) ||
                        (code == CQZ_LayoutUpdate::kBackgroundContinuation && open);
    if (!goesOn)
        return;
    RestoreChildMetrics(pass);
    ResumeAfterLastChild(pass);
    cursor = context.GetCurrentCursor();
    if (!context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent) && cursor && !cursor->IsExhausted())
        LayoutChildren(pass);
    // A box that stopped in an earlier pass and has now gone on to its end is no longer stopped.
    if (!context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
        SetFlag(kStoppedInside, false);
}
