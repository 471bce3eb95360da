// Times lock and release pairs of CQZ_VThreadLock beside a Windows critical section and a Windows mutex:
// uncontended, nested inside a hold of the same thread, and contended by two threads.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "QP_Windows.h"
#include "QZ_VThreadLock.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pairs per second of `pair`, run in rounds until half a second has passed.
template <typename Pair>
double PairsPerSecond(Pair pair)
{
    constexpr int kRound = 1000;
    long long pairs = 0;
    auto start = Clock::now();
    double seconds = 0;
    while (seconds < 0.5) {
        for (int i = 0; i < kRound; ++i)
            pair();
        pairs += kRound;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return pairs / seconds;
}

// Two threads, each taking and releasing the lock the same number of times; pairs of both per second.
template <typename Pair>
double ContendedPairsPerSecond(Pair pair)
{
    constexpr int kPairsPerThread = 20000;
    std::atomic<int> ready{0};
    auto work = [&] {
        ++ready;
        while (ready.load() < 2) {
        }
        for (int i = 0; i < kPairsPerThread; ++i)
            pair();
    };
    auto start = Clock::now();
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    return 2.0 * kPairsPerThread / std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintRow(const char* name, double uncontended, double nested, double contended)
{
    std::printf("  %-24s %14.0f %14.0f %14.0f\n", name, uncontended, nested, contended);
}

void TimeLock()
{
    CQZ_VThreadLock lock;
    auto pair = [&lock] { CQZ_VThreadLockHold hold(lock); };
    double uncontended = PairsPerSecond(pair);
    double nested = 0;
    {
        CQZ_VThreadLockHold outer(lock);
        nested = PairsPerSecond(pair);
    }
    PrintRow("CQZ_VThreadLock", uncontended, nested, ContendedPairsPerSecond(pair));
}

void TimeCriticalSection()
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    auto pair = [&section] {
        EnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    };
    double uncontended = PairsPerSecond(pair);
    EnterCriticalSection(&section);
    double nested = PairsPerSecond(pair);
    LeaveCriticalSection(&section);
    PrintRow("critical section", uncontended, nested, ContendedPairsPerSecond(pair));
    DeleteCriticalSection(&section);
}

void TimeMutex()
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    auto pair = [mutex] {
        WaitForSingleObject(mutex, INFINITE);
        ReleaseMutex(mutex);
    };
    double uncontended = PairsPerSecond(pair);
    WaitForSingleObject(mutex, INFINITE);
    double nested = PairsPerSecond(pair);
    ReleaseMutex(mutex);
    PrintRow("mutex", uncontended, nested, ContendedPairsPerSecond(pair));
    CloseHandle(mutex);
}

} // namespace

int main()
{
    std::printf("lock and release pairs per second    uncontended         nested  two threads\n");
    TimeLock();
    TimeCriticalSection();
    TimeMutex();
    return 0;
}
