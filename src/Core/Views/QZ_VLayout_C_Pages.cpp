// CQZ_VLayout: full layouts: preparing the layout context, the page loop, page positions and the extent.
#include "QZ_VLayout.h"

#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VPageProgress.h"
#include "QZ_VPane.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"

namespace {

constexpr const wchar_t* kLockCaller = L"<unknown file>";
constexpr const wchar_t* kInfiniteLoopMessage = L"FATAL ERROR? Layout algorithm has entered infinite loop.\n";
constexpr const wchar_t* kDefaultPageTemplate = L"page-with-header";
// Pages placing nothing this many times in a row are a loop.
constexpr int32_t kEmptyPagesAllowed = 3;
// The newest pages keep their text unpacked: keeping lines together and widows may still take
// lines back from the page before. Older pages pack it (CQZ_VFrame_S_Box_S_Page::PackText) until
// a view draws them, a hit test or a caret reaches them, or an edit lays them out again.
constexpr int32_t kPagesKeptUnpacked = 4;
constexpr float kMinimumStyleWidth = 10.0f;
constexpr float kNarrowStyleWidth = 400.0f;

enum : int32_t
{
    kLeft = 0,
    kRight = 1,
    kTop = 2,
    kBottom = 3,
};

// A pass stopped between pages stands at the root's child the next page goes on in. Where the page
// ended inside that child (a document held in one block), a resume there would lay the child out
// again from the page it starts on, the first for such a document. The resume goes down instead to
// the paragraph holding the page's last character of the flow, through the blocks around it but not
// into a table, which is laid out again whole: what follows that paragraph's start is laid out again.
CQZ_IntArray ResumeBetweenPages(const CQZ_VFrameContext_S_Layout& context, const CQZ_VFrame_S_Box_S_Page& page,
                                CQZ_Content* root)
{
    CQZ_IntArray resume = context.GetResumePath();
    CQZ_IntArray last;
    if (!root || resume.IsEmpty() || !page.FindLastFlowCharacter(last) || last.GetSize() <= resume.GetSize() + 1 ||
        last.Compare(resume) != CQZ_IntArray::kPrefix)
        return resume;
    const int32_t child = resume.GetLast();
    CQZ_Content* element = child >= 0 && child < root->GetChildCount() ? root->GetChildAt(child) : nullptr;
    // The last index is the character's.
    for (int32_t i = resume.GetSize(); element && i < last.GetSize() - 1; ++i) {
        const int32_t index = last[i];
        if (!element->IsBlock() || element->IsParagraph() || element->IsTable() || index < 0 ||
            index >= element->GetChildCount())
            break;
        resume.Append(index);
        element = element->GetChildAt(index);
    }
    return resume;
}

// Whether the page's flow ends in the paragraph the page before's ended in: a slice that stopped
// after it would have the next go on from that paragraph's first page (ResumeBetweenPages), and a
// paragraph over more pages than a slice lays out would never get further.
bool GoesOnWithParagraphFromPageBefore(const CQZ_VLayout& layout, const CQZ_VFrame_S_Box_S_Page& page)
{
    const int32_t index = layout.GetPageIndex(&page);
    CQZ_IntArray last;
    CQZ_IntArray before;
    if (index < 1 || !page.FindLastFlowCharacter(last) || !layout.GetPage(index - 1)->FindLastFlowCharacter(before) ||
        last.GetSize() != before.GetSize())
        return false;
    for (int32_t i = 0; i < last.GetSize() - 1; ++i)
        if (last[i] != before[i])
            return false;
    return true;
}

} // namespace

// ---- Pages ----

CQZ_VFrame_S_Box_S_Page* CQZ_VLayout::GetPage(int32_t index) const
{
    return moPages.GetAt(index);
}

// Every page laid out asks for its index: the page keeps it (AppendPage, DeletePagesFrom), and a page
// of another controller's, or one dropped, is told apart by what stands at that index.
int32_t CQZ_VLayout::GetPageIndex(const CQZ_VFrame_S_Box_S_Page* page) const
{
    const int32_t index = page ? page->GetHostIndex() : -1;
    return index >= 0 && index < GetPageCount() && moPages.GetAt(index) == page ? index : -1;
}

