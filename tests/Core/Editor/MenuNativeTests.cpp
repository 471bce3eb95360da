// Tests of the menu model's Windows menus, read back from Windows: separators, appends, updates, the radio mark, code-page labels, removals and tracking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QP_Application.h"
#include "QP_Windows.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VMenu.h"
#include "TestWindow.h"

namespace {

// One native item as Windows holds it.
struct SQZ_NativeItem
{
    std::wstring mText; // "---" for a separator
    UINT mID;
    UINT mState;
    // Null as long as Windows draws its standard check mark; the radio mark shows up here as a
    // bitmap.
    HBITMAP mChecked;
    HMENU mSubmenu;
};

SQZ_NativeItem ReadNativeItem(HMENU menu, int position)
{
    wchar_t text[256] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    // Windows fills only the fields named in the mask. Without MIIM_CHECKMARKS, mChecked would
    // stay null and the radio mark tests could not see the bitmap.
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_CHECKMARKS | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 255;
    // ASSERT cannot be used in a function that returns a value. If the read fails, the zeroed
    // structure gives an item with empty text, and the test goes on.
    EXPECT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info));
    return {(info.fType & MFT_SEPARATOR) ? L"---" : text, info.wID, info.fState, info.hbmpChecked, info.hSubMenu};
}

std::vector<std::wstring> NativeTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        texts.push_back(ReadNativeItem(menu, i).mText);
    return texts;
}

// These two steer AnswerAll and keep their values between tests, so each test that installs the
// hook sets both before it updates a menu.
bool gAnswerDisabled;
const wchar_t* gAnswerLabel;

// Answers for any command: 2 is checked and marked, 5 is marked without being checked, and only 1
// is offered a new label.
bool AnswerAll(CQZ_VCommandRecord& record)
{
    record.SetEnabled(!gAnswerDisabled);
    record.SetChecked(record.mCommandID == 2);
    record.SetState(CQZ_VCommandRecord::kMarked, record.mCommandID == 2 || record.mCommandID == 5);
    // Written for each command, so the label meant for command 1 cannot linger in the record when
    // another is asked.
    record.moValue = record.mCommandID == 1 ? gAnswerLabel : nullptr;
    return true;
}

} // namespace

TEST(MenuNativeWindows, LeadingTrailingAndDoubledSeparatorsAreNotShown)
{
    CQZ_VMenu menu;
    menu.AppendSeparator();
    menu.AppendItem(L"A", 1, true);
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.AppendItem(L"B", 2, true);
    menu.AppendSeparator();
    HMENU native = menu.GetNativeMenu();
    ASSERT_NE(nullptr, native);
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"---", L"B"}), NativeTexts(native));

    // The separator held back at the end is needed as soon as an item follows it. This one append
    // therefore adds two native items, the separator at position 3 and C at position 4.
    menu.AppendItem(L"C", 3, false);
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"---", L"B", L"---", L"C"}), NativeTexts(native));
    const SQZ_NativeItem appended = ReadNativeItem(native, 4);
    EXPECT_EQ(3u, appended.mID);
    EXPECT_TRUE(appended.mState & MFS_GRAYED);
}

TEST(MenuNativeWindows, SubmenusAreMadeWithTheirItemsAndAMenuBarIsNoPopup)
{
    CQZ_VMenu bar(0);
    bar.SetFlags(CQZ_VMenu::kPopup, false);
    bar.SetMnemonics(true);
    CQZ_VMenu* file = new CQZ_VMenu(10);
    bar.AppendSubmenu(L"&File", file);
    file->AppendCommand(1790, true);
    HMENU native = bar.GetNativeMenu();
    const SQZ_NativeItem fileItem = ReadNativeItem(native, 0);
    EXPECT_EQ(L"&File", fileItem.mText);
    // The test never asked the submenu for a native menu; asking the bar made it, and the bar's
    // item refers to that same handle.
    ASSERT_EQ(file->GetExistingNativeMenu(), fileItem.mSubmenu);
    // AppendCommand was given only the ID 1790, so the label comes from the program's own text for
    // that command.
    EXPECT_EQ((std::vector<std::wstring>{L"&Open..."}), NativeTexts(fileItem.mSubmenu));
}

