// QZ_BenchReadSchedTimes: the main thread's time on a processor and waiting for one, as Linux counts them.
#pragma once

#include <cstdio>
#include <cstdlib>

// A step that took long while waiting for a processor was held up by the machine's load, not by its
// own work: benches run on shared machines, and these tell the two apart. Wine shows the Linux files
// under Z:, but its server opens them, so /proc/self would be the server: the bench script passes the
// process's own id (TESSEL_BENCH_PID), whose first thread is the program's main thread. Zeros without it.
struct SQZ_BenchSchedTimes
{
    unsigned long long mRunNs = 0;
    unsigned long long mWaitNs = 0;
};

inline SQZ_BenchSchedTimes QZ_BenchReadSchedTimes()
{
    SQZ_BenchSchedTimes times;
    const char* pid = std::getenv("TESSEL_BENCH_PID");
    if (!pid)
        return times;
    char path[64];
    std::snprintf(path, sizeof path, "Z:\\proc\\%s\\schedstat", pid);
    if (std::FILE* file = std::fopen(path, "r")) {
        if (std::fscanf(file, "%llu %llu", &times.mRunNs, &times.mWaitNs) != 2)
            times = SQZ_BenchSchedTimes();
        std::fclose(file);
    }
    return times;
}

// The milliseconds on a processor and waiting between two readings.
inline double QZ_BenchRunMs(const SQZ_BenchSchedTimes& before, const SQZ_BenchSchedTimes& after)
{
    return static_cast<double>(after.mRunNs - before.mRunNs) / 1e6;
}
inline double QZ_BenchWaitMs(const SQZ_BenchSchedTimes& before, const SQZ_BenchSchedTimes& after)
{
    return static_cast<double>(after.mWaitNs - before.mWaitNs) / 1e6;
}
