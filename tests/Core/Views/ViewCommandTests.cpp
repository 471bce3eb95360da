// The document view's commands: the state of every row, the route of actions and updates, the hyperlink commands, the context menu, keys and Repaginate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_InputEvents.h"
#include "QZ_KeyCodes.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Operation.h"
#include "QZ_UndoChain.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VMenu.h"
#include "TestViewDocument.h"

namespace {

const CQZ_Rect kPage(0, 0, 600, 800);
using V = CQZ_VView;
using E = CQZ_VEditor_S_Document;
constexpr int32_t kNobodysCommand = 99990;

constexpr const wchar_t* kLinkPage = L"<p>see <a href=\"http://me:secret@a.test/page.html\">the page</a> now</p>";

class ViewFixture
{
public:
    explicit ViewFixture(const wchar_t* html) : mDocument(html) { mDocument.Show(mView, kPage); }

    CQZ_TestViewDocument mDocument;
    V mView;
};

struct SState
{
    bool mAnswered;
    bool mEnabled;
    bool mChecked;
    bool mMarked;
};

SState AskState(V& view, int32_t id, int32_t reason = CQZ_VCommandRecord::kMenuOpened)
{
    CQZ_VCommandRecord record(reason);
    record.mCommandID = id;
    const bool answered = view.UpdateCommand(record) != 0;
    return {answered, record.IsEnabled(), record.IsChecked(), (record.mState & CQZ_VCommandRecord::kMarked) != 0};
}

enum ESetup
{
    kNoSetup,
    kModified,
    kNoFileCommands,
    kBrowsing,
    kFoundText,
};

void Prepare(ESetup setup, ViewFixture& test)
{
    switch (setup) {
    case kModified:
        test.mDocument.mDocument.SetModified(true);
        break;
    case kNoFileCommands:
        test.mDocument.mEditor.SetCapabilities(E::kOrdinaryCapabilities & ~E::kFileCommandGroup);
        break;
    case kBrowsing:
        test.mDocument.mEditor.SetBrowserMode(true);
        break;
    case kFoundText:
        test.mView.GetFindState().SetFindString(L"see");
        break;
    case kNoSetup:
        break;
    }
}

} // namespace

// ---- The state of each row ----

