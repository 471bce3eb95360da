// The route of the document view's menu items and updates (also into a native menu), and its context menu (tracked by the test).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VMenu.h"
#include "QZ_VThreadLock.h"
#include "TestViewDocument.h"

namespace {

const CQZ_Rect kPage(0, 0, 600, 800);
using V = CQZ_VView;
using E = CQZ_VEditor_S_Document;
using R = CQZ_VCommandRecord;

// Made-up commands, one for each outcome: the pane answers the first, the editor the second,
// nobody the third. They must stay different from the commands the view answers itself, or they
// would not get past it.
constexpr int32_t kPaneCommand = 99960;
constexpr int32_t kEditorCommand = 99970;
constexpr int32_t kNobodysCommand = 99990;

// Each stop records what reached it and answers its own command: enabled, and checked for an update.
class CRecordingPane : public CQZ_VPane_S_Body
{
public:
    using CQZ_VPane_S_Body::CQZ_VPane_S_Body;
    // The ID is recorded before the answer is decided, so a refused command still counts as asked.
    // False hands the command on to the editor.
    bool DoCommand(R& record) override
    {
        mDone.push_back(record.mCommandID);
        return record.mCommandID == kPaneCommand;
    }
    bool UpdateCommand(R& record) override
    {
        mUpdated.push_back(record.mCommandID);
        // The record is left as it came when the command is not the pane's, so the next stop
        // starts from a clean question.
        if (record.mCommandID != kPaneCommand)
            return false;
        record.SetEnabled(true);
        record.SetChecked(true);
        return true;
    }
    std::vector<int32_t> mDone;
    std::vector<int32_t> mUpdated;
};

// Unlike the pane, this stop passes commands it does not know to its base class. That keeps the
// rest of the route working, so an item such as About still gets its state after the editor was
// asked.
class CRecordingEditor : public E
{
public:
    using E::E;
    int32_t DoCommand(R& record) override
    {
        mDone.push_back(record.mCommandID);
        // The label is copied at the same moment as the ID, so both lists have the same length and
        // matching positions.
        mLabels.push_back(record.mLabel.GetText());
        return record.mCommandID == kEditorCommand ? 1 : E::DoCommand(record);
    }
    int32_t UpdateCommand(R& record) override
    {
        mUpdated.push_back(record.mCommandID);
        if (record.mCommandID != kEditorCommand)
            return E::UpdateCommand(record);
        // Sets enabled but not checked, which lets a test tell the editor's answer from the
        // pane's.
        record.SetEnabled(true);
        return 1;
    }
    std::vector<int32_t> mDone;
    std::vector<std::wstring> mLabels;
    std::vector<int32_t> mUpdated;
};

using CRecordingPage = TQZ_TestViewDocument<CRecordingEditor, CRecordingPane>;

// Tells whether a command arrived at all, not how often or in which order. The lists may hold
// other commands too, so the tests look for one ID and do not compare whole lists.
bool Saw(const std::vector<int32_t>& seen, int32_t id)
{
    for (int32_t each : seen)
        if (each == id)
            return true;
    return false;
}

} // namespace

// ---- The route ----

