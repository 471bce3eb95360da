// The program's entry point.
#include "QP_APIShim.h"
#include "QZ_Socket.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    QP_SelectAPIForPlatform();
    // Modules are never looked for in the current folder, which a document's folder can be.
    QP_SetDllDirectory(L"");
    QZ_StartWinSock();
    return 0;
}
