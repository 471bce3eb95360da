// CQZ_VMenu: the native Windows menu: making it, inserting, rewriting and deleting items, and tracking a context menu.
#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Windows.h"
#include "QZ_DebugPrint.h"
#include "QZ_EntityTable.h"
#include "QZ_VMenu.h"

namespace {

// Builds the Windows menu from the model on first demand and carries later changes to it by
// position. Each native item holds its model item's address as data and the low 16 bits of its
// item id. Rewriting and deleting add an offset for a bitmap that Windows may put first in a menu
// bar, recognised by its missing data. Destroying the menu makes the model forget its handles, so
// a later request builds it afresh.
constexpr wchar_t kSource[] = L"Core\\QZ_VMenu_CP_Win32";

// Loaded once and kept for the process: every radio-marked item shows the same bitmap.
HBITMAP GetRadioMarkBitmap()
{
    static const HBITMAP bitmap =
        QP_LoadBitmap(CQP_Application::GetInstance(), MAKEINTRESOURCEW(CQZ_VMenu::kRadioMarkBitmap));
    return bitmap;
}

// With the wide functions, the code-page characters of a label become their Unicode characters.
CQZ_String MapLabel(const CQZ_String& label)
{
    if (!QP_IsWideAPI())
        return label;
    CQZ_String mapped;
    QZ_GetEntityTable()->MapWindowsText(label, mapped);
    return mapped;
}

UINT GetNativeState(const CQZ_VMenuItem& item)
{
    // Zero means enabled and unchecked, so writing the state also clears an earlier grey or check
    // mark.
    UINT state = 0;
    if (!item.IsEnabled())
        state |= MFS_GRAYED;
    if (item.IsChecked())
        state |= MFS_CHECKED;
    return state;
}

void ReportFailedCheck(const wchar_t* check)
{
    QZ_DebugPrint(L"%s: check \"%s\" failed\n", kSource, check);
}

} // namespace

HMENU__* CQZ_VMenu::GetNativeMenu()
{
    if (moNative)
        return moNative;
    // The handle is stored before the loop because InsertNativeItem inserts into moNative.
    moNative = HasFlags(kPopup) ? CreatePopupMenu() : CreateMenu();
    int32_t position = 0;
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_VMenuItem* item = mItems.GetAt(i);
        // Separators passed over take no position: separator, A, separator, separator, B,
        // separator becomes A at 0, a separator at 1 and B at 2.
        if (item->IsSeparator() && !ShowsSeparatorAt(i))
            continue;
        InsertNativeItem(*item, position++);
    }
    return moNative;
}

void CQZ_VMenu::InsertNativeItem(CQZ_VMenuItem& item, int32_t position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_DATA | MIIM_FTYPE | MIIM_STATE;
    info.wID = static_cast<UINT>(item.mItemID & 0xFFFF);
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&item);
    info.fState = GetNativeState(item);
    // The structure only points at the text, so the mapped label has to live until the insert call
    // returns.
    const CQZ_String label = MapLabel(item.mLabel);
    if (item.IsSeparator()) {
        info.fType = MFT_SEPARATOR;
    } else {
        info.fType = MFT_STRING;
        info.fMask |= MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(label.GetText());
    }
    if (item.moSubmenu) {
        info.fMask |= MIIM_SUBMENU;
        // This builds the submenu's native menu too, so the whole tree is made in one go; from the
        // insertion on, Windows destroys it with its parent.
        info.hSubMenu = item.moSubmenu->GetNativeMenu();
    }
    if (item.HasFlags(CQZ_VMenuItem::kRadio)) {
        info.fMask |= MIIM_CHECKMARKS;
        info.hbmpChecked = GetRadioMarkBitmap();
    }
    // A failed insert leaves the flag false, so later position counts pass the item over.
    item.mNative = QP_InsertMenuItem(moNative, static_cast<UINT>(position), TRUE, &info) != FALSE;
}

// Items are addressed by their native position, which the menu bar of a maximized MDI child shifts by one:
// the child's window-menu bitmap then stands first.
void CQZ_VMenu::RewriteNativeItem(int32_t index)
{
    const CQZ_VMenuItem& item = *mItems.GetAt(index);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = GetNativeState(item);
    if (item.HasFlags(CQZ_VMenuItem::kRadio)) {
        info.fMask |= MIIM_CHECKMARKS;
        info.hbmpChecked = GetRadioMarkBitmap();
    }
    const CQZ_String label = MapLabel(item.mLabel);
    // The text is sent only when it changed; state goes out each time.
    if (item.HasFlags(CQZ_VMenuItem::kLabelChanged)) {
        info.fMask |= MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(label.GetText());
    }
    // With the child's bitmap in front, native position 2 is addressed as 3.
    const UINT position = static_cast<UINT>(GetNativePosition(index) + GetNativeOffset());
    if (!QP_SetMenuItemInfo(moNative, position, TRUE, &info))
        ReportFailedCheck(L"ok");
}

void CQZ_VMenu::DeleteNativeItem(int32_t position)
{
    if (!DeleteMenu(moNative, static_cast<UINT>(position + GetNativeOffset()), MF_BYPOSITION))
        ReportFailedCheck(L"res");
}

int32_t CQZ_VMenu::GetNativeOffset() const
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!QP_GetMenuItemInfo(moNative, 0, TRUE, &info))
        return 0;
    // The model's own items are inserted with a non-null address and without the bitmap type, so
    // they are not mistaken for the child's bitmap.
    return (info.fType & MFT_BITMAP) && !info.dwItemData ? 1 : 0;
}

void CQZ_VMenu::DestroyNativeMenu()
{
    if (!moNative)
        return;
    DestroyMenu(moNative);
    // Windows destroyed the native submenus with it.
    ForgetNative();
}

CQZ_VMenuItem* CQZ_VMenu::TrackPopup(HWND__* window, float x, float y)
{
    HMENU native = GetNativeMenu();
    CQP_Application* application = CQP_Application::Get();
    if (application)
        application->SetTrackedMenu(this);
    const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    // With TPM_RETURNCMD the call waits until the menu closes and returns the chosen id instead of
    // posting a command; 0 means nothing was chosen, so pickable items need a nonzero id.
    const BOOL chosen = TrackPopupMenu(native, flags, static_cast<int>(x), static_cast<int>(y), 0, window, nullptr);
    if (application)
        application->SetTrackedMenu(nullptr);
    // FindItem compares whole ids, so the id must fit in 16 bits to be found again.
    return chosen ? FindItem(static_cast<int32_t>(chosen & 0xFFFF)) : nullptr;
}
