// Tests of the editor's menu bar in its real document frame: the bar's one owner, states asked when a menu opens or on 20005, lists refilled when they open, status texts and picks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_MenuCommandTable.h"
#include "QZ_Operation.h"
#include "QZ_UndoChain.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VMenu.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView_S_Editor.h"
#include "TestEditViewFrame.h"
#include "TestFrameEditor.h"
#include "TestSupport.h"
#include "TestViewDocument.h"
#include "TestWindow.h"
#include "TestWindowInput.h"

namespace {

int32_t gRecordedRuns = 0;


int32_t RecordRun(CQZ_VEditor_S_Document&, CQZ_VCommandRecord&)
{
    ++gRecordedRuns;
    return 1;
}

// A page's editor with its document frame, its Body pane and an editor view with the focus.
class MenuBarWindows : public testing::Test
{
protected:
    ~MenuBarWindows() override
    {
        mPage.mEditor.DeleteAllPanes();
        mPage.mEditor.DestroyWindowManager();
        if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
            application->DeletePendingObjects();
    }
    bool Open()
    {
        mPage.mEditor.DeleteAllPanes();
        mPage.mEditor.CreateWindowManager();
        mPage.mEditor.ShowBodyPane(0, true, false);
        CQZ_VPane_S_Body* pane = mPage.mEditor.FindBodyPane(0);
        if (!pane || !pane->GetWindow() || !Frame())
            return false;
        for (int i = 0; i < 20 && mPage.mEditor.GetThread().GetEventCount() > 0; ++i)
            mPage.mEditor.GetThread().PumpEvent();
        CQP_Window_S_EditView_S_Document* window = pane->GetWindow()->GetView(0);
        UpdateWindow(window->GetWindow());
        SetFocus(window->GetWindow());
        mView = window->GetView();
        return mView != nullptr;
    }
    CQP_Window_S_Frame_S_Document* Frame()
    {
        auto* manager = static_cast<CQP_WindowManager*>(mPage.mEditor.GetWindowManager());
        return manager ? manager->GetDocumentFrame() : nullptr;
    }
    HWND FrameWindow() { return Frame()->GetWindow(); }
    CQZ_VMenu& Bar() { return mPage.mEditor.GetMenuBar(); }
    HMENU NativeOf(int32_t menuID) { return Bar().FindSubmenu(menuID)->GetNativeMenu(); }
    // WM_INITMENUPOPUP as Windows sends it when the menu opens.
    void OpenMenu(int32_t menuID) { SendMessageW(FrameWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(NativeOf(menuID)), 0); }
    // The native item's state, by command id; -1 when the menu shows none.
    int32_t StateOf(int32_t menuID, int32_t id)
    {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        if (!GetMenuItemInfoW(NativeOf(menuID), static_cast<UINT>(id), FALSE, &info))
            return -1;
        return static_cast<int32_t>(info.fState);
    }
    bool Greyed(int32_t menuID, int32_t id) { return (StateOf(menuID, id) & MFS_GRAYED) != 0; }
    std::wstring NativeLabel(int32_t menuID, int32_t id)
    {
        wchar_t text[256] = {};
        GetMenuStringW(NativeOf(menuID), static_cast<UINT>(id), text, 256, MF_BYCOMMAND);
        return text;
    }
    CQP_Window_S_EditView_S_Document& ViewWindow() { return *mPage.mEditor.FindBodyPane(0)->GetWindow()->GetView(0); }
    std::wstring StatusLine()
    {
        wchar_t text[256] = {};
        GetWindowTextW(Frame()->GetStatusbar().GetTextControl(), text, 255);
        return text;
    }

