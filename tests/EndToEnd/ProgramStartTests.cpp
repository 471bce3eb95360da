// Tests of Tessel.exe started as a user starts it: a frame for each word of its command line, closing frames, the application's commands, the exit code and what it stores.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Messages.h"

namespace {

// A page without a title of its own: its frame is titled with its file name.
void WritePage(const std::wstring& path)
{
    QZ_WriteWholeFile(path, "<html><body><p>Text of the page.</p></body></html>\n");
}

using ProgramStartWindows = CQZ_ProgramTest;

} // namespace

TEST_F(ProgramStartWindows, EachWordShowsAFrameWithItsTitleAndClosingEveryFrameEndsWithZero)
{
    CreateDirectoryW(mFolder.PathOf(L"My Pages").c_str(), nullptr);
    const std::wstring blank = mFolder.PathOf(L"My Pages\\first page.htm");
    const std::wstring plain = mFolder.PathOf(L"second.htm");
    WritePage(blank);
    WritePage(plain);
    struct Case
    {
        const char* name;
        std::vector<std::wstring> words;
        std::vector<std::wstring> titles;
    } cases[] = {
        {"a path with a blank and a plain one", {blank, plain}, {L"first page", L"second"}},
        {"two equal paths", {plain, plain}, {L"second", L"second"}},
        {"no words", {}, {L"Untitled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HWND> frames = StartAndWaitForFrames(c.words, c.titles);
        ASSERT_EQ(c.titles.size(), frames.size());
        for (HWND frame : frames)
            EXPECT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
        EXPECT_EQ(0, ExitCode());
    }
}

TEST_F(ProgramStartWindows, ClosingOneFrameLeavesTheOtherAndClosingTheLastEndsTheProgram)
{
    const std::wstring first = mFolder.PathOf(L"first.htm");
    const std::wstring second = mFolder.PathOf(L"second.htm");
    WritePage(first);
    WritePage(second);
    ASSERT_EQ(2u, StartAndWaitForFrames({first, second}, {L"first", L"second"}).size());

    const std::vector<HWND> closing = mDriver.FindWindows(kQP_DocumentFrameClassName, L"first");
    ASSERT_EQ(1u, closing.size());
    ASSERT_TRUE(CQZ_TestDriver::Post(closing.front(), WM_CLOSE, 0, 0));
    const std::vector<HWND> left = WaitForFrames({L"second"});
    ASSERT_EQ(1u, left.size());
    EXPECT_FALSE(IsWindow(closing.front()));
    EXPECT_TRUE(mDriver.IsRunning());

    ASSERT_TRUE(CQZ_TestDriver::Post(left.front(), WM_CLOSE, 0, 0));
    EXPECT_EQ(0, ExitCode());
}

// The object message tells the program's own windows from any other: the driver's window is not one.
TEST_F(ProgramStartWindows, AFrameAnswersTheWindowObjectMessageAndTheDriversOwnWindowDoesNot)
{
    const std::vector<HWND> frames = StartAndWaitForFrames({}, {L"Untitled"});
    ASSERT_EQ(1u, frames.size());
    const UINT objectMessage = RegisterWindowMessageW(kQP_WindowObjectMessageName);
    LRESULT answer = 0;
    ASSERT_TRUE(CQZ_TestDriver::Send(frames.front(), objectMessage, 0, 0, answer));
    EXPECT_NE(0, answer);

    CQZ_TestWindow own;
    QZ_REQUIRE_TEST_WINDOW(own);
    ASSERT_TRUE(CQZ_TestDriver::Send(own.Get(), objectMessage, 0, 0, answer));
    EXPECT_EQ(0, answer);
    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}

// Every start begins from the defaults: the settings of the run before are gone, the tests' own sections stay.
TEST_F(ProgramStartWindows, AStartWritesTheProgramsPathIntoSettingsThatBeganEmpty)
{
    const std::wstring misc = L"Software\\Brelloc\\Tessel\\Misc";
    const std::wstring leftOver = L"Software\\Brelloc\\Tessel\\Left Over";
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, leftOver.c_str(), L"Stale", REG_SZ, L"x", 4));
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, QZ_TestRegistryPath(L"Kept").c_str(), L"Kept",
                                             REG_SZ, L"x", 4));
    const std::vector<HWND> frames = StartAndWaitForFrames({}, {L"Untitled"});
    ASSERT_EQ(1u, frames.size());

    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, leftOver.c_str(), 0, KEY_READ, &key));
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, QZ_TestRegistryPath(L"Kept").c_str(), 0, KEY_READ, &key));
    RegCloseKey(key);
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof path;
    EXPECT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, misc.c_str(), L"Path", RRF_RT_REG_SZ, nullptr, path, &size));
    EXPECT_EQ(0, _wcsicmp(ProgramPath().c_str(), path)) << QZ_TestNarrow(path);

    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}

// The application's commands reach it from any frame: New opens another frame, About shows the version, Exit
// closes every frame and ends the program.
TEST_F(ProgramStartWindows, TheApplicationsCommandsRunFromAFrame)
{
    constexpr int32_t kNew = 1770;
    constexpr int32_t kAbout = 11310;
    constexpr int32_t kExit = 2570;
    const std::vector<HWND> first = StartAndWaitForFrames({}, {L"Untitled"});
    ASSERT_EQ(1u, first.size());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(first.front(), kNew));
    const std::vector<HWND> both = WaitForFrames({L"Untitled", L"Untitled"});
    ASSERT_EQ(2u, both.size());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(first.front(), kAbout));
    const HWND about = mDriver.WaitForMessageBox(L"About Brelloc Tessel");
    ASSERT_NE(nullptr, about) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    const std::wstring text = CQZ_TestDriver::ReadMessageBoxText(about);
    EXPECT_NE(std::wstring::npos, text.find(L"Tessel 1.0-005")) << QZ_TestNarrow(text.c_str());
    ASSERT_TRUE(CQZ_TestDriver::PressButton(about, L"OK"));
    // The press is posted: the box goes once its own loop has read it.
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (IsWindow(about) && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    EXPECT_FALSE(IsWindow(about));
    ASSERT_TRUE(mDriver.WaitUntilIdle(first.front()));

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(both.back(), kExit));
    EXPECT_EQ(0, ExitCode());
}
