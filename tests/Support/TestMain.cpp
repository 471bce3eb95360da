// Entry point of every test program: no error dialogs, then GoogleTest.
#include <gtest/gtest.h>

#include "QP_APIShim.h"
#include "QZ_SettingsStore.h"
#include "QZ_Socket.h"
#include "QZ_VApplication.h"
#include "TestSupport.h"

#include <cstdio>

namespace {

// Debug output reaches standard error too, so that the log of a failing test says why. Wine hands
// OutputDebugString's text over as this first-chance exception; the search goes on as before.
LONG CALLBACK EchoDebugOutput(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        // Both streams are buffered on a pipe: flushing keeps the text in its place among the test's lines.
        std::fflush(stdout);
        std::fputs(reinterpret_cast<const char*>(record->ExceptionInformation[1]), stderr);
        std::fflush(stderr);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

int main(int argc, char** argv)
{
    // A crash must end the test program, never wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    AddVectoredExceptionHandler(1, EchoDebugOutput);
    // Tests take the wide path of the API shim, as the program does on every Windows it runs on.
    QP_SelectAPIForPlatform();
    QZ_StartWinSock();
    // Every settings store of the tests lives in this program's throw-away section.
    QZ_SetSettingsScratchSection(QZ_TestScratchSection());
    // The application starts on this thread, as the program's does; the tests then begin from empty
    // settings, whatever ran before them, and a test that needs the defaults loads them itself.
    {
        CQZ_TestMainSettings empty;
        CQZ_VApplication::Start();
    }
    // Test programs and their shards run side by side: each gets a temporary folder of its own, so
    // that a test counting or cleaning temporary files never sees another program's.
    CQZ_TestTempFolder temporary;
    SetEnvironmentVariableW(L"TMP", temporary.GetPath().c_str());
    SetEnvironmentVariableW(L"TEMP", temporary.GetPath().c_str());
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    // The main store would save itself at exit, after the section is gone: it loses its place first.
    QZ_GetSettingsStore().SetKeyPath(L"", L"", L"");
    QZ_TestDeleteRegistryKey(QZ_TestRegistryPath(nullptr));
    return result;
}
