// Tests of Tessel.exe's main window as a user meets it: its window tree, the status bar command kept for the next start, and the toolbar set stored at the end.
#include <string>

#include "ProgramTest.h"
#include "QZ_SettingsKeys.h"

namespace {

constexpr int32_t kStatusbarCommand = 3450;

std::wstring ProgramSection(const wchar_t* section)
{
    return std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName + L"\\" + section;
}

// The text of a value of one of the program's settings sections; empty when there is none.
std::wstring ReadProgramSetting(const wchar_t* section, const wchar_t* name)
{
    wchar_t text[4096] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, ProgramSection(section).c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS)
        return std::wstring();
    return text;
}

bool IsShown(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The one status bar of the frame; null when there is not exactly one.
HWND StatusbarOf(HWND frame)
{
    const std::vector<HWND> bars = CQZ_TestDriver::FindChildren(frame, L"QZ_Window_S_Statusbar");
    return bars.size() == 1 ? bars.front() : nullptr;
}

// A posted command may still wait in the queue when the driver first finds the program idle: the bar is
// looked at until it hides or the limit passes.
bool WaitUntilHidden(HWND window)
{
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (IsShown(window) && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    return !IsShown(window);
}

class MainWindowWindows : public CQZ_ProgramTest
{
protected:
    // A short page in the test's folder; its path.
    std::wstring WritePage()
    {
        const std::wstring page = mFolder.PathOf(L"short.htm");
        QZ_WriteWholeFile(page, "<html><body><p>One paragraph.</p></body></html>\n");
        return page;
    }

    void CloseAndEnd(const std::vector<HWND>& frames)
    {
        for (HWND frame : frames)
            CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, ExitCode());
    }
};

} // namespace

TEST_F(MainWindowWindows, APageShowsTheWholeWindowTreeOfTheMainWindow)
{
    const std::vector<HWND> frames = StartAndWaitForFrames({WritePage()}, {L"short"});
    ASSERT_EQ(1u, frames.size());
    const HWND frame = frames.front();
    const std::string tree = QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    EXPECT_EQ(L"QP_Window_S_Frame_S_Document", CQZ_TestDriver::ReadClass(frame));

    const std::vector<HWND> clients = CQZ_TestDriver::FindChildren(frame, L"MDIClient");
    ASSERT_EQ(1u, clients.size()) << tree;
    EXPECT_EQ(frame, GetParent(clients.front()));
    const std::vector<HWND> editFrames =
        CQZ_TestDriver::FindChildren(clients.front(), L"QP_Window_S_EditFrame_S_Text_MDI", L"Normal");
    ASSERT_EQ(1u, editFrames.size()) << tree;
    EXPECT_EQ(clients.front(), GetParent(editFrames.front()));
    EXPECT_EQ(1u, CQZ_TestDriver::FindChildren(editFrames.front(), L"QP_Window_S_EditView").size()) << tree;

    const HWND statusbar = StatusbarOf(frame);
    ASSERT_NE(nullptr, statusbar) << tree;
    EXPECT_TRUE(IsShown(statusbar));
    EXPECT_EQ(1u, CQZ_TestDriver::FindChildren(statusbar, L"Static").size()) << tree;

    const std::vector<HWND> docks = CQZ_TestDriver::FindChildren(frame, L"QZ_Window_S_Dock");
    EXPECT_EQ(4u, docks.size()) << tree;
    for (HWND dock : docks)
        EXPECT_EQ(frame, GetParent(dock));
    const std::vector<HWND> splitters = CQZ_TestDriver::FindChildren(frame, L"QZ_Window_S_Splitter");
    ASSERT_EQ(1u, splitters.size()) << tree;
    EXPECT_FALSE(IsShown(splitters.front())) << "the log is hidden";

    CloseAndEnd(frames);
    const std::wstring names = ReadProgramSetting(L"Toolbars - Document 1.0-002", L"ToolbarNames");
    EXPECT_EQ(0u, names.find(L"Standard;Formatting;")) << QZ_TestNarrow(names.c_str());
    EXPECT_NE(std::wstring::npos, ReadProgramSetting(L"Toolbars - Document 1.0-002", L"Standard").find(L"<DL>"))
        << "the Standard toolbar's stored description";
}

// The driver clears the settings before each start, so the stored state is handed to the next start as it was
// left.
TEST_F(MainWindowWindows, TheStatusBarCommandHidesItAndTheNextStartShowsNone)
{
    const std::wstring page = WritePage();
    std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"short"});
    ASSERT_EQ(1u, frames.size());
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kStatusbarCommand));
    ASSERT_NE(nullptr, StatusbarOf(frames.front()));
    EXPECT_TRUE(WaitUntilHidden(StatusbarOf(frames.front())));
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    CloseAndEnd(frames);

    const std::wstring stored = ReadProgramSetting(L"Defaults", L"ShowStatusbar");
    EXPECT_EQ(L"FALSE", stored);
    mDriver.SetStartSetting(L"ShowStatusbar", stored.c_str());
    frames = StartAndWaitForFrames({page}, {L"short"});
    ASSERT_EQ(1u, frames.size());
    ASSERT_NE(nullptr, StatusbarOf(frames.front()));
    EXPECT_FALSE(IsShown(StatusbarOf(frames.front()))) << "the next start";
    CloseAndEnd(frames);
}
