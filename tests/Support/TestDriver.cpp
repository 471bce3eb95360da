// CQZ_TestDriver: starting the program with quoted words, waiting for its end and ending only its own process.
#include "TestDriver.h"

#include <utility>

namespace {

// Builds a quoted command line, starts the program with it and keeps the process handle for
// waiting and ending. Start refuses while the last process runs, then closes the old handle,
// deletes and rewrites the settings, and only then creates the process, which therefore finds them
// in place. A failed step leaves its reason in mProblem. The handle is null before the first start
// and after CloseProcess, and the other methods check for that.
bool NeedsQuotes(const std::wstring& word)
{
    return word.empty() || word.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

// Backslashes count only before a quote: there they are doubled, and the quote escaped.
void AppendQuoted(const std::wstring& word, std::wstring& line)
{
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three (1 * 2 + 1) and then the quote. Before
        // another character the backslashes are written as counted.
        if (c == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\'); // they stand before the closing quote
    line += L'"';
}

} // namespace

std::wstring QZ_TestQuoteCommandLine(const std::vector<std::wstring>& words)
{
    std::wstring line;
    for (const std::wstring& word : words) {
        if (!line.empty())
            line += L' ';
        if (NeedsQuotes(word))
            AppendQuoted(word, line);
        else
            line += word;
    }
    return line;
}

CQZ_TestDriver::CQZ_TestDriver(std::wstring program) : mProgram(std::move(program)) {}

CQZ_TestDriver::~CQZ_TestDriver()
{
    // End needs the handle, so it comes before CloseProcess.
    if (IsRunning())
        End();
    CloseProcess();
    if (mFocusWindow)
        DestroyWindow(mFocusWindow);
}

bool CQZ_TestDriver::Start(const std::vector<std::wstring>& words)
{
    if (IsRunning()) {
        mProblem = L"the program of the last start still runs";
        return false;
    }
    CloseProcess();
    if (!DeleteProgramSettings()) {
        mProblem = L"the program's settings are not in a scratch Wine prefix: nothing was started";
        return false;
    }
    if (!WriteStartSettings()) {
        mProblem = L"the settings to start with could not be written";
        return false;
    }
    std::vector<std::wstring> line = {mProgram};
    line.insert(line.end(), words.begin(), words.end());
    // A writable string, because CreateProcessW may change the command line's buffer while it
    // works.
    std::wstring commandLine = QZ_TestQuoteCommandLine(line);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(mProgram.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        mProblem = L"cannot start " + mProgram + L": error " + std::to_wstring(GetLastError());
        return false;
    }
    // The thread handle is not used; closing it does not stop the thread.
    CloseHandle(process.hThread);
    mProcess = process.hProcess;
    mProcessId = process.dwProcessId;
    mProblem.clear();
    return true;
}

bool CQZ_TestDriver::IsRunning() const
{
    // A wait of 0 ms only asks for the state: a timeout means that the process has not ended.
    return mProcess && WaitForSingleObject(mProcess, 0) == WAIT_TIMEOUT;
}

bool CQZ_TestDriver::WaitForEnd(DWORD limit, int32_t& exitCode)
{
    if (!mProcess || WaitForSingleObject(mProcess, limit) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    GetExitCodeProcess(mProcess, &code);
    // Codes above the signed range turn negative: 0xC0000005 is answered as -1073741819.
    exitCode = static_cast<int32_t>(code);
    return true;
}

void CQZ_TestDriver::End()
{
    if (!mProcess)
        return;
    TerminateProcess(mProcess, 255);
    // TerminateProcess returns before the process is gone, hence the wait.
    WaitForSingleObject(mProcess, kDefaultLimit);
}

void CQZ_TestDriver::CloseProcess()
{
    if (mProcess)
        CloseHandle(mProcess);
    mProcess = nullptr;
    mProcessId = 0;
}
