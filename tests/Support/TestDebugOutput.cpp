// The debug-output recorder: a vectored exception handler that copies each debugger-output text.
#include "TestDebugOutput.h"

#include <mutex>

namespace {

// Gathers debugger-output text in one buffer for the whole process. The constructor installs
// Record, which appends the text of each matching exception to gText, and Take hands the text over
// and empties the buffer. Record runs on whichever thread raised the exception, so the mutex
// guards every access to the text.
std::mutex gMutex;
std::string gText;

constexpr DWORD kPrintException = 0x40010006;     // the narrow text
constexpr DWORD kPrintWideException = 0x4001000A; // the wide text, then the narrow one

LONG CALLBACK Record(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode == kPrintException && record->NumberParameters >= 2) {
        std::lock_guard<std::mutex> hold(gMutex);
        gText += reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    } else if (record->ExceptionCode == kPrintWideException && record->NumberParameters >= 2) {
        const wchar_t* wide = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
        std::lock_guard<std::mutex> hold(gMutex);
        // Characters from 128 up become "?", which keeps the narrow text plain ASCII.
        for (; *wide; ++wide)
            gText += static_cast<char>(*wide < 128 ? *wide : '?');
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

CQZ_TestDebugOutput::CQZ_TestDebugOutput() : mHandler(AddVectoredExceptionHandler(1, Record))
{
    // Drops text that an earlier recorder left untaken.
    Take();
}

CQZ_TestDebugOutput::~CQZ_TestDebugOutput()
{
    RemoveVectoredExceptionHandler(mHandler);
}

std::string CQZ_TestDebugOutput::Take()
{
    std::lock_guard<std::mutex> hold(gMutex);
    std::string text;
    text.swap(gText);
    return text;
}
