// CQZ_FuzzSupervisor: runs the inputs of a fuzzing run in worker processes, with a watchdog per input, and keeps what they find.
#pragma once

#include <cstdint>
#include <string>

#include "FuzzInputs.h"
#include "QP_Windows.h"

// A worker takes inputs one after another in one process. The supervisor reads its lines and ends it
// when an input runs past its time bound of processor time, which grows with the pages it has laid
// out (a hang), or its commit passes the memory bound; a worker that ends without finishing its
// input crashed. Either way the input is made again from the seed
// and its number, written into the findings folder, and a new worker goes on after it.
class CQZ_FuzzSupervisor
{
public:
    // What an input came to.
    enum Answer
    {
        kOK,
        kFixedPoint,
        kCrash,
        kHang,
        kMemory,
    };
    static const char* NameOf(Answer answer);

    CQZ_FuzzSupervisor(EQZ_FuzzMode mode, const std::wstring& program);
    ~CQZ_FuzzSupervisor();
    CQZ_FuzzSupervisor(const CQZ_FuzzSupervisor&) = delete;
    CQZ_FuzzSupervisor& operator=(const CQZ_FuzzSupervisor&) = delete;

    // A run over inputs first .. first + count - 1 of the seed; findings go to the folder (made when
    // missing). With `fixedPointFindings` a page that fails the fixed point is a finding too;
    // otherwise such pages are only counted. Prints one line a finding and a summary; the number of
    // findings, or -1 when no worker could run.
    int64_t Run(const std::wstring& corpus, uint64_t seed, int64_t first, int64_t count, const std::wstring& findings,
                bool fixedPointFindings);
    // Each path read from the standard input, one a line, is run and answered on the standard
    // output by the name of its answer ("ok", "crash", ...), until the input ends.
    void Check();

private:
    bool StartWorker(const std::wstring& arguments);
    void StopWorker();
    // The worker's next line, read within the time bound of the input it runs; false when the worker
    // ended or was ended first, with what that means for its input.
    bool ReadLine(std::string& line, Answer& failure);
    bool IsOverMemory() const;
    // True when the input being run has passed its time bound.
    bool IsPastTimeBound(ULONGLONG now) const;
    // Reads lines until the end line of the input, or until the worker ends; that input's answer.
    Answer FinishInput(int64_t& index);

    EQZ_FuzzMode mMode;
    std::wstring mProgram;
    std::wstring mScratch;
    PROCESS_INFORMATION mProcess = {};
    HANDLE mOutput = nullptr;
    HANDLE mInput = nullptr;
    std::string mPending;
    int64_t mCurrent = -1;
    ULONGLONG mStarted = 0;
    int64_t mProcessorMs = 0;
    int64_t mStartedProcessorMs = 0;
    int64_t mBoundMs = 0;
    // Pages the current input has laid out, which raise its bound.
    int64_t mPages = 0;
    ULONGLONG mNextMemoryCheck = 0;
    int32_t mWorkers = 0;
};
