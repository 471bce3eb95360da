// CQZ_VPane: the Windows calls of a pane on its window: title, raise, repaint, focus and the context menu.
#include "QZ_VPane.h"

#include "QP_Windows.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"

void CQZ_VPane::SetTitle(const wchar_t* text)
{
    if (HWND window = GetHWND())
        SetWindowTextW(window, text);
}

void CQZ_VPane::Raise()
{
    if (HWND window = GetHWND())
        BringWindowToTop(window);
}

void CQZ_VPane::Repaint()
{
    if (HWND window = GetHWND()) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
}

bool CQZ_VPane::HasFocus() const
{
    HWND window = GetHWND();
    for (HWND focus = GetFocus(); focus && window; focus = GetParent(focus))
        if (focus == window)
            return true;
    return false;
}

void CQZ_VPane::ShowContextMenu(float x, float y)
{
    CQZ_VMenu menu;
    SQZ_VMenuContext context{x, y, &menu};
    AddContextMenuItems(context);
    POINT screen = {static_cast<LONG>(x), static_cast<LONG>(y)};
    if (HWND window = GetHWND())
        ClientToScreen(window, &screen);
    HWND owner = GetEditor() ? GetEditor()->GetWindowHandle() : nullptr;
    if (const CQZ_VMenuItem* chosen =
            menu.TrackPopup(owner ? owner : GetHWND(), static_cast<float>(screen.x), static_cast<float>(screen.y)))
        DoMenuItem(*chosen);
}
