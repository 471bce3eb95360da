// Export filter double: copies the intermediate file into the target and answers "result" (0 without
// one); a failing export leaves a part of its target behind, as a real filter may.
#include "DoubleScript.h"
#include "QZ_OutsideModules.h"

extern "C" __declspec(dllexport) int QZ_MODULE_CALL w4wt(const char* intermediate, const char* target, const char*, int, int)
{
    const SDoubleScript script = QZ_ReadDoubleScript(intermediate);
    if (!script.mRead)
        return 1;
    const int result = static_cast<int>(script.Number("result", 0));
    if (!QZ_WriteDoubleFile(target, result == 0 ? script.mText : std::string("partial")))
        return 4;
    return result;
}
