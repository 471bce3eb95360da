// Type detection double: answers the "type" its input names (1 without one), -1 when it cannot read it.
#include "DoubleScript.h"
#include "QZ_OutsideModules.h"

extern "C" __declspec(dllexport) int QZ_MODULE_CALL autorec(const char* path, int, int* word)
{
    const SDoubleScript script = QZ_ReadDoubleScript(path);
    if (word)
        *word = 0;
    return script.mRead ? static_cast<int>(script.Number("type", 1)) : -1;
}
