// CQZ_VEditor: the commands every editor shares, from one table, and its menu bar and shortcut table, built on first use.
#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_RecentFileList.h"
#include "QZ_SendToApplication.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"

#include <cwchar>

namespace {

// Close the editor: the editor's own command, not one of the command table.
constexpr int32_t kCloseEditor = 2350;

using Doer = int32_t (*)(CQZ_VEditor& editor, CQZ_VCommandRecord& record);
using Updater = int32_t (*)(CQZ_VEditor& editor, CQZ_VCommandRecord& record);

// The record's label carries the argument as decimal text: "12" gives 12. An empty label, or one
// that does not begin with a number, gives 0, which callers cannot tell from a real 0.
int32_t ReadArgument(const CQZ_VCommandRecord& record)
{
    return static_cast<int32_t>(std::wcstol(record.mLabel.IsEmpty() ? L"" : record.mLabel.GetText(), nullptr, 10));
}

// The list's entry with the key, below the list itself (whose own key is no entry's).
CQZ_Bookmark* FindEntry(CQZ_Bookmark& list, int32_t key)
{
    // Children are searched in list order, each with its own FindByKey, and the first match wins.
    for (int32_t i = 0; i < list.GetChildCount(); ++i)
        if (CQZ_Bookmark* found = list.GetChild(i)->FindByKey(static_cast<uintptr_t>(key)))
            return found;
    return nullptr;
}

// ---- Doers ----

int32_t DoClose(CQZ_VEditor& editor, CQZ_VCommandRecord&)
{
    // Close's answer is dropped: the 1 says that the command was handled, even when the user kept
    // the editor open.
    editor.Close();
    return 1;
}

int32_t DoUndo(CQZ_VEditor& editor, CQZ_VCommandRecord&)
{
    editor.Undo();
    return 1;
}

int32_t DoRedo(CQZ_VEditor& editor, CQZ_VCommandRecord&)
{
    editor.Redo();
    return 1;
}

// The shell shows the folder of shortcut files in its own window, where the user edits them.
int32_t DoEditBookmarks(CQZ_VEditor& editor, CQZ_VCommandRecord&)
{
    // A read-only editor works with the help bookmarks, the same choice that GetBookmarkList makes
    // for the menu.
    const CQZ_URL folder = editor.IsReadOnly() ? CQZ_VApplication::GetHelpBookmarksFolder()
                                               : CQZ_VApplication::GetBookmarksFolder();
    QZ_ShellOpenFolder(folder.GetFilePath());
    return 1;
}

int32_t DoPickWindow(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    const int32_t index = ReadArgument(record);
    // The label may hold an index the list no longer has. Such a pick does nothing but still
    // counts as handled.
    if (index >= 0 && index < editor.GetWindowEntries().GetSize())
        editor.ActivateWindowEntry(index);
    return 1;
}

int32_t DoPickBookmark(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    // The number is an entry's key, not its position, since entries may sit in nested folders. A
    // key that is not found opens nothing.
    if (CQZ_Bookmark* found = FindEntry(editor.GetBookmarkList(), ReadArgument(record)))
        editor.OpenLocation(*found, true);
    return 1;
}

// Opening reorders the recent list, so the pick opens a copy of its entry.
int32_t DoPickRecent(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    if (CQZ_Bookmark* found = FindEntry(editor.GetRecentList(), ReadArgument(record))) {
        const CQZ_Bookmark copy(*found);
        editor.OpenLocation(copy, true);
    }
    return 1;
}

// The index counts in the application's editor list, so the editor that received the command plays
// no part.
int32_t DoPickEditor(CQZ_VEditor&, CQZ_VCommandRecord& record)
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->BringEditorToTop(ReadArgument(record));
    return 1;
}

// ---- Updaters ----

int32_t UpdateClose(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    record.SetEnabled(editor.CanClose());
    return 1;
}

int32_t UpdateUndo(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    record.SetEnabled(editor.CanUndo());
    return 1;
}

int32_t UpdateRedo(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    record.SetEnabled(editor.CanRedo());
    return 1;
}

int32_t UpdateWindowItem(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    const int32_t index = ReadArgument(record);
    TQZ_ObjectArray<CQZ_Link>& entries = editor.GetWindowEntries();
    // An index outside the list is answered here as disabled. Only a null entry inside the list
    // returns 0, leaving the record unanswered.
    if (index < 0 || index >= entries.GetSize()) {
        record.SetEnabled(false);
        return 1;
    }
    CQZ_Link* entry = entries.GetAt(index);
    return entry ? editor.UpdateWindowCommand(*entry, record) : 0;
}

int32_t UpdateRecentItem(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    const CQZ_Bookmark* found = FindEntry(editor.GetRecentList(), ReadArgument(record));
    record.SetEnabled(found != nullptr);
    // The check mark goes to the entry whose URL text equals this editor's. The test of found
    // comes first because a missing entry is null.
    record.SetChecked(found && found->GetURL().EqualsText(editor.GetURL()));
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    return 1;
}

