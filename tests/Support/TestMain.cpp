// Entry point of every test program: no error dialogs, then GoogleTest.
#include <gtest/gtest.h>

#include "QP_APIShim.h"
#include "QZ_SettingsStore.h"
#include "TestSupport.h"

int main(int argc, char** argv)
{
    // A crash must end the test program, never wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Tests take the wide path of the API shim, as the program does on every Windows it runs on.
    QP_SelectAPIForPlatform();
    // Every settings store of the tests lives in this program's throw-away section.
    QZ_SetSettingsScratchSection(QZ_TestScratchSection());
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
