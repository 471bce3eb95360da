// CQZ_VLayout: the passes handed to the pages: drawing with the view background, hit testing, highlight, updates, queries and messages.
#include "QZ_VLayout.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Box_S_Page.h"

namespace {

// Repeat codes of a background that leave part of the view to the window colour.
bool RepeatsPartly(int32_t repeat)
{
    return repeat == 2 || repeat == 3 || repeat == 4;
}

CQZ_Content* FindAt(CQZ_HTMLDocument& document, const CQZ_IntArray& path)
{
    CQZ_ContentPathCursor cursor(path);
    return document.FindContentAtPath(cursor);
}

// If nothing is found before the path itself, the lookup is tried once more with the last index
// lowered by one, so a failed path 2, 5 is retried as 2, 4.
CQZ_Content* FindBefore(CQZ_HTMLDocument& document, const CQZ_IntArray& path)
{
    CQZ_ContentPathCursor cursor(path);
    if (CQZ_Content* found = document.FindContentBeforePath(cursor))
        return found;
    // The empty test must come first, since the last index of an empty path would be read at -1. A
    // last index of 0 has no earlier neighbour to try.
    if (path.IsEmpty() || path[path.GetSize() - 1] == 0)
        return nullptr;
    CQZ_IntArray earlier(path);
    earlier[earlier.GetSize() - 1] -= 1;
    CQZ_ContentPathCursor again(earlier);
    return document.FindContentBeforePath(again);
}

// A walk over many elements records only the last one's geometry, once it has ended, from where the
// walk met its frame.
class CLastGeometryOnly
{
public:
    explicit CLastGeometryOnly(CQZ_VFrameContext_S_StyleQuery& context) : mContext(context)
    {
        mContext.SetKeepLastGeometryOnly(true);
    }
    ~CLastGeometryOnly()
    {
        // The flag goes off before RecordGeometry is called below, so the one kept frame is
        // recorded outside the noting mode.
        mContext.SetKeepLastGeometryOnly(false);
        CQZ_Point origin;
        CQZ_VFrame* frame = mContext.TakeNotedGeometry(origin);
        if (!frame)
            return;
        // The frame is recorded at the origin noted with it, and the context then gets back the
        // origin it had on entry.
        const CQZ_Point saved = mContext.GetOrigin();
        mContext.SetOrigin(origin);
        frame->RecordGeometry(mContext);
        mContext.SetOrigin(saved);
    }
    // A copy would run the destructor a second time, turning the flag off early and taking the
    // noted geometry too soon.
    CLastGeometryOnly(const CLastGeometryOnly&) = delete;
    CLastGeometryOnly& operator=(const CLastGeometryOnly&) = delete;

private:
    CQZ_VFrameContext_S_StyleQuery& mContext;
};

} // namespace

// ---- Drawing ----

