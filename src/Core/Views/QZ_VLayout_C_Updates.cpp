// CQZ_VLayout: carrying out layout updates by their codes: full layouts, background continuation and incremental relayout of the pages an edit touched.
#include "QZ_VLayout.h"

#include <algorithm>

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_SettingsStore.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VTableMeasures.h"
#include "QZ_VThreadLock.h"

namespace {

// The start of the top-level element after the one the path lies in.
CQZ_IntArray NextTopLevelStart(const CQZ_IntArray& path)
{
    CQZ_IntArray next;
    next.Append(path.IsEmpty() ? 0 : path[0] + 1);
    return next;
}

// Pages end between pages, and the background goes on from the top-level element the last one
// ended in. In the continuous view a slice ends inside the wrapping blocks, and so do pages that
// ended inside a top-level block (the resume then names the paragraph the last page ended in): the
// range is collapsed there, so that each box along the path keeps the children before it and goes on
// from the stop. A range on to the next top-level element would have the blocks on the last page
// rebuilt with no cursor of theirs left for the next page, which then began their content again.
CQZ_ContentRange ContinuationRange(const CQZ_IntArray& resume, bool paged)
{
    if (paged && resume.GetSize() <= 2)
        return CQZ_ContentRange::ConstructFromPaths(resume, NextTopLevelStart(resume));
    return CQZ_ContentRange::ConstructCollapsed(resume);
}

bool IsTopLevelRange(const CQZ_ContentRange& range)
{
    return range.GetStart().GetSize() == 1 && range.GetEnd().GetSize() == 1;
}

bool WidensBackwards(int32_t code)
{
    return code == CQZ_LayoutUpdate::kPasted || code == CQZ_LayoutUpdate::kBlockChanged ||
           code == CQZ_LayoutUpdate::kRelayoutFromPage;
}

} // namespace

void CQZ_VLayout::Update(CQZ_LayoutUpdate& update)
{
    const int32_t code = update.GetCode();
    if (code == CQZ_LayoutUpdate::kBackgroundRequest) {
        if (HasStateFlag(kIncomplete))
            update.SetBackgroundRequests(update.GetBackgroundRequests() + 1);
        return;
    }
    bool picturesChanged = false;
    if (code == CQZ_LayoutUpdate::kPicturesResized) {
        CQZ_VFrameContext_S_Update pictures(update.GetDocumentContext(), CQZ_VFrameContext_S_Update::kResizedPictures);
        VisitPages(pictures);
        if (pictures.GetPositionPath().IsEmpty()) {
            CQZ_Rect dirty = update.GetDirtyRect();
            update.AddDirtyRect(CQZ_Rect(dirty.GetX(), dirty.GetY(), mExtent.GetX(), mExtent.GetY()));
            NotifyViewsOfUpdate(update);
            return;
        }
        SetResumePath(pictures.GetPositionPath());
        SetStateFlag(kIncomplete, true);
        picturesChanged = true;
    }
    if (code != CQZ_LayoutUpdate::kBackgroundContinuation)
        moSliceMeasures.reset();
    if (HasStateFlag(kIncomplete) && code != CQZ_LayoutUpdate::kBackgroundContinuation)
        QZ_DebugPrint(L"Updating incomplete in FOREGROUND!\n");
    if (code == CQZ_LayoutUpdate::kFullLayout) {
        FullLayoutAndTell(update, false);
        return;
    }
    if (CQZ_LayoutUpdate::IsFullWithBackground(code)) {
        FullLayoutAndTell(update, true);
        return;
    }
    if (code == CQZ_LayoutUpdate::kBackgroundContinuation) {
        ContinueInBackground(update);
        return;
    }
    if (code == CQZ_LayoutUpdate::kRangeRelayout && mResumePath.IsEmpty())
        return;
    RelayoutEdit(update, picturesChanged);
}

void CQZ_VLayout::FullLayoutAndTell(CQZ_LayoutUpdate& update, bool background)
{
    CQZ_LayoutUpdate copy = CQZ_LayoutUpdate::ConstructCopy(update);
    LayoutAll(copy.GetDocumentContext(), background);
    NotifyViewsOfUpdate(copy);
}

