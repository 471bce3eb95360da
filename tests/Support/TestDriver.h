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
    // Pixels with a channel off by more than the tolerance from the other capture's; every pixel when the
    // sizes differ.
    int32_t CountDifferentFrom(const SQZ_TestCapture& other, int32_t tolerance) const;
    // The same size, no channel off by more than 8 and at most one pixel in a thousand off.
    bool Matches(const SQZ_TestCapture& other) const;
    bool IsBlank() const { return mPixels.empty() || CountOtherThan(mPixels.front(), 0) == 0; }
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
    // Waits until the window's own title is the one given; false after the limit.
    static bool WaitForTitle(HWND window, const std::wstring& title, DWORD limit = kDefaultLimit);
    // Waits until the window is destroyed; false after the limit.
    static bool WaitForWindowGone(HWND window, DWORD limit = kDefaultLimit);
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

    // ---- Input (TestDriver_C_Input.cpp) ----
    // Brings the frame to the foreground and types the keys as the keyboard does: each key of the chord
    // pressed in order, then released in reverse (accelerators need the real key state), and waits until the
    // frame's thread took the last of them from its queue. False when the frame did not come to the
    // foreground, the input was refused or not taken within the limit.
    static bool PressKeys(HWND frame, const std::vector<WORD>& chord);
    // Sends WM_CHAR for each character; the send returns once the edit and its repaint were handled.
    static bool TypeCharacters(HWND view, const std::wstring& characters);
    // Presses and releases the left button at the client point, through the real input.
    static bool ClickAt(HWND window, int32_t x, int32_t y);
    // The driver's own small window at the screen's corner takes the keyboard focus, so that the program's
    // views draw no caret; false when it could not.
    bool TakeFocus();

    // ---- Captures (TestDriver_C_Captures.cpp) ----
    // Raises the window's top-level window to the top and captures the window's client area from the screen;
    // an empty capture (and the reason in the driver's problem) when another window still covers it.
    SQZ_TestCapture CaptureRaised(HWND window);
    // Waits until two captures 300 ms apart are the same and not blank; the last capture, empty after the
    // limit.
    SQZ_TestCapture WaitForSteadyCapture(HWND window, DWORD limit = kDefaultLimit);
    // Writes the capture as a PNG file.
    static bool WriteCapture(const SQZ_TestCapture& capture, const std::wstring& path);
    // Whether the captures match; when not, writes both and their difference into the folder (made when
    // missing) as <name>-expected.png, <name>-actual.png and <name>-difference.png.
    static bool CompareCaptures(const SQZ_TestCapture& expected, const SQZ_TestCapture& actual,
                                const std::wstring& folder, const std::wstring& name);

    // ---- Message boxes (TestDriver_C_Windows.cpp) ----
    // Waits for a shown dialog owned by the window whose caption is exactly the one given (trailing blanks
    // included); null after the limit.
    static HWND WaitForOwnedBox(HWND owner, const std::wstring& caption, DWORD limit = kDefaultLimit);
    // Every shown dialog of the program, by caption: the boxes nobody expected.
    std::vector<std::wstring> ShownBoxes() const;
    // Clicks the box's button with the control id (IDYES, IDNO, IDCANCEL, IDOK); false without one.
    static bool PressButtonById(HWND box, int32_t id);
    // Waits for a shown message box of the program with the title; null after the limit.
    HWND WaitForMessageBox(const wchar_t* title, DWORD limit = kDefaultLimit) const;
    // The box's message text.
    static std::wstring ReadMessageBoxText(HWND box);
    // Clicks the box's button whose label, without its "&", is the one given; false without one.
    static bool PressButton(HWND box, const wchar_t* label);

    // ---- The clipboard and files (TestDriver_C_Files.cpp) ----
    // The clipboard's Unicode text; empty when it holds none.
    static std::wstring ReadClipboardText();
    // Waits until the clipboard changed after the sequence number (GetClipboardSequenceNumber); false after
    // the limit.
    static bool WaitForClipboardAfter(DWORD sequence, DWORD limit = kDefaultLimit);
    // A file's bytes; empty when it cannot be read.
    static std::string ReadFileBytes(const std::wstring& path);
    // A file's last write time in 100 ns units; 0 when it has none.
    static uint64_t ReadWriteTime(const std::wstring& path);
    // Waits until the file's write time is later than the one given; false after the limit.
    static bool WaitForWriteTimeAfter(const std::wstring& path, uint64_t time, DWORD limit = kDefaultLimit);
    // Puts a folder of the file's name in its place, holding the file (as "~swapped") and carrying its write
    // time: no write to the path can succeed, and nobody sees a newer file.
    static bool SwapFileForFolder(const std::wstring& path);
    // Removes the folder and puts the file back.
    static bool PutFileBack(const std::wstring& path);

    // ---- Settings (TestDriver_C_Registry.cpp) ----
    // Deletes HKEY_CURRENT_USER\Software\Brelloc\Tessel's values and sections but the tests' own; only
    // inside a scratch Wine prefix, else false.
    static bool DeleteProgramSettings();
    // A value of the program's "Defaults" section, written at every start after the deletion; the driver
    // starts with a steady caret (it never blinks during a check), an 800 by 600 editor and sizes not stored.
    void SetStartSetting(const wchar_t* name, const wchar_t* text);

private:
    void CloseProcess();
    bool WriteStartSettings() const;

    std::wstring mProgram;
    HANDLE mProcess = nullptr;
    DWORD mProcessId = 0;
    std::wstring mProblem;
    std::vector<std::pair<std::wstring, std::wstring>> mStartSettings = {
        {L"CaretFrequency", L"1000000"}, {L"EditorSize", L"800 600"}, {L"SaveEditorSizeOnResize", L"FALSE"}};
    HWND mFocusWindow = nullptr;
};

// The words as one command line by the Windows rules: a word with a blank or a quote, or an empty one, is
// quoted; its quotes and the backslashes before them are escaped.
std::wstring QZ_TestQuoteCommandLine(const std::vector<std::wstring>& words);
