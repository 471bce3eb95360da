// The shell and message-box recorders: hooks of the API shim that keep each call as a line.
#include "TestShimRecorders.h"

// Each recorder's constructor installs a hook function and keeps the hook that was there, and its
// destructor puts that one back, so nested recorders of one kind must end in reverse order. The
// hooks are plain functions without an object, which is why the lines and answers are static. A
// constructor clears the lines of its kind; a destructor leaves them, so they can still be read
// afterwards.
std::vector<std::wstring> CQZ_TestShellRecorder::sCalls;
INT_PTR CQZ_TestShellRecorder::sResult = 42;
std::vector<std::wstring> CQZ_TestMessageBoxRecorder::sBoxes;
int CQZ_TestMessageBoxRecorder::sAnswer = IDOK;
std::vector<std::wstring> CQZ_TestPrinterPageRecorder::sCalls;
int CQZ_TestPrinterPageRecorder::sFailingStart = 0;
std::vector<uintptr_t> CQZ_TestCursorLoadRecorder::sLoads;

namespace {

std::wstring Text(const wchar_t* text)
{
    // A null argument gets a text of its own, so a line tells it from an empty string.
    return text ? text : L"(null)";
}

HINSTANCE RecordShellExecute(HWND, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                             const wchar_t* folder, int show)
{
    CQZ_TestShellRecorder::sCalls.push_back(Text(operation) + L"|" + Text(file) + L"|" + Text(parameters) + L"|" +
                                            Text(folder) + L"|" + std::to_wstring(show));
    return reinterpret_cast<HINSTANCE>(CQZ_TestShellRecorder::sResult);
}

int RecordMessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT type)
{
    CQZ_TestMessageBoxRecorder::sBoxes.push_back(Text(caption) + L"|" + Text(text) + L"|" + std::to_wstring(type));
    return CQZ_TestMessageBoxRecorder::sAnswer;
}

int RecordPrinterPage(HDC, bool start)
{
    static int starts = 0;
    // The count outlives a recorder, so an empty list, as the constructor leaves it, marks a new
    // run and starts the numbering again.
    if (CQZ_TestPrinterPageRecorder::sCalls.empty())
        starts = 0;
    if (start)
        ++starts;
    // An end call carries the number of the latest start, since only starts are counted.
    CQZ_TestPrinterPageRecorder::sCalls.push_back((start ? L"start " : L"end ") + std::to_wstring(starts));
    const int failing = CQZ_TestPrinterPageRecorder::sFailingStart;
    // With 2 as the failing start, "start 1" and "end 1" answer 1, then "start 2", "end 2" and all
    // later calls answer 0.
    return failing > 0 && starts >= failing ? 0 : 1;
}

} // namespace

CQZ_TestShellRecorder::CQZ_TestShellRecorder() : mPrevious(QP_SetShellExecuteHook(RecordShellExecute))
{
    sCalls.clear();
    sResult = 42;
}

CQZ_TestShellRecorder::~CQZ_TestShellRecorder()
{
    QP_SetShellExecuteHook(mPrevious);
}

CQZ_TestMessageBoxRecorder::CQZ_TestMessageBoxRecorder() : mPrevious(QP_SetMessageBoxHook(RecordMessageBox))
{
    sBoxes.clear();
    sAnswer = IDOK;
}

CQZ_TestMessageBoxRecorder::~CQZ_TestMessageBoxRecorder()
{
    QP_SetMessageBoxHook(mPrevious);
}

CQZ_TestPrinterPageRecorder::CQZ_TestPrinterPageRecorder(int failingStart)
    : mPrevious(QP_SetPrinterPageHook(RecordPrinterPage))
{
    sCalls.clear();
    sFailingStart = failingStart;
}

CQZ_TestPrinterPageRecorder::~CQZ_TestPrinterPageRecorder()
{
    QP_SetPrinterPageHook(mPrevious);
}

namespace {

// Cursors are always named by number here.
HCURSOR RecordCursorLoad(HINSTANCE instance, const wchar_t* name)
{
    // A numbered name is the number itself in the pointer, so the cast gives it back.
    CQZ_TestCursorLoadRecorder::sLoads.push_back(reinterpret_cast<uintptr_t>(name));
    return LoadCursorW(instance, name);
}

} // namespace

CQZ_TestCursorLoadRecorder::CQZ_TestCursorLoadRecorder() : mPrevious(QP_SetLoadCursorHook(RecordCursorLoad))
{
    sLoads.clear();
}

CQZ_TestCursorLoadRecorder::~CQZ_TestCursorLoadRecorder()
{
    QP_SetLoadCursorHook(mPrevious);
}
