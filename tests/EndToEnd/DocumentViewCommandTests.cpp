// Tests of the document view's commands in Tessel.exe: the show-spaces option and its stored setting across starts, and a link's context menu chosen by keys.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
#include "QZ_SettingsKeys.h"
#include "TestWindowInput.h"

namespace {

using DocumentViewCommandWindows = CQZ_ProgramTest;

constexpr int32_t kShowSpace = 9690;

// A value of the program's main settings section; empty when it has none.
std::wstring ReadProgramSetting(const wchar_t* name)
{
    const std::wstring path = std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName + L"\\Defaults";
    wchar_t value[256] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::wstring();
    return value;
}

// The program's one document view, idle and laid out.
HWND FindView(CQZ_TestDriver& driver, HWND frame)
{
    const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frame, kQP_EditViewClassName);
    if (views.size() != 1) {
        ADD_FAILURE() << QZ_TestNarrow(driver.DumpWindowTree().c_str());
        return nullptr;
    }
    driver.WaitUntilIdle(frame);
    return views.front();
}

} // namespace

// The toggle redraws the view at once, stores "FALSE", and a start with that setting draws the same picture.
TEST_F(DocumentViewCommandWindows, ShowSpacesTogglesTheMarksAndTheNextStartKeepsItsSetting)
{
    mDriver.SetStartSetting(kQZ_KeyCaretFrequency, L"100000000");
    const std::wstring page = mFolder.PathOf(L"spaces.htm");
    QZ_WriteWholeFile(page, "<html><body><p style=\"font-size: 24pt\">a b c d e f g h</p></body></html>\n");
    std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"spaces"});
    ASSERT_EQ(1u, frames.size());
    HWND view = FindView(mDriver, frames.front());
    ASSERT_NE(nullptr, view);
    const SQZ_TestCapture marked = CQZ_TestDriver::Capture(view);
    ASSERT_GT(marked.mWidth, 0);
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(view, kShowSpace));
    // A posted command may run after an idle answer: the picture is watched until it changes.
    SQZ_TestCapture plain = QZ_TestWaitForCapture(view, [&](const SQZ_TestCapture& now) { return now.mPixels != marked.mPixels; });
    EXPECT_NE(marked.mPixels, plain.mPixels) << "the marks went";
    // The view may be drawn more than once after the command: its picture is taken once it holds still.
    plain = QZ_TestWaitForCapture(view, [&, last = plain](const SQZ_TestCapture& now) mutable {
        const bool still = now.mPixels == last.mPixels;
        last = now;
        return still;
    });
    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
    const std::wstring stored = ReadProgramSetting(kQZ_KeyShowSpace);
    EXPECT_EQ(L"FALSE", stored);

    mDriver.SetStartSetting(kQZ_KeyShowSpace, stored.c_str());
    frames = StartAndWaitForFrames({page}, {L"spaces"});
    ASSERT_EQ(1u, frames.size());
    view = FindView(mDriver, frames.front());
    ASSERT_NE(nullptr, view);
    // The first paint may come after the idle answer: the picture is watched until it shows the page.
    const SQZ_TestCapture again =
        QZ_TestWaitForCapture(view, [&](const SQZ_TestCapture& now) { return now.mPixels == plain.mPixels; });
    EXPECT_TRUE(again.mPixels == plain.mPixels) << "started without the marks";
    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}

// A right click selects the link; Down and Return pick the menu's first item, "Copy".
TEST_F(DocumentViewCommandWindows, TheContextMenuOfALinkCopiesItsTextWhenChosenByKeys)
{
    mDriver.SetStartSetting(kQZ_KeyCaretFrequency, L"100000000");
    const std::wstring page = mFolder.PathOf(L"link.htm");
    QZ_WriteWholeFile(page, "<html><body><p style=\"font-size: 40pt\"><a href=\"http://a.test/\">LinkLinkLink</a>"
                            "</p></body></html>\n");
    const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"link"});
    ASSERT_EQ(1u, frames.size());
    const HWND view = FindView(mDriver, frames.front());
    ASSERT_NE(nullptr, view);
    SetForegroundWindow(frames.front());
    POINT at = {80, 40};
    ClientToScreen(view, &at);
    QZ_TestMouseTo(at.x, at.y);
    QZ_TestRightButton(true);
    QZ_TestRightButton(false);
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (mDriver.FindWindows(L"#32768").empty() && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    ASSERT_FALSE(mDriver.FindWindows(L"#32768").empty()) << "the menu opened";
    QZ_TestKey(VK_DOWN);
    QZ_TestKey(VK_RETURN);
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    std::wstring copied;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            copied = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    EXPECT_EQ(L"LinkLinkLink", copied);
    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}
