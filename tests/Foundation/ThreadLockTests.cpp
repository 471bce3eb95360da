// Tests of the locks: mutual exclusion, guards, the time-out report, abandoned mutexes, named locks, semaphores.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VThreadLock.h"
#include "TestSignal.h"
#include "TestTraceRecorder.h"

namespace {

// Runs `work` on its own thread; the thread is joined at the end of the scope.
class CQZ_TestThread
{
public:
    // The thread starts at once, so whatever `work` refers to must be declared before this object
    // and outlive it.
    template <typename F>
    explicit CQZ_TestThread(F work) : mThread(work) {}
    // A std::thread destroyed while still joinable ends the program, so the join must happen on
    // every way out of the scope.
    ~CQZ_TestThread() { Join(); }
    void Join()
    {
        // False once joined, which lets a test call Join itself and the destructor call it again.
        if (mThread.joinable())
            mThread.join();
    }

private:
    std::thread mThread;
};

// Holds a lock on a thread of its own until released.
class CQZ_TestLockHolder
{
public:
    // The thread raises mHolding only after its guard has locked, and the constructor waits for
    // that, so the lock is already held elsewhere when the constructor returns.
    explicit CQZ_TestLockHolder(CQZ_VThreadLock& lock)
        : mThread([this, &lock] {
              CQZ_VThreadLockGuard guard(lock);
              guard.Lock();
              mHolding.Raise();
              mRelease.WaitFor();
          })
    {
        mHolding.WaitFor();
    }
    ~CQZ_TestLockHolder() { Release(); }
    void Release()
    {
        // The thread's guard lives until mRelease is raised; the join then makes sure it has let
        // go before Release returns. A second call, from the destructor, finds nothing left to do.
        mRelease.Raise();
        mThread.Join();
    }

private:
    CQZ_TestSignal mHolding;
    CQZ_TestSignal mRelease;
    // Declared last: members are built in this order, and the thread uses both signals as soon as
    // it starts.
    CQZ_TestThread mThread;
};

// Whether a thread other than the caller finds the lock held.
bool QZ_IsHeldForOthers(CQZ_VThreadLock& lock)
{
    std::atomic<bool> held{false};
    // The probe needs a thread of its own, because the mutex is recursive and a caller holding it
    // would not find it held elsewhere.
    CQZ_TestThread other([&] {
        CQZ_VThreadLockGuard probe(lock);
        held.store(probe.IsLockedElsewhere());
    });
    other.Join();
    return held.load();
}

} // namespace

TEST(ThreadLock, TwoThreadsContendingForOneLockAreNeverBothInside)
{
    CQZ_VThreadLock lock;
    std::atomic<int32_t> inside{0};
    std::atomic<bool> overlapped{false};
    // Deliberately not atomic: if the lock let both threads in, increments could be lost and the
    // total fall short of 4000.
    int32_t unguardedCounter = 0;
    const int32_t rounds = 2000;
    auto work = [&] {
        for (int32_t i = 0; i < rounds; ++i) {
            CQZ_VThreadLockGuard guard(lock);
            guard.Lock();
            // fetch_add returns the count before the addition, so anything but 0 means the other
            // thread is between its own add and subtract. The guard lasts to the end of the round,
            // so the subtraction still happens under the lock.
            if (inside.fetch_add(1) != 0)
                overlapped.store(true);
            ++unguardedCounter;
            inside.fetch_sub(1);
        }
    };
    {
        CQZ_TestThread first(work);
        CQZ_TestThread second(work);
    }
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(2 * rounds, unguardedCounter);
}

TEST(ThreadLockGuard, ReleasesItsOwnHoldOnlyAndOnEveryPath)
{
    CQZ_VThreadLock lock;
    CQZ_VThreadLockGuard outer(lock);
    ASSERT_TRUE(outer.Lock());
    {
        // Never locks, so its destructor must give nothing back; if it did, the outer hold would
        // be lost along with the nested one.
        CQZ_VThreadLockGuard boundOnly(lock);
        CQZ_VThreadLockGuard nested(lock);
        EXPECT_TRUE(nested.Lock()) << "the mutex is recursive";
    }
    EXPECT_TRUE(QZ_IsHeldForOthers(lock)) << "the outer hold survives the inner guards";
    outer.Unlock();
    // The second call must be harmless, since the guard no longer has a hold to give back.
    outer.Unlock();
    EXPECT_FALSE(QZ_IsHeldForOthers(lock));

    CQZ_VThreadLockGuard unbound;
    EXPECT_FALSE(unbound.Lock());
}

