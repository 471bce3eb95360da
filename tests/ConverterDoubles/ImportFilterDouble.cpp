// Import filter double: reports the "progress" values, then writes the payload as the intermediate
// file and answers "result" (0 without one). A progress answer other than 0 stops it with 13.
#include <cstdlib>

#include "DoubleScript.h"
#include "QZ_OutsideModules.h"

extern "C" __declspec(dllexport) int QZ_MODULE_CALL w4wf(const char* source, const char* intermediate, const char*, int,
                                          QZ_FilterProgressProc progress)
{
    const SDoubleScript script = QZ_ReadDoubleScript(source);
    if (!script.mRead)
        return 1;
    // strtol, not a string stream: the stream's locale would take a thread-local slot on every load.
    const std::string values = script.Line("progress");
    const char* next = values.c_str();
    for (;;) {
        char* end = nullptr;
        const long percent = std::strtol(next, &end, 10);
        if (end == next)
            break;
        if (progress(static_cast<int>(percent)) != 0)
            return 13;
        next = end;
    }
    if (!QZ_WriteDoubleFile(intermediate, script.mPayload))
        return 4;
    return static_cast<int>(script.Number("result", 0));
}
