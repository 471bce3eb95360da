// Tests of the commands every editor shares: the base table, the four lists its menus rebuild, and Back, Forward,
// Home, Add Bookmark and Stop.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_RecentFileList.h"
#include "QZ_Operation.h"
#include "QZ_UndoChain.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VMenu.h"
#include "TestSaveFixture.h"
#include "TestShimRecorders.h"
#include "TestViewDocument.h"
#include "TestWindow.h"

namespace {

// Loads and window activations recorded instead of done.
class CListEditor : public CQZ_VEditor_S_Document
{
public:
    using CQZ_VEditor_S_Document::CQZ_VEditor_S_Document;
    void OpenLocation(const CQZ_Bookmark& request, bool ask) override
    {
        mCalls.push_back(L"open " + QZ_TestText(request.GetURL().GetText()) + L"|" +
                         std::to_wstring(request.GetFlags()) + L"|" + QZ_TestText(request.GetTitle()) +
                         (ask ? L"|ask" : L""));
    }
    void ActivateWindowEntry(int32_t index) override { mCalls.push_back(L"activate " + std::to_wstring(index)); }
    bool CanClose() override { return mClosable; }
    // Succeeds whatever mClosable holds, so a test can tell whether a command merely asks CanClose
    // for its state or also lets it stop the closing.
    bool Close() override
    {
        mCalls.push_back(L"close");
        return true;
    }
    // Records the address of the editor being raised rather than a bare word, so with several
    // editors in the application's list the text shows which one was picked.
    void BringToTop() override { mCalls.push_back(L"top " + QZ_TestText(GetURL().GetText())); }
    std::vector<std::wstring> mCalls;
    bool mClosable = true;
};

// The command given from another thread, so that what it queues waits: the name of the operation queued.
std::wstring QueuedOperation(CQZ_VEditor& editor, int32_t commandID)
{
    // The thread is joined before the function goes on, so the reference to the editor stays valid
    // and the event, if one was queued, is already there for the peek below.
    std::thread([&editor, commandID] {
        CQZ_VCommandRecord record;
        record.mCommandID = commandID;
        EXPECT_EQ(editor.DoCommand(record), 1);
    }).join();
    // Stays empty when nothing was queued, so the caller's comparison fails with a readable
    // difference instead of a crash on a null event.
    std::wstring name;
    if (CQZ_VEvent* event = editor.GetThread().PeekEventOfType(kQZ_EventPerformOperation))
        name = QZ_TestText(static_cast<CQZ_VEvent_S_PerformOperation*>(event)->GetOperation()->GetName());
    // The operation is taken out without being run: the undo chain keeps its state, and the next
    // call finds only the operation it queued itself.
    editor.GetThread().RemoveEvents(kQZ_EventPerformOperation);
    return name;
}

std::wstring Describe(const CQZ_VMenu& menu)
{
    std::wstring text;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
        const CQZ_VMenuItem* item = menu.GetItemAt(i);
        text += (text.empty() ? L"" : L" / ") + std::to_wstring(item->GetItemID()) + L":" +
                QZ_TestText(item->GetLabel()) + L"#" + std::to_wstring(item->GetNumber()) + L"@" +
                std::to_wstring(item->GetCommandID()) + L"[" + QZ_TestText(item->GetArgument()) + L"]" +
                (item->IsEnabled() ? L"" : L"(off)");
        if (item->GetSubmenu())
            text += L"{" + Describe(*item->GetSubmenu()) + L"}";
    }
    return text;
}

