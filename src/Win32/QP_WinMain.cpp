// The program's entry point.
#include <windows.h>

#include "QP_APIShim.h"
#include "QZ_Socket.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    QP_SelectAPIForPlatform();
    QZ_StartWinSock();
    return 0;
}