TEST(ViewCommands, EachRowAnswersItsStateForTheSelection)
{
    struct Case
    {
        const char* mName;
        int32_t mID;
        std::initializer_list<int32_t> mAnchor; // empty: no selection
        std::initializer_list<int32_t> mFocus;
        ESetup mSetup;
        SState mState;
    };
    const Case cases[] = {
        {"copy with text selected", QZ_MENU_EDIT_COPY, {0, 0, 0}, {0, 0, 3}, kNoSetup, {true, true, false, false}},
        {"copy at a caret", QZ_MENU_EDIT_COPY, {0, 0, 1}, {0, 0, 1}, kNoSetup, {true, false, false, false}},
        {"copy as HTML with text selected", QZ_MENU_HTML_COPY_AS_HTML, {0, 0, 0}, {0, 0, 3}, kNoSetup,
         {true, true, false, false}},
        {"select all", QZ_MENU_EDIT_SELECT_ALL, {0, 0, 1}, {0, 0, 1}, kNoSetup, {true, true, false, false}},
        {"line end at a caret", QZ_MENU_EDIT_SELECT_END_OF_LINE, {0, 0, 1}, {0, 0, 1}, kNoSetup,
         {true, true, false, false}},
        {"line start without a selection", QZ_MENU_EDIT_SELECT_BEGINNING_OF_LINE, {}, {}, kNoSetup,
         {true, false, false, false}},
        {"find", QZ_MENU_FIND_FIND, {}, {}, kNoSetup, {true, true, false, false}},
        {"find again before a search", QZ_MENU_FIND_FINDAGAIN, {}, {}, kNoSetup, {true, false, false, false}},
        {"find again after one", QZ_MENU_FIND_FINDAGAIN, {}, {}, kFoundText, {true, true, false, false}},
        {"the scale in use", QZ_MENU_SCALE_100, {}, {}, kNoSetup, {true, true, true, true}},
        {"another scale", QZ_MENU_SCALE_33, {}, {}, kNoSetup, {true, true, false, true}},
        {"choose a scale", QZ_MENU_SCALE_SELECT, {}, {}, kNoSetup, {true, true, false, false}},
        {"increase", QZ_MENU_SCALE_INCREASE, {}, {}, kNoSetup, {true, true, false, false}},
        {"decrease above the least", QZ_MENU_SCALE_DECREASE, {}, {}, kNoSetup, {true, true, false, false}},
        {"repaginate", QZ_MENU_VIEW_REPAGINATE, {}, {}, kNoSetup, {true, true, false, false}},
        {"open link", QZ_MENU_HYPERLINK_OPEN, {0, 0, 5}, {0, 0, 5}, kNoSetup, {true, true, false, false}},
        {"open link, modified", QZ_MENU_HYPERLINK_OPEN, {0, 0, 5}, {0, 0, 5}, kModified, {true, false, false, false}},
        {"new window, modified", QZ_MENU_HYPERLINK_OPEN_IN_NEW_WINDOW, {0, 0, 5}, {0, 0, 5}, kModified,
         {true, true, false, false}},
        {"open link without file commands", QZ_MENU_HYPERLINK_OPEN, {0, 0, 5}, {0, 0, 5}, kNoFileCommands,
         {true, false, false, false}},
        {"bookmark without file commands", QZ_MENU_HYPERLINK_ADD_BOOKMARK, {0, 0, 5}, {0, 0, 5}, kNoFileCommands,
         {true, true, false, false}},
        {"new window outside the link", QZ_MENU_HYPERLINK_OPEN_IN_NEW_WINDOW, {0, 0, 1}, {0, 0, 1}, kNoSetup,
         {true, false, false, false}},
        {"bookmark outside the link", QZ_MENU_HYPERLINK_ADD_BOOKMARK, {0, 0, 1}, {0, 0, 1}, kNoSetup,
         {true, false, false, false}},
        {"copy rows has a doer only", QZ_MENU_TABLE_COPY_ROWS, {0, 0, 0}, {0, 0, 3}, kNoSetup,
         {false, false, false, false}},
        {"edit the grid", QZ_MENU_EDIT_LAYOUT_GRID, {}, {}, kNoSetup, {true, true, false, false}},
        {"browser mode while editing", QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW, {}, {}, kNoSetup,
         {true, true, false, false}},
        {"browser mode while browsing", QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW, {}, {}, kBrowsing,
         {true, true, true, false}},
        {"browser mode without file commands", QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW, {}, {}, kNoFileCommands,
         {true, false, false, false}},
        {"a command of the editor", QZ_MENU_FILE_NEW, {}, {}, kNoSetup, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ViewFixture test(kLinkPage);
        Prepare(c.mSetup, test);
        test.mView.SetSelection(c.mAnchor.size() ? QZ_TestRange(c.mAnchor, c.mFocus) : CQZ_ContentRange());
        const SState state = AskState(test.mView, c.mID);
        EXPECT_EQ(c.mState.mAnswered, state.mAnswered);
        if (!state.mAnswered)
            continue;
        EXPECT_EQ(c.mState.mEnabled, state.mEnabled);
        EXPECT_EQ(c.mState.mChecked, state.mChecked);
        EXPECT_EQ(c.mState.mMarked, state.mMarked);
    }
}

// Toolbar passes of the progress phase fall through to the editor and the application.
TEST(ViewCommands, TheProgressPhaseIsAnsweredByNoRow)
{
    ViewFixture test(kLinkPage);
    test.mView.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
    const int32_t ids[] = {QZ_MENU_EDIT_COPY,         QZ_MENU_SCALE_100,         QZ_MENU_SCALE_SET,
                           QZ_MENU_VIEW_REPAGINATE,   QZ_MENU_HYPERLINK_OPEN,    QZ_MENU_SHOW_SPACE,
                           QZ_MENU_SET_LAYOUT_GRID_W, QZ_MENU_VIEW_PAGE_LAYOUT, QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW};
    for (int32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(AskState(test.mView, id, CQZ_VCommandRecord::kProgressChanged).mAnswered);
        EXPECT_TRUE(AskState(test.mView, id, CQZ_VCommandRecord::kToolbarCreated).mAnswered);
    }
}

TEST(ViewCommands, BrowserModeAndRepaginateActOnTheEditor)
{
    ViewFixture test(L"<p>a</p>");
    CQZ_VCommandRecord record;
    record.mCommandID = QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW;
    EXPECT_EQ(1, test.mView.DoCommand(record));
    EXPECT_TRUE(test.mDocument.mEditor.IsBrowserMode());
    EXPECT_EQ(1, test.mView.DoCommand(record));
    EXPECT_FALSE(test.mDocument.mEditor.IsBrowserMode());

    CQZ_VThread& thread = test.mDocument.mEditor.GetThread();
    ASSERT_FALSE(thread.HasChildThreads());
    record.mCommandID = QZ_MENU_VIEW_REPAGINATE;
    {
        // The layout of one paragraph can end before the check; with the document held it cannot begin.
        CQZ_VThreadLockHold hold(test.mDocument.mEditor.GetDocumentLock());
        EXPECT_EQ(1, test.mView.DoCommand(record));
        EXPECT_TRUE(thread.HasChildThreads()) << "the full layout runs on a thread of its own";
    }
    test.mDocument.WaitForLayouts();
}

// ---- Hyperlinks ----

TEST(ViewHyperlinks, OpeningQueuesAVisitOfTheLinkWithoutItsPassword)
{
    for (bool newWindow : {false, true}) {
        SCOPED_TRACE(newWindow ? "new window" : "same window");
        ViewFixture test(kLinkPage);
        CQZ_VThread& thread = test.mDocument.mEditor.GetThread();
        test.mView.SetSelection(QZ_TestRange({0, 0, 5}, {0, 0, 5}));
        test.mView.GetSelectionContext();
        // From another thread the visit waits in the queue instead of running at once.
        std::thread opener([&test, newWindow] { test.mView.OpenHyperlink(newWindow); });
        opener.join();
        auto* visit = static_cast<CQZ_VEvent_S_VisitLink*>(thread.PeekEventOfType(kQZ_EventVisitLink));
        ASSERT_NE(nullptr, visit);
        EXPECT_STREQ(newWindow ? L"_blank" : L"", visit->GetTarget().GetText());
        EXPECT_EQ(std::wstring::npos, std::wstring(visit->GetURL().GetText().GetText()).find(L"secret"));
        EXPECT_NE(std::wstring::npos, std::wstring(visit->GetURL().GetText().GetText()).find(L"a.test/page.html"));
        thread.RemoveEvents(kQZ_EventVisitLink);
    }
}

TEST(ViewHyperlinks, NothingIsQueuedOrBookmarkedOutsideALink)
{
    ViewFixture test(kLinkPage);
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    EXPECT_FALSE(test.mView.HasHyperlink());
    EXPECT_EQ(nullptr, std::unique_ptr<CQZ_VEvent_S_VisitLink>(test.mView.MakeHyperlinkVisit(true)));
    CQZ_Bookmark& tree = CQZ_VApplication::GetApplication()->GetBookmarks();
    const int32_t before = tree.GetChildCount();
    test.mView.AddHyperlinkBookmark();
    EXPECT_EQ(before, tree.GetChildCount());
}

// The shortcut file names the address without its password.
TEST(ViewHyperlinks, ABookmarkOfTheLinkIsWrittenAsAShortcutFile)
{
    ViewFixture test(kLinkPage);
    test.mView.SetSelection(QZ_TestRange({0, 0, 5}, {0, 0, 5}));
    CQZ_Bookmark& tree = CQZ_VApplication::GetApplication()->GetBookmarks();
    const int32_t before = tree.GetChildCount();
    test.mView.AddHyperlinkBookmark();
    ASSERT_EQ(before + 1, tree.GetChildCount());
    const CQZ_Bookmark* added = tree.GetChild(tree.GetChildCount() - 1);
    CQZ_String path = CQZ_VApplication::GetBookmarksFolder().GetFilePath();
    path.AppendWide(L"\\");
    path.AppendWide(QZ_MakeShortcutFileName(added->GetTitle()).GetText());
    path.AppendWide(L".url");
    FILE* file = _wfopen(path.GetText(), L"rb");
    ASSERT_NE(nullptr, file) << "the shortcut file";
    char bytes[512] = {};
    const size_t count = fread(bytes, 1, sizeof bytes - 1, file);
    fclose(file);
    _wremove(path.GetText());
    tree.DeleteChild(tree.GetChildCount() - 1);
    const std::string text(bytes, count);
    EXPECT_NE(std::string::npos, text.find("URL=http://")) << text;
    EXPECT_NE(std::string::npos, text.find("a.test/page.html")) << text;
    EXPECT_EQ(std::string::npos, text.find("secret")) << text;
}

TEST(ViewHyperlinks, GoingToATargetSelectsItOrSaysItIsMissing)
{
    ViewFixture test(L"<p>one</p><p><a name=\"here\">two</a></p>");
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    test.mDocument.mDelegate.TakeLog();
    test.mView.GoToTarget(L"nowhere");
    EXPECT_STREQ(L"error:Could not find hyperlink target 'nowhere'.\n", test.mDocument.mDelegate.TakeLog().GetText());
    EXPECT_TRUE(test.mView.GetSelection().IsEqual(QZ_TestRange({0, 0, 1}, {0, 0, 1}))) << "the selection stays";
    test.mView.GoToTarget(L"here");
    EXPECT_EQ(std::wstring::npos, std::wstring(test.mDocument.mDelegate.TakeLog().GetText()).find(L"error:"));
    EXPECT_EQ(1, test.mView.GetSelection().GetStart()[1]) << "the target's paragraph";
}

// ---- Keys ----

TEST(ViewKeys, KeysAndCharactersBeepAndChangeNothing)
{
    ViewFixture test(L"<p>Hello</p>");
    test.mView.SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
    test.mDocument.mEditor.SetInteractive(0);
    const int32_t inputs = test.mView.GetInputCount();
    CQZ_VEvent_S_KeyDown key;
    key.SetKeyCode(kQZ_KeyBackspace);
    test.mView.KeyDown(key);
    CQZ_VEvent_S_Character character;
    character.SetCharacter(L'x');
    test.mView.Character(character);
    EXPECT_EQ(2, test.mDocument.mDelegate.mBeeps) << "whether the editor takes input or not";
    EXPECT_EQ(inputs + 1, test.mView.GetInputCount()) << "a key starts a new typing run, a character does not";
    EXPECT_TRUE(test.mView.GetSelection().IsEqual(QZ_TestRange({0, 0, 2}, {0, 0, 2})));
    EXPECT_EQ(0, test.mDocument.mEditor.GetUndoChain()->GetUndoCount());
    EXPECT_FALSE(test.mDocument.mDocument.IsModified());
}
