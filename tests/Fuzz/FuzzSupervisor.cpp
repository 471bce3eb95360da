// The fuzzing supervisor: worker processes over pipes, the watchdog of each input, the findings folder and the run's figures.
#include "FuzzSupervisor.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "FuzzWorker.h"
#include "TestPagePath.h"

#include <psapi.h>

namespace {

// An input may take this long and a little more for every kilobyte and for every page laid out: a
// page's work grows with its size, a narrow layout cuts a page of some kilobytes into a thousand
// pages, and a debug build under Wine on a busy two-core machine is slow; a hang is an input that
// passes the bound. A page's layout that makes no new pages still ends within the bound. TESSEL_FUZZ_TIME_BOUND_MS in the environment replaces the first part (the
// minimiser shortens it for its small inputs). The bound counts the worker's processor time, as
// the worker tells it, so that other work on the machine makes no hangs; a worker that waits
// rather than works is ended when the clock passes kWaitFactor times the bound (a loaded machine
// gives a worker a tenth of a core and less).
constexpr int64_t kTimeBoundMs = 10000;
constexpr int64_t kTimeBoundMsPerKB = 50;
constexpr int64_t kTimeBoundMsPerPage = 100;
constexpr int64_t kWaitFactor = 30;
constexpr DWORD kPollMs = 5;
constexpr ULONGLONG kMemoryPollMs = 50;

int64_t TimeBoundMs(int64_t bytes)
{
    static const int64_t base = [] {
        const char* given = std::getenv("TESSEL_FUZZ_TIME_BOUND_MS");
        const int64_t value = given ? std::atoll(given) : 0;
        return value > 0 ? value : kTimeBoundMs;
    }();
    return base + bytes / 1024 * kTimeBoundMsPerKB;
}

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 128 ? static_cast<char>(c) : '?';
    return narrow;
}

void RemoveFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

const char* CQZ_FuzzSupervisor::NameOf(Answer answer)
{
    switch (answer) {
    case kOK: return "ok";
    case kFixedPoint: return "fixed-point";
    case kCrash: return "crash";
    case kHang: return "hang";
    case kMemory: return "memory";
    }
    return "?";
}

CQZ_FuzzSupervisor::CQZ_FuzzSupervisor(EQZ_FuzzMode mode, const std::wstring& program) : mMode(mode), mProgram(program) {}

CQZ_FuzzSupervisor::~CQZ_FuzzSupervisor()
{
    StopWorker();
}

bool CQZ_FuzzSupervisor::StartWorker(const std::wstring& arguments)
{
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    mScratch = std::wstring(temporary) + L"tessel-fuzz-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++mWorkers);
    CreateDirectoryW(mScratch.c_str(), nullptr);
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE outputWrite = nullptr, inputRead = nullptr;
    if (!CreatePipe(&mOutput, &outputWrite, &inherited, 0) || !CreatePipe(&inputRead, &mInput, &inherited, 0))
        return false;
    SetHandleInformation(mOutput, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(mInput, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + mProgram + L"\" --worker " + (mMode == EQZ_FuzzMode::kPages ? L"pages" : L"pictures") +
                           L" \"" + mScratch + L"\" " + arguments;
    const bool started = CreateProcessW(mProgram.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                        &mProcess) != FALSE;
    CloseHandle(outputWrite);
    CloseHandle(inputRead);
    mPending.clear();
    mCurrent = -1;
    mProcessorMs = 0;
    return started;
}

void CQZ_FuzzSupervisor::StopWorker()
{
    if (mInput) {
        CloseHandle(mInput);
        mInput = nullptr;
    }
    if (mProcess.hProcess) {
        if (WaitForSingleObject(mProcess.hProcess, 10000) != WAIT_OBJECT_0)
            TerminateProcess(mProcess.hProcess, 3);
        WaitForSingleObject(mProcess.hProcess, INFINITE);
        CloseHandle(mProcess.hProcess);
        CloseHandle(mProcess.hThread);
        mProcess = {};
    }
    if (mOutput) {
        CloseHandle(mOutput);
        mOutput = nullptr;
    }
    if (!mScratch.empty()) {
        RemoveFolder(mScratch);
        mScratch.clear();
    }
}

bool CQZ_FuzzSupervisor::IsOverMemory() const
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(mProcess.hProcess, &counters, sizeof counters))
        return false;
    return static_cast<int64_t>(counters.PagefileUsage >> 20) > QZ_FuzzMemoryBoundMB(mMode);
}

bool CQZ_FuzzSupervisor::ReadLine(std::string& line, Answer& failure)
{
    for (;;) {
        const size_t end = mPending.find('\n');
        if (end != std::string::npos) {
            line = mPending.substr(0, end);
            mPending.erase(0, end + 1);
            return true;
        }
        DWORD available = 0;
        const bool open = PeekNamedPipe(mOutput, nullptr, 0, nullptr, &available, nullptr) != FALSE;
        if (available > 0) {
            std::string piece(available, '\0');
            DWORD read = 0;
            if (ReadFile(mOutput, &piece[0], available, &read, nullptr))
                mPending.append(piece, 0, read);
            continue;
        }
        failure = kCrash;
        if (!open || WaitForSingleObject(mProcess.hProcess, kPollMs) == WAIT_OBJECT_0) {
            // Whatever it wrote before it ended is read first.
            if (open && PeekNamedPipe(mOutput, nullptr, 0, nullptr, &available, nullptr) && available > 0)
                continue;
            return false;
        }
        const ULONGLONG now = GetTickCount64();
        if (mCurrent >= 0 && IsPastTimeBound(now)) {
            failure = kHang;
            TerminateProcess(mProcess.hProcess, 3);
            return false;
        }
        if (now >= mNextMemoryCheck) {
            mNextMemoryCheck = now + kMemoryPollMs;
            if (IsOverMemory()) {
                failure = kMemory;
                TerminateProcess(mProcess.hProcess, 3);
                return false;
            }
        }
    }
}

