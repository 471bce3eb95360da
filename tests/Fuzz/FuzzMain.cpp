// The fuzzing harness: mutated pages through the whole page path and mutated pictures through their readers, in watched workers.
//
//   Fuzz pages|pictures CORPUS SEED FIRST COUNT FINDINGS [--fixed-point]
//       runs inputs FIRST .. FIRST + COUNT - 1 of the seed; answers 1 when anything was found
//       (with --fixed-point, a page whose second save differs from its first counts too).
//   Fuzz check pages|pictures
//       answers each file path read from the standard input with "ok", "fixed-point", "crash",
//       "hang" or "memory", one line each (scripts/fuzz-minimise keeps one open).
//   Fuzz --worker pages|pictures SCRATCH (CORPUS SEED FIRST END | --files [--saves])
//       a worker, started by the two above; by hand, `--files --saves` writes each page's two saves
//       beside it (PATH.save1, PATH.save2).
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "FuzzSupervisor.h"
#include "FuzzWorker.h"
#include "QP_Windows.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: Fuzz pages|pictures CORPUS SEED FIRST COUNT FINDINGS [--fixed-point]\n"
                         "       Fuzz check pages|pictures\n");
    return 2;
}

bool ReadMode(const wchar_t* text, EQZ_FuzzMode& mode)
{
    if (std::wcscmp(text, L"pages") == 0)
        mode = EQZ_FuzzMode::kPages;
    else if (std::wcscmp(text, L"pictures") == 0)
        mode = EQZ_FuzzMode::kPictures;
    else
        return false;
    return true;
}

std::wstring ProgramPath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

int RunWorker(int count, wchar_t** arguments)
{
    SQZ_FuzzWorkerJob job;
    if (count < 5 || !ReadMode(arguments[2], job.mMode))
        return Usage();
    job.mScratch = arguments[3];
    if ((count == 5 || count == 6) && std::wcscmp(arguments[4], L"--files") == 0) {
        job.mFilesFromInput = true;
        if (count == 6 && std::wcscmp(arguments[5], L"--saves") != 0)
            return Usage();
        job.mWriteSaves = count == 6;
    } else if (count == 8) {
        job.mCorpus = arguments[4];
        job.mSeed = std::wcstoull(arguments[5], nullptr, 10);
        job.mFirst = std::wcstoll(arguments[6], nullptr, 10);
        job.mEnd = std::wcstoll(arguments[7], nullptr, 10);
    } else {
        return Usage();
    }
    return QZ_FuzzRunWorker(job);
}

int RunSupervisor(int count, wchar_t** arguments)
{
    EQZ_FuzzMode mode;
    if (std::wcscmp(arguments[1], L"check") == 0) {
        if (count != 3 || !ReadMode(arguments[2], mode))
            return Usage();
        CQZ_FuzzSupervisor(mode, ProgramPath()).Check();
        return 0;
    }
    if ((count != 7 && count != 8) || !ReadMode(arguments[1], mode))
        return Usage();
    const bool fixedPoint = count == 8 && std::wcscmp(arguments[7], L"--fixed-point") == 0;
    if (count == 8 && !fixedPoint)
        return Usage();
    CQZ_FuzzSupervisor supervisor(mode, ProgramPath());
    const int64_t found = supervisor.Run(arguments[2], std::wcstoull(arguments[3], nullptr, 10), std::wcstoll(arguments[4], nullptr, 10),
                                         std::wcstoll(arguments[5], nullptr, 10), arguments[6], fixedPoint);
    return found == 0 ? 0 : 1;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    // A crash ends the worker at once, without a box that would wait for nobody.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    if (count < 2)
        return Usage();
    if (std::wcscmp(arguments[1], L"--worker") == 0)
        return RunWorker(count, arguments);
    return RunSupervisor(count, arguments);
}
