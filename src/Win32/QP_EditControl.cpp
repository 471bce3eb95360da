// CQP_EditControl: making the control, and appending to and clearing the log it holds.
#include "QP_EditControl.h"

#include "QP_APIShim.h"
#include "QP_Application.h"

namespace {

// Set by the first append of a burst: the control takes what came in within its period at once.
constexpr UINT_PTR kFlushLogTimer = 0x4C4F47; // "LOG"
constexpr UINT kFlushLogPeriod = 100;         // milliseconds
// The log keeps its newest characters, from a line's start: past the system's own default size it drops to
// half of it, so that a long run of messages rewrites the control only once in so many characters.
constexpr size_t kLogLimit = 30000;
constexpr size_t kLogKept = kLogLimit / 2;

// The text's last `limit` characters, from the first line that starts within them.
std::wstring NewestLines(const std::wstring& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t start = text.size() - limit;
    const size_t line = text.find(L'\n', start);
    if (line != std::wstring::npos && line + 1 < text.size())
        start = line + 1;
    return text.substr(start);
}

} // namespace

CQP_EditControl::~CQP_EditControl()
{
    DestroyControl();
}

bool CQP_EditControl::Create(HWND parent, DWORD style, DWORD extendedStyle)
{
    if (GetWindow() || !parent)
        return false;
    Subclass(QP_CreateWindowEx(extendedStyle, L"edit", L"", style, 0, 0, 0, 0, parent, nullptr,
                               CQP_Application::GetInstance(), nullptr));
    // The system's default would stop the control at its size and drop the newest text unseen: the log
    // drops its oldest lines itself.
    if (GetWindow())
        QP_SendMessage(GetWindow(), EM_SETLIMITTEXT, 0, 0);
    return GetWindow() != nullptr;
}

void CQP_EditControl::ClearLog()
{
    mPendingLog.clear();
    mPendingReplaces = false;
    if (GetWindow())
        QP_SetWindowText(GetWindow(), L"");
}

// A hidden log takes nothing until it is shown: each append makes the control measure the text it takes line by line,
// which a worker's burst of messages would otherwise cost this thread while nobody sees the log.
void CQP_EditControl::AppendToLog(const wchar_t* text)
{
    if (!GetWindow() || !text || !*text)
        return;
    mPendingLog += text;
    if (!IsWindowVisible(GetWindow())) {
        KeepNewestPending();
        return;
    }
    if (!mFlushTimerSet)
        mFlushTimerSet = SetTimer(GetWindow(), kFlushLogTimer, kFlushLogPeriod, nullptr) != 0;
}

// Nothing to repaint while hidden: the text waits for the control's next message, which showing it brings.
void CQP_EditControl::UpdateLog()
{
    if (!GetWindow() || !IsWindowVisible(GetWindow()))
        return;
    FlushLog();
    UpdateWindow(GetWindow());
}

// Past the limit a flush keeps only the newest half, all of it from the newest pending text; what is older
// need not wait.
void CQP_EditControl::KeepNewestPending()
{
    if (mPendingLog.size() <= kLogLimit)
        return;
    mPendingLog = NewestLines(mPendingLog, kLogKept);
    mPendingReplaces = true;
}

// The selection moves to the end first, so the text goes there whatever the user selected; past the limit the
// oldest lines go. The pending text is taken first: the control's own messages come back through HandleMessage.
void CQP_EditControl::FlushLog()
{
    if (mFlushTimerSet && GetWindow())
        KillTimer(GetWindow(), kFlushLogTimer);
    mFlushTimerSet = false;
    if (mPendingLog.empty() || !GetWindow())
        return;
    std::wstring text;
    text.swap(mPendingLog);
    const bool replace = mPendingReplaces;
    mPendingReplaces = false;
    const int32_t length = replace ? 0 : QP_GetWindowTextLength(GetWindow());
    if (replace || static_cast<size_t>(length) + text.size() > kLogLimit) {
        std::wstring all(static_cast<size_t>(length) + 1, L'\0');
        all.resize(replace ? 0 : static_cast<size_t>(GetWindowTextW(GetWindow(), &all[0], length + 1)));
        QP_SetWindowText(GetWindow(), NewestLines(all + text, kLogKept).c_str());
        text.clear();
    }
    const int32_t end = QP_GetWindowTextLength(GetWindow());
    QP_SendMessage(GetWindow(), EM_SETSEL, static_cast<WPARAM>(end), end);
    if (text.empty())
        QP_SendMessage(GetWindow(), EM_SCROLLCARET, 0, 0);
    else
        QP_SendMessage(GetWindow(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Whatever reaches the control (a paint, a read of its text, the user's selection) finds the text complete.
// False: the flush timer is handled here and never reaches the system's procedure.
bool CQP_EditControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    FlushLog();
    if (message == WM_TIMER && wParam == kFlushLogTimer) {
        result = 0;
        return false;
    }
    return CQP_Window::HandleMessage(message, wParam, lParam, result);
}