TEST(ViewRouting, TheFirstStopThatAnswersRunsTheItemAndTheLaterStopsAreNotAsked)
{
    struct Case
    {
        const char* mName;
        int32_t mID;
        // What each stop should have seen. The view is asked first, then the pane, then the
        // editor, so a true value for the editor goes with a true value for the pane.
        bool mPaneAsked;
        bool mEditorAsked;
        bool mRouted;
    };
    // For example, kPaneCommand is not the view's, reaches the pane and is answered there, so the
    // editor's list must not contain it. kNobodysCommand passes through both and the route reports
    // false.
    const Case cases[] = {
        {"the view's own", QZ_MENU_EDIT_SELECT_ALL, false, false, true},
        {"the pane's", kPaneCommand, true, false, true},
        {"the editor's", kEditorCommand, true, true, true},
        {"nobody's", kNobodysCommand, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CRecordingPage page(L"<p>one two</p>");
        V view;
        page.Show(view, kPage);
        CQZ_VMenu menu;
        CQZ_VMenuItem* item = menu.AppendItem(L"&Item", c.mID, true);
        EXPECT_EQ(c.mRouted, view.RouteMenuItem(*item));
        EXPECT_EQ(c.mPaneAsked, Saw(page.mPane->mDone, c.mID));
        EXPECT_EQ(c.mEditorAsked, Saw(page.mEditor.mDone, c.mID));
        // The view is taken out of the layout while both still exist. It is declared after the
        // page and therefore destroyed before it.
        page.Layout().RemoveView(&view);
    }
}

TEST(ViewRouting, AnItemWithASubmenuIsNotRoutedAndAPickCarriesItsText)
{
    CRecordingPage page(L"<p>one</p>");
    V view;
    page.Show(view, kPage);
    CQZ_VMenu menu;
    // The submenu carries a command the editor would answer. The refusal below therefore comes
    // from the item having a submenu, not from an unknown command.
    auto* submenu = new CQZ_VMenu(kEditorCommand);
    submenu->AppendItem(L"Inner", kNobodysCommand, true);
    CQZ_VMenuItem* opener = menu.AppendSubmenu(L"&More", submenu);
    // The item is turned down before the route begins: neither the pane nor the editor hears of
    // it.
    EXPECT_FALSE(view.DoMenuItem(*opener));
    EXPECT_TRUE(page.mPane->mDone.empty());
    EXPECT_TRUE(page.mEditor.mDone.empty());

    CQZ_VMenuItem* item = menu.AppendItem(L"&Chapter 2", kEditorCommand, true);
    EXPECT_TRUE(view.DoMenuItem(*item));
    // Guards the index below, and the count of one confirms again that the opener did not get to
    // the editor.
    ASSERT_EQ(1u, page.mEditor.mLabels.size());
    EXPECT_EQ(L"Chapter 2", page.mEditor.mLabels[0]) << "the label without its mnemonic";
    page.Layout().RemoveView(&view);
}

// The states of a menu come from the first stop that answers each item; an item nobody answers is disabled.
TEST(ViewRouting, UpdatingAMenuAsksEachStopInTurn)
{
    CRecordingPage page(L"<p>one two</p>");
    V view;
    page.Show(view, kPage);
    // Copy needs something selected to be enabled; this selects "one".
    view.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
    CQZ_VMenu menu;
    // Each item starts in the state opposite to the one expected: the first four disabled, the
    // last enabled. The update must therefore change all five, and an item it skipped would show.
    CQZ_VMenuItem* copy = menu.AppendItem(L"Copy", QZ_MENU_EDIT_COPY, false);
    CQZ_VMenuItem* pane = menu.AppendItem(L"Pane", kPaneCommand, false);
    CQZ_VMenuItem* editor = menu.AppendItem(L"Editor", kEditorCommand, false);
    CQZ_VMenuItem* about = menu.AppendItem(L"About", QZ_MENU_ABOUT, false);
    CQZ_VMenuItem* nobody = menu.AppendItem(L"Nobody", kNobodysCommand, true);
    // One record is handed over for the whole menu, so the answer for one item must not leak into
    // the next.
    R record(R::kMenuOpened);
    view.UpdateMenuItems(menu, record);
    EXPECT_TRUE(copy->IsEnabled());
    EXPECT_FALSE(Saw(page.mPane->mUpdated, QZ_MENU_EDIT_COPY)) << "the view answered";
    EXPECT_TRUE(pane->IsEnabled());
    EXPECT_TRUE(pane->IsChecked());
    EXPECT_FALSE(Saw(page.mEditor.mUpdated, kPaneCommand)) << "the pane answered";
    EXPECT_TRUE(editor->IsEnabled());
    // The pane's item just before it was checked; that mark must not carry over to this one.
    EXPECT_FALSE(editor->IsChecked());
    EXPECT_TRUE(about->IsEnabled()) << "the application's";
    EXPECT_TRUE(Saw(page.mEditor.mUpdated, QZ_MENU_ABOUT));
    EXPECT_FALSE(nobody->IsEnabled());
    page.Layout().RemoveView(&view);
}

// ---- The context menu ----

namespace {

// Values copied from an item while its menu is open, so a test can compare them after
// ShowContextMenu has returned.
struct SShownItem
{
    // 0 marks a separator.
    int32_t mID;
    std::wstring mLabel;
    bool mEnabled;
};

// Tracks its menus itself: it records the items and the selection while a menu is open and picks the
// item of `mChoice` (none for 0).
class CTrackingView : public V
{
public:
    // Stands in for the modal menu loop, so no menu appears on screen and no input is needed. The
    // result points into the given menu; null means that the user dismissed it.
    const CQZ_VMenuItem* TrackMenu(CQZ_VMenu& menu, const CQZ_Point&) override
    {
        // The count runs over the life of the view, while mItems below holds just the latest menu.
        // A test can thus see that a second click opened nothing.
        ++mTracked;
        mItems.clear();
        for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
            const CQZ_VMenuItem* item = menu.GetItemAt(i);
            mItems.push_back({item->IsSeparator() ? 0 : item->GetCommandID(), item->GetLabel().GetText(),
                              item->IsEnabled()});
        }
        // Taken before the choice is returned, because the command that runs afterwards may change
        // the selection.
        mSelectionWhenTracked = GetSelection();
        ProbeDocumentLock();
        return mChoice ? menu.FindItem(mChoice) : nullptr;
    }
    void BuildPositionedObjectMenu(CQZ_VMenu& menu) override
    {
        // Without the flag the menu stays empty, and the view is then expected not to track it at
        // all.
        if (mFillObjectMenu)
            menu.AppendItem(L"Object", kEditorCommand, true);
    }

    // Another thread takes the editor's document lock while the menu is open: the menu's modal loop must
    // not keep other work waiting.
    void ProbeDocumentLock()
    {
        // A second thread is needed, since whether the tracking thread holds the lock shows only
        // from outside that thread.
        CQZ_VThreadLock& lock = GetEditor()->GetDocumentLock();
        std::thread probe([this, &lock] {
            // The wait is limited on purpose. The tracking thread is blocked in join below and
            // could not release the lock, so an unlimited wait would hang the test where this one
            // reports a failure.
            mProbeTookLock = lock.Enter(1000) == CQZ_VThreadLock::WaitResult::kObtained;
            if (mProbeTookLock)
                lock.Leave();
        });
        // The join also makes it valid to read mProbeTookLock afterwards without further locking,
        // as the thread that wrote it has ended.
        probe.join();
    }

    int32_t mChoice = 0;
    bool mFillObjectMenu = false;
    bool mProbeTookLock = false;
    int32_t mTracked = 0;
    std::vector<SShownItem> mItems;
    CQZ_ContentRange mSelectionWhenTracked;
};

class ContextMenuFixture
{
public:
    // Showing the page here gives the view a layout, which AtCharacter needs before it can ask for
    // the bounds of a character.
    explicit ContextMenuFixture(const wchar_t* html, uint8_t settings = 0) : mPage(html, settings)
    {
        mPage.Show(mView, kPage);
    }
    // Runs before the members are destroyed, so view and layout are both still alive when they are
    // parted.
    ~ContextMenuFixture() { mPage.Layout().RemoveView(&mView); }

    // The point lies a quarter of the way into the character and at half its height. A character
    // at x 100 that is 8 wide gives 102, in its left half, so a click there puts the caret before
    // the character: 17 gives offset 17, not 18.
    CQZ_Point AtCharacter(int32_t paragraph, int32_t character)
    {
        CQZ_Rect rect;
        mView.GetRangeBounds(QZ_TestRange({0, paragraph, character}, {0, paragraph, character + 1}), rect);
        return CQZ_Point(rect.GetX() + rect.GetWidth() / 4, rect.GetY() + rect.GetHeight() / 2);
    }
    // The first point decides what was hit. The second is a fixed value that does not matter here,
    // because the tracking view ignores the position it is given.
    void RightClick(const CQZ_Point& point) { mView.ShowContextMenu(point, CQZ_Point(10, 10)); }

    CRecordingPage mPage;
    CTrackingView mView;
};

// Both ranges are copied and put in order first, so a selection made from its end back to its
// start equals the same one made forwards. The arguments are not changed.
bool SameRange(const CQZ_ContentRange& a, const CQZ_ContentRange& b)
{
    CQZ_ContentRange x(a);
    CQZ_ContentRange y(b);
    x.Reorder();
    y.Reorder();
    return x.GetStart().IsEqual(y.GetStart()) && x.GetEnd().IsEqual(y.GetEnd());
}

} // namespace