// Fixture around one recording editor. The bookmarks and the user folders belong to the
// application, which outlives a single test, so both are set up before each test and put back
// after it.
class EditorLists : public CQZ_TestSaveFixture
{
public:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so that its paths are usable for
        // as long as the application's folders point at them.
        CQZ_TestSaveFixture::SetUp();
        CQZ_VApplication::SetUserFoldersForTests(Path(L"Recent").c_str(), Path(L"AppData").c_str());
        mLists.CreateDocument();
        // Bookmarks left in the application by an earlier test would otherwise be counted in this
        // one, for example in the last-child check of the Add Bookmark test.
        CQZ_VApplication::GetApplication()->GetBookmarks().DeleteAllChildren();
    }
    void TearDown() override
    {
        CQZ_VApplication::GetApplication()->GetBookmarks().DeleteAllChildren();
        CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr);
        CQZ_TestSaveFixture::TearDown();
    }

    // The relative name has no extension and may hold a folder, as in "F\\b", which is how tests
    // get submenus. The file lands under the AppData path given in SetUp, where the Bookmarks menu
    // reads it. The address is narrowed character by character, so it must be plain ASCII.
    void WriteBookmark(const std::wstring& relative, const std::wstring& url)
    {
        Write(L"AppData\\Bookmarks\\" + relative + L".url",
              "[InternetShortcut]\r\nURL=" + std::string(url.begin(), url.end()) + "\r\n");
    }

    // The submenu opened as the window layer opens it.
    std::wstring Open(CQZ_VMenu& menu)
    {
        // The record names the menu both as command and as menu and carries the object itself,
        // because the update fills that object in place. Describe then reads the result from the
        // same menu, not from the record.
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        record.mCommandID = menu.GetMenuID();
        record.mMenuID = menu.GetMenuID();
        record.moMenu = &menu;
        EXPECT_EQ(mLists.UpdateCommand(record), 1);
        return Describe(menu);
    }

    // The argument travels in the record's label, in the same form Describe shows between
    // brackets, so an expected "[26005]" can be picked as L"26005". The call is made on the test's
    // thread, and the returned 1 means that the command was handled, not that it found an entry.
    int32_t Pick(int32_t commandID, const wchar_t* argument)
    {
        CQZ_VCommandRecord record;
        record.mCommandID = commandID;
        record.mLabel = argument;
        return mLists.DoCommand(record);
    }

    // The delegate belongs to the base fixture, so it is constructed before this editor and
    // destroyed after it.
    CListEditor mLists{&mDelegate};
};

} // namespace

// The base table's single ids: each command's state follows what the editor can do, and doing it reaches the
// editor, its queue or the shell.
TEST_F(EditorLists, CloseUndoRedoAndEditBookmarksAnswerFromTheBaseTable)
{
    CQZ_TestShellRecorder shell;
    // The record starts out enabled, so a false answer can only come from UpdateCommand having
    // switched it off.
    auto enabled = [this](int32_t id) {
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        record.mCommandID = id;
        record.SetEnabled(true);
        EXPECT_EQ(mLists.UpdateCommand(record), 1);
        return record.IsEnabled();
    };
    EXPECT_TRUE(enabled(2350));
    mLists.mClosable = false;
    EXPECT_FALSE(enabled(2350)) << "Close follows CanClose";
    // CanClose still answers false here, yet the command reaches Close: it governs the state shown
    // in the menu and does not hold back the command itself.
    EXPECT_EQ(Pick(2350, L""), 1);
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls), L"close");

    CQZ_UndoChain& chain = *mLists.GetUndoChain();
    EXPECT_FALSE(enabled(QZ_MENU_EDIT_UNDO));
    EXPECT_FALSE(enabled(QZ_MENU_EDIT_REDO));
    // Filling one side of the chain at a time shows that the two commands are judged separately:
    // after the push Undo is offered and Redo is not. PushRedo then fills the other side directly,
    // without any undo having to run.
    chain.Push(new CQZ_Operation, true);
    EXPECT_TRUE(enabled(QZ_MENU_EDIT_UNDO));
    EXPECT_FALSE(enabled(QZ_MENU_EDIT_REDO));
    chain.PushRedo(new CQZ_Operation);
    EXPECT_TRUE(enabled(QZ_MENU_EDIT_REDO));
    EXPECT_EQ(QueuedOperation(mLists, QZ_MENU_EDIT_UNDO), L"undo");
    EXPECT_EQ(QueuedOperation(mLists, QZ_MENU_EDIT_REDO), L"redo");

    // Both paths are asked of the application instead of being written out, since they depend on
    // the folders given in SetUp and on the machine.
    const std::wstring ordinary = QZ_TestText(CQZ_VApplication::GetBookmarksFolder().GetFilePath());
    const std::wstring help = QZ_TestText(CQZ_VApplication::GetHelpBookmarksFolder().GetFilePath());
    EXPECT_EQ(Pick(QZ_MENU_EDIT_BOOKMARK, L""), 1);
    // The same command is given twice, and only the read-only state differs between the two calls.
    // That alone turns the shell from the ordinary bookmarks folder to the help bookmarks folder.
    mLists.SetReadOnly(true);
    EXPECT_EQ(Pick(QZ_MENU_EDIT_BOOKMARK, L""), 1);
    mLists.SetReadOnly(false);
    EXPECT_EQ(QZ_TestJoined(CQZ_TestShellRecorder::sCalls),
              L"open|" + ordinary + L"|(null)|(null)|1 / open|" + help + L"|(null)|(null)|1")
        << "the shell shows the folder of the editor's own list";
}

