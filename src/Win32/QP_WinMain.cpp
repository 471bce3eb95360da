// The program's entry point.
#include "QP_APIShim.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    QP_SelectAPIForPlatform();
    return 0;
}
