// CQZ_VEditor: the four lists its menus rebuild whenever they open (windows, recent documents, bookmarks, editors).
#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_Link.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_RecentFileList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "QZ_VMenu.h"

namespace {

// A list's submenu asks for itself with its own id as the command and as the opened menu.
struct SQZ_ListMenu
{
    int32_t mMenuID;
    int32_t mPlaceholder;
    int32_t mBase;
    void (CQZ_VEditor::*mFill)(CQZ_VCommandRecord& record);
    bool mKeepsFilled; // false: filled again at every opening, even without leaving it
};

const SQZ_ListMenu kListMenus[] = {
    {kQZ_MenuWindow, QZ_MENU_WINDOW_PSEUDO, QZ_MENU_WINDOW_BASE, &CQZ_VEditor::FillWindowMenu, true},
    {kQZ_MenuRecent, QZ_MENU_RECENT_PSEUDO, QZ_MENU_RECENT_BASE, &CQZ_VEditor::FillRecentMenu, true},
    {kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_PSEUDO, QZ_MENU_BOOKMARKS_BASE, &CQZ_VEditor::FillBookmarksMenu, false},
    {kQZ_MenuEditors, QZ_MENU_EDITORS_PSEUDO, QZ_MENU_EDITORS_BASE, &CQZ_VEditor::FillEditorsMenu, true},
};

const SQZ_ListMenu* FindListMenu(int32_t menuID)
{
    for (const SQZ_ListMenu& list : kListMenus)
        if (list.mMenuID == menuID)
            return &list;
    return nullptr;
}

bool IsMenuSource(const CQZ_VCommandRecord& record)
{
    return record.mReason == CQZ_VCommandRecord::kToolbarCreated || record.mReason == 4 ||
           record.mReason == CQZ_VCommandRecord::kMenuOpened;
}

// The list's placeholder and its items go; the menu holds the list's current entries afterwards.
CQZ_VMenu* StartFill(CQZ_VCommandRecord& record, int32_t listMenuID)
{
    CQZ_VMenu* menu = record.moMenu;
    const SQZ_ListMenu* list = FindListMenu(listMenuID);
    if (!menu || !list)
        return nullptr;
    menu->RemoveItemsInRange(list->mPlaceholder, list->mBase + CQZ_VEditor::kListCapacity - 1);
    menu->SetFlags(CQZ_VMenu::kFilled, true);
    return menu;
}

void AppendPlaceholder(CQZ_VMenu& menu, const wchar_t* label, int32_t id)
{
    menu.AppendItem(label, id, true);
}

// Past the last id of a list nothing more can be told apart: the rest shows as one disabled item.
void AppendMore(CQZ_VMenu& menu, int32_t placeholder)
{
    menu.AppendItem(L"<more>", placeholder, false);
}

void SetItemTexts(CQZ_VMenuItem* item, const CQZ_Bookmark& entry, int32_t argument)
{
    CQZ_String status;
    status.Format(L"Opens '%s'", entry.GetURL().GetText().GetText());
    item->SetOwnStatusText(status.GetText());
    CQZ_String text;
    text.Format(L"%d", argument);
    item->SetArgument(text.GetText());
}

// A folder has no address: its title alone.
CQZ_String MenuLabel(const CQZ_Bookmark& entry)
{
    CQZ_String label;
    if (entry.GetURL().IsEmpty())
        label = entry.GetTitle();
    else
        entry.AppendDescription(label);
    return CQZ_VMenuItem::EscapeAmpersands(label.GetText());
}

} // namespace

// A window item is a radio item; the pane that shows its entry answers for it.
int32_t CQZ_VEditor::UpdateWindowCommand(CQZ_Link& entry, CQZ_VCommandRecord& record)
{
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    record.SetEnabled(!entry.GetFlag());
    record.SetChecked(FindPaneForEntry(entry) != nullptr);
    return 1;
}

bool CQZ_VEditor::FillListMenu(CQZ_VCommandRecord& record)
{
    const SQZ_ListMenu* list = FindListMenu(record.mCommandID);
    if (!list || record.mMenuID != list->mMenuID)
        return false;
    if (IsMenuSource(record)) {
        if (list->mMenuID == kQZ_MenuWindow)
            UpdateWindowEntries();
        (this->*list->mFill)(record);
        if (!list->mKeepsFilled && record.moMenu)
            record.moMenu->SetFlags(CQZ_VMenu::kFilled, false);
    }
    return true;
}

CQZ_Bookmark& CQZ_VEditor::GetBookmarkList()
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return IsReadOnly() ? application->GetHelpBookmarks() : application->GetBookmarks();
}

CQZ_Bookmark& CQZ_VEditor::GetRecentList()
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return (IsReadOnly() ? application->GetRecentHelp() : application->GetRecentDocuments()).GetList();
}