CQZ_VFrame_S_Box_S_Page* CQZ_VLayout::GetPageBefore(const CQZ_VFrame_S_Box_S_Page* page) const
{
    const int32_t index = GetPageIndex(page);
    return index > 0 ? moPages.GetAt(index - 1) : nullptr;
}

CQZ_VFrame_S_Box_S_Page* CQZ_VLayout::CreatePage()
{
    return new CQZ_VFrame_S_Box_S_Page;
}

void CQZ_VLayout::AppendPage(CQZ_VFrame_S_Box_S_Page* page)
{
    page->SetHost(this);
    page->SetHostIndex(GetPageCount());
    moPages.Add(page);
}

void CQZ_VLayout::DeletePagesFrom(CQZ_VLayoutPass& pass, int32_t index)
{
    CQZ_VFrameContext_S_Layout* context = pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context ? context->GetLayoutUpdate() : nullptr;
    const bool retire = context && context->HasStateFlag(CQZ_VFrameContext_S_Layout::kMayStop);
    for (int32_t i = GetPageCount() - 1; i >= index && i >= 0; --i) {
        CQZ_VFrame_S_Box_S_Page* page = GetPage(i);
        if (update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
            update->AddDirtyRect(GetPageArea(*page));
        moPages.RemoveAt(i);
        page->SetHostIndex(-1);
        if (retire)
            moRetiredPages.Add(page);
        else
            delete page;
    }
}

CQZ_Rect CQZ_VLayout::GetPageArea(const CQZ_VFrame_S_Box_S_Page& page)
{
    CQZ_Rect area = page.GetPreviousRect();
    area.Union(page.GetRect());
    area.Inset(-1.0f);
    return area;
}

void CQZ_VLayout::FreeRetiredPages()
{
    const bool complete = !HasStateFlag(kIncomplete);
    while (moRetiredPages.GetSize() > 0) {
        if (!complete && (mSliceDeadline == 0 || GetSliceTime() >= mSliceDeadline))
            return;
        const int32_t last = moRetiredPages.GetSize() - 1;
        CQZ_VFrame_S_Box_S_Page* page = moRetiredPages.GetAt(last);
        moRetiredPages.RemoveAt(last);
        delete page;
    }
}

// ---- Preparing a pass ----

void CQZ_VLayout::CopyOptions(CQZ_VFrameContext_S_Layout& context)
{
    context.SetShowFlag(CQZ_VFrameContext_S_Layout::kShowHiddenOnScreen, HasOption(kShowHiddenOnScreen));
    context.SetShowFlag(CQZ_VFrameContext_S_Layout::kHideHiddenOnPrinter, HasOption(kHideHiddenOnPrinter));
    context.SetFlag(CQZ_VFrameContext::kPaged, HasOption(kPaged));
    context.SetFlag2(CQZ_VFrameContext::kPageWidthFromStyle, HasOption(kPageWidthFromStyle));
    context.SetFlag(CQZ_VFrameContext::kPositioning, HasOption(kPositioning));
    context.SetFlag(CQZ_VFrameContext::kMarginCollapsing, HasOption(kMarginCollapsing));
    context.SetVariables(&mVariables);
    context.SetFlowLevel(1);
}

void CQZ_VLayout::PrepareContext(CQZ_VFrameContext_S_Layout& context)
{
    context.CreateDisplayDC();
    CopyOptions(context);
    context.SetFlag(CQZ_VFrameContext::kShowGlyphs, HasOption(kShowGlyphs));
    CQZ_VEditor_S_Document* editor = GetEditor();
    context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons, editor && editor->ShowsFeatureButtons());
    context.PushRoot(moContentRoot);
    if (editor)
        editor->FillVariables(mVariables);
    SetPageTemplateName(context);
}

void CQZ_VLayout::PrepareContextForPrinting(CQZ_VFrameContext_S_Layout& context, CQZ_VFrameContext_S_Drawing& printing)
{
    context.CopyFrom(printing);
    context.SetScale(printing.GetScaleX(), printing.GetScaleY());
    CopyOptions(context);
    context.SetFlag(CQZ_VFrameContext::kShowGlyphs, false);
    context.SetPrinting(true);
    context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons, false);
    context.PushRoot(moContentRoot);
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        editor->FillVariables(mVariables);
    SetPageTemplateName(context);
}