    // Real key presses, in order and released in reverse, read as the program's message loop reads them.
    void Press(std::initializer_list<WORD> keys)
    {
        std::vector<INPUT> inputs;
        for (WORD key : keys) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            inputs.push_back(input);
        }
        for (auto key = keys.end(); key != keys.begin();) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = *--key;
            input.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        for (int round = 0; round < 10; ++round) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // As the program's loop does: the active window's shortcuts first.
                CQP_Window* active = QP_GetWindowObject(GetActiveWindow());
                HACCEL keys = active ? active->GetAccelerators() : nullptr;
                if (keys && QP_TranslateAccelerator(GetActiveWindow(), keys, &message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
    }
    std::wstring FirstText()
    {
        CQZ_String text;
        static_cast<CQZ_Content_S_Paragraph*>(mPage.mDocument.GetContentAt(0)->GetChildAt(0))->GetText(text, 0, -1);
        return text.GetText();
    }

    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestViewDocument mPage{L"<p>Hello world</p><p>Another line</p>"};
    CQZ_VView_S_Editor* mView = nullptr;
};

} // namespace

// The frame shows the editor's bar; the window goes without the bar, which the editor's model destroys once.
TEST_F(MenuBarWindows, TheFrameShowsTheEditorsBarAndLeavesItToTheEditor)
{
    QZ_REQUIRE_WINDOW(Open());
    HMENU bar = Bar().GetExistingNativeMenu();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(bar, GetMenu(FrameWindow()));
    EXPECT_GT(GetMenuItemCount(bar), 5);
    HWND frame = FrameWindow();
    mPage.mEditor.DeleteAllPanes();
    mPage.mEditor.DestroyWindowManager();
    CQZ_VApplication::GetApplication()->DeletePendingObjects();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(IsMenu(bar)) << "the window took the editor's bar with it";
    EXPECT_EQ(bar, Bar().GetExistingNativeMenu());
}

// Opening Edit asks every item: what cannot run now is greyed, and Copy follows the selection.
TEST_F(MenuBarWindows, OpeningEditGreysWhatCannotRunNow)
{
    QZ_REQUIRE_WINDOW(Open());
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
    OpenMenu(kQZ_MenuEdit);
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_UNDO)) << "an empty undo chain";
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_CUT)) << "Cut has no doer yet";
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_COPY)) << "a caret copies nothing";
    EXPECT_FALSE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_DELETE)) << "a caret deletes forward";
    mView->SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 5}));
    OpenMenu(kQZ_MenuEdit);
    EXPECT_FALSE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_COPY)) << "a word is selected";
    mPage.mEditor.SetAskToSave(false);
    OpenMenu(kQZ_MenuEdit);
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_DELETE)) << "an editor that does not edit";
    mPage.mEditor.SetAskToSave(true);
}

// Save and Print are offered with a document while their rows have doers, and greyed otherwise.
TEST_F(MenuBarWindows, OpeningFileOffersOnlyCommandsThatCanRun)
{
    QZ_REQUIRE_WINDOW(Open());
    const auto save = CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_SAVE, RecordRun);
    const auto print = CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_PRINT, RecordRun);
    OpenMenu(kQZ_MenuFile);
    EXPECT_FALSE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_SAVE));
    EXPECT_FALSE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_PRINT));
    mPage.mEditor.SetDocument(nullptr);
    OpenMenu(kQZ_MenuFile);
    EXPECT_TRUE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_SAVE)) << "no document";
    EXPECT_TRUE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_PRINT)) << "no document";
    mPage.mEditor.SetDocument(&mPage.mDocument);
    CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_SAVE, nullptr);
    CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_PRINT, nullptr);
    OpenMenu(kQZ_MenuFile);
    EXPECT_TRUE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_SAVE)) << "no doer";
    EXPECT_TRUE(Greyed(kQZ_MenuFile, QZ_MENU_FILE_PRINT)) << "no doer";
    CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_SAVE, save);
    CQZ_VEditor_S_Document::SetCommandDoer(QZ_MENU_FILE_PRINT, print);
}