bool CQZ_VLayout::DrawPages(CQZ_VFrameContext_S_Drawing& context)
{
    // True means only that no printer call failed, so a layout that draws nothing still answers
    // true.
    if (HasOption(kInvalid)) {
        QZ_DebugPrint(L"LAYOUT: Invalidated layout sent 'DrawPages.\n");
        return true;
    }
    if (HasStateFlag(kWorking))
        QZ_DebugPrint(L"LAYOUT: mWorking layout sent 'DrawPages.\n");
    const bool printing = context.IsPrinting();
    // A negative last page leaves the view without even a background. Printing is let through
    // because it takes its page range from elsewhere.
    if (!printing && context.GetLastPage() < 0)
        return true;
    // A nested call made while pages are being drawn ends here, before it can touch the flag that
    // the outer call clears.
    if (HasStateFlag(kDrawing))
        return true;
    SetStateFlag(kDrawing, true);
    DrawBackground(context);
    int32_t first = context.GetFirstPage();
    int32_t last = context.GetLastPage();
    // Without a print range all pages are printed: five pages give 0 to 4. With no pages the last
    // is -1, so the loop does not run and the result stays true.
    if (printing) {
        first = context.HasPrintRange() ? context.GetPrintFirst() : 0;
        last = context.HasPrintRange() ? context.GetPrintLast() : GetPageCount() - 1;
    }
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    bool printed = true;
    // The page count is read anew on each turn, so a last page beyond the end, or pages dropped
    // meanwhile, cannot lead to a missing page.
    for (int32_t i = first; i <= last && i < GetPageCount(); ++i) {
        CQZ_VFrame_S_Box_S_Page* page = GetPage(i);
        const CQZ_Rect area = GetPageArea(*page);
        if (printing) {
            // A failed printer call ends the job here, as the print job itself does.
            printed = context.StartPage();
            if (!printed)
                break;
            page->Draw(context);
            // A printed page goes back to packed text, so that printing every page keeps few unpacked.
            page->PackText();
            printed = context.EndPage();
            if (!printed)
                break;
        } else if (context.IsRectVisible(area)) {
            page->Draw(context);
        }
        // Cancelling is noticed only between pages: the page in hand is finished first, and the
        // result stays true.
        if (documentContext && documentContext->IsCancelled()) {
            QZ_DebugPrint(L"LAYOUT: Layout 'DrawPages' stopped!\n");
            break;
        }
        if (HasOption(kInvalid)) {
            QZ_DebugPrint(L"LAYOUT: Layout 'DrawPages' invalidated!\n");
            break;
        }
    }
    // The loop is left only by break, so this line is reached each time. A return from inside it
    // would leave the flag set, and later calls would then draw nothing.
    SetStateFlag(kDrawing, false);
    return printed;
}

void CQZ_VLayout::DrawBackground(CQZ_VFrameContext_S_Drawing& context)
{
    if (context.IsPrinting())
        return;
    const CQZ_Rect& view = context.GetAreaRect();
    // The area covers the larger of extent and view in each direction: an extent of 600 by 2000 in
    // a view of 800 by 500 gives 800 by 2000.
    const CQZ_Rect area(0, 0, mExtent.GetX() > view.GetWidth() ? mExtent.GetX() : view.GetWidth(),
                        mExtent.GetY() > view.GetHeight() ? mExtent.GetY() : view.GetHeight());
    const CQZ_Color* window = QZ_FindNamedColor(L"Window");
    if (context.HasFlag(CQZ_VFrameContext::kPaged) &&
        context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawPageDecorations)) {
        context.FillRectSnapped(view, QZ_FindNamedColor(L"3DFace"));
        return;
    }
    const CQZ_CSSComputedColor* colors = nullptr;
    // The html style wins if it has colour properties, even when its background turns out to be
    // empty; the content root is asked only when it has none.
    if (CQZ_CSSComputedStyle* html = GetHTMLStyle(context); html && html->HasColorProperties())
        colors = &html->GetColor();
    else if (moContentRoot && moContentRoot->GetComputedStyleFor(context).HasColorProperties())
        colors = &moContentRoot->GetComputedStyleFor(context).GetColor();
    const CQZ_CSSBackgroundValue* background = colors ? &colors->mBackground : nullptr;
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    // An image counts only when the document context returns a document for it. Until then a
    // background without a colour of its own falls back to the window colour below.
    const bool hasImage = background && background->mImageURL && documentContext &&
                          documentContext->GetImageDocument(*background->mImageURL, false);
    if (!background || (!background->mColor && !hasImage)) {
        context.FillRectSnapped(view, window);
        return;
    }
    // This fill has to come before the background, which it would otherwise paint over.
    if (RepeatsPartly(background->mRepeat))
        context.FillRectSnapped(view, window);
    context.FillBackground(area, *background, nullptr, false);
}

// ---- Hit testing ----