void CQZ_VLayout::ContinueInBackground(CQZ_LayoutUpdate& update)
{
    if (!HasStateFlag(kIncomplete))
        return;
    if (QZ_GetDebugSwitch(L"DisableBackgroundLayout")) {
        QZ_DebugPrint(L"Note: DisableBackgroundLayout = TRUE -> exit!\n");
        SetStateFlag(kIncomplete, false);
        return;
    }
    const CQZ_Point before = HasStateFlag(kIncomplete) ? mPartialExtent : mExtent;
    mSliceDeadline = GetSliceTime() + kBackgroundSliceMilliseconds;
    FreeRetiredPages();
    if (mResumePath.IsEmpty()) {
        FullLayoutAndTell(update, true);
    } else {
        update.SetBackgroundRounds(update.GetBackgroundRounds() + 1);
        CQZ_LayoutUpdate copy = CQZ_LayoutUpdate::ConstructCopy(update);
        copy.GetStartPosition().Reset(ContinuationRange(mResumePath, HasOption(kPaged)));
        RelayoutRange(copy);
        update.AddDirtyRect(copy.GetDirtyRect());
    }
    mSliceDeadline = 0;
    if (!HasStateFlag(kIncomplete))
        moSliceMeasures.reset();
    const CQZ_Point after = HasStateFlag(kIncomplete) ? mPartialExtent : mExtent;
    // Pages keep their places while the extent only grows longer: what changes is the band below the old
    // end. A new width may move them all.
    if (before.GetX() == after.GetX() && before.GetY() != after.GetY()) {
        const float top = std::min(before.GetY(), after.GetY());
        update.AddDirtyRect(CQZ_Rect(0, top, after.GetX(), std::max(before.GetY(), after.GetY()) - top));
    } else if (before.GetX() != after.GetX()) {
        update.AddDirtyRect(CQZ_Rect(0, 0, before.GetX(), before.GetY()));
        update.AddDirtyRect(CQZ_Rect(0, 0, after.GetX(), after.GetY()));
    }
}

void CQZ_VLayout::RelayoutEdit(CQZ_LayoutUpdate& update, bool picturesChanged)
{
    const CQZ_ContentRange& range = update.GetStartPosition().GetRange();
    if (!picturesChanged && IsTopLevelRange(range)) {
        FullLayoutAndTell(update, true);
        return;
    }
    CQZ_LayoutUpdate copy = CQZ_LayoutUpdate::ConstructCopy(update);
    if (!mResumePath.IsEmpty()) {
        CQZ_ContentRange joined;
        joined.SetUnion(range, CQZ_ContentRange::ConstructCollapsed(mResumePath));
        copy.SetCode(CQZ_LayoutUpdate::kRangeRelayout);
        copy.GetStartPosition().Reset(CQZ_ContentRange::ConstructFromPaths(joined.GetStart(), NextTopLevelStart(joined.GetEnd())));
    }
    RelayoutRange(copy);
    update.AddDirtyRect(copy.GetDirtyRect());
}

void CQZ_VLayout::WidenRangeToPrevious(CQZ_LayoutUpdate& update)
{
    CQZ_HTMLDocument* document = GetDocument();
    const CQZ_ContentRange range = update.GetStartPosition().GetRange();
    if (!document || range.IsEmpty())
        return;
    CQZ_ContentPathCursor cursor(range.GetStart());
    CQZ_Content* content = document->FindContentAtPath(cursor);
    CQZ_Content* parent = content ? content->GetParent() : nullptr;
    if (!parent)
        return;
    CQZ_IntArray start;
    if (content->GetIndex() > 0)
        parent->GetChildAt(content->GetIndex() - 1)->GetPath(start);
    else
        parent->GetPath(start);
    update.GetStartPosition().Reset(CQZ_ContentRange::ConstructFromPaths(start, range.GetEnd()));
}

void CQZ_VLayout::RelayoutRange(CQZ_LayoutUpdate& update)
{
    CQZ_DocumentContext* documentContext = update.GetDocumentContext();
    CQZ_VThreadLockGuard guard;
    if (!BeginPass(guard, documentContext))
        return;
    if (WidensBackwards(update.GetCode()) && HasOption(kPaged))
        WidenRangeToPrevious(update);
    CQZ_VFrameContext_S_Layout context(documentContext);
    context.SetLayoutUpdate(&update);
    if (update.GetCode() == CQZ_LayoutUpdate::kBackgroundContinuation && mSliceDeadline != 0) {
        context.SetSliceEnd(GetSliceTime, mSliceDeadline);
        if (!moSliceMeasures)
            moSliceMeasures.reset(new CQZ_VTableMeasures);
        context.ShareTableMeasures(moSliceMeasures.get());
    }
    SetOption(kInvalid, false);
    PrepareContext(context);
    SetPageSize(context);
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kMayStop, true);
    MeasureViews(context);
    const CQZ_IntArray& dirtyEnd = update.GetDirtyEndPath();
    if (!dirtyEnd.IsEmpty()) {
        CQZ_IntArray& minimum = context.GetMinimumExtentPath();
        if (minimum.IsEmpty() || dirtyEnd.Compare(minimum) == CQZ_IntArray::kAfter)
            minimum = dirtyEnd;
    }
    SetStopRect(context);
    FindPagesInRect(context);
    int32_t through = INT32_MAX;
    const int32_t first = RelayoutPages(context, through);
    PositionPages(context, first, through);
    UpdateExtent();
    FreeRetiredPages();
    DropSelectorPathsWhenComplete(false);
    NotifyViewsOfUpdate(update);
    ReleaseContextDC(context);
    SetStateFlag(kWorking, false);
}

