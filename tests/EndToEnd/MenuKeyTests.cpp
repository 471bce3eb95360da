// Tests of the menu bar and the shortcut keys in Tessel.exe from outside, with keys as a user presses them: a menu opened by its mnemonic and closed by Escape, the whole page copied, typing undone through the Edit menu.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"

namespace {

// The class of the windows that show an open popup menu.
constexpr wchar_t kPopupMenuClass[] = L"#32768";
// The caption of the question a modified document's frame asks when it closes.
constexpr wchar_t kModifiedCaption[] = L"Document is modified.                  ";

class MenuKeyWindows : public CQZ_ProgramTest
{
protected:
    // Tessel.exe on a page of one paragraph; its frame, with the view idle.
    bool StartOnPage()
    {
        const std::wstring page = mFolder.PathOf(L"menus.htm");
        QZ_WriteWholeFile(page, "<html><body><p>Hello world</p></body></html>\n");
        const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"menus"});
        if (frames.size() != 1)
            return false;
        mFrame = frames.front();
        const std::vector<HWND> views = CQZ_TestDriver::FindChildren(mFrame, kQP_EditViewClassName);
        if (views.size() != 1) {
            ADD_FAILURE() << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
            return false;
        }
        mView = views.front();
        return mDriver.WaitUntilIdle(mFrame);
    }

    // Keys, then the frame's thread back in its loop (or in a menu's, which answers too).
    void Press(const std::vector<WORD>& chord)
    {
        ASSERT_TRUE(CQZ_TestDriver::PressKeys(mFrame, chord)) << "the frame did not take the keyboard";
        ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
    }

    // Whether a popup menu of the program is shown, waited for until it is as wanted or the limit passes.
    bool WaitForPopupShown(bool shown)
    {
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        for (;;) {
            bool any = false;
            for (HWND popup : mDriver.FindWindows(kPopupMenuClass))
                any = any || IsWindowVisible(popup);
            if (any == shown || GetTickCount64() >= end)
                return any;
            Sleep(CQZ_TestDriver::kPollInterval);
        }
    }

    // Ctrl+A and Ctrl+C; the clipboard's text then, without the line ends after the last paragraph.
    std::wstring CopyAll()
    {
        Press({VK_CONTROL, 'A'});
        const DWORD sequence = GetClipboardSequenceNumber();
        Press({VK_CONTROL, 'C'});
        EXPECT_TRUE(CQZ_TestDriver::WaitForClipboardAfter(sequence)) << "nothing was copied";
        std::wstring text = CQZ_TestDriver::ReadClipboardText();
        while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
            text.pop_back();
        return text;
    }

    // A click in the text, the double-click time after any other, then Home: the caret at the line's start.
    void PutCaretAtStart()
    {
        Sleep(GetDoubleClickTime() + 100);
        ASSERT_TRUE(CQZ_TestDriver::ClickAt(mView, 20, 20));
        ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
        Press({VK_HOME});
    }

    // WM_CLOSE, "No" to a save question if one comes, and the program's end.
    void Close()
    {
        CQZ_TestDriver::Post(mFrame, WM_CLOSE, 0, 0);
        int32_t code = -1;
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        while (!mDriver.WaitForEnd(CQZ_TestDriver::kPollInterval, code) && GetTickCount64() < end)
            if (HWND box = mDriver.WaitForMessageBox(kModifiedCaption, 0))
                CQZ_TestDriver::PressButtonById(box, IDNO);
        EXPECT_EQ(0, code);
    }

    HWND mFrame = nullptr;
    HWND mView = nullptr;
};

} // namespace

// Alt+F opens File from the bar; Escape closes the menu again and a second leaves the bar.
TEST_F(MenuKeyWindows, AltFOpensTheFileMenuAndEscapeClosesIt)
{
    ASSERT_TRUE(StartOnPage());
    ASSERT_FALSE(WaitForPopupShown(false)) << "a menu was open before the keys";
    Press({VK_MENU, 'F'});
    EXPECT_TRUE(WaitForPopupShown(true)) << "Alt+F opened no menu";
    Press({VK_ESCAPE});
    EXPECT_FALSE(WaitForPopupShown(false)) << "Escape left the menu open";
    Press({VK_ESCAPE});
    EXPECT_TRUE(mDriver.ShownBoxes().empty());
    Close();
}

// The shortcuts copy the page's text; typing is undone by Undo's mnemonic in the Edit menu, so the same keys copy
// the page's text as it was.
TEST_F(MenuKeyWindows, CtrlACtrlCCopyThePageAndAltEUUndoesTyping)
{
    ASSERT_TRUE(StartOnPage());
    PutCaretAtStart();
    EXPECT_EQ(L"Hello world", CopyAll());
    PutCaretAtStart();
    ASSERT_TRUE(CQZ_TestDriver::TypeCharacters(mView, L"abc"));
    EXPECT_EQ(L"abcHello world", CopyAll()) << "the typing reached the page";
    Press({VK_MENU, 'E'});
    ASSERT_TRUE(WaitForPopupShown(true)) << "Alt+E opened no menu";
    Press({'U'});
    EXPECT_FALSE(WaitForPopupShown(false)) << "the pick left the menu open";
    EXPECT_EQ(L"Hello world", CopyAll()) << "Undo did not take the typing back";
    Close();
}