// A pick whose argument names no entry is handled and does nothing; so is a pick of an editor that closed.
TEST_F(EditorLists, PicksOfTheRecentAndEditorsListsOpenTheirEntryOrNothing)
{
    // The list comes from the application and is shared with other tests, so it is emptied before
    // the single entry goes in and again after the picks.
    CQZ_Bookmark& list = mLists.GetRecentList();
    list.DeleteAllChildren();
    list.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/one.htm", false)));
    CQZ_VMenu recent(kQZ_MenuRecent);
    // Opening the menu gives the one entry the key 24001. The picks below therefore miss it in
    // different ways: 24002 is one past the end, 24000 is the placeholder's own id, and the other
    // two are no numbers.
    Open(recent);
    for (const wchar_t* argument : {L"24002", L"24000", L"x", L""})
        EXPECT_EQ(Pick(QZ_MENU_RECENT_BASE, argument), 1) << QZ_TestText(CQZ_String(argument));
    EXPECT_TRUE(mLists.mCalls.empty()) << QZ_TestJoined(mLists.mCalls);
    list.DeleteAllChildren();

    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    CListEditor other{&mDelegate};
    other.GetLocation() = CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/other.htm", false));
    // With an empty list before, mLists gets index 0 and the other editor index 1. Argument 1 thus
    // raises the other editor, while 2 lies past the end and -1 before the start, which is why
    // exactly one "top" is expected.
    application->AddEditor(&mLists);
    application->AddEditor(&other);
    for (const wchar_t* argument : {L"1", L"2", L"-1"})
        EXPECT_EQ(Pick(QZ_MENU_EDITORS_BASE + 1, argument), 1) << QZ_TestText(CQZ_String(argument));
    // The application was given the addresses of a fixture member and of a local variable, so both
    // must leave its list before the test ends.
    application->RemoveEditorFromList(&mLists);
    application->RemoveEditorFromList(&other);
    EXPECT_EQ(QZ_TestJoined(other.mCalls), L"top http://127.0.0.1/other.htm");
    EXPECT_TRUE(mLists.mCalls.empty()) << QZ_TestJoined(mLists.mCalls);
}

TEST_F(EditorLists, TheBookmarksListIsReadFromDiskSortedWithFoldersAsSubmenusAndPicksOpenAfterAsking)
{
    CQZ_VMenu menu(kQZ_MenuBookmarks);
    EXPECT_EQ(Open(menu), L"26000:<file>#-1@26000[]") << "an empty folder shows its placeholder";

    // The files are written out of title order, c before F and b before a, so the sorted result
    // cannot come from the order of creation.
    WriteBookmark(L"c", L"http://127.0.0.1/c.htm");
    WriteBookmark(L"F\\b", L"http://127.0.0.1/b.htm");
    WriteBookmark(L"F\\a", L"http://127.0.0.1/a.htm");
    CreateDirectoryW(Path(L"AppData\\Bookmarks\\Empty").c_str(), nullptr);
    const std::wstring shown = Open(menu);
    // Keys run depth first over the whole tree: c is 26001, Empty 26002, F 26003, and a and b
    // inside F are 26004 and 26005. Numbers start again at 0 in the submenu. Entries share the
    // command 26001 and are told apart by the key in their argument, while a folder with children
    // has its own id as command and no argument.
    EXPECT_EQ(shown, L"26001:http://127.0.0.1/c.htm#0@26001[26001] / 26002:Empty#1@26001[26002] / "
                     L"26003:F#2@26003[]{26004:http://127.0.0.1/a.htm#0@26001[26004] / "
                     L"26005:http://127.0.0.1/b.htm#1@26001[26005]}")
        << "sorted by title, keys in visiting order, an empty folder an item";
    EXPECT_FALSE(menu.HasFlags(CQZ_VMenu::kFilled)) << "the bookmarks are read again at every opening";

    // The key 26005 finds b although it sits in a submenu. The next two picks, a key nobody has
    // and a text that is no number, are handled as well but open nothing, so a single call is
    // recorded.
    EXPECT_EQ(Pick(QZ_MENU_BOOKMARKS_BASE, L"26005"), 1);
    EXPECT_EQ(Pick(QZ_MENU_BOOKMARKS_BASE, L"26999"), 1);
    EXPECT_EQ(Pick(QZ_MENU_BOOKMARKS_BASE, L"x"), 1);
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls), L"open http://127.0.0.1/b.htm|0|b|ask");
}

