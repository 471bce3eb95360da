// The fuzzing worker: pages through the page path, pictures through their readers, and the lines that tell the supervisor.
#include "FuzzWorker.h"

#include <cstdio>
#include <iostream>

#include "QP_Windows.h"
#include "QZ_ReadPNG.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_VApplication.h"
#include "QZ_VImage.h"
#include "QZ_VImageCodecGIF.h"
#include "QZ_VImageReaderBMP.h"
#include "QZ_VImageReaderJPEG.h"
#include "TestPagePath.h"

#include <psapi.h>

namespace {

// The pages drawn of each input: drawing costs about as much as a page's layout, and the first
// pages meet every kind of frame the page makes early.
constexpr int32_t kPagesToDraw = 2;
// A page of a megabyte lays out in well under a gigabyte; a picture the readers allow takes at most
// 256 MB (CQZ_VImageBitmap::kMaxPixels at four bytes a pixel), and its animation frames no more.
constexpr int64_t kPageMemoryBoundMB = 2048;
constexpr int64_t kPictureMemoryBoundMB = 1024;
// The heap keeps the memory that a large input freed, and later inputs' blocks fragment it, so a
// worker's commit creeps up over thousands of inputs (the same input run again adds nothing). A
// worker of a seeded run that holds more than this after an input gives way to a fresh one (the
// supervisor starts it at the next input), so that an input's peak measures that input and not the
// worker's history.
constexpr int64_t kWorkerRecycleMB = 512;

bool DecodePicture(EQZ_FuzzPictureKind kind, const std::string& bytes)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    CQZ_VImage image;
    bool decoded = false;
    switch (kind) {
    case EQZ_FuzzPictureKind::kBMP: decoded = CQZ_VImageReaderBMP().Read(image, stream); break;
    case EQZ_FuzzPictureKind::kGIF: decoded = CQZ_VImageCodecGIF().Read(image, stream); break;
    case EQZ_FuzzPictureKind::kJPEG: decoded = CQZ_VImageReaderJPEG().Read(image, stream); break;
    case EQZ_FuzzPictureKind::kPNG: {
        CQZ_VImageReaderJPEG source;
        decoded = QZ_ReadPNG(source, stream, image);
        break;
    }
    default: break;
    }
    // An animation is played through once, so that every frame is composed onto the picture.
    uint32_t now = image.GetNextStepTime();
    for (int32_t step = 0; decoded && step < image.GetFrameCount() && image.IsAnimating(); ++step) {
        now += 100000;
        image.StepAnimation(now);
    }
    return decoded;
}

// How often the worker tells its processor time.
constexpr DWORD kProcessorTimeEveryMs = 100;

// The layout of the page being run, which the supervisor's bound allows for.
CQZ_PagePathProgress gProgress;

// Another process's processor time is not told truly under Wine, the worker's own is: a thread
// writes it, with the pages laid out so far, for the supervisor's watchdog. It writes each line
// whole to the handle, as every flushed line of the main thread goes, and holds no lock of the C
// library, which the end of the process takes while this thread may be stopped anywhere.
DWORD WINAPI TellProcessorTime(void*)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    for (;;) {
        FILETIME created, exited, kernel, user;
        if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
            const auto ticks = [](const FILETIME& time) {
                return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
            };
            char line[80];
            const int length = std::snprintf(line, sizeof line, "processor %llu pages %d\n",
                                             static_cast<unsigned long long>((ticks(kernel) + ticks(user)) / 10000),
                                             static_cast<int>(gProgress.GetPagesSoFar()));
            DWORD written = 0;
            WriteFile(output, line, static_cast<DWORD>(length), &written, nullptr);
        }
        Sleep(kProcessorTimeEveryMs);
    }
}

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return PROCESS_MEMORY_COUNTERS{};
    return counters;
}

// Runs one input and writes its end line; false when the worker must end.
bool RunInput(const SQZ_FuzzWorkerJob& job, int64_t index, const std::string& input, EQZ_FuzzPictureKind kind,
              const std::wstring& savesPath = std::wstring())
{
    gProgress.Finish(0);
    std::printf("begin %lld %llu\n", static_cast<long long>(index), static_cast<unsigned long long>(input.size()));
    std::fflush(stdout);
    const char* answer = "ok";
    if (job.mMode == EQZ_FuzzMode::kPages) {
        const SQZ_PagePathResult result = QZ_RunPagePath(input, job.mScratch, kPagesToDraw, &gProgress);
        if (!result.mFixedPoint)
            answer = "fixed-point";
        if (!savesPath.empty()) {
            QZ_WriteFileBytes(savesPath + L".save1", result.mFirstSave);
            QZ_WriteFileBytes(savesPath + L".save2", result.mSecondSave);
        }
    } else {
        DecodePicture(kind, input);
    }
    const bool over = static_cast<int64_t>(MemoryCounters().PeakPagefileUsage >> 20) > QZ_FuzzMemoryBoundMB(job.mMode);
    std::printf("end %lld %s\n", static_cast<long long>(index), over ? "memory" : answer);
    std::fflush(stdout);
    // The peak stays: this worker can tell no later input's.
    return !over;
}

} // namespace

int64_t QZ_FuzzMemoryBoundMB(EQZ_FuzzMode mode)
{
    return mode == EQZ_FuzzMode::kPages ? kPageMemoryBoundMB : kPictureMemoryBoundMB;
}

int QZ_FuzzRunWorker(const SQZ_FuzzWorkerJob& job)
{
    // The defaults are loaded once, as the editor loads them at its start, so that every input is
    // saved alike; they live in a section of their own and are never saved.
    QZ_SetSettingsScratchSection(L"Fuzz");
    CQZ_VApplication::Start();
    if (HANDLE thread = CreateThread(nullptr, 0, TellProcessorTime, nullptr, 0, nullptr))
        CloseHandle(thread);
    if (job.mFilesFromInput) {
        std::string line;
        for (int64_t index = 0; std::getline(std::cin, line); ++index) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::wstring path(line.begin(), line.end());
            if (!RunInput(job, index, QZ_ReadFileBytes(path), QZ_FuzzPictureKindOf(path),
                          job.mWriteSaves ? path : std::wstring()))
                break;
        }
    } else {
        CQZ_FuzzCorpus corpus;
        if (!corpus.Read(job.mMode, job.mCorpus))
            return 2;
        for (int64_t index = job.mFirst; index < job.mEnd; ++index) {
            EQZ_FuzzPictureKind kind;
            const std::string input = corpus.MakeInput(job.mMode, job.mSeed, index, kind);
            if (!RunInput(job, index, input, kind) || (MemoryCounters().PagefileUsage >> 20) > kWorkerRecycleMB)
                break;
        }
    }
    QZ_GetSettingsStore().SetKeyPath(L"", L"", L"");
    return 0;
}
