// The mouse and keys as a user works them (SendInput) and a window shown for one test, for tests of real windows under Xvfb.
#pragma once

#include "QP_Windows.h"

// Input reaches the windows once this thread has looked at its messages.
inline void QZ_TestPumpMessages(int rounds = 10)
{
    MSG message;
    for (int i = 0; i < rounds; ++i) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// Moves the pointer to the screen point.
inline void QZ_TestMouseTo(int x, int y)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    QZ_TestPumpMessages();
}

inline void QZ_TestMouseButton(bool down)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    QZ_TestPumpMessages();
}

inline void QZ_TestRightButton(bool down)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &input, sizeof input);
    QZ_TestPumpMessages();
}

// Presses and releases the key.
inline void QZ_TestKey(WORD virtualKey)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    QZ_TestPumpMessages();
}

// Shows a top-level window on top, activated, for the test's time, and hides it afterwards.
class CQZ_TestShownWindow
{
public:
    explicit CQZ_TestShownWindow(HWND window) : mWindow(window)
    {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(window);
        UpdateWindow(window);
        QZ_TestPumpMessages();
    }
    ~CQZ_TestShownWindow() { ShowWindow(mWindow, SW_HIDE); }
    CQZ_TestShownWindow(const CQZ_TestShownWindow&) = delete;
    CQZ_TestShownWindow& operator=(const CQZ_TestShownWindow&) = delete;

private:
    HWND mWindow;
};