// Only the last page can have stopped inside or hold the end of the content, and it always goes
// through the update: after it come the new pages. The last page left as it is goes through it too:
// it tells the pass where the next page's content starts.
int32_t CQZ_VLayout::FirstPageToRelayout(CQZ_VFrameContext_S_Layout& context) const
{
    const CQZ_LayoutUpdate& update = *context.GetLayoutUpdate();
    if (!context.HasFlag(CQZ_VFrameContext::kPaged) || !CQZ_VFrame_S_Box_S_Page::SkipsPagesBefore(update.GetCode()))
        return 0;
    const CQZ_IntArray& start = update.GetStartPosition().GetRange().GetStart();
    // A relayout from the page lays it out anew from where the pages it passes leave the pass: only
    // those lying wholly before the start leave it right (CQZ_VFrame_S_Box_S_Page::SkipsPage).
    if (update.GetCode() == CQZ_LayoutUpdate::kRelayoutFromPage)
        return PageBeforeReaching(start);
    return PageBeforeReadingAt(start);
}

namespace {

// Every page ends after the one before it, so the pages lying before the path come first and a
// binary search finds where they end; walking them cost an edit, a caret or a toolbar query time in
// proportion to the pages before the place. The page before the first that reaches the path is kept
// in, as a margin: a page's last index counts only its flow, not the positioned frames it holds.
template <typename LiesBefore>
int32_t PageBefore(const CQZ_VLayout& layout, LiesBefore liesBefore)
{
    int32_t low = 0;
    int32_t high = layout.GetPageCount() > 0 ? layout.GetPageCount() - 1 : 0;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (liesBefore(*layout.GetPage(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    return low > 0 ? low - 1 : 0;
}

} // namespace

int32_t CQZ_VLayout::PageBeforeReaching(const CQZ_IntArray& path) const
{
    return PageBefore(*this, [&path](const CQZ_VFrame_S_Box_S_Page& page) { return page.LiesBefore(path); });
}

// Whatever else a page whose flow ends before the path holds (a picture after its last text, the
// boxes around it) lies at or before the next page's start, so the page kept in as a margin covers it.
int32_t CQZ_VLayout::PageBeforeReadingAt(const CQZ_IntArray& path) const
{
    return PageBefore(*this, [&path](const CQZ_VFrame_S_Box_S_Page& page) { return page.FlowEndsBefore(path); });
}

int32_t CQZ_VLayout::RelayoutPages(CQZ_VFrameContext_S_Layout& context, int32_t& through)
{
    through = INT32_MAX;
    CQZ_LayoutUpdate& update = *context.GetLayoutUpdate();
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &context;
    pass.SetPassFlag(CQZ_VLayoutPass::kUpdatePass, true);
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    const int32_t first = FirstPageToRelayout(context);
    auto appendNewPages = [&]() {
        update.SetFlag(CQZ_LayoutUpdate::kCollectDirtyRects, false);
        update.ClearDirtyRect();
        LayoutPages(pass, first);
        return first;
    };
    for (int32_t i = first; i < GetPageCount(); ++i) {
        CQZ_VFrame_S_Box_S_Page* page = GetPage(i);
        if (!page->PlaceAfterLayout(pass)) {
            DeletePagesFrom(pass, i);
            // The dropped pages are laid out again behind the kept ones, as after a drop below;
            // ending here would leave the document cut short at the kept pages.
            if (paged && update.GetCode() != CQZ_LayoutUpdate::kPicturesResized)
                return appendNewPages();
            break;
        }
        if (update.HasFlag(CQZ_LayoutUpdate::kStopAfterKeptPage)) {
            through = i;
            return first;
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent)) {
            SetStateFlag(kIncomplete, false);
            DeletePagesFrom(pass, i + 1);
            return first;
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped)) {
            MarkIncomplete(context.GetResumePath());
            DeletePagesFrom(pass, i + 1);
            return first;
        }
        const bool drop = update.HasFlag(CQZ_LayoutUpdate::kDropFollowingPages);
        if (drop)
            DeletePagesFrom(pass, i + 1);
        if ((drop || i == GetPageCount() - 1) && paged) {
            if (update.GetCode() == CQZ_LayoutUpdate::kPicturesResized)
                return first;
            return appendNewPages();
        }
    }
    if (GetPageCount() == 0)
        return appendNewPages();
    return first;
}

void CQZ_VLayout::RequestUpdate(const CQZ_ContentRange& range, CQZ_DocumentContext* documentContext)
{
    if (!HasStateFlag(kIncomplete) || mResumePath.IsEmpty() ||
        mResumePath.Compare(range.GetStart()) == CQZ_IntArray::kAfter)
        return;
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kRangeRelayout);
    update.GetDirtyEndPath() = range.GetStart();
    update.SetDocumentContext(documentContext);
    update.GetStartPosition().Reset(range);
    Update(update);
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        editor->RefreshPanes();
}