TEST(MenuNativeWindows, AnUpdateRewritesStatesLabelsAndTheRadioMark)
{
    CQZ_VMenu menu;
    menu.SetMnemonics(true);
    CQZ_VMenuItem* save = menu.AppendItem(L"&Save", 1, true);
    save->SetAcceleratorText(L"Ctrl+S");
    menu.AppendItem(L"Sheet", 2, true);
    HMENU native = menu.GetNativeMenu();
    EXPECT_EQ(nullptr, ReadNativeItem(native, 1).mChecked);

    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mUpdateHook = AnswerAll;
    gAnswerDisabled = false;
    gAnswerLabel = L"Save [Upload]";
    menu.UpdateItems(record, 0);
    // The answer has neither an ampersand nor a shortcut. The update puts the mnemonic back and
    // adds the accelerator text after a tab.
    EXPECT_EQ(L"&Save [Upload]\tCtrl+S", ReadNativeItem(native, 0).mText);
    const SQZ_NativeItem radio = ReadNativeItem(native, 1);
    // Command 2 is answered as checked and marked, so the item gets the checked state and a bitmap
    // of its own, 13 by 13 pixels.
    EXPECT_TRUE(radio.mState & MFS_CHECKED);
    ASSERT_NE(nullptr, radio.mChecked);
    BITMAP mark = {};
    ASSERT_TRUE(GetObjectW(radio.mChecked, sizeof mark, &mark));
    EXPECT_EQ(13, mark.bmWidth);
    EXPECT_EQ(13, mark.bmHeight);

    gAnswerDisabled = true;
    menu.UpdateItems(record, 0);
    EXPECT_TRUE(ReadNativeItem(native, 0).mState & MFS_GRAYED);
    EXPECT_TRUE(ReadNativeItem(native, 1).mState & MFS_GRAYED);
}

TEST(MenuNativeWindows, ARadioMarkChangesTheNativeItemOnlyWhenTheItemIsEnabled)
{
    CQZ_VMenu menu;
    CQZ_VMenuItem* disabled = menu.AppendItem(L"Disabled", 5, false);
    HMENU native = menu.GetNativeMenu();
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mUpdateHook = AnswerAll;
    gAnswerDisabled = true;
    gAnswerLabel = nullptr;
    menu.UpdateItems(record, 0);
    // The model takes the radio flag at once, but the native item has no bitmap while it is
    // disabled. The update that enables it must then set the bitmap although the flag has not
    // changed.
    EXPECT_TRUE(disabled->HasFlags(CQZ_VMenuItem::kRadio));
    EXPECT_EQ(nullptr, ReadNativeItem(native, 0).mChecked);
    gAnswerDisabled = false;
    menu.UpdateItems(record, 0);
    EXPECT_NE(nullptr, ReadNativeItem(native, 0).mChecked);
}

TEST(MenuNativeWindows, CodePageCharactersOfALabelShowAsUnicode)
{
    CQZ_VMenu menu;
    // The literals are split because a hex escape takes in all hex digits that follow, so \x96
    // would swallow the 2000. In Windows code page 1252 these bytes are the en dash and the curly
    // quotes.
    menu.AppendItem(L"1990\x96" L"2000 \x93quoted\x94", 1, true);
    EXPECT_EQ(L"1990\x2013" L"2000 \x201Cquoted\x201D", ReadNativeItem(menu.GetNativeMenu(), 0).mText);
}

TEST(MenuNativeWindows, RemovalsAfterASkippedSeparatorHitTheirOwnItems)
{
    CQZ_VMenu menu;
    menu.AppendSeparator();
    menu.AppendItem(L"A", 1, true);
    menu.AppendItem(L"B", 2, true);
    menu.AppendSeparator();
    menu.AppendSeparator();
    menu.AppendItem(L"C", 3, true);
    menu.AppendItem(L"D", 4, true);
    HMENU native = menu.GetNativeMenu();
    // Both ends of the ID range are removed, here B and C. The leading separator is not shown, so
    // B is entry 2 in the model but native position 1; using the model's index would hit the wrong
    // item.
    menu.RemoveItemsInRange(2, 3);
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"---", L"D"}), NativeTexts(native));

    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mUpdateHook = AnswerAll;
    gAnswerDisabled = true;
    gAnswerLabel = nullptr;
    // The 4 limits the update: the hook answers disabled for every command, yet A stays enabled
    // and only D, now at native position 2, turns grey.
    menu.UpdateItems(record, 4);
    EXPECT_FALSE(ReadNativeItem(native, 0).mState & MFS_GRAYED);
    EXPECT_TRUE(ReadNativeItem(native, 2).mState & MFS_GRAYED);
}

