// TesselDriver: starts Tessel.exe on documents, waits until a frame is shown and idle, then runs driving commands read from standard input.
//
//   TesselDriver.exe PROGRAM [WORD ...]
//
// Once no frame reads "Loading..." any more and every frame's view shows its first painted page (its capture not
// one colour and the thread idle), prints "ready" and one line per document frame ("frame "<title>""), then
// reads one command a line:
//   tree            prints the program's window tree
//   command ID      posts the command to the first document frame, as its menu does
//   shot FILE       saves the first document frame as the screen shows it, as a PNG file
//   close           asks every document frame to close
// The end of the input closes the frames too. The driver waits for the program's end, prints
// "exit <code>" and ends with that code; a program that did not end is ended ("ended") and gives 255.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QP_Window_S_EditView.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QZ_WritePNG.h"
#include "TestDriver.h"

namespace {

constexpr DWORD kStartLimit = 60000;
constexpr DWORD kEndLimit = 30000;

std::string Narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &narrow[0], size, nullptr, nullptr);
    narrow.resize(narrow.size() - 1);
    return narrow;
}

std::wstring Wide(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<size_t>(size) : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], size);
    wide.resize(wide.size() - 1);
    return wide;
}

// Every line goes out at once: a script waits for it on a pipe.
void Say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::vector<HWND> Frames(const CQZ_TestDriver& driver)
{
    return driver.FindWindows(kQP_DocumentFrameClassName);
}

// A frame reads "Loading...[<title>]" until its page is in.
bool WaitForLoadedFrames(const CQZ_TestDriver& driver)
{
    const ULONGLONG end = GetTickCount64() + kStartLimit;
    for (;;) {
        bool loading = false;
        for (HWND frame : Frames(driver))
            loading = loading || CQZ_TestDriver::ReadText(frame).rfind(L"Loading...", 0) == 0;
        if (!loading)
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(CQZ_TestDriver::kPollInterval);
    }
}

// The first painted page: each frame's view shows more than one colour and the thread is idle.
bool WaitForPaintedPages(const CQZ_TestDriver& driver)
{
    const ULONGLONG end = GetTickCount64() + kStartLimit;
    for (;;) {
        const std::vector<HWND> frames = Frames(driver);
        bool painted = !frames.empty();
        for (HWND frame : frames) {
            const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frame, kQP_EditViewClassName);
            painted = painted && !views.empty() && !CQZ_TestDriver::Capture(views.front()).IsBlank();
        }
        if (painted && driver.WaitUntilIdle(frames.front(), kStartLimit))
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(CQZ_TestDriver::kPollInterval);
    }
}

// The frame's whole window, its title and menu bar included, cut from the screen. A frame shown a moment
// ago may not be on the screen yet though its views have painted: the cut is taken again until it shows
// more than one colour, for as long as the start may take.
bool SaveFrame(HWND frame, const std::wstring& path)
{
    const ULONGLONG end = GetTickCount64() + kStartLimit;
    for (;;) {
        const SQZ_TestCapture screen = CQZ_TestDriver::Capture(GetDesktopWindow());
        RECT bounds = {};
        const RECT whole = {0, 0, screen.mWidth, screen.mHeight};
        if (screen.mPixels.empty() || !GetWindowRect(frame, &bounds) || !IntersectRect(&bounds, &bounds, &whole))
            return false;
        SQZ_TestCapture cut;
        cut.mWidth = bounds.right - bounds.left;
        cut.mHeight = bounds.bottom - bounds.top;
        for (LONG y = bounds.top; y < bounds.bottom; ++y)
            for (LONG x = bounds.left; x < bounds.right; ++x)
                cut.mPixels.push_back(screen.At(x, y));
        if (!cut.IsBlank() || GetTickCount64() >= end)
            return QZ_WritePNG(path.c_str(), cut.mWidth, cut.mHeight, cut.mPixels.data());
        Sleep(CQZ_TestDriver::kPollInterval);
    }
}

void PrintTree(CQZ_TestDriver& driver, const std::wstring&)
{
    std::fputs(Narrow(driver.DumpWindowTree()).c_str(), stdout);
    std::fflush(stdout);
}

void PostCommand(CQZ_TestDriver& driver, const std::wstring& id)
{
    const std::vector<HWND> frames = Frames(driver);
    const bool posted =
        !frames.empty() && CQZ_TestDriver::PostCommand(frames.front(), static_cast<int32_t>(std::wcstol(id.c_str(), nullptr, 10)));
    Say(posted ? "posted " + Narrow(id) : "no frame for the command");
}

void SaveShot(CQZ_TestDriver& driver, const std::wstring& path)
{
    const std::vector<HWND> frames = Frames(driver);
    Say(!frames.empty() && SaveFrame(frames.front(), path) ? "saved " + Narrow(path) : "cannot save " + Narrow(path));
}

struct SDriverCommand
{
    const wchar_t* mName;
    void (*mRun)(CQZ_TestDriver& driver, const std::wstring& argument); // null: the driving ends
};

const SDriverCommand kCommands[] = {
    {L"tree", PrintTree},
    {L"command", PostCommand},
    {L"shot", SaveShot},
    {L"close", nullptr},
};

// Answers false when the driving ends.
bool RunCommand(CQZ_TestDriver& driver, const std::wstring& line)
{
    const size_t blank = line.find(L' ');
    const std::wstring name = line.substr(0, blank);
    const std::wstring argument = blank == std::wstring::npos ? std::wstring() : line.substr(blank + 1);
    if (name.empty())
        return true;
    for (const SDriverCommand& command : kCommands) {
        if (name != command.mName)
            continue;
        if (!command.mRun)
            return false;
        command.mRun(driver, argument);
        return true;
    }
    Say("unknown command " + Narrow(name));
    return true;
}

void CloseFrames(CQZ_TestDriver& driver)
{
    for (HWND frame : Frames(driver))
        CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc < 2) {
        Say("usage: TesselDriver.exe PROGRAM [WORD ...]");
        return 2;
    }
    CQZ_TestDriver driver(argv[1]);
    if (!driver.Start(std::vector<std::wstring>(argv + 2, argv + argc))) {
        Say(Narrow(driver.GetProblem()));
        return 2;
    }
    HWND frame = driver.WaitForShownWindow(kQP_DocumentFrameClassName, nullptr, kStartLimit);
    if (!frame) {
        Say("no frame was shown");
        driver.End();
        return 2;
    }
    if (!WaitForLoadedFrames(driver))
        Say("a page is still loading");
    if (!WaitForPaintedPages(driver))
        Say("a page was not painted");
    if (!driver.WaitUntilIdle(frame, kStartLimit)) {
        Say("the frame was shown but its thread did not come back to its loop");
        driver.End();
        return 2;
    }
    Say("ready");
    for (HWND shown : Frames(driver))
        Say("frame \"" + Narrow(CQZ_TestDriver::ReadText(shown)) + "\"");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!RunCommand(driver, Wide(line)))
            break;
    }
    CloseFrames(driver);
    int32_t exitCode = 255;
    if (!driver.WaitForEnd(kEndLimit, exitCode)) {
        Say("ended");
        driver.End();
    }
    Say("exit " + std::to_string(exitCode));
    return exitCode;
}
