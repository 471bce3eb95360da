// The shell and message-box recorders: hooks of the API shim that keep each call as a line.
#include "TestShimRecorders.h"

std::vector<std::wstring> CQZ_TestShellRecorder::sCalls;
INT_PTR CQZ_TestShellRecorder::sResult = 42;
std::vector<std::wstring> CQZ_TestMessageBoxRecorder::sBoxes;

namespace {

std::wstring Text(const wchar_t* text)
{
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
    return IDOK;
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
}

CQZ_TestMessageBoxRecorder::~CQZ_TestMessageBoxRecorder()
{
    QP_SetMessageBoxHook(mPrevious);
}