TEST(ThreadLockHold, HoldsFromItsMakingToTheEndOfItsBlock)
{
    CQZ_VThreadLock lock;
    {
        CQZ_VThreadLockHold hold(lock);
        EXPECT_TRUE(QZ_IsHeldForOthers(lock));
    }
    EXPECT_FALSE(QZ_IsHeldForOthers(lock));
}

TEST(ThreadLockGuard, IsLockedElsewhereSeesOnlyOtherThreadsAndKeepsNothing)
{
    CQZ_VThreadLock lock;
    CQZ_VThreadLockGuard guard(lock);
    EXPECT_FALSE(guard.IsLockedElsewhere());
    EXPECT_FALSE(QZ_IsHeldForOthers(lock)) << "the probe must not have kept the mutex";

    guard.Lock();
    EXPECT_FALSE(guard.IsLockedElsewhere()) << "a thread's own hold is not elsewhere";
    guard.Unlock();

    CQZ_TestLockHolder holder(lock);
    EXPECT_TRUE(guard.IsLockedElsewhere());
    holder.Release();
    EXPECT_FALSE(guard.IsLockedElsewhere());
}

TEST(ThreadLockGuard, MutexAbandonedByAnEndedThreadCountsAsObtained)
{
    CQZ_VThreadLock lock;
    {
        // Takes the mutex outside any guard and ends without giving it back.
        CQZ_TestThread abandoner([&lock] { WaitForSingleObject(lock.GetHandle(), INFINITE); });
    }
    CQZ_VThreadLockGuard guard(lock);
    // Windows reports such a wait as abandoned, yet hands the mutex to the waiter, so the guard
    // has to take that result as success.
    EXPECT_TRUE(guard.Lock());
    EXPECT_TRUE(guard.IsLocked());
}

TEST(ThreadLock, HoldOfAnEndedThreadPassesToAWaiterAndToLaterLockers)
{
    for (bool waiterFirst : {true, false}) {
        SCOPED_TRACE(waiterFirst ? "a waiter was waiting when the holder ended" : "locked after the holder ended");
        CQZ_VThreadLock lock;
        CQZ_TestSignal end;
        CQZ_TestSignal holding;
        // Takes the lock twice, outside any guard, and ends without giving it back.
        CQZ_TestThread abandoner([&] {
            lock.Enter(CQZ_VThreadLock::kNoTimeLimit);
            // The second hold shows whether a count is left behind by the ended thread. If the two
            // were carried over, the waiter would stand at three, and its single unlock would
            // leave the lock held.
            lock.Enter(CQZ_VThreadLock::kNoTimeLimit);
            holding.Raise();
            end.WaitFor();
        });
        holding.WaitFor();
        EXPECT_TRUE(QZ_IsHeldForOthers(lock));
        // Here the holder has fully ended before the waiter starts; the Raise and Join further
        // down then repeat without effect.
        if (!waiterFirst) {
            end.Raise();
            abandoner.Join();
        }
        std::atomic<bool> obtained{false};
        CQZ_TestSignal waiting;
        CQZ_TestThread waiter([&] {
            CQZ_VThreadLockGuard guard(lock);
            waiting.Raise();
            obtained.store(guard.Lock());
        });
        waiting.WaitFor();
        end.Raise();
        abandoner.Join();
        waiter.Join();
        EXPECT_TRUE(obtained.load());
        EXPECT_FALSE(QZ_IsHeldForOthers(lock)) << "the waiter's one hold was its whole hold";
    }
}