void CQZ_VLayout::SetPageTemplateName(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_String name(kDefaultPageTemplate);
    if (moContentRoot) {
        CQZ_CSSComputedStyle& style = moContentRoot->GetComputedStyleFor(context);
        if (style.HasLayoutProperties() && !style.GetLayout().mPageName.IsEmpty())
            name = style.GetLayout().mPageName;
    }
    context.SetPageTemplateName(name);
}

void CQZ_VLayout::SetPageSize(CQZ_VFrameContext_S_Layout& context)
{
    float width = mViewSize.GetX() - GetGap(kLeft) - GetGap(kRight);
    const float height = mViewSize.GetY() - GetGap(kTop) - GetGap(kBottom);
    if (context.HasFlag2(CQZ_VFrameContext::kPageWidthFromStyle) && moContentRoot) {
        CQZ_CSSComputedStyle& style = moContentRoot->GetComputedStyleFor(context);
        const bool turned = style.HasLayoutProperties() && style.GetLayout().mOrientation;
        width = 0;
        if (style.HasBoxProperties())
            width = (turned ? style.GetBox().mHeight : style.GetBox().mWidth).mNumber;
        if (width <= kMinimumStyleWidth)
            width = kNarrowStyleWidth;
        context.SetDefaultWidth(width);
    }
    context.SetPageSize(CQZ_Point(width, height));
}

void CQZ_VLayout::MeasureViews(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_Rect visible;
    CQZ_IntArray& minimum = context.GetMinimumExtentPath();
    for (int32_t i = 0; i < moViews.GetSize(); ++i) {
        CQZ_VView* view = moViews.GetAt(i);
        visible.Union(view->GetVisibleRect());
        const CQZ_ContentRange& selection = view->GetSelection();
        if (selection.IsEmpty() || selection.IsTopLevel())
            continue;
        const CQZ_IntArray& end = selection.GetEnd();
        if (minimum.IsEmpty() || end.Compare(minimum) == CQZ_IntArray::kAfter)
            minimum = end;
    }
    if (visible.IsEmpty())
        visible = CQZ_Rect(0, 0, context.GetPageSize().GetX(), context.GetPageSize().GetY());
    context.SetAreaRect(visible);
    SetStopRect(context);
}

void CQZ_VLayout::SetStopRect(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_Rect stop = context.GetAreaRect();
    stop.Union(CQZ_Rect(0, 0, 1, 1));
    context.SetStopRect(stop);
}

// ---- Full layout ----

bool CQZ_VLayout::BeginPass(CQZ_VThreadLockGuard& guard, CQZ_DocumentContext* documentContext)
{
    if (CQZ_VEditor_S_Document* editor = GetEditor()) {
        guard.Bind(editor->GetDocumentLock());
        guard.Lock(kLockCaller);
    }
    if (documentContext && documentContext->IsCancelled())
        return false;
    mResumePath.RemoveAll();
    SetStateFlag(kIncomplete, false);
    SetStateFlag(kWorking, true);
    return true;
}

void CQZ_VLayout::LayoutAll(CQZ_DocumentContext* documentContext, bool background)
{
    CQZ_VThreadLockGuard guard;
    if (!BeginPass(guard, documentContext))
        return;
    CQZ_VFrameContext_S_Layout context(documentContext);
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kMayStop, background);
    if (documentContext && documentContext->IsCancelled())
        return;
    SetOption(kInvalid, false);
    PrepareContext(context);
    SetPageSize(context);
    MeasureViews(context);
    LayoutFromStart(context);
    PositionPages(context);
    UpdateExtent();
    FreeRetiredPages();
    DropSelectorPathsWhenComplete(true);
    ReleaseContextDC(context);
    SetStateFlag(kWorking, false);
}

// A full layout cascades every element, and the paths are read only by cascades: once it is
// complete (in its own pass or in the last of its background slices) every element gives its path
// back, and an edit's cascade builds again the few it reads. Called under the pass's lock.
void CQZ_VLayout::DropSelectorPathsWhenComplete(bool fullLayout)
{
    if (fullLayout)
        SetStateFlag(kPathsToDrop, true);
    if (HasStateFlag(kIncomplete) || !HasStateFlag(kPathsToDrop))
        return;
    SetStateFlag(kPathsToDrop, false);
    if (moContentRoot)
        moContentRoot->DropSelectorPaths();
}

