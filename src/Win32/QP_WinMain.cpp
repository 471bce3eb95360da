// The program's entry point: the Windows application object runs the program on the words of the command line.
#include <cstdlib>
#include <ctime>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Windows.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    QP_SelectAPIForPlatform();
    // Modules come from the system and the program's folder, never from the current folder, which a
    // document's folder can be.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    QP_SetDllDirectory(L"");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    auto* application = new CQP_Application;
    // WinMain's narrow line leaves the program's name out; the wide one is split the same way.
    const int32_t result = application->Run(instance, QP_SkipProgramName(GetCommandLineW()));
    delete application;
    return result;
}