TEST(ViewContextMenu, ARightClickAdjustsTheSelectionBeforeTheMenuOpens)
{
    struct Case
    {
        const char* mName;
        int32_t mCharacter; // right-clicked
        CQZ_ContentRange mExpected;
    };
    // In "see the page now and more" the selected "see" is 0 to 3, the link "page now" is 8 to 16,
    // and 17 is the first letter of "and". The three clicks at 1, 17 and 9 thus fall inside the
    // selection, on plain text outside it, and inside the link.
    const CQZ_ContentRange selected = QZ_TestRange({0, 0, 0}, {0, 0, 3});
    const Case cases[] = {
        {"inside the selection: kept", 1, selected},
        {"outside it: the caret moves there", 17, QZ_TestRange({0, 0, 17}, {0, 0, 17})},
        {"on the link: its range", 9, QZ_TestRange({0, 0, 8}, {0, 0, 16})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ContextMenuFixture test(L"<p>see the <a href=\"http://a.test/\">page now</a> and more</p>");
        test.mView.SetSelection(selected);
        test.RightClick(test.AtCharacter(0, c.mCharacter));
        ASSERT_EQ(1, test.mView.mTracked);
        EXPECT_TRUE(test.mView.mProbeTookLock) << "the lock is let go before the menu is tracked";
        EXPECT_TRUE(SameRange(c.mExpected, test.mView.mSelectionWhenTracked));
        // mChoice is 0, so no command ran and the adjusted selection must remain after the menu
        // has closed.
        EXPECT_TRUE(SameRange(c.mExpected, test.mView.GetSelection())) << "a dismissal keeps it";
    }
}

TEST(ViewContextMenu, ItOffersCopyAndOnALinkTheLinksCommandsWithTheirStates)
{
    ContextMenuFixture test(L"<p>see the <a href=\"http://a.test/\">page now</a> and more</p>");
    // With a modified document "Open link" is expected disabled, while opening in a new window
    // stays available.
    test.mPage.mDocument.SetModified(true);
    test.RightClick(test.AtCharacter(0, 9));
    // Copy is enabled although the test selected nothing: the click on the link has selected the
    // range of the link first.
    const std::vector<SShownItem> expected = {
        {QZ_MENU_EDIT_COPY, L"Copy", true},
        {QZ_MENU_HTML_COPY_AS_HTML, L"Copy as HTML", true},
        {0, L"", true},
        {QZ_MENU_HYPERLINK_OPEN, L"Open link", false},
        {QZ_MENU_HYPERLINK_OPEN_IN_NEW_WINDOW, L"Open in New Window", true},
        {QZ_MENU_HYPERLINK_ADD_BOOKMARK, L"Add bookmark", true},
    };
    ASSERT_EQ(expected.size(), test.mView.mItems.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].mID, test.mView.mItems[i].mID);
        // A separator is compared by its ID alone; its label and state carry no meaning.
        if (expected[i].mID) {
            EXPECT_EQ(expected[i].mLabel, test.mView.mItems[i].mLabel);
            EXPECT_EQ(expected[i].mEnabled, test.mView.mItems[i].mEnabled);
        }
    }

    // Character 1 lies outside the link selected by the first click, so the selection shrinks to a
    // caret and the copy items have nothing to work on.
    test.RightClick(test.AtCharacter(0, 1));
    ASSERT_EQ(2u, test.mView.mItems.size()) << "no link: copy only";
    EXPECT_FALSE(test.mView.mItems[0].mEnabled) << "nothing to copy at a caret";
}

