// CQZ_VView: the right-click menu of the view, and the element, positioned-object and header-footer menus.
//
// The editor's document lock is held only while the click is picked and the selection adjusted: tracking a
// menu runs a modal loop in which other work may take it.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VMenu.h"
#include "QZ_VThreadLock.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

bool IsNearestOnly(const Pick& pick)
{
    return pick.HasResultFlag(Pick::kNearestUsed);
}

} // namespace

void CQZ_VView::ShowContextMenu(const CQZ_Point& point, const CQZ_Point& screen)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    context.SetDocument(GetDocument());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    if (!guard.Lock())
        return;
    Pick pick(&context);
    const uint8_t options = IsBrowserMode() ? kPickLinks : kPickLinks | kPickFeatureButtons;
    const int32_t answer = RunPick(pick, point, options);
    if (HitsPositionedObject(pick)) {
        SelectFlashedObject(pick);
        guard.Unlock();
        ShowPositionedObjectMenu(screen);
        return;
    }
    if (pick.mHeaderOrFooterFrame) {
        guard.Unlock();
        ShowHeaderFooterMenu(screen);
        return;
    }
    if (pick.mMarginZoneFrame && (answer == 0 || IsNearestOnly(pick))) {
        guard.Unlock();
        ShowPagePartMenu(pick.mMarginZoneFrame, screen);
        return;
    }
    if (answer != 0 && !pick.mResultPath.IsEmpty())
        SelectForContextMenu(pick);
    CQZ_VMenu menu;
    CQZ_VContextMenuRequest request;
    request.mX = static_cast<int32_t>(point.GetX());
    request.mY = static_cast<int32_t>(point.GetY());
    request.moMenu = &menu;
    AddContextMenuItems(request);
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    UpdateMenuItems(menu, record);
    guard.Unlock();
    if (const CQZ_VMenuItem* chosen = TrackMenu(menu, screen))
        RouteMenuItem(*chosen);
}

// The positioned object flashes and becomes the selection.
void CQZ_VView::SelectFlashedObject(const CQZ_VFrameContext_S_Pick& pick)
{
    SetSelection(CQZ_ContentRange());
    if (CQZ_VFrame* frame = pick.mObjectFrame) {
        CQZ_Rect bounds;
        frame->GetBounds(bounds);
        if (const CQZ_VFrame* parent = frame->GetParent())
            parent->ContentToDocument(bounds);
        FlashRect(bounds);
    }
    SelectRange(pick.mObjectSelectionRange, false);
}

// A link or an element under the point is selected; elsewhere the caret moves to the point unless the
// selection holds it already, so a right click inside the selection keeps it.
void CQZ_VView::SelectForContextMenu(const CQZ_VFrameContext_S_Pick& pick)
{
    if (pick.mLink && !pick.mLinkRange.IsEmpty()) {
        SelectRange(pick.mLinkRange, false);
        return;
    }
    if (pick.mObjectElement && !pick.mObjectRange.IsEmpty()) {
        SelectRange(pick.mObjectRange, false);
        return;
    }
    if (pick.mResultPath.GetSize() == 1)
        return;
    const CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(pick.mResultPath);
    if (moSelection.IsEmpty() || !moSelection.Contains(caret))
        SelectRange(caret, false);
}

void CQZ_VView::AddContextMenuItems(CQZ_VContextMenuRequest& request)
{
    CQZ_VMenu& menu = *request.moMenu;
    const bool copy = CanCopy();
    menu.AppendItem(L"Copy", QZ_MENU_EDIT_COPY, copy);
    menu.AppendItem(L"Copy as HTML", QZ_MENU_HTML_COPY_AS_HTML, copy);
    if (!HasHyperlink())
        return;
    if (menu.GetItemCount() > 0)
        menu.AppendSeparator();
    menu.AppendItem(L"Open link", QZ_MENU_HYPERLINK_OPEN, CanOpenHyperlink());
    menu.AppendItem(L"Open in New Window", QZ_MENU_HYPERLINK_OPEN_IN_NEW_WINDOW, true);
    menu.AppendItem(L"Add bookmark", QZ_MENU_HYPERLINK_ADD_BOOKMARK, true);
}

void CQZ_VView::ShowElementMenu(const CQZ_Point& screen)
{
    CQZ_VMenu menu;
    BuildContextMenu(menu);
    TrackBuiltMenu(menu, screen);
}

void CQZ_VView::ShowPositionedObjectMenu(const CQZ_Point& screen)
{
    CQZ_VMenu menu;
    BuildPositionedObjectMenu(menu);
    TrackBuiltMenu(menu, screen);
}

void CQZ_VView::ShowHeaderFooterMenu(const CQZ_Point& screen)
{
    CQZ_VMenu menu;
    BuildHeaderFooterMenu(menu);
    TrackBuiltMenu(menu, screen);
}

// A menu without items is not shown.
void CQZ_VView::TrackBuiltMenu(CQZ_VMenu& menu, const CQZ_Point& screen)
{
    if (menu.GetItemCount() == 0)
        return;
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    UpdateMenuItems(menu, record);
    if (const CQZ_VMenuItem* chosen = TrackMenu(menu, screen))
        DoMenuItem(*chosen);
}

const CQZ_VMenuItem* CQZ_VView::TrackMenu(CQZ_VMenu& menu, const CQZ_Point& screen)
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    HWND__* owner = editor && editor->GetWindowHandle() ? editor->GetWindowHandle() : GetHWND();
    return menu.TrackPopup(owner, screen.GetX(), screen.GetY());
}