TEST(MenuNativeWindows, RemovingASubmenuForgetsItsNativeMenuWithIt)
{
    CQZ_VMenu menu;
    CQZ_VMenu* submenu = new CQZ_VMenu(50);
    menu.AppendSubmenu(L"Sub", submenu);
    submenu->AppendItem(L"x", 1, true);
    HMENU native = menu.GetNativeMenu();
    HMENU nativeSubmenu = submenu->GetExistingNativeMenu();
    ASSERT_TRUE(IsMenu(nativeSubmenu));
    // 50 is the submenu's own ID, so the whole submenu goes. The handle was saved beforehand
    // because the submenu object must not be used after this call.
    menu.RemoveItemsInRange(50, 50);
    EXPECT_EQ(0, GetMenuItemCount(native));
    EXPECT_FALSE(IsMenu(nativeSubmenu));
}

namespace {

CQZ_VMenu* gTrackedDuringTracking;
WNDPROC gStaticProcedure;

// Tracking a popup does not return until the menu closes, so the tracked menu can be seen only
// from a message sent meanwhile. Each message still goes on to the window's former procedure.
LRESULT CALLBACK NoteTrackedMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP)
        gTrackedDuringTracking = CQP_Application::Get()->GetTrackedMenu();
    return CallWindowProcW(gStaticProcedure, window, message, wParam, lParam);
}

class MenuTrackWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a window there is nothing to subclass; each test then deals with the missing
        // window itself.
        if (!mWindow.Get())
            return;
        // The former procedure is stored before ShowWindow, which sends messages that
        // NoteTrackedMenu already has to pass on.
        gStaticProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(mWindow.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteTrackedMenu)));
        ShowWindow(mWindow.Get(), SW_SHOW);
        // Windows expects the owner of a popup menu to be the foreground window.
        SetForegroundWindow(mWindow.Get());
        gTrackedDuringTracking = nullptr;
        mMenu.AppendItem(L"First", 101, true);
        mMenu.AppendItem(L"Second", 102, true);
    }

    // Declared first, so it is built before the window and the menu and destroyed after them;
    // NoteTrackedMenu reaches it through Get().
    CQP_Application mApplication;
    CQZ_TestWindow mWindow;
    CQZ_VMenu mMenu;
};

} // namespace

TEST_F(MenuTrackWindows, ACancelledMenuChoosesNothing)
{
    QZ_REQUIRE_TEST_WINDOW(mWindow);
    // Posted beforehand because TrackPopup blocks. The message waits in the queue until the menu's
    // own message loop takes it.
    PostMessageW(mWindow.Get(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(nullptr, mMenu.TrackPopup(mWindow.Get(), 20.7f, 20.2f));
    EXPECT_EQ(&mMenu, gTrackedDuringTracking);
    EXPECT_EQ(nullptr, mApplication.GetTrackedMenu());
}

TEST_F(MenuTrackWindows, AKeyChoosesTheItem)
{
    QZ_REQUIRE_TEST_WINDOW(mWindow);
    // The menu opens with nothing selected: the first Down selects First, the second selects
    // Second, and Return chooses it, which gives ID 102.
    PostMessageW(mWindow.Get(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(mWindow.Get(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(mWindow.Get(), WM_KEYDOWN, VK_RETURN, 0);
    const CQZ_VMenuItem* chosen = mMenu.TrackPopup(mWindow.Get(), 20, 20);
    ASSERT_NE(nullptr, chosen);
    EXPECT_EQ(102, chosen->GetItemID());
    EXPECT_EQ(nullptr, mApplication.GetTrackedMenu());
}