// A list submenu refills when it opens: the Window menu's placeholder gives way to the editor's views.
TEST_F(MenuBarWindows, AListRefillsWhenItsMenuOpens)
{
    QZ_REQUIRE_WINDOW(Open());
    mPage.mEditor.BuildWindowEntries();
    EXPECT_NE(-1, StateOf(kQZ_MenuWindow, QZ_MENU_WINDOW_PSEUDO)) << "the placeholder before the first opening";
    OpenMenu(kQZ_MenuWindow);
    EXPECT_EQ(-1, StateOf(kQZ_MenuWindow, QZ_MENU_WINDOW_PSEUDO));
    EXPECT_NE(-1, StateOf(kQZ_MenuWindow, QZ_MENU_WINDOW_BASE)) << "the first chapter's entry";
    EXPECT_TRUE(StateOf(kQZ_MenuWindow, QZ_MENU_WINDOW_BASE) & MFS_CHECKED) << "its pane shows it";
}

// The recent and bookmark lists as the native menus show them once opened: numbered labels, the editor's own page
// checked, status texts naming the address, a greyed placeholder for an empty folder and an empty subfolder as an
// item.
TEST_F(MenuBarWindows, TheRecentAndBookmarkListsShowTheirItemsStatesAndStatusTexts)
{
    QZ_REQUIRE_WINDOW(Open());
    CQZ_TestTempFolder temp;
    CQZ_VApplication::SetUserFoldersForTests(temp.PathOf(L"Recent").c_str(), temp.PathOf(L"AppData").c_str());
    CQZ_Bookmark& recent = mPage.mEditor.GetRecentList();
    recent.DeleteAllChildren();
    recent.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/one.htm", false)));
    recent.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/two.htm", false)));
    mPage.mEditor.GetLocation() = CQZ_Bookmark(CQZ_URL(L"HTTP://127.0.0.1/TWO.htm", false));
    OpenMenu(kQZ_MenuRecent);
    EXPECT_EQ(L"&1 http://127.0.0.1/one.htm", NativeLabel(kQZ_MenuRecent, QZ_MENU_RECENT_BASE));
    EXPECT_EQ(L"&2 http://127.0.0.1/two.htm", NativeLabel(kQZ_MenuRecent, QZ_MENU_RECENT_BASE + 1));
    EXPECT_FALSE(StateOf(kQZ_MenuRecent, QZ_MENU_RECENT_BASE) & MFS_CHECKED);
    EXPECT_TRUE(StateOf(kQZ_MenuRecent, QZ_MENU_RECENT_BASE + 1) & MFS_CHECKED) << "the page the editor shows";
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(QZ_MENU_RECENT_BASE, MF_STRING),
                 reinterpret_cast<LPARAM>(NativeOf(kQZ_MenuRecent)));
    EXPECT_EQ(L"Opens 'http://127.0.0.1/one.htm'", StatusLine());
    recent.DeleteAllChildren();

    CreateDirectoryW(temp.PathOf(L"AppData").c_str(), nullptr);
    CreateDirectoryW(temp.PathOf(L"AppData\\Bookmarks").c_str(), nullptr);
    OpenMenu(kQZ_MenuBookmarks);
    const CQZ_String placeholder =
        CQZ_VMenuItem::StripMnemonics(NativeLabel(kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_PSEUDO).c_str());
    EXPECT_EQ(L"<file>", std::wstring(placeholder.GetText()));
    EXPECT_TRUE(Greyed(kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_PSEUDO)) << "an empty folder's placeholder";
    CreateDirectoryW(temp.PathOf(L"AppData\\Bookmarks\\Empty").c_str(), nullptr);
    QZ_WriteWholeFile(temp.PathOf(L"AppData\\Bookmarks\\Site.url"),
                      "[InternetShortcut]\r\nURL=http://127.0.0.1/site.htm\r\n");
    OpenMenu(kQZ_MenuBookmarks);
    EXPECT_EQ(-1, StateOf(kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_PSEUDO));
    EXPECT_EQ(L"&1 Empty", NativeLabel(kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_BASE));
    EXPECT_EQ(nullptr, GetSubMenu(NativeOf(kQZ_MenuBookmarks), 0)) << "an empty subfolder is an item";
    EXPECT_FALSE(Greyed(kQZ_MenuBookmarks, QZ_MENU_BOOKMARKS_BASE + 1));
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(QZ_MENU_BOOKMARKS_BASE + 1, MF_STRING),
                 reinterpret_cast<LPARAM>(NativeOf(kQZ_MenuBookmarks)));
    EXPECT_EQ(L"Opens 'http://127.0.0.1/site.htm'", StatusLine());
    CQZ_VApplication::GetApplication()->GetBookmarks().DeleteAllChildren();
    CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr);
}

