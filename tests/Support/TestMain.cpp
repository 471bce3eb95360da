// Entry point of every test program: no error dialogs, then GoogleTest.
#include <windows.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A crash must end the test program, never wait on a dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