TEST_F(EditorLists, AReadOnlyEditorListsTheHelpBookmarksAndTheRecentHelpPages)
{
    // This bookmark exists on disk only so that its absence from the read-only editor's menu
    // proves something.
    WriteBookmark(L"Ordinary", L"http://127.0.0.1/ordinary.htm");
    const std::wstring help = QZ_TestText(CQZ_VApplication::GetHelpBookmarksFolder().GetFilePath());
    // The result is not looked at, because the folder may already exist. Only the shortcut file is
    // deleted again.
    CreateDirectoryW(help.c_str(), nullptr);
    std::string shortcut = "[InternetShortcut]\r\nURL=http://127.0.0.1/help.htm\r\n";
    QZ_WriteWholeFile(help + L"\\Helpful.url", shortcut);
    mLists.SetReadOnly(true);
    CQZ_VMenu bookmarks(kQZ_MenuBookmarks);
    const std::wstring shown = Open(bookmarks);
    // The menu's text has been captured by now, so the file can go before the first check,
    // whatever the checks find.
    DeleteFileW((help + L"\\Helpful.url").c_str());
    EXPECT_TRUE(QZ_TestContains(shown, L"help.htm")) << shown;
    EXPECT_FALSE(QZ_TestContains(shown, L"ordinary.htm")) << shown;

    CQZ_Bookmark& helpPages = CQZ_VApplication::GetApplication()->GetRecentHelp().GetList();
    // Addresses are compared and not contents, so the read-only editor must hand out the help list
    // itself. Two separate lists that both happened to be empty would not pass as the same.
    EXPECT_EQ(&mLists.GetRecentList(), &helpPages);
    mLists.SetReadOnly(false);
    EXPECT_NE(&mLists.GetRecentList(), &helpPages);
}

TEST_F(EditorLists, BeyondNineHundredEntriesTheListEndsInADisabledMore)
{
    // The names run from b1000 to b1900, all with four digits, so sorting by title keeps the
    // numeric order and the last entry stays last.
    for (int i = 0; i < 901; ++i)
        WriteBookmark(L"b" + std::to_wstring(1000 + i), L"http://127.0.0.1/" + std::to_wstring(i));
    CQZ_VMenu menu(kQZ_MenuBookmarks);
    Open(menu);
    // An assertion, since the lines below dereference items 899 and 900. Of the 901 bookmarks 900
    // are shown, the last at position 899 with the id 26000 + 900 = 26900, and the remaining one
    // is replaced by the "<more>" item.
    ASSERT_EQ(menu.GetItemCount(), 901);
    EXPECT_EQ(menu.GetItemAt(899)->GetItemID(), 26900);
    EXPECT_EQ(QZ_TestText(menu.GetItemAt(900)->GetLabel()), L"<more>");
    EXPECT_FALSE(menu.GetItemAt(900)->IsEnabled());
}