// Pages stand one below the other, so the pages that can answer start at the first whose bottom,
// with the frames' reach, is not above the point: found by halving instead of asking every page.
int32_t CQZ_VLayout::PickPages(CQZ_VFrameContext_S_Pick& context)
{
    context.mResultPath.RemoveAll();
    if (moContentRoot)
        context.mResultPath.Append(moContentRoot->GetIndex());
    constexpr float kReach = 20.0f; // more than any frame's reach in a resize-handle pick
    // The point is taken relative to the origin: a point at 340 with the origin at 100 is looked
    // up at 240.
    const float y = context.mPickPoint.GetY() - context.GetOrigin().GetY();
    int32_t first = 0;
    int32_t last = GetPageCount();
    // Pages before first end too far above the point, and those from last on do not. With a page
    // bottom at 1000, y = 1015 keeps that page, as 1020 is not less, while y = 1025 moves past it.
    while (first < last) {
        const int32_t middle = first + (last - first) / 2;
        if (GetPage(middle)->GetRect().GetBottom() + kReach < y)
            first = middle + 1;
        else
            last = middle;
    }
    for (int32_t i = first; i < GetPageCount(); ++i) {
        // Tops only grow from here, so once one page starts too far below the point the later ones
        // need not be asked.
        if (GetPage(i)->GetRect().GetY() - kReach > y)
            break;
        if (GetPage(i)->HitTest(context) != 0) {
            context.mPage = GetPage(i);
            return 1;
        }
    }
    // HitTest goes by this pointer, so a miss must not leave the page of an earlier pick in it.
    context.mPage = nullptr;
    return 0;
}

// A pick in cursor-zone mode collects the zones of the page under the point, with the feature
// buttons' pass first; it answers nothing.
int32_t CQZ_VLayout::HitTest(CQZ_VFrameContext_S_Pick& context)
{
    // The mode is read before the paged branch overwrites it with the resize-handle mode.
    const bool zones = context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback;
    if (context.HasFlag(CQZ_VFrameContext::kPaged)) {
        context.mPickMode = CQZ_VFrameContext_S_Pick::kPickResizeHandles;
        if (!PickPages(context))
            return 0;
    } else {
        // Without pages to choose from, page 0 is taken wherever the point lies, and PickPages
        // does not run, so the result path is not started anew here.
        context.mPage = GetPageCount() > 0 ? GetPage(0) : nullptr;
    }
    CQZ_VFrame* page = context.mPage;
    if (!page)
        return 0;
    if (zones) {
        // The option is remembered and then cleared, so the page is asked twice when it was set,
        // first with it and then without, and once when it was not.
        const bool buttons = context.HasPassFlag(CQZ_VFrameContext_S_Pick::kMarginZoneOption);
        context.mPickMode = CQZ_VFrameContext_S_Pick::kPickFeedback;
        context.SetPassFlag(CQZ_VFrameContext_S_Pick::kFirstPass, false);
        if (buttons)
            page->HitTest(context);
        context.SetPassFlag(CQZ_VFrameContext_S_Pick::kMarginZoneOption, false);
        page->HitTest(context);
        return 0;
    }
    // PickPages leaves the resize-handle mode behind, so the normal mode is set again. The page is
    // asked with the first-pass flag on, then with it off if that gave 0; the box-hit flag is
    // cleared before both, so the first try cannot colour the second.
    context.mPickMode = CQZ_VFrameContext_S_Pick::kPickNormal;
    context.SetResultFlag(CQZ_VFrameContext_S_Pick::kBoxHit, false);
    context.SetPassFlag(CQZ_VFrameContext_S_Pick::kFirstPass, true);
    if (int32_t answer = page->HitTest(context))
        return answer;
    context.SetResultFlag(CQZ_VFrameContext_S_Pick::kBoxHit, false);
    context.SetPassFlag(CQZ_VFrameContext_S_Pick::kFirstPass, false);
    if (int32_t answer = page->HitTest(context))
        return answer;
    if (context.mNearestPath.IsEmpty())
        return 0;
    // Neither pass hit, so the nearest path replaces the result path, and the flag lets a caller
    // tell this answer of 1 from a direct hit.
    context.SetResultFlag(CQZ_VFrameContext_S_Pick::kNearestUsed, true);
    context.mResultPath = context.mNearestPath;
    return 1;
}

// ---- Highlight, updates, queries and messages ----