namespace {

// The reporter is given only a description, so it records in globals. They are atomic because the
// test polls them while another thread is still inside Lock.
std::atomic<int32_t> gReportCount{0};
std::atomic<const wchar_t*> gReportedDescription{nullptr};

void QZ_CountTimeoutReport(const wchar_t* description)
{
    // Stored before the count is raised: a test that sees the count change may read the
    // description at once.
    gReportedDescription.store(description);
    gReportCount.fetch_add(1);
}

// A short time-out and a counting reporter in place of the message box, put back at the end.
class ThreadLockGuardTimeout : public testing::Test
{
protected:
    void SetUp() override
    {
        gReportCount.store(0);
        gReportedDescription.store(nullptr);
        // The time-out and reporter are static, shared by all guards, so the old values returned
        // here are kept for TearDown to put back.
        mOldTimeout = CQZ_VThreadLockGuard::SetTimeout(20);
        mOldReporter = CQZ_VThreadLockGuard::SetTimeoutReporter(QZ_CountTimeoutReport);
    }
    void TearDown() override
    {
        CQZ_VThreadLockGuard::SetTimeout(mOldTimeout);
        CQZ_VThreadLockGuard::SetTimeoutReporter(mOldReporter);
    }

private:
    uint32_t mOldTimeout = 0;
    CQZ_VThreadLockGuard::TimeoutReporter mOldReporter = nullptr;
};

} // namespace

TEST_F(ThreadLockGuardTimeout, ReportsOnceAndNeverEntersWithoutTheLock)
{
    // Compared below by address, not by text: the reporter must receive the very pointer passed to
    // Lock.
    static const wchar_t kWhere[] = L"ThreadLockTests";
    CQZ_VThreadLock lock;
    CQZ_TestLockHolder holder(lock);
    std::atomic<bool> entered{false};
    std::atomic<bool> lockResult{false};
    CQZ_TestThread waiter([&] {
        CQZ_VThreadLockGuard guard(lock);
        lockResult.store(guard.Lock(kWhere));
        entered.store(true);
    });
    // Once a report has come, the time-out has passed with the holder still holding, so the check
    // that the waiter has not entered means something.
    while (gReportCount.load() == 0)
        QZ_Sleep(1);
    EXPECT_EQ(kWhere, gReportedDescription.load());
    EXPECT_FALSE(entered.load()) << "the waiter went on without the lock";

    holder.Release();
    waiter.Join();
    EXPECT_TRUE(entered.load());
    EXPECT_TRUE(lockResult.load());
    // Still one, although the waiter went on waiting after its time-out.
    EXPECT_EQ(1, gReportCount.load());
}

TEST_F(ThreadLockGuardTimeout, UncontendedLockReportsNothing)
{
    CQZ_VThreadLock lock;
    CQZ_VThreadLockGuard guard(lock);
    EXPECT_TRUE(guard.Lock());
    EXPECT_EQ(0, gReportCount.load());
}

TEST(ThreadNamedLock, LocksOfOneNameShareOneMutexWhileTheNameIsInUse)
{
    const wchar_t* name = L"URL http://example.test/shared";
    CQZ_TestSignal holding;
    CQZ_TestSignal release;
    CQZ_TestThread holder([&] {
        CQZ_VThreadNamedLock theirs(name);
        theirs.Lock();
        holding.Raise();
        release.WaitFor();
    });
    holding.WaitFor();
    {
        CQZ_VThreadNamedLock mine(name);
        CQZ_VThreadNamedLock other(L"URL http://example.test/other");
        // `mine` has locked nothing itself; it sees the hold of another object of the same name,
        // while a different name has its own mutex.
        EXPECT_TRUE(mine.IsLocked());
        EXPECT_FALSE(other.IsLocked());
        EXPECT_TRUE(CQZ_VThreadNamedLock::IsRegistered(name));

        release.Raise();
        // Joining makes sure `theirs` has been destroyed, and its lock released, before the next
        // check.
        holder.Join();
        EXPECT_FALSE(mine.IsLocked());
        EXPECT_TRUE(mine.Lock());
    }
    // Both objects of this name are gone by now, so the name must have left the registry.
    EXPECT_FALSE(CQZ_VThreadNamedLock::IsRegistered(name));
}