TEST_F(EditorLists, TheWindowRecentAndEditorsListsNumberTheirItemsAndCarryTheirArguments)
{
    auto addEntry = [this](const wchar_t* url, const wchar_t* title) {
        auto* entry = new CQZ_Link;
        entry->SetURL(CQZ_URL(url, false));
        entry->SetTitle(title);
        mLists.GetWindowEntries().Add(entry);
    };
    CQZ_VMenu windows(kQZ_MenuWindow);
    // Without entries this menu stays empty, unlike the other three lists, which show a
    // placeholder item.
    EXPECT_EQ(Open(windows), L"");
    addEntry(L"brelloc://chapter/0", L"Normal");
    addEntry(L"brelloc://source", L"HTML Source");
    // Ids count from 1 but arguments from 0: item 22001 carries the argument 0, the index into the
    // window entries. Picking "1" therefore activates the second entry, and "2" is already past
    // the end.
    EXPECT_EQ(Open(windows), L"22001:Normal#0@22001[0](off) / 22002:HTML Source#1@22001[1](off)");
    EXPECT_EQ(Pick(QZ_MENU_WINDOW_BASE, L"1"), 1);
    EXPECT_EQ(Pick(QZ_MENU_WINDOW_BASE, L"2"), 1);
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls), L"activate 1");

    // The state is asked for index 5 while there are two entries. The record is enabled
    // beforehand, so the update itself must have disabled it.
    CQZ_VCommandRecord beyond;
    beyond.mCommandID = QZ_MENU_WINDOW_BASE;
    beyond.mLabel = L"5";
    beyond.SetEnabled(true);
    EXPECT_EQ(mLists.UpdateCommand(beyond), 1);
    EXPECT_FALSE(beyond.IsEnabled());

    CQZ_VMenu recent(kQZ_MenuRecent);
    CQZ_Bookmark& list = mLists.GetRecentList();
    list.DeleteAllChildren();
    EXPECT_EQ(Open(recent), L"24000:<file>#-1@24000[]");
    list.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/one.htm", false)));
    list.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/two.htm", false)));
    // The address differs from the second entry's only in letter case. The update below must still
    // mark entry 24002 as the page being shown, so the comparison cannot be an exact one.
    mLists.GetLocation() = CQZ_Bookmark(CQZ_URL(L"HTTP://127.0.0.1/TWO.htm", false));
    EXPECT_EQ(Open(recent), L"24001:http://127.0.0.1/one.htm#0@24001[24001] / 24002:http://127.0.0.1/two.htm#1@24001[24002]");
    CQZ_VCommandRecord mark;
    mark.mCommandID = QZ_MENU_RECENT_BASE;
    mark.mLabel = L"24002";
    EXPECT_EQ(mLists.UpdateCommand(mark), 1);
    EXPECT_TRUE(mark.IsEnabled() && mark.IsChecked() && (mark.mState & CQZ_VCommandRecord::kMarked));
    mLists.mCalls.clear();
    EXPECT_EQ(Pick(QZ_MENU_RECENT_BASE, L"24001"), 1);
    // The bookmark was made from an address alone, so the title "one" in the request was derived
    // from the file name one.htm.
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls), L"open http://127.0.0.1/one.htm|0|one|ask");
    list.DeleteAllChildren();

    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    CQZ_VMenu editors(kQZ_MenuEditors);
    CListEditor untitled{&mDelegate};
    CListEditor other{&mDelegate};
    other.GetLocation() = CQZ_Bookmark(CQZ_URL(L"http://127.0.0.1/other.htm", false));
    // Taken before any editor is added but asserted only after all three are removed, since a
    // failing assertion leaves the function at once and would leave their addresses in the
    // application's list.
    const int32_t first = application->GetEditorCount();
    EXPECT_EQ(Open(editors), L"33000:<editor>#-1@33000[]") << "no editor with an address";
    // The untitled editor takes index 0, so mLists is 1 and the other 2. The menu skips the first
    // but keeps these indexes as arguments, while its ids are numbered without a gap from 33001.
    application->AddEditor(&untitled);
    application->AddEditor(&mLists);
    application->AddEditor(&other);
    const std::wstring shown = Open(editors);
    application->RemoveEditorFromList(&untitled);
    application->RemoveEditorFromList(&mLists);
    application->RemoveEditorFromList(&other);
    ASSERT_EQ(first, 0) << "the test's editors are the application's only ones";
    EXPECT_EQ(shown, L"33001:HTTP://127.0.0.1/TWO.htm#0@33001[1] / 33002:http://127.0.0.1/other.htm#1@33001[2]")
        << "the untitled editor is left out, and the arguments are the indexes in the application's list";
}

