// QZ_CurrentThreadBlock: the calling thread's own block of the system, read in one load.
#pragma once

#include <cstdint>

// What NtCurrentTeb reads: unique to each living thread. A check "is this the thread that owns it"
// made for every block or element costs one load and a compare, where a call for the thread's id, or
// a thread_local of this toolchain (a call into its emulation and the C library's thread keys),
// costs a hundred instructions.
inline uintptr_t QZ_CurrentThreadBlock()
{
    uintptr_t block;
#if defined(__x86_64__)
    __asm__("movq %%gs:0x30, %0" : "=r"(block));
#else
    __asm__("movl %%fs:0x18, %0" : "=r"(block));
#endif
    return block;
}