void CQZ_VLayout::LayoutFromStart(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &context;
    pass.SetPassFlag(CQZ_VLayoutPass::kUpdatePass, context.IsIncremental());
    DeletePagesFrom(pass, 0);
    LayoutPages(pass);
}

void CQZ_VLayout::ReportLoop(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    if (CQZ_UIDelegate* delegate = documentContext ? documentContext->GetUIDelegate() : nullptr)
        delegate->ShowError(kInfiniteLoopMessage);
}

void CQZ_VLayout::LayoutPages(CQZ_VLayoutPass& pass, int32_t positionFrom)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const bool backgroundUpdate =
        context.IsIncremental() && update && update->GetCode() == CQZ_LayoutUpdate::kBackgroundContinuation;
    PrefetchBackgroundImage(context.GetDocumentContext());
    SetStateFlag(kIncomplete, false);
    if (!backgroundUpdate)
        mSliceEnds = CQZ_VPageProgress();
    int32_t emptyPages = 0;
    CQZ_VPageProgress progress;
    for (;;) {
        if (mPageCap > 0 && GetPageCount() >= mPageCap) {
            SetStateFlag(kIncomplete, false);
            return;
        }
        CQZ_VFrame_S_Box_S_Page* page = CreatePage();
        AppendPage(page);
        mPagesLaidOut.store(GetPageCount(), std::memory_order_relaxed);
        if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
            page->SetBoxFlag(CQZ_VFrame_S_Box::kHeightFollowsContent, true);
            page->SetBoxFlag(CQZ_VFrame_S_Box::kWidthFollowsContent, true);
        }
        pass.mPlacedCount = 0;
        bool succeeded = page->Layout(pass);
        const bool placed = pass.mPlacedCount > 0;
        const bool stopped = context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped);
        const bool ended = context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent);
        if (succeeded && !stopped &&
            ((!placed && emptyPages >= kEmptyPagesAllowed) || (placed && !ended && progress.NoteAndCheckLoop(context)))) {
            ReportLoop(context);
            succeeded = false;
        }
        emptyPages = placed ? 0 : emptyPages + 1;
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
            MarkIncomplete(context.GetResumePath());
        if (!succeeded) {
            DeletePagesFrom(pass, GetPageCount() - 1);
            return;
        }
        // An edit's pass packs nothing: its pages are the ones in view, and a keystroke does no more than it must.
        const bool packs = !context.IsIncremental() || backgroundUpdate;
        if (packs && GetPageCount() > kPagesKeptUnpacked)
            GetPage(GetPageCount() - 1 - kPagesKeptUnpacked)->PackText();
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent) || !context.HasFlag(CQZ_VFrameContext::kPaged))
            return;
        if (backgroundUpdate && mSliceDeadline != 0 && GetSliceTime() >= mSliceDeadline &&
            !GoesOnWithParagraphFromPageBefore(*this, *page)) {
            // Each slice notes where it ended: slices of a page or two each would never show a
            // repeat to the loop's own note, which starts afresh in every slice.
            if (mSliceEnds.NoteAndCheckLoop(context)) {
                ReportLoop(context);
                DeletePagesFrom(pass, GetPageCount() - 1);
                return;
            }
            context.StopHere(pass);
            MarkIncomplete(ResumeBetweenPages(context, *page, moContentRoot));
            return;
        }
        if (context.IsIncremental() && !backgroundUpdate) {
            PositionPages(context, positionFrom);
            positionFrom = GetPageCount() - 1;
            if (!HasStateFlag(kIncomplete)) {
                CQZ_Rect area = page->GetRect();
                if (!area.Intersects(context.GetStopRect())) {
                    context.StopHere(pass);
                    MarkIncomplete(ResumeBetweenPages(context, *page, moContentRoot));
                    return;
                }
            }
        }
        if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped))
            return;
    }
}

void CQZ_VLayout::PrefetchBackgroundImage(CQZ_DocumentContext* documentContext)
{
    if (!documentContext || !moContentRoot)
        return;
    CQZ_VFrameContext_S_Layout probe(documentContext);
    CQZ_CSSComputedStyle* style = GetHTMLStyle(probe);
    if (style && style->HasColorProperties()) {
        const CQZ_CSSComputedColor& color = style->GetColor();
        if (color.mBackground.mImageURL)
            documentContext->GetImageDocument(*color.mBackground.mImageURL, true);
    }
}