TEST(ThreadNamedLock, IsLockedLeavesAFreeLockFreeAndTheDestructorUnlocks)
{
    const wchar_t* name = L"URL http://example.test/free";
    // Without this object the name would be dropped when `mine` ends, and `theirs` would get a
    // new, free mutex even if the destructor had failed to unlock the old one.
    CQZ_VThreadNamedLock keepsTheNameRegistered(name);
    {
        CQZ_VThreadNamedLock mine(name);
        EXPECT_FALSE(mine.IsLocked());
        mine.Lock();
    }
    // Starts true, so the false expected below can come only from the other thread's answer.
    std::atomic<bool> lockedElsewhere{true};
    CQZ_TestThread other([&] {
        CQZ_VThreadNamedLock theirs(name);
        lockedElsewhere.store(theirs.IsLocked());
    });
    other.Join();
    EXPECT_FALSE(lockedElsewhere.load());
}

namespace {

// The setting "Verbose" on for one test.
class ThreadNamedLockVerbose : public testing::Test
{
protected:
    void SetUp() override
    {
        mWasVerbose = QZ_GetBoolSetting(L"Verbose");
        QZ_SetBoolSetting(L"Verbose", true);
    }
    void TearDown() override { QZ_SetBoolSetting(L"Verbose", mWasVerbose); }

    CQZ_TraceRecorder mDelegate;
    CQZ_DocumentContext mContext{nullptr, &mDelegate};

private:
    bool mWasVerbose = false;
};

} // namespace

TEST_F(ThreadNamedLockVerbose, LockWithUITracesTheWaitForALockHeldElsewhere)
{
    const wchar_t* name = L"http://example.test/busy";
    CQZ_TestSignal holding;
    CQZ_TestThread holder([&] {
        CQZ_VThreadNamedLock theirs(name);
        theirs.Lock();
        holding.Raise();
        // The holder keeps the lock until the delegate signals a trace, so LockWithUI meets a busy
        // lock, and its own trace of the wait is what sets the holder free.
        mDelegate.mTraced.WaitFor();
    });
    holding.WaitFor();
    CQZ_VThreadNamedLock mine(name);
    EXPECT_TRUE(mine.LockWithUI(mContext, L"URL"));
    EXPECT_EQ(L"Waiting for URL http://example.test/busy to be unlocked...\n"
              L"URL http://example.test/busy unlocked!\n",
              mDelegate.Traces());
}

TEST_F(ThreadNamedLockVerbose, LockWithUITakesAFreeLockSilently)
{
    CQZ_VThreadNamedLock mine(L"http://example.test/free");
    EXPECT_TRUE(mine.LockWithUI(mContext, nullptr));
    EXPECT_EQ(L"", mDelegate.Traces());
    std::atomic<bool> heldForOthers{false};
    // Asked from another thread to show that LockWithUI really kept the lock, not merely that it
    // returned true.
    CQZ_TestThread other([&] {
        CQZ_VThreadNamedLock theirs(L"http://example.test/free");
        heldForOthers.store(theirs.IsLocked());
    });
    other.Join();
    EXPECT_TRUE(heldForOthers.load());
}

TEST(ThreadSemaphore, GuardsGiveBackWhatTheyTookAndReleaseStopsAtTheMaximum)
{
    CQZ_VThreadSemaphore semaphore;
    // The maximum is 3 and the starting count 2.
    ASSERT_TRUE(semaphore.Create(3, 2));
    {
        CQZ_VThreadSemaphoreGuard first(semaphore);
        CQZ_VThreadSemaphoreGuard second(semaphore);
        CQZ_VThreadSemaphoreGuard neverWaited(semaphore);
        EXPECT_TRUE(first.Wait());
        EXPECT_TRUE(second.Wait());
        // Release returns the count before it adds: the two guards took it from 2 to 0. This makes
        // it 1, and the bare Wait below takes it back to 0.
        EXPECT_EQ(0, semaphore.Release(1));
        EXPECT_TRUE(semaphore.Wait());
    }
    // The two guards that waited gave back one each, making 2; had the third given back too, the
    // count would already be 3. This call raises it to 3, so the next one fails.
    EXPECT_EQ(2, semaphore.Release(1));
    EXPECT_EQ(-1, semaphore.Release(1)) << "the count may not pass the maximum";
}
