// The program's clocks: a monotonic millisecond count for deadlines and intervals, the UTC time of day, and their test seam.
//
// Every deadline and interval (event deadlines, the wait for child threads, picture animation, idle work) is a
// 64-bit moment of the monotonic tick clock (QZ_GetTickTime), compared directly; the time of day in UTC
// (CQZ_VApplication::GetTime) starts again at midnight and only shows or records a time. Tests hold and move both
// clocks together through one seam (QZ_HoldClocks, tests/Support/TestClocks.h) and never sleep for a deadline.
#pragma once

#include <cstdint>

// Milliseconds since the system started, on a clock that neither wraps nor jumps with the time of
// day: every deadline and interval is a moment on it, compared directly.
uint64_t QZ_GetTickTime();

// Milliseconds on the performance counter: the tick clock moves in steps of 10-16 ms, too coarse to
// end a budget of a few milliseconds (a background layout slice). Its zero is not the tick clock's,
// so it only measures spans on itself; held with the tick clock, it reads the held tick time.
uint64_t QZ_GetFineTickTime();

// Milliseconds of the day in UTC, 0 to 86399999, starting again at midnight: for what shows or
// records a time of day, never for a deadline.
uint32_t QZ_GetSystemMilliseconds();

// The test seam of both clocks. While held, the clocks read the given moments and move only when
// advanced, both by the same amount (the time of day wrapping at midnight), so that a test reaches
// a deadline without sleeping. Released, they read the system's clocks again.
void QZ_HoldClocks(uint64_t tickTime, int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
void QZ_AdvanceClocks(uint32_t milliseconds);
void QZ_ReleaseClocks();

// The thread sleeps for the milliseconds; while the clocks are held it does not, and they advance instead.
void QZ_PauseOnClock(uint32_t milliseconds);