bool CQZ_VEditor::AppendBookmarkItems(CQZ_Bookmark& folder, CQZ_VMenu& menu, int32_t& key, int32_t commandID,
                                      bool reverse, bool sort)
{
    if (sort)
        folder.Sort(CQZ_Bookmark::kSortByTitle);
    const int32_t count = folder.GetChildCount();
    const int32_t last = commandID + kListCapacity - 1;
    for (int32_t n = 0; n < count; ++n) {
        if (key > last) {
            AppendMore(menu, commandID - 1);
            return false;
        }
        CQZ_Bookmark& child = *folder.GetChild(reverse ? count - 1 - n : n);
        child.SetKey(static_cast<uintptr_t>(key));
        const int32_t childKey = key++;
        if (child.IsFolder() && child.GetChildCount() > 0) {
            auto* submenu = new CQZ_VMenu(childKey);
            submenu->SetNumber(n);
            menu.AppendSubmenu(MenuLabel(child).GetText(), submenu);
            if (!AppendBookmarkItems(child, *submenu, key, commandID, reverse, sort))
                return false;
            continue;
        }
        SetItemTexts(menu.AppendItem(MenuLabel(child).GetText(), childKey, true, commandID, n), child, childKey);
    }
    return true;
}

// Changes made with Edit Bookmarks show at once: the folder is read again from its shortcut files.
void CQZ_VEditor::FillBookmarksMenu(CQZ_VCommandRecord& record)
{
    CQZ_VMenu* menu = StartFill(record, kQZ_MenuBookmarks);
    if (!menu)
        return;
    CQZ_Bookmark& folder = GetBookmarkList();
    folder.DeleteAllChildren();
    const CQZ_URL path = IsReadOnly() ? CQZ_VApplication::GetHelpBookmarksFolder() : CQZ_VApplication::GetBookmarksFolder();
    folder.ReadFolder(path.GetFilePath().GetText());
    int32_t key = QZ_MENU_BOOKMARKS_BASE;
    if (folder.GetChildCount() > 0)
        AppendBookmarkItems(folder, *menu, key, QZ_MENU_BOOKMARKS_BASE, false, true);
    else
        AppendPlaceholder(*menu, L"<file>", QZ_MENU_BOOKMARKS_PSEUDO);
}

void CQZ_VEditor::FillRecentMenu(CQZ_VCommandRecord& record)
{
    CQZ_VMenu* menu = StartFill(record, kQZ_MenuRecent);
    if (!menu)
        return;
    CQZ_Bookmark& list = GetRecentList();
    int32_t key = QZ_MENU_RECENT_BASE;
    if (list.GetChildCount() > 0)
        AppendBookmarkItems(list, *menu, key, QZ_MENU_RECENT_BASE, false, false);
    else
        AppendPlaceholder(*menu, L"<file>", QZ_MENU_RECENT_PSEUDO);
}

// Appended disabled: the update pass that follows gives each its state.
void CQZ_VEditor::FillWindowMenu(CQZ_VCommandRecord& record)
{
    CQZ_VMenu* menu = StartFill(record, kQZ_MenuWindow);
    if (!menu)
        return;
    TQZ_ObjectArray<CQZ_Link>& entries = GetWindowEntries();
    for (int32_t i = 0; i < entries.GetSize(); ++i) {
        if (i == kListCapacity) {
            AppendMore(*menu, QZ_MENU_WINDOW_PSEUDO);
            return;
        }
        CQZ_VMenuItem* item = menu->AppendItem(CQZ_VMenuItem::EscapeAmpersands(entries.GetAt(i)->GetTitle().GetText()).GetText(),
                                               QZ_MENU_WINDOW_BASE + i, false, QZ_MENU_WINDOW_BASE, i);
        CQZ_String argument;
        argument.Format(L"%d", i);
        item->SetArgument(argument.GetText());
    }
}

// The argument is the editor's index in the application's list, which skips no editor; the number counts the
// items shown.
void CQZ_VEditor::FillEditorsMenu(CQZ_VCommandRecord& record)
{
    CQZ_VMenu* menu = StartFill(record, kQZ_MenuEditors);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (!menu || !application)
        return;
    int32_t shown = 0;
    for (int32_t index = 0; index < application->GetEditorCount(); ++index) {
        CQZ_VEditor* editor = application->GetEditorAt(index);
        if (!editor || editor->GetURL().IsEmpty())
            continue;
        if (shown == kListCapacity) {
            AppendMore(*menu, QZ_MENU_EDITORS_PSEUDO);
            return;
        }
        const CQZ_Bookmark& location = editor->GetLocation();
        SetItemTexts(menu->AppendItem(MenuLabel(location).GetText(), QZ_MENU_EDITORS_BASE + shown, true,
                                      QZ_MENU_EDITORS_BASE, shown),
                     location, index);
        ++shown;
    }
    if (shown == 0)
        AppendPlaceholder(*menu, L"<editor>", QZ_MENU_EDITORS_PSEUDO);
}