// The toolbars submenu lists "ToolbarNames" once it opens, each open toolbar checked, and a pick hands on the
// toolbar's name.
TEST_F(MenuBarWindows, TheToolbarsMenuListsTheToolbarsAndAPickTogglesOne)
{
    QZ_REQUIRE_WINDOW(Open());
    OpenMenu(kQZ_MenuToolbars);
    CQZ_VMenu* toolbars = Bar().FindSubmenu(kQZ_MenuToolbars);
    ASSERT_GE(toolbars->GetItemCount(), 2);
    EXPECT_EQ(L"Standard", std::wstring(toolbars->GetItemAt(0)->GetArgument().GetText()));
    EXPECT_EQ(nullptr, Frame()->FindToolbar(L"Borders"));
    int32_t borders = -1;
    for (int32_t i = 0; i < toolbars->GetItemCount(); ++i)
        if (std::wstring(toolbars->GetItemAt(i)->GetArgument().GetText()) == L"Borders")
            borders = toolbars->GetItemAt(i)->GetItemID();
    ASSERT_NE(-1, borders);
    EXPECT_FALSE(StateOf(kQZ_MenuToolbars, borders) & MFS_CHECKED);
    SendMessageW(FrameWindow(), WM_COMMAND, MAKEWPARAM(borders, 0), 0);
    EXPECT_NE(nullptr, Frame()->FindToolbar(L"Borders"));
    OpenMenu(kQZ_MenuToolbars);
    EXPECT_TRUE(StateOf(kQZ_MenuToolbars, borders) & MFS_CHECKED);
}

// The item under the cursor shows its status text; a submenu, a separator and the menu's closing empty it.
TEST_F(MenuBarWindows, TheItemUnderTheCursorShowsItsStatusText)
{
    QZ_REQUIRE_WINDOW(Open());
    const std::wstring save = QZ_FindMenuCommandById(QZ_MENU_FILE_SAVE)->mStatusText;
    ASSERT_FALSE(save.empty());
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(QZ_MENU_FILE_SAVE, MF_STRING),
                 reinterpret_cast<LPARAM>(NativeOf(kQZ_MenuFile)));
    EXPECT_EQ(save, StatusLine());
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(Bar().GetNativeMenu()));
    EXPECT_EQ(L"", StatusLine());
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(QZ_MENU_FILE_SAVE, MF_STRING),
                 reinterpret_cast<LPARAM>(NativeOf(kQZ_MenuFile)));
    SendMessageW(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(L"", StatusLine());
}

// 20005 asks every item of the bar at once.
TEST_F(MenuBarWindows, RefreshingTheMenusAsksEveryItem)
{
    QZ_REQUIRE_WINDOW(Open());
    mView->SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 5}));
    SendMessageW(FrameWindow(), QP_MSG_UPDATE_MENUS, 0, 0);
    EXPECT_FALSE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_COPY));
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_UNDO));
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
    SendMessageW(FrameWindow(), QP_MSG_UPDATE_MENUS, 0, 0);
    EXPECT_TRUE(Greyed(kQZ_MenuEdit, QZ_MENU_EDIT_COPY));
}

// A pick runs its item's command through the frame: Delete deletes forward at the caret.
TEST_F(MenuBarWindows, APickRunsItsItemsCommand)
{
    QZ_REQUIRE_WINDOW(Open());
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0})));
    SendMessageW(FrameWindow(), WM_COMMAND, MAKEWPARAM(QZ_MENU_EDIT_DELETE, 0), 0);
    EXPECT_EQ(L"ello world", FirstText());
}