TEST_F(EditorLists, BackForwardAndHomeAskToSaveFirstAndBeepAtTheEnds)
{
    CQZ_TestMessageBoxRecorder boxes;
    // Without a stored address Home falls back on a built-in one, and with a setting it uses that.
    // Both requests carry the flag 1 and come without "|ask".
    QZ_GetSettingsStore().RemoveValue(kQZ_KeyHomeAddress);
    mLists.GoHome();
    QZ_SetStringSetting(kQZ_KeyHomeAddress, L"http://127.0.0.1:9/home.htm");
    mLists.GoHome();
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls),
              L"open http://www.example.com/|1|Home / open http://127.0.0.1:9/home.htm|1|Home");

    CQZ_History& history = mLists.GetHistory();
    // The pages are entered straight into the history because this editor's OpenLocation only
    // records. After three visits the current index is 2, so Forward has nowhere to go and Back
    // opens the second page and moves to index 1.
    for (const wchar_t* url : {L"http://127.0.0.1/1.htm", L"http://127.0.0.1/2.htm", L"http://127.0.0.1/3.htm"})
        history.Visit(CQZ_Bookmark(CQZ_URL(url, false)));
    mLists.mCalls.clear();
    mLists.GoForward();
    EXPECT_TRUE(mLists.mCalls.empty()) << "at the last entry Forward beeps";
    EXPECT_TRUE(mLists.CanGoBack());
    mLists.GoBack();
    EXPECT_EQ(QZ_TestJoined(mLists.mCalls), L"open http://127.0.0.1/2.htm|0|2");
    // From here on leaving the page would lose changes. Back must ask and stay at index 1, and
    // Home must not get through either, so the list of calls keeps the single open from before.
    mLists.GetDocument()->SetModified(true);
    mLists.GoBack();
    EXPECT_EQ(boxes.sBoxes.size(), 1u) << "the save question comes first";
    EXPECT_EQ(history.GetCurrentIndex(), 1) << "and cancelling it leaves the history";
    mLists.GoHome();
    EXPECT_EQ(mLists.mCalls.size(), 1u);
}

