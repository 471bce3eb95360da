// The fuzzing worker: a process that takes inputs one after another and tells its supervisor where it is.
#pragma once

#include <cstdint>
#include <string>

#include "FuzzInputs.h"

// What the worker writes to its standard output, one line an input:
//   "begin <n> <bytes>" before input n, then "end <n> <answer>" after it, the answer being "ok",
//   "fixed-point" (a page whose second save differs from its first) or "memory" (the
//   process's peak commit passed the bound, after which the worker ends).
// Between them, "processor <ms> pages <n>" tells the process's processor time and the pages of
// the input laid out so far, now and then.
// A crash or a hang shows as a begin without its end.
struct SQZ_FuzzWorkerJob
{
    EQZ_FuzzMode mMode = EQZ_FuzzMode::kPages;
    // The scratch folder the page path writes its files into; it exists.
    std::wstring mScratch;
    // Inputs made from a corpus ...
    std::wstring mCorpus;
    uint64_t mSeed = 0;
    int64_t mFirst = 0;
    int64_t mEnd = 0;
    // ... or, when set, files whose paths come on the standard input, one a line, numbered from 0.
    bool mFilesFromInput = false;
    // With files, a page's two saves are written beside it (PATH.save1, PATH.save2), to see where
    // a page off the fixed point changes.
    bool mWriteSaves = false;
};

int QZ_FuzzRunWorker(const SQZ_FuzzWorkerJob& job);
// A worker's commit beyond this many megabytes is a finding of the mode.
int64_t QZ_FuzzMemoryBoundMB(EQZ_FuzzMode mode);