// Keys pressed as a user presses them go through the frame's shortcuts: Ctrl+A selects all, Ctrl+Z undoes the
// typing before it.
TEST_F(MenuBarWindows, ShortcutKeysRunTheirCommands)
{
    QZ_REQUIRE_WINDOW(Open());
    CQZ_TestShownWindow shown(FrameWindow());
    SetFocus(ViewWindow().GetWindow());
    QZ_REQUIRE_WINDOW(GetForegroundWindow() == FrameWindow() && GetFocus() == ViewWindow().GetWindow());
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0})));
    Press({VK_CONTROL, 'A'});
    EXPECT_EQ(QZ_TestPathText(QZ_TestPath({0, 0})), QZ_TestPathText(mView->GetSelection().GetStart())) << "Ctrl+A";
    EXPECT_EQ(QZ_TestPathText(QZ_TestPath({0, 2})), QZ_TestPathText(mView->GetSelection().GetEnd())) << "Ctrl+A";
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0})));
    SendMessageW(ViewWindow().GetWindow(), WM_CHAR, L'x', 1);
    ASSERT_EQ(L"xHello world", FirstText());
    Press({VK_CONTROL, 'Z'});
    EXPECT_EQ(L"Hello world", FirstText()) << "Ctrl+Z";
}

// A read-only editor has no Undo shortcut: Ctrl+Z does nothing.
TEST_F(MenuBarWindows, AReadOnlyEditorsCtrlZDoesNothing)
{
    mPage.mEditor.SetReadOnly(true);
    QZ_REQUIRE_WINDOW(Open());
    CQZ_TestShownWindow shown(FrameWindow());
    SetFocus(ViewWindow().GetWindow());
    QZ_REQUIRE_WINDOW(GetForegroundWindow() == FrameWindow() && GetFocus() == ViewWindow().GetWindow());
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 0})));
    SendMessageW(ViewWindow().GetWindow(), WM_CHAR, L'x', 1);
    const std::wstring typed = FirstText();
    const int32_t steps = mPage.mEditor.GetUndoChain()->GetUndoCount();
    Press({VK_CONTROL, 'Z'});
    EXPECT_EQ(typed, FirstText());
    EXPECT_EQ(steps, mPage.mEditor.GetUndoChain()->GetUndoCount());
}

// A pass over many commands looks the focus up once, when it begins, and answers each command as asking it alone
// does: with the view focused and with an edit control focused, which answers the edit commands itself.
TEST_F(MenuBarWindows, AnUpdatePassAnswersAsEachCommandAskedAlone)
{
    QZ_REQUIRE_WINDOW(Open());
    CQZ_TestShownWindow shown(FrameWindow());
    Frame()->SetLogVisible(true);
    HWND log = Frame()->GetLogControl().GetWindow();
    SetWindowTextW(log, L"logged");
    SendMessageW(log, EM_SETSEL, 0, 3);
    mView->SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
    const int32_t ids[] = {QZ_MENU_EDIT_UNDO,       QZ_MENU_EDIT_COPY,         QZ_MENU_EDIT_DELETE,
                           QZ_MENU_EDIT_SELECT_ALL, QZ_MENU_INSERT_LINE_BREAK, QZ_MENU_VIEW_STATUSBAR};
    const auto ask = [&](int32_t id) {
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kKeyReleased);
        record.mCommandID = id;
        const bool answered = Frame()->UpdateCommand(record);
        return std::to_string(answered) + std::to_string(record.IsEnabled()) + std::to_string(record.IsChecked());
    };
    for (HWND focus : {ViewWindow().GetWindow(), log}) {
        SetFocus(focus);
        QZ_REQUIRE_WINDOW(GetFocus() == focus);
        std::vector<std::string> alone;
        for (int32_t id : ids)
            alone.push_back(ask(id));
        CQP_Window_S_Frame::CUpdatePass pass(*Frame());
        for (size_t i = 0; i < alone.size(); ++i)
            EXPECT_EQ(alone[i], ask(ids[i])) << "command " << ids[i] << (focus == log ? " with the log focused" : "");
        EXPECT_EQ(focus == log ? "110" : "100", ask(QZ_MENU_EDIT_COPY)) << "the log has a selection, the view a caret";
    }
}