// Back and Forward over histories of three pages: what each offers, and what each step opens ("beep" at an end)
// once the save question, when there is one, is answered.
TEST_F(EditorLists, BackAndForwardFollowTheHistoryAndTheAnswerToTheSaveQuestion)
{
    CQZ_TestMessageBoxRecorder boxes;
    struct Case
    {
        const char* name;
        // Pages are numbered from 1, so 3 visits and 1 step back leave the history on page 2,
        // where Back opens "1" and Forward "3".
        int visits;
        int backs;        // steps back taken before
        bool fileCommands;
        int answer;       // to the save question, 0: the document is not modified
        bool canBack;
        bool canForward;
        // The expected step is the page number taken from the recorded address, "beep" at an end,
        // or empty when the answer to the question stopped it.
        const wchar_t* back;
        const wchar_t* forward;
    } cases[] = {
        {"no history", 0, 0, true, 0, false, false, L"beep", L"beep"},
        {"one page", 1, 0, true, 0, false, false, L"beep", L"beep"},
        {"at the last page", 3, 0, true, 0, true, false, L"2", L"beep"},
        {"in the middle", 3, 1, true, 0, true, true, L"1", L"3"},
        {"at the first page", 3, 2, true, 0, false, true, L"beep", L"2"},
        {"without file commands: not offered, but the step itself goes", 3, 1, false, 0, false, false, L"1", L"3"},
        {"modified, not saved", 3, 1, true, IDNO, true, true, L"1", L"3"},
        {"modified, cancelled", 3, 1, true, IDCANCEL, true, true, L"", L""},
        {"modified, the save of an untitled page cancelled", 3, 1, true, IDYES, true, true, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own delegate and editor, so history, capabilities and beeps start
        // afresh.
        CQZ_TestBeepingDelegate delegate;
        CListEditor editor{&delegate};
        editor.CreateDocument();
        CQZ_History& history = editor.GetHistory();
        for (int i = 1; i <= c.visits; ++i)
            history.Visit(CQZ_Bookmark(CQZ_URL((L"http://127.0.0.1/" + std::to_wstring(i) + L".htm").c_str(), false)));
        // Steps the history itself and not the editor, which neither asks a question nor records
        // an opening.
        for (int i = 0; i < c.backs; ++i)
            history.GoBack();
        if (!c.fileCommands)
            editor.SetCapabilities(CQZ_VEditor_S_Document::kOrdinaryCapabilities &
                                   ~CQZ_VEditor_S_Document::kFileCommandGroup);
        EXPECT_EQ(editor.CanGoBack(), c.canBack);
        EXPECT_EQ(editor.CanGoForward(), c.canForward);
        CQZ_TestMessageBoxRecorder::sAnswer = c.answer ? c.answer : IDOK;
        for (const bool forward : {false, true}) {
            SCOPED_TRACE(forward ? "forward" : "back");
            const int32_t index = history.GetCurrentIndex();
            editor.mCalls.clear();
            delegate.mBeeps = 0;
            CQZ_TestMessageBoxRecorder::sBoxes.clear();
            // Set again before each direction, because the first step may have changed the
            // document's state through the answer given.
            editor.GetDocument()->SetModified(c.answer != 0);
            forward ? editor.GoForward() : editor.GoBack();
            const std::wstring expected = forward ? c.forward : c.back;
            std::wstring step = delegate.mBeeps ? L"beep" : L"";
            const std::wstring prefix = L"open http://127.0.0.1/";
            if (!editor.mCalls.empty())
                step = editor.mCalls.front().substr(prefix.size(),
                                                    editor.mCalls.front().find(L".htm") - prefix.size());
            EXPECT_EQ(step, expected);
            EXPECT_EQ(CQZ_TestMessageBoxRecorder::sBoxes.size(), c.answer && expected != L"beep" ? 1u : 0u)
                << "an end beeps before asking";
            if (editor.mCalls.empty()) {
                EXPECT_EQ(history.GetCurrentIndex(), index) << "the history stays where it was";
                continue;
            }
            EXPECT_EQ(history.GetCurrentIndex(), index + (forward ? 1 : -1));
            // Undoes the step in the history alone, so Forward is tried from the same page as
            // Back. After a beep or a cancelled question nothing has moved, and the loop has
            // already gone on.
            forward ? history.GoBack() : history.GoForward(); // back where the case started
        }
    }
    // The answer is a static member, so it would carry over into later tests if it were not put
    // back.
    CQZ_TestMessageBoxRecorder::sAnswer = IDOK;
}

TEST_F(EditorLists, AddBookmarkTitlesByTheLocationTheURLOrNoTitleAndWritesItsShortcutFile)
{
    // The three titles come from different sources: the location's own title wins, an empty one
    // gives way to the file name ("page" from page.htm), and an address that ends in a slash has
    // no file name and becomes "No title".
    struct Case
    {
        const wchar_t* url;
        const wchar_t* title;
        const wchar_t* expected;
    } cases[] = {
        {L"http://127.0.0.1/docs/page.htm", L"Given", L"Given"},
        {L"http://127.0.0.1/docs/page.htm", L"", L"page"},
        {L"http://127.0.0.1/", L"", L"No title"},
    };
    CQZ_Bookmark& folder = CQZ_VApplication::GetApplication()->GetBookmarks();
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestText(CQZ_String(c.expected)));
        CQZ_URL url(c.url, false);
        // A login is put into the address so the checks on the file mean something: the URL line
        // must match the plain address, with no user name between scheme and host, and the
        // password must not occur anywhere.
        url.GetLogin().mUserName = L"me";
        url.GetLogin().mPassword = L"secret";
        mLists.GetLocation() = CQZ_Bookmark(url);
        mLists.GetLocation().SetTitle(c.title);
        mLists.AddBookmark();
        // An assertion, because with no child the next line would ask for index -1. The folder
        // keeps the bookmarks of the earlier cases, so the newest is the last child.
        ASSERT_GT(folder.GetChildCount(), 0);
        EXPECT_EQ(QZ_TestText(folder.GetChild(folder.GetChildCount() - 1)->GetTitle()), c.expected);
        const std::string file = QZ_ReadWholeFile(Path(L"AppData\\Bookmarks\\" + std::wstring(c.expected) + L".url"));
        EXPECT_TRUE(QZ_TestContains(file, "URL=" + std::string(c.url, c.url + wcslen(c.url)))) << file;
        EXPECT_FALSE(QZ_TestContains(file, "secret")) << file;
    }
}

