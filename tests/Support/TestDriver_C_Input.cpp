// CQZ_TestDriver: keys, characters and mouse presses as a user gives them, and the driver's own window that takes the focus.
#include "TestDriver.h"

namespace {

constexpr wchar_t kFocusClass[] = L"QZ_TestDriverFocus";

INPUT KeyInput(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

INPUT MouseInput(DWORD flags, LONG x, LONG y)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// Absolute mouse coordinates run from 0 to 65535 over the primary screen.
LONG Normalised(LONG at, int size)
{
    return static_cast<LONG>((static_cast<int64_t>(at) * 65535 + size / 2) / (size > 1 ? size - 1 : 1));
}

// Another process's window comes to the foreground only when the system lets it: the result is checked.
bool BringToForeground(HWND window)
{
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    for (;;) {
        SetForegroundWindow(window);
        if (GetForegroundWindow() == window)
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(CQZ_TestDriver::kPollInterval);
    }
}

// Without a window manager the foreground window is not raised: a press would land on the window above it.
bool WaitUntilOnTopAt(HWND window, POINT point)
{
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (WindowFromPoint(point) != window) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(CQZ_TestDriver::kPollInterval);
    }
    return true;
}

bool SendInputs(std::vector<INPUT>& inputs)
{
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

// Input is read after every sent message, so an idle wait alone does not show it was handled. A thread attached
// to the window's thread shares its input state, which changes as that thread takes each key from its queue: the
// chord's first key, pressed first and released last, toggles once taken down and is up again once its release
// was taken, after the keys between.
class CTakenKeys
{
public:
    CTakenKeys(HWND window, WORD key)
        : mKey(key), mThread(GetWindowThreadProcessId(window, nullptr)),
          mAttached(AttachThreadInput(GetCurrentThreadId(), mThread, TRUE) != FALSE), mToggle(Toggle())
    {
    }
    ~CTakenKeys()
    {
        if (mAttached)
            AttachThreadInput(GetCurrentThreadId(), mThread, FALSE);
    }
    CTakenKeys(const CTakenKeys&) = delete;
    CTakenKeys& operator=(const CTakenKeys&) = delete;

    // Polled without a pause: a key taken and released between two reads shows only by its toggle, which the
    // system's own keyboard refresh may clear again.
    bool Wait() const
    {
        if (!mAttached)
            return false;
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        bool taken = false;
        for (;;) {
            const SHORT state = GetKeyState(mKey);
            taken = taken || (state & 0x8000) != 0 || ((state & 1) != 0) != mToggle;
            if (taken && (state & 0x8000) == 0)
                return true;
            if (GetTickCount64() >= end)
                return false;
        }
    }

private:
    bool Toggle() const { return (GetKeyState(mKey) & 1) != 0; }

    WORD mKey;
    DWORD mThread;
    bool mAttached;
    bool mToggle;
};

} // namespace

bool CQZ_TestDriver::PressKeys(HWND frame, const std::vector<WORD>& chord)
{
    if (chord.empty() || !BringToForeground(frame))
        return false;
    std::vector<INPUT> inputs;
    for (WORD key : chord)
        inputs.push_back(KeyInput(key, false));
    for (auto key = chord.rbegin(); key != chord.rend(); ++key)
        inputs.push_back(KeyInput(*key, true));
    const CTakenKeys taken(frame, chord.front());
    return SendInputs(inputs) && taken.Wait();
}

bool CQZ_TestDriver::TypeCharacters(HWND view, const std::wstring& characters)
{
    for (wchar_t c : characters) {
        LRESULT ignored = 0;
        if (!Send(view, WM_CHAR, c, 1, ignored))
            return false;
    }
    return true;
}

bool CQZ_TestDriver::ClickAt(HWND window, int32_t x, int32_t y)
{
    POINT point = {x, y};
    if (!ClientToScreen(window, &point))
        return false;
    HWND top = GetAncestor(window, GA_ROOT);
    if (!top || !BringToForeground(top))
        return false;
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!WaitUntilOnTopAt(window, point))
        return false;
    const LONG ax = Normalised(point.x, GetSystemMetrics(SM_CXSCREEN));
    const LONG ay = Normalised(point.y, GetSystemMetrics(SM_CYSCREEN));
    std::vector<INPUT> inputs = {MouseInput(MOUSEEVENTF_MOVE, ax, ay), MouseInput(MOUSEEVENTF_LEFTDOWN, ax, ay),
                                 MouseInput(MOUSEEVENTF_LEFTUP, ax, ay)};
    return SendInputs(inputs);
}

// One pixel at the screen's bottom-right corner, where no frame of the program reaches.
bool CQZ_TestDriver::TakeFocus()
{
    if (!mFocusWindow) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kFocusClass;
        RegisterClassW(&windowClass);
        mFocusWindow = CreateWindowExW(WS_EX_TOOLWINDOW, kFocusClass, L"Driver", WS_POPUP,
                                       GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1, 1, 1,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!mFocusWindow)
            return false;
        ShowWindow(mFocusWindow, SW_SHOW);
    }
    if (!BringToForeground(mFocusWindow))
        return false;
    SetFocus(mFocusWindow);
    // The program hears of the lost focus through its own queue.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    return GetFocus() == mFocusWindow;
}