bool CQZ_FuzzSupervisor::IsPastTimeBound(ULONGLONG now) const
{
    const int64_t bound = mBoundMs + mPages * kTimeBoundMsPerPage;
    const int64_t wall = static_cast<int64_t>(now - mStarted);
    if (wall <= bound)
        return false;
    return wall > kWaitFactor * bound || mProcessorMs - mStartedProcessorMs > bound;
}

CQZ_FuzzSupervisor::Answer CQZ_FuzzSupervisor::FinishInput(int64_t& index)
{
    std::string line;
    Answer failure = kOK;
    while (ReadLine(line, failure)) {
        long long number = 0, bytes = 0, pages = 0;
        char answer[32] = {};
        if (std::sscanf(line.c_str(), "processor %lld pages %lld", &number, &pages) == 2) {
            mProcessorMs = number;
            if (mCurrent >= 0)
                mPages = pages;
        } else if (std::sscanf(line.c_str(), "begin %lld %lld", &number, &bytes) == 2) {
            mCurrent = number;
            mStarted = GetTickCount64();
            mStartedProcessorMs = mProcessorMs;
            mBoundMs = TimeBoundMs(bytes);
            mPages = 0;
        } else if (std::sscanf(line.c_str(), "end %lld %31s", &number, answer) == 2) {
            mCurrent = -1;
            index = number;
            const std::string name = answer;
            return name == "ok" ? kOK : name == "fixed-point" ? kFixedPoint : kMemory;
        }
    }
    index = mCurrent;
    mCurrent = -1;
    return failure;
}

int64_t CQZ_FuzzSupervisor::Run(const std::wstring& corpusFolder, uint64_t seed, int64_t first, int64_t count,
                                const std::wstring& findings, bool fixedPointFindings)
{
    CQZ_FuzzCorpus corpus;
    if (!corpus.Read(mMode, corpusFolder)) {
        std::fprintf(stderr, "fuzz: no corpus files in %s\n", Narrow(corpusFolder).c_str());
        return -1;
    }
    CreateDirectoryW(findings.c_str(), nullptr);
    const ULONGLONG start = GetTickCount64();
    int64_t counts[kMemory + 1] = {};
    int64_t found = 0;
    const int64_t end = first + count;
    int64_t next = first;
    while (next < end) {
        const std::wstring arguments = L"\"" + corpusFolder + L"\" " + std::to_wstring(seed) + L" " + std::to_wstring(next) +
                                       L" " + std::to_wstring(end);
        if (!StartWorker(arguments)) {
            std::fprintf(stderr, "fuzz: cannot start a worker\n");
            return -1;
        }
        bool advanced = false;
        for (;;) {
            int64_t index = -1;
            const Answer answer = FinishInput(index);
            if (index < 0)
                break;
            advanced = true;
            next = index + 1;
            ++counts[answer];
            if (answer == kOK || (answer == kFixedPoint && !fixedPointFindings))
                continue;
            EQZ_FuzzPictureKind kind;
            const std::string input = corpus.MakeInput(mMode, seed, index, kind);
            const std::wstring path = findings + L"\\" + Widen(NameOf(answer)) + L"-" + std::to_wstring(seed) + L"-" +
                                      std::to_wstring(index) + L"." + QZ_FuzzExtensionOf(kind);
            QZ_WriteFileBytes(path, input);
            std::printf("%s: %s (%llu bytes)\n", NameOf(answer), Narrow(path).c_str(), static_cast<unsigned long long>(input.size()));
            std::fflush(stdout);
            ++found;
            if (answer != kFixedPoint)
                break;
        }
        StopWorker();
        if (!advanced && next < end) {
            std::fprintf(stderr, "fuzz: a worker ended before its first input\n");
            return -1;
        }
    }
    const double seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
    std::printf("%s: %lld inputs from %lld (seed %llu): %lld crashes, %lld hangs, %lld over memory",
                mMode == EQZ_FuzzMode::kPages ? "pages" : "pictures", static_cast<long long>(count),
                static_cast<long long>(first), static_cast<unsigned long long>(seed), static_cast<long long>(counts[kCrash]),
                static_cast<long long>(counts[kHang]), static_cast<long long>(counts[kMemory]));
    if (mMode == EQZ_FuzzMode::kPages)
        std::printf(", %lld not at the fixed point (%.1f%%)", static_cast<long long>(counts[kFixedPoint]),
                    count > 0 ? 100.0 * static_cast<double>(counts[kFixedPoint]) / static_cast<double>(count) : 0.0);
    std::printf("; %.0f s, %.1f inputs a second\n", seconds, seconds > 0 ? static_cast<double>(count) / seconds : 0.0);
    std::fflush(stdout);
    return found;
}

void CQZ_FuzzSupervisor::Check()
{
    std::string path;
    while (std::getline(std::cin, path)) {
        if (!path.empty() && path.back() == '\r')
            path.pop_back();
        if (!mProcess.hProcess && !StartWorker(L"--files")) {
            std::printf("error\n");
            return;
        }
        const std::string line = path + "\n";
        DWORD written = 0;
        WriteFile(mInput, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        int64_t index = -1;
        const Answer answer = FinishInput(index);
        std::printf("%s\n", NameOf(answer));
        std::fflush(stdout);
        if (answer == kCrash || answer == kHang || answer == kMemory)
            StopWorker();
    }
}