TEST_F(EditorLists, StopIsAskedWhileAWorkerHoldsTheDocumentLockAndChangesTheQueue)
{
    // The first flag tells the test that the worker really has the lock, the second lets the
    // worker drop it. Waiting for the first is needed, or CanStop could run before the lock was
    // taken and prove nothing.
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread worker([&] {
        CQZ_VThreadLockHold hold(mLists.GetDocumentLock());
        holding = true;
        while (!release)
            Sleep(1);
    });
    while (!holding)
        Sleep(1);
    // The lock is released only after this line, so a CanStop that waited for it would hang here
    // for good.
    EXPECT_FALSE(mLists.CanStop()) << "answered without waiting for the lock";
    release = true;
    worker.join();

    std::thread filler([this] {
        for (int i = 0; i < 200; ++i)
            mLists.RequestImageFetch(CQZ_URL((L"file://C:/pics/" + std::to_wstring(i) + L".gif").c_str(), false));
    });
    // These answers depend on how far the other thread has got and are thrown away. The loop is
    // there to read the queue while it grows. Only after the join is the result fixed: requests
    // are waiting, and Stop clears them.
    for (int i = 0; i < 200; ++i)
        mLists.CanStop();
    filler.join();
    EXPECT_TRUE(mLists.CanStop());
    mLists.Stop();
    EXPECT_FALSE(mLists.CanStop());
}

namespace {

using EditorListsWindows = EditorLists;

// Looks the item up by command id, not by position. The buffer is zeroed first, so an id the menu
// lacks yields an empty label.
std::wstring NativeLabel(HMENU menu, UINT id)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, id, text, 256, MF_BYCOMMAND);
    return text;
}

} // namespace

TEST_F(EditorListsWindows, TheFilledListsStandInTheirNativeMenusWithNumberedLabelsAndFolderSubmenus)
{
    WriteBookmark(L"Second", L"http://127.0.0.1/second.htm");
    WriteBookmark(L"First & more", L"http://127.0.0.1/first.htm");
    WriteBookmark(L"Box\\inner", L"http://127.0.0.1/inner.htm");
    CQZ_VMenu menu(kQZ_MenuBookmarks);
    // The native menu is obtained before the list is filled, so the items must reach a menu that
    // already exists.
    const HMENU native = menu.GetNativeMenu();
    QZ_REQUIRE_WINDOW(native != nullptr);
    Open(menu);
    ASSERT_EQ(GetMenuItemCount(native), 3);
    const HMENU box = GetSubMenu(native, 0);
    ASSERT_NE(box, nullptr) << "a folder with children is a submenu";
    EXPECT_EQ(GetMenuItemCount(box), 1);
    // Sorted by title the top level is Box, First & more and Second. The bookmark inside Box takes
    // 26002, which is why the second item on the top level has the id 26003.
    EXPECT_TRUE(QZ_TestContains(NativeLabel(native, 26003), L"first.htm")) << NativeLabel(native, 26003);
    // In a Windows menu a single ampersand marks the access key and a doubled one shows as one, so
    // the raw label may hold the title in either spelling.
    EXPECT_TRUE(QZ_TestContains(NativeLabel(native, 26003), L"First && more") ||
                QZ_TestContains(NativeLabel(native, 26003), L"First & more"))
        << "an ampersand of a title shows as itself: " << NativeLabel(native, 26003);

    WriteBookmark(L"Third", L"http://127.0.0.1/third.htm");
    Open(menu);
    // Four and not seven: the new filling replaces the three old items instead of adding to them.
    EXPECT_EQ(GetMenuItemCount(native), 4) << "the next opening reads the folder again";
}