// The click falls inside the selected "one", so the selection is kept and Copy has text. The view
// answers Copy itself, which is why neither recorder may have seen it.
TEST(ViewContextMenu, AChosenItemIsRoutedToTheFirstStopThatAnswers)
{
    ContextMenuFixture test(L"<p>one two</p>");
    test.mView.mChoice = QZ_MENU_EDIT_COPY;
    test.mView.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
    test.RightClick(test.AtCharacter(0, 1));
    ASSERT_EQ(1, test.mView.mTracked);
    EXPECT_FALSE(Saw(test.mPage.mPane->mDone, QZ_MENU_EDIT_COPY)) << "the view ran it";
    EXPECT_FALSE(Saw(test.mPage.mEditor.mDone, QZ_MENU_EDIT_COPY));
}

// An image takes up one position in the text: "a" is 0, the image 1 and "b" 2, so selecting it
// gives 1 to 2. The click goes to the middle of its box.
TEST(ViewContextMenu, OnAnImageTheImageIsSelected)
{
    ContextMenuFixture test(L"<p>a<img src=\"none.png\" width=\"40\" height=\"30\">b</p>");
    CQZ_Rect image;
    test.mView.GetRangeBounds(QZ_TestRange({0, 0, 1}, {0, 0, 2}), image);
    test.RightClick(CQZ_Point(image.GetX() + image.GetWidth() / 2, image.GetY() + image.GetHeight() / 2));
    EXPECT_TRUE(SameRange(QZ_TestRange({0, 0, 1}, {0, 0, 2}), test.mView.mSelectionWhenTracked));
}

