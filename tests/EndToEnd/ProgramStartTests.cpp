// Tests of Tessel.exe started as a user starts it: a frame for each word of its command line, closing frames, the exit code and what it stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QP_Messages.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "TestDriver.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

std::wstring ProgramPath()
{
    std::wstring program = L"" TESSEL_PROGRAM;
    std::replace(program.begin(), program.end(), L'/', L'\\');
    return program;
}

// A page without a title of its own: its frame is titled with its file name.
void WritePage(const std::wstring& path)
{
    QZ_WriteWholeFile(path, "<html><body><p>Text of the page.</p></body></html>\n");
}

class ProgramStartWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!CQZ_TestWindow::IsDisplayGiven())
            GTEST_SKIP() << "the program's frames need a display";
    }

    // Starts the program and waits for its frames, shown, with these titles in any order, and for its thread
    // to be idle; the frames then.
    std::vector<HWND> StartAndWaitForFrames(const std::vector<std::wstring>& words, std::vector<std::wstring> titles)
    {
        if (!mDriver.Start(words)) {
            ADD_FAILURE() << QZ_TestNarrow(mDriver.GetProblem().c_str());
            return {};
        }
        return WaitForFrames(std::move(titles));
    }

    // Titles change while a page loads: the frames count once they hold the titles.
    std::vector<HWND> WaitForFrames(std::vector<std::wstring> titles)
    {
        std::sort(titles.begin(), titles.end());
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        std::vector<std::wstring> shown;
        for (;;) {
            const std::vector<HWND> frames =
                mDriver.WaitForShownWindows(kQP_DocumentFrameClassName, titles.size(), CQZ_TestDriver::kDefaultLimit);
            shown = Titles(frames);
            if (!frames.empty() && shown == titles && mDriver.WaitUntilIdle(frames.front()) && Titles(frames) == titles)
                return frames;
            if (GetTickCount64() >= end)
                break;
            Sleep(CQZ_TestDriver::kPollInterval);
        }
        ADD_FAILURE() << "the frames were not shown with their titles; the program's windows:\n"
                      << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
        return {};
    }

    static std::vector<std::wstring> Titles(const std::vector<HWND>& frames)
    {
        std::vector<std::wstring> titles;
        for (HWND frame : frames)
            titles.push_back(CQZ_TestDriver::ReadText(frame));
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    // The program's exit code once it ended, else a failure and -1.
    int32_t ExitCode()
    {
        int32_t code = -1;
        EXPECT_TRUE(mDriver.WaitForEnd(CQZ_TestDriver::kDefaultLimit, code)) << "the program did not end";
        return code;
    }

    CQZ_TestTempFolder mFolder;
    CQZ_TestDriver mDriver{ProgramPath()};
};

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
