// SessionBench: Tessel.exe timed from outside through the driver: start to the first painted page on each page, beside a window-only program, and a whole editing session.
//
//   SessionBench.exe TESSEL EMPTYWINDOW PAGE... [--session PAGE...]
//
// For each page, five starts timed from the process's creation to the first painted page (the view's capture
// not one colour and the thread answering), best and median; the same for the window-only program, the floor
// Wine sets, and its WM_CLOSE to its end (without a window manager, Wine's hiding of a top-level window waits for
// one, up to 2 s). For each session page: start, first paint, a focusing click, 200 characters (every eighth a blank)
// each timed from the send to its return, Ctrl+S timed to the title without " *" and the file's new write
// time, and WM_CLOSE timed to the process's end. The view's size is printed first ("view W H"), for a browser
// beside it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "QP_Window_S_EditView.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "TestDriver.h"

namespace {

constexpr int kRuns = 5;
constexpr int kCharacters = 200;
constexpr DWORD kLimit = 300000;
constexpr wchar_t kEmptyWindowClass[] = L"QZ_EmptyWindow";

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

HWND ViewOf(HWND frame)
{
    const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frame, kQP_EditViewClassName);
    return views.empty() ? nullptr : views.front();
}

// The first painted page: the view shows more than one colour and the thread answers; the frame then.
HWND WaitForFirstPaint(CQZ_TestDriver& driver)
{
    const ULONGLONG end = GetTickCount64() + kLimit;
    while (GetTickCount64() < end) {
        for (HWND frame : driver.FindWindows(kQP_DocumentFrameClassName)) {
            const HWND view = ViewOf(frame);
            LRESULT ignored = 0;
            if (IsWindowVisible(frame) && view && !CQZ_TestDriver::Capture(view).IsBlank() &&
                CQZ_TestDriver::Send(frame, WM_NULL, 0, 0, ignored, kLimit))
                return frame;
        }
        Sleep(1);
    }
    return nullptr;
}

bool Close(CQZ_TestDriver& driver, HWND frame)
{
    int32_t code = -1;
    CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0);
    if (driver.WaitForEnd(kLimit, code))
        return code == 0;
    driver.End();
    return false;
}

// Milliseconds from the start to the first painted page; negative when it did not come.
double TimeStart(CQZ_TestDriver& driver, const std::wstring& page, SIZE* view)
{
    const double start = Now();
    if (!driver.Start({page}))
        return -1;
    const HWND frame = WaitForFirstPaint(driver);
    const double painted = Now() - start;
    if (!frame) {
        driver.End();
        return -1;
    }
    if (view) {
        RECT client = {};
        GetClientRect(ViewOf(frame), &client);
        *view = {client.right, client.bottom};
    }
    return Close(driver, frame) ? painted : -1;
}

// The start to the shown, idle window; the WM_CLOSE to the process's end goes to closing.
double TimeEmptyWindow(CQZ_TestDriver& driver, double& closing)
{
    const double start = Now();
    if (!driver.Start({}))
        return -1;
    const HWND window = driver.WaitForShownWindow(kEmptyWindowClass, nullptr, kLimit);
    if (!window || !driver.WaitUntilIdle(window, kLimit)) {
        driver.End();
        return -1;
    }
    const double shown = Now() - start;
    const double close = Now();
    const bool closed = Close(driver, window);
    closing = closed ? Now() - close : -1;
    return closed ? shown : -1;
}

void PrintRuns(const char* what, const std::string& name, const std::vector<double>& times)
{
    if (std::find_if(times.begin(), times.end(), [](double t) { return t < 0; }) != times.end()) {
        std::printf("%s %s: failed\n", what, name.c_str());
        return;
    }
    std::printf("%s %s: best %.0f ms, median %.0f ms\n", what, name.c_str(), Percentile(times, 0),
                Percentile(times, 0.5));
}

std::string NameOf(const std::wstring& path)
{
    return Narrow(path.substr(path.find_last_of(L"\\/") + 1));
}

void RunSession(CQZ_TestDriver& driver, const std::wstring& page)
{
    const std::string name = NameOf(page);
    const double start = Now();
    if (!driver.Start({page})) {
        std::printf("session %s: did not start\n", name.c_str());
        return;
    }
    const HWND frame = WaitForFirstPaint(driver);
    const double painted = Now() - start;
    if (!frame) {
        std::printf("session %s: no painted page\n", name.c_str());
        driver.End();
        return;
    }
    const HWND view = ViewOf(frame);
    const std::wstring title = CQZ_TestDriver::ReadTitle(frame);
    double phase = Now();
    CQZ_TestDriver::ClickAt(view, 40, 20);
    driver.WaitUntilIdle(frame, kLimit);
    const double click = Now() - phase;
    std::vector<double> keys;
    for (int i = 0; i < kCharacters; ++i) {
        const wchar_t c = i % 8 == 7 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
        LRESULT ignored = 0;
        const double sent = Now();
        CQZ_TestDriver::Send(view, WM_CHAR, c, 1, ignored, kLimit);
        keys.push_back(Now() - sent);
    }
    double typing = 0;
    for (double key : keys)
        typing += key;
    const uint64_t written = CQZ_TestDriver::ReadWriteTime(page);
    phase = Now();
    CQZ_TestDriver::PressKeys(frame, {VK_CONTROL, 'S'});
    const bool saved = CQZ_TestDriver::WaitForWriteTimeAfter(page, written, kLimit) &&
                       CQZ_TestDriver::WaitForTitle(frame, title, kLimit);
    const double save = Now() - phase;
    phase = Now();
    const bool closed = Close(driver, frame);
    const double close = Now() - phase;
    std::printf("session %s: first paint %.0f ms, click %.0f ms, typing %.0f ms (median %.1f, 95th %.1f, worst "
                "%.1f ms a key), save %.0f ms%s, close %.0f ms%s, total %.0f ms\n",
                name.c_str(), painted, click, typing, Percentile(keys, 0.5), Percentile(keys, 0.95),
                Percentile(keys, 1), save, saved ? "" : " (not saved)", close, closed ? "" : " (not ended with 0)",
                Now() - start);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc < 4) {
        std::printf("usage: SessionBench.exe TESSEL EMPTYWINDOW PAGE... [--session PAGE...]\n");
        return 2;
    }
    CQZ_TestDriver tessel(argv[1]);
    CQZ_TestDriver empty(argv[2]);
    std::vector<std::wstring> pages;
    std::vector<std::wstring> sessions;
    bool session = false;
    for (int i = 3; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--session")
            session = true;
        else
            (session ? sessions : pages).push_back(argv[i]);
    }
    SIZE view = {};
    for (const std::wstring& page : pages) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run)
            times.push_back(TimeStart(tessel, page, run == 0 && view.cx == 0 ? &view : nullptr));
        if (view.cx > 0 && &page == &pages.front())
            std::printf("view %ld %ld\n", view.cx, view.cy);
        PrintRuns("start to first painted page", NameOf(page), times);
        std::fflush(stdout);
    }
    std::vector<double> floor;
    std::vector<double> floorClosing;
    for (int run = 0; run < kRuns; ++run) {
        double closing = -1;
        floor.push_back(TimeEmptyWindow(empty, closing));
        floorClosing.push_back(closing);
    }
    PrintRuns("start of a window-only program", "(the floor)", floor);
    PrintRuns("WM_CLOSE to the end of the window-only program", "(the floor)", floorClosing);
    std::fflush(stdout);
    for (const std::wstring& page : sessions) {
        RunSession(tessel, page);
        std::fflush(stdout);
    }
    return 0;
}
