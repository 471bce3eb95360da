// CQP_Application: the one Windows application object: module, user-interface thread, system metrics, active main frame and modeless dialogs.
//
// WinMain makes it, Run starts the program and runs the message loop on the user-interface thread, and WinMain
// deletes it after the loop; Get answers it in between. Everything here is used on that thread only. The core
// reads only the module instance, which the running module answers before Run stores it.
#pragma once

#include <cstdint>
#include <vector>

#include "QP_Windows.h"

class CQZ_StringList;
class CQZ_VMenu;
class CQZ_VThread;

class CQP_Application
{
public:
    static constexpr int32_t kMetricCount = 34;
    // Flag: the user is moving or sizing a window; frames do not lay the document out on each WM_SIZE.
    static constexpr uint8_t kMovingOrSizing = 0x01;

    // Becomes the one object that Get answers until it is deleted.
    CQP_Application();
    ~CQP_Application();
    CQP_Application(const CQP_Application&) = delete;
    CQP_Application& operator=(const CQP_Application&) = delete;

    // Null before WinMain made the object and after it went.
    static CQP_Application* Get();
    // The module whose classes, cursors, icons and bitmaps the program loads.
    static HINSTANCE GetInstance();

    // Start-up, message loop and shut-down; answers the exit code.
    int32_t Run(HINSTANCE instance, const wchar_t* commandLine);
    // Runs until WM_QUIT, whose wParam becomes the exit code; answers 0.
    int32_t RunMessageLoop();
    // The wake hook the loop gives the threads (CQZ_VThread::SetWakeHook), and the loop's step for the
    // message it posts: false when the message was that wake-up. A bench turning the loop itself uses both.
    static void WakeUIThread(CQZ_VThread* thread, uint32_t delay);
    static bool PumpThreadEvent(const MSG& message);
    int32_t GetExitCode() const { return mExitCode; }

    // Reads the metrics again (also after a change of the system settings).
    void ReadSystemMetrics();
    // The metric at the index of the table (SM_CXEDGE first, SM_SWAPBUTTON last); 0 outside it.
    int32_t GetMetric(int32_t index) const;
    // The system metric by its SM_ number, as read last; 0 for one not in the table.
    int32_t GetSystemMetric(int32_t systemMetric) const;
    uint32_t GetPlatformVersion() const { return mPlatformVersion; }

    // The program's App Paths entry and the shell's edit verb for HTML files; failures stay unreported.
    void RegisterShellCommands();

    // Dialogs that the loop offers each message to, in the order added. A dialog leaves the list when it is
    // destroyed; the loop also forgets handles that are no longer windows.
    void AddModelessDialog(HWND dialog);
    void RemoveModelessDialog(HWND dialog);
    bool HasModelessDialog(HWND dialog) const;

    HWND GetActiveMainFrame() const { return mActiveMainFrame; }
    void SetActiveMainFrame(HWND frame) { mActiveMainFrame = frame; }
    bool HasFlags(uint8_t bits) const { return (mFlags & bits) != 0; }
    void SetFlags(uint8_t bits, bool on) { mFlags = static_cast<uint8_t>(on ? mFlags | bits : mFlags & ~bits); }
    int32_t GetColorChangeCount() const { return mColorChangeCount; }
    void NoteColorChange() { ++mColorChangeCount; }
    CQZ_VMenu* GetTrackedMenu() const { return moTrackedMenu; }
    void SetTrackedMenu(CQZ_VMenu* menu) { moTrackedMenu = menu; }

private:
    void ProcessMessage(MSG& message);
    // The steps of one message; false when a step consumed it.
    bool OfferToModelessDialogs(MSG& message);
    void AfterDispatch(const MSG& message);

    HINSTANCE mInstance = nullptr;
    HANDLE mUIThread = nullptr;
    uint32_t mUIThreadId = 0;
    int32_t mMetrics[kMetricCount] = {};
    uint32_t mPlatformVersion = 0;
    HWND mActiveMainFrame = nullptr;
    uint8_t mFlags = 0;
    int32_t mColorChangeCount = 0;
    CQZ_VMenu* moTrackedMenu = nullptr;
    std::vector<HWND> mModelessDialogs;
    int32_t mExitCode = 0;
};

// Splits a command line into its words: a word runs to the next blank, or, when it starts with a double
// quote, to the next double quote (without the quotes); an unclosed quote runs to the end. Two adjacent
// quotes give an empty word; runs of blanks give none.
void QP_SplitCommandLine(const wchar_t* text, CQZ_StringList& words);
// The command line after the program's own name (quoted or not) and the blanks that follow it.
const wchar_t* QP_SkipProgramName(const wchar_t* commandLine);

// The idle tick: runs the core's idle work every 100 ms, also while a modal loop runs.
void CALLBACK QP_TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