CQZ_CSSComputedStyle* CQZ_VLayout::GetHTMLStyle(CQZ_VFrameContext& context) const
{
    CQZ_Content* html = moContentRoot ? moContentRoot->GetParent() : nullptr;
    return html ? &html->GetComputedStyleFor(context) : nullptr;
}

void CQZ_VLayout::PositionPages(CQZ_VFrameContext_S_Layout& context, int32_t from, int32_t changedThrough)
{
    if (context.IsPrinting())
        return;
    const float x = GetGap(kLeft);
    const float gap = GetGap(kTop);
    float y = gap;
    if (from > 0 && from <= GetPageCount()) {
        const CQZ_Rect& previous = GetPage(from - 1)->GetRect();
        y = previous.GetY();
        y += previous.GetHeight() + gap;
    } else {
        from = 0;
    }
    for (int32_t i = from; i < GetPageCount(); ++i) {
        CQZ_VFrame_S_Box_S_Page* page = GetPage(i);
        // A page the pass left alone that stands where it goes has the rest in place below it.
        if (i > changedThrough && page->GetRect().GetX() == x && page->GetRect().GetY() == y)
            return;
        page->SetPosition(x, y);
        page->SaveExtent(context);
        y += page->GetRect().GetHeight() + gap;
    }
}

void CQZ_VLayout::UpdateExtent()
{
    if (GetPageCount() == 0)
        return;
    const CQZ_Rect& last = GetPage(GetPageCount() - 1)->GetRect();
    const CQZ_Point extent(last.GetRight() + GetGap(kRight), last.GetBottom() + GetGap(kBottom));
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (HasStateFlag(kIncomplete)) {
        if (editor && editor->GetPageCount() < GetPageCount())
            editor->SetPageCount(GetPageCount());
        mPartialExtent = extent;
        return;
    }
    mExtent = extent;
    mCompletePageCount = GetPageCount();
    if (editor) {
        editor->SetPageCount(mCompletePageCount);
        editor->SetLayoutSize(mExtent);
    }
}

void CQZ_VLayout::LayoutForPrinting(CQZ_DocumentContext* documentContext, CQZ_VFrameContext_S_Drawing& printing)
{
    CQZ_VThreadLockGuard guard;
    if (!BeginPass(guard, documentContext))
        return;
    CQZ_VFrameContext_S_Layout context(documentContext);
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kMayStop, false);
    SetOption(kInvalid, false);
    PrepareContextForPrinting(context, printing);
    SetPageSize(context);
    LayoutFromStart(context);
    SetStateFlag(kWorking, false);
}

void CQZ_VLayout::PackPagesLeft(int32_t first, int32_t last)
{
    const int32_t end = std::min(last, GetPageCount() - 1 - kPagesKeptUnpacked);
    for (int32_t i = std::max(first, 0); i <= end; ++i) {
        bool shown = false;
        for (int32_t v = 0; v < moViews.GetSize() && !shown; ++v)
            shown = moViews.GetAt(v)->ShowsPage(i);
        if (!shown)
            GetPage(i)->PackText();
    }
}

void CQZ_VLayout::FindPagesInRect(CQZ_VFrameContext& context)
{
    if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
        context.SetPageRange(0, 0);
        return;
    }
    // The pages stand below each other: halving finds the first that reaches below the area's top,
    // and the first that starts below its bottom ends the search.
    const CQZ_Rect& area = context.GetAreaRect();
    int32_t low = 0;
    int32_t high = GetPageCount();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (GetPage(middle)->GetRect().GetBottom() <= area.GetY())
            low = middle + 1;
        else
            high = middle;
    }
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t i = low; i < GetPageCount() && GetPage(i)->GetRect().GetY() < area.GetBottom(); ++i) {
        if (!GetPage(i)->GetRect().Intersects(area))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    context.SetPageRange(first < 0 ? 0 : first, last);
}

void CQZ_VLayout::ReleaseContextDC(CQZ_VFrameContext& context)
{
    context.DeleteDisplayDC();
}
