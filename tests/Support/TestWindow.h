// CQZ_TestWindow: a real top-level window for the tests of child windows, and the rule for when none can be made.
#pragma once

#include "QP_Windows.h"

#include <cstdlib>

// Wine makes windows only with a display. Tests that need one live in suites whose names end in
// "Windows": scripts/test runs them apart, in one CTest entry per program with a display (its own
// Xvfb when none is set), and the other entries leave them out.
class CQZ_TestWindow
{
public:
    explicit CQZ_TestWindow(int width = 400, int height = 300)
        : mWindow(CreateWindowExW(0, L"STATIC", L"Tessel test window", WS_POPUP, 0, 0, width, height,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~CQZ_TestWindow()
    {
        if (mWindow)
            DestroyWindow(mWindow);
    }
    CQZ_TestWindow(const CQZ_TestWindow&) = delete;
    CQZ_TestWindow& operator=(const CQZ_TestWindow&) = delete;

    HWND Get() const { return mWindow; }
    // With a display a window must come; without one the test is skipped.
    static bool IsDisplayGiven()
    {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    }

private:
    HWND mWindow;
};

// Ends the test when no window was made: a failure where a display was given, else a skip.
#define QZ_REQUIRE_WINDOW(made)                                                                               \
    do {                                                                                                      \
        if (!(made)) {                                                                                        \
            if (CQZ_TestWindow::IsDisplayGiven())                                                             \
                FAIL() << "no window was made although a display is set";                                     \
            GTEST_SKIP() << "no window can be made without a display";                                       \
        }                                                                                                     \
    } while (false)

#define QZ_REQUIRE_TEST_WINDOW(testWindow) QZ_REQUIRE_WINDOW((testWindow).Get() != nullptr)
