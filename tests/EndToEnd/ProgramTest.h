// CQZ_ProgramTest: the fixture of the tests that start Tessel.exe and wait for its document frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QP_Window_S_Frame_S_Document.h"
#include "TestDriver.h"
#include "TestSupport.h"
#include "TestWindow.h"

class CQZ_ProgramTest : public testing::Test
{
protected:
    static std::wstring ProgramPath()
    {
        std::wstring program = L"" TESSEL_PROGRAM;
        std::replace(program.begin(), program.end(), L'/', L'\\');
        return program;
    }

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
        for (;;) {
            const std::vector<HWND> frames =
                mDriver.WaitForShownWindows(kQP_DocumentFrameClassName, titles.size(), CQZ_TestDriver::kDefaultLimit);
            if (!frames.empty() && Titles(frames) == titles && mDriver.WaitUntilIdle(frames.front()) &&
                Titles(frames) == titles)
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
            titles.push_back(CQZ_TestDriver::ReadTitle(frame));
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

// The window's capture, taken again every 50 ms until `wanted` accepts one or the limit passes; the last one
// taken. A command posted to the program may run after the driver's idle wait has been answered.
template <typename Wanted>
SQZ_TestCapture QZ_TestWaitForCapture(HWND window, Wanted wanted, DWORD limit = CQZ_TestDriver::kDefaultLimit)
{
    const ULONGLONG end = GetTickCount64() + limit;
    SQZ_TestCapture capture = CQZ_TestDriver::Capture(window);
    while (!wanted(capture) && GetTickCount64() < end) {
        Sleep(50);
        capture = CQZ_TestDriver::Capture(window);
    }
    return capture;
}