void CQZ_VLayout::CollectHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!selection)
        return;
    // A top-level range is highlighted as whole page rectangles, and the done flag is set here
    // because no page is asked to collect anything.
    if (selection->GetRange().IsTopLevel()) {
        for (int32_t i = 0; i < GetPageCount(); ++i)
            context.AddRect(GetPage(i)->GetRect());
        selection->SetFlag(CQZ_ContentSelection::kDone, true);
        return;
    }
    const int32_t first = PageBeforeReadingAt(selection->GetRange().GetStart());
    for (int32_t i = first; i < GetPageCount() && !selection->HasFlag(CQZ_ContentSelection::kDone); ++i)
        GetPage(i)->CollectHighlight(context);
}

// The done test comes before each page, so a finished context visits none. Update reads the
// position path from the context after this walk when pictures were resized.
void CQZ_VLayout::VisitPages(CQZ_VFrameContext_S_Update& context)
{
    for (int32_t i = 0; i < GetPageCount() && !context.IsDone(); ++i)
        GetPage(i)->Update(context);
}

void CQZ_VLayout::QueryProperties(CQZ_VFrameContext_S_StyleQuery& context)
{
    if (HasOption(kInvalid))
        return;
    CQZ_ContentSelection* selection = context.GetSelection();
    const int32_t firstPage = selection ? PageBeforeReadingAt(selection->GetRange().GetStart()) : 0;
    {
        // The inner block ends both helpers before the table flags are worked out. They go in
        // reverse order, so the last geometry is recorded while the style merging helper is still
        // in place.
        CQZ_VFrameContext_S_StyleQuery::CMergeEachStyleOnce once(context);
        CLastGeometryOnly geometry(context);
        for (int32_t i = firstPage; i < GetPageCount() && !context.IsDone(); ++i) {
            if (selection && selection->HasFlag(CQZ_ContentSelection::kDone))
                break;
            GetPage(i)->CollectExtent(context);
        }
    }
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || !selection)
        return;
    CQZ_Content* first = FindAt(*document, selection->GetRange().GetStart());
    CQZ_Content* last = FindBefore(*document, selection->GetRange().GetEnd());
    // Leaving here, or at the tests around it, keeps the record's table flags as they were; past
    // them each flag is written, false ones included.
    if (!first || !last)
        return;
    CQZ_VSelectionProperties* record = context.GetTarget();
    if (!record)
        return;
    using R = CQZ_VSelectionProperties;
    auto both = [first, last](int32_t type) { return first->GetType() == type && last->GetType() == type; };
    const bool cells = both(kTypeTableCell);
    const bool rows = both(kTypeTableRow);
    const bool tables = both(kTypeTable);
    // A cell's column is its place in its row, its row the row's place in its table or row group.
    record->SetTableSelection(R::kBothCells, cells);
    record->SetTableSelection(R::kDifferentCells, cells && first != last);
    // Cell 1 of row 0 and cell 1 of row 2 share a column but not a row, so this flag is false and
    // the next one true.
    record->SetTableSelection(R::kCellsInDifferentColumns, cells && first->GetIndex() != last->GetIndex());
    record->SetTableSelection(R::kCellsInDifferentRows,
                              cells && first->GetParent() && last->GetParent() &&
                                  first->GetParent()->GetIndex() != last->GetParent()->GetIndex());
    record->SetTableSelection(R::kBothRows, rows);
    record->SetTableSelection(R::kDifferentRows, rows && first != last);
    record->SetTableSelection(R::kBothTables, tables);
    record->SetTableSelection(R::kDifferentTables, tables && first != last);
}

void CQZ_VLayout::SendMessage(CQZ_VFrameMessage& message)
{
    for (int32_t i = 0; i < GetPageCount() && !message.IsHandled(); ++i)
        GetPage(i)->HandleMessage(message);
}

void CQZ_VLayout::Invalidate()
{
    // The option is set before the message goes out, so pages already see it while handling the
    // message, and a DrawPages in progress stops after its current page. RelayoutRange clears it
    // again.
    SetOption(kInvalid, true);
    CQZ_VFrameMessage message(CQZ_VFrameMessage::kLayoutInvalidated);
    SendMessage(message);
}
