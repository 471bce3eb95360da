// CQZ_TestDriver: drives Tessel.exe from outside, as a user meets it: starts it, finds and reads its windows, sends them messages and commands, and waits for its end.
//
// Only the one process it started is ever ended. Before each start the program's own settings sections
// are deleted from the scratch Wine prefix's registry (the tests' "Test-" sections stay), so that every
// run begins from the defaults. Waits poll up to a limit in milliseconds and answer what they found.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QP_Windows.h"

// A window's client area as 32-bit 0x00RRGGBB pixels, top row first.
struct SQZ_TestCapture
{
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::vector<uint32_t> mPixels;

    uint32_t At(int32_t x, int32_t y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    // Pixels whose channels differ from the colour's by more than the tolerance.
    int32_t CountOtherThan(uint32_t color, int32_t tolerance) const;
};

class CQZ_TestDriver
{
public:
    static constexpr DWORD kDefaultLimit = 30000;
    static constexpr DWORD kPollInterval = 20;

    // The program by its full Windows path.
    explicit CQZ_TestDriver(std::wstring program);
    // Ends the program when it still runs.
    ~CQZ_TestDriver();
    CQZ_TestDriver(const CQZ_TestDriver&) = delete;
    CQZ_TestDriver& operator=(const CQZ_TestDriver&) = delete;

    // ---- The process (TestDriver.cpp) ----
    // Deletes the program's settings, then starts it with the words quoted by the Windows rules; false
    // (with the reason in GetProblem) when it did not start or another start of this driver still runs.
    bool Start(const std::vector<std::wstring>& words);
    bool IsRunning() const;
    DWORD GetProcessId() const { return mProcessId; }
    // True once the program ended within the limit; its exit code then.
    bool WaitForEnd(DWORD limit, int32_t& exitCode);
    // Ends the started program at once (its exit code becomes 255) and waits for it.
    void End();
    const std::wstring& GetProblem() const { return mProblem; }

    // ---- Windows (TestDriver_C_Windows.cpp) ----
    // The program's top-level windows of the class whose title is the one given (any title when null), in
    // the system's z-order.
    std::vector<HWND> FindWindows(const wchar_t* className, const wchar_t* title = nullptr) const;
    // Waits until the program has the number of such windows, each shown; the windows then, else none.
    std::vector<HWND> WaitForShownWindows(const wchar_t* className, size_t count, DWORD limit = kDefaultLimit,
                                          const wchar_t* title = nullptr) const;
    // Waits for a shown window of the program with the class and title (any when null); null after the limit.
    HWND WaitForShownWindow(const wchar_t* className, const wchar_t* title = nullptr,
                            DWORD limit = kDefaultLimit) const;
    // Waits until the window's thread is back in its message loop with nothing left to do: it answered
    // WM_NULL, the process waits for input, and WM_NULL is answered again.
    bool WaitUntilIdle(HWND window, DWORD limit = kDefaultLimit) const;
    // Each top-level window of the program, its children below it indented: class, "title", shown.
    std::wstring DumpWindowTree() const;

    // Sends within the limit; false when the window's thread did not answer.
    static bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                     DWORD limit = kDefaultLimit);
    static bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Posts WM_COMMAND with the id, as a menu item does; posted, so that a dialog it opens does not block.
    static bool PostCommand(HWND window, int32_t id);
    static std::vector<HWND> FindChildren(HWND parent, const wchar_t* className, const wchar_t* title = nullptr);
    static std::wstring ReadText(HWND window);
    // A frame's own title: its text without the " - [child]" that a maximized MDI child adds to it.
    static std::wstring ReadTitle(HWND window);
    static std::wstring ReadClass(HWND window);
    // The client area as the screen shows it.
    static SQZ_TestCapture Capture(HWND window);

    // ---- Message boxes (TestDriver_C_Windows.cpp) ----
    // Waits for a shown message box of the program with the title; null after the limit.
    HWND WaitForMessageBox(const wchar_t* title, DWORD limit = kDefaultLimit) const;
    // The box's message text.
    static std::wstring ReadMessageBoxText(HWND box);
    // Clicks the box's button whose label, without its "&", is the one given; false without one.
    static bool PressButton(HWND box, const wchar_t* label);

    // ---- Settings (TestDriver_C_Registry.cpp) ----
    // Deletes HKEY_CURRENT_USER\Software\Brelloc\Tessel's values and sections but the tests' own; only
    // inside a scratch Wine prefix, else false.
    static bool DeleteProgramSettings();
    // A value of the program's main settings section, written at every start after the deletion.
    void SetStartSetting(const wchar_t* name, const wchar_t* text);

private:
    void CloseProcess();
    bool WriteStartSettings() const;

    std::wstring mProgram;
    HANDLE mProcess = nullptr;
    DWORD mProcessId = 0;
    std::wstring mProblem;
    std::vector<std::pair<std::wstring, std::wstring>> mStartSettings;
};

// The words as one command line by the Windows rules: a word with a blank or a quote, or an empty one, is
// quoted; its quotes and the backslashes before them are escaped.
std::wstring QZ_TestQuoteCommandLine(const std::vector<std::wstring>& words);
