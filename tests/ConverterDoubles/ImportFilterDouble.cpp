// Import filter double: reports the "progress" values, then writes the payload as the intermediate
// file and answers "result" (0 without one). A progress answer other than 0 stops it with 13.
#include <cstdlib>
#include <sstream>

#include "DoubleScript.h"

typedef int (*ProgressProc)(int);

extern "C" __declspec(dllexport) int w4wf(const char* source, const char* intermediate, const char*, int,
                                          ProgressProc progress)
{
    const SDoubleScript script = QZ_ReadDoubleScript(source);
    if (!script.mRead)
        return 1;
    std::istringstream values(script.Line("progress"));
    int percent = 0;
    while (values >> percent) {
        if (progress(percent) != 0)
            return 13;
    }
    if (!QZ_WriteDoubleFile(intermediate, script.mPayload))
        return 4;
    return static_cast<int>(script.Number("result", 0));
}