// The key is not looked up here, so the item stays enabled even if its bookmark is gone;
// DoPickBookmark then finds nothing to open.
int32_t UpdateBookmarkItem(CQZ_VEditor&, CQZ_VCommandRecord& record)
{
    record.SetEnabled(true);
    return 1;
}

int32_t UpdateEditorItem(CQZ_VEditor& editor, CQZ_VCommandRecord& record)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    const int32_t index = ReadArgument(record);
    record.SetEnabled(true);
    // The item is checked when its index leads to this very editor: label "2" needs at least three
    // open editors, with this one at index 2.
    record.SetChecked(application && index < application->GetEditorCount() && application->GetEditorAt(index) == &editor);
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    return 1;
}

// A row answers one id or a range of the dynamic items that report its first id.
struct SQZ_EditorCommand
{
    int32_t mFirstID;
    int32_t mLastID; // 0: just the first
    Doer mDoer;
    // May be null: UpdateCommand then passes the record on to the application.
    Updater mUpdater;
};

// The last id is inclusive, hence the minus one: with a capacity of 900 a list covers its base up
// to base + 899. The bases must lie at least that far apart, or the ranges overlap.
constexpr int32_t kLastWindowItem = QZ_MENU_WINDOW_BASE + CQZ_VEditor::kListCapacity - 1;
constexpr int32_t kLastRecentItem = QZ_MENU_RECENT_BASE + CQZ_VEditor::kListCapacity - 1;
constexpr int32_t kLastBookmarkItem = QZ_MENU_BOOKMARKS_BASE + CQZ_VEditor::kListCapacity - 1;
constexpr int32_t kLastEditorItem = QZ_MENU_EDITORS_BASE + CQZ_VEditor::kListCapacity - 1;

// The first matching row wins, so an id that falls into two rows would reach only the earlier one.
constexpr SQZ_EditorCommand kEditorCommands[] = {
    {kCloseEditor, 0, DoClose, UpdateClose},
    {QZ_MENU_EDIT_UNDO, 0, DoUndo, UpdateUndo},
    {QZ_MENU_EDIT_REDO, 0, DoRedo, UpdateRedo},
    {QZ_MENU_EDIT_BOOKMARK, 0, DoEditBookmarks, nullptr},
    {QZ_MENU_WINDOW_BASE, kLastWindowItem, DoPickWindow, UpdateWindowItem},
    {QZ_MENU_RECENT_BASE, kLastRecentItem, DoPickRecent, UpdateRecentItem},
    {QZ_MENU_BOOKMARKS_BASE, kLastBookmarkItem, DoPickBookmark, UpdateBookmarkItem},
    {QZ_MENU_EDITORS_BASE, kLastEditorItem, DoPickEditor, UpdateEditorItem},
};

const SQZ_EditorCommand* FindEditorCommand(int32_t id)
{
    for (const SQZ_EditorCommand& command : kEditorCommands)
        if (id == command.mFirstID || (id > command.mFirstID && id <= command.mLastID))
            return &command;
    return nullptr;
}

} // namespace

int32_t CQZ_VEditor::DoCommand(CQZ_VCommandRecord& record)
{
    // The table comes before the application, so an id with a row here does not reach the
    // application's DoCommand, whatever the doer returns. Without an application any other id
    // counts as unhandled.
    if (const SQZ_EditorCommand* command = FindEditorCommand(record.mCommandID))
        return command->mDoer(*this, record);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application ? application->DoCommand(record) : 0;
}

int32_t CQZ_VEditor::UpdateCommand(CQZ_VCommandRecord& record)
{
    // The list menus come first: a submenu asking to be filled is answered here and needs no row
    // in the table.
    if (FillListMenu(record))
        return 1;
    const SQZ_EditorCommand* command = FindEditorCommand(record.mCommandID);
    if (command && command->mUpdater)
        return command->mUpdater(*this, record);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application ? application->UpdateCommand(record) : 0;
}

CQZ_VCommandKeyTable& CQZ_VEditor::GetCommandKeys()
{
    // An empty table stands for one not built yet. An editor whose BuildCommandKeys adds nothing
    // therefore runs it again on each call.
    if (mCommandKeys.GetCount() == 0)
        BuildCommandKeys();
    return mCommandKeys;
}

CQZ_VMenu& CQZ_VEditor::GetMenuBar()
{
    if (mMenuBar.GetItemCount() == 0) {
        BuildMenuBar();
        // GetCommandKeys builds the shortcut table if needed, so callers need not ask for it
        // first. The texts are applied only when the bar is built; shortcuts changed later do not
        // show in a bar that already has items.
        mMenuBar.ApplyAcceleratorTexts(GetCommandKeys());
    }
    return mMenuBar;
}