TEST(ViewContextMenu, OnAPositionedObjectItIsSelectedAndItsOwnMenuOpens)
{
    // The object is positioned through its style, and the editor setting switches element
    // positioning on.
    ContextMenuFixture test(L"<p>text</p><p><img src=\"none.png\" width=\"40\" height=\"30\" "
                            L"style=\"position: absolute; left: 100pt; top: 100pt\"></p>",
                            E::kEnableElementPositioning);
    test.mView.mFillObjectMenu = true;
    test.mView.mChoice = kEditorCommand;
    // The image is the sole content of the second paragraph, so its range there is 0 to 1.
    const CQZ_ContentRange object = QZ_TestRange({0, 1, 0}, {0, 1, 1});
    CQZ_Rect box;
    test.mView.GetRangeBounds(object, box);
    // An empty box would make the click below hit something else, so the test stops here in that
    // case.
    ASSERT_FALSE(box.IsEmpty());
    const CQZ_Point middle(box.GetX() + box.GetWidth() / 2, box.GetY() + box.GetHeight() / 2);
    // The caret starts in the first paragraph, so the object can be selected at the end only if
    // the click did it.
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 1}));
    test.RightClick(middle);
    ASSERT_EQ(1, test.mView.mTracked);
    ASSERT_EQ(1u, test.mView.mItems.size());
    EXPECT_EQ(kEditorCommand, test.mView.mItems[0].mID);
    EXPECT_TRUE(SameRange(object, test.mView.mSelectionWhenTracked));
    EXPECT_TRUE(Saw(test.mPage.mEditor.mDone, kEditorCommand)) << "its choice is routed";

    // The count stays at 1: the same click finds an empty menu this time and TrackMenu is not
    // called again.
    test.mView.mFillObjectMenu = false;
    test.RightClick(middle);
    EXPECT_EQ(1, test.mView.mTracked) << "the document view's own object menu is empty and not shown";
}

// The native menu shows what the route answered.
TEST(ViewRoutingWindows, TheNativeMenuTakesTheRoutedStates)
{
    CRecordingPage page(L"<p>one two</p>");
    V view;
    page.Show(view, kPage);
    view.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 3}));
    CQZ_VMenu menu;
    menu.AppendItem(L"Copy", QZ_MENU_EDIT_COPY, false);
    menu.AppendItem(L"Pane", kPaneCommand, true);
    menu.AppendItem(L"Nobody", kNobodysCommand, true);
    menu.AppendItem(L"Find again", QZ_MENU_FIND_FINDAGAIN, true);
    // The native menu is fetched before the update, so the test shows that new states reach a menu
    // that already exists.
    HMENU native = menu.GetNativeMenu();
    ASSERT_NE(nullptr, native);
    R record(R::kMenuOpened);
    view.UpdateMenuItems(menu, record);
    struct Expected
    {
        const char* mName;
        bool mEnabled;
        bool mChecked;
    };
    const Expected expected[] = {{"copy", true, false},
                                 {"the pane's", true, true},
                                 {"nobody's", false, false},
                                 {"find again before a search", false, false}};
    // The positions follow the order in which the items were appended, and the expected rows must
    // keep that same order.
    for (UINT position = 0; position < 4; ++position) {
        const Expected& e = expected[position];
        SCOPED_TRACE(e.mName);
        MENUITEMINFOW info = {};
        // Windows requires the size of the structure to be filled in before the call, and fMask
        // limits the query to the state bits.
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        ASSERT_TRUE(GetMenuItemInfoW(native, position, TRUE, &info));
        EXPECT_EQ(e.mEnabled, !(info.fState & MFS_DISABLED));
        EXPECT_EQ(e.mChecked, (info.fState & MFS_CHECKED) != 0);
    }
    page.Layout().RemoveView(&view);
}
