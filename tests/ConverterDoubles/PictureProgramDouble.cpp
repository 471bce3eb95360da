// Picture program double: writes the module name and its source into the target and exits with the
// source's "exit" code (0 without one), after "sleep" milliseconds when asked.
#include <windows.h>

#include <string>

#include "DoubleScript.h"

int main(int argc, char** argv)
{
    if (argc != 4)
        return 99;
    const SDoubleScript script = QZ_ReadDoubleScript(argv[2]);
    if (!script.mRead)
        return 98;
    if (script.Has("sleep"))
        Sleep(static_cast<DWORD>(script.Number("sleep", 0)));
    if (!QZ_WriteDoubleFile(argv[3], std::string(argv[1]) + "\n" + script.mText))
        return 97;
    return static_cast<int>(script.Number("exit", 0));
}
