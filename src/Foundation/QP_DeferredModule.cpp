// CQP_DeferredModule: loading from the system folder on first use, and the functions found there.
#include "QP_DeferredModule.h"

#include "QP_APIShim.h"
#include "QZ_String.h"

HMODULE CQP_DeferredModule::Load()
{
    HMODULE module = mModule.load(std::memory_order_acquire);
    if (module)
        return module;
    wchar_t system[MAX_PATH] = {};
    const UINT length = QP_GetSystemDirectory(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    CQZ_String path(system);
    path += L'\\';
    path += mName;
    module = QP_LoadLibraryEx(path.GetText(), LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return nullptr;
    // Two threads may both load it: the loader counts both holds of the one module, so either handle will do.
    mModule.store(module, std::memory_order_release);
    return module;
}

FARPROC CQP_DeferredModule::FindAddress(const char* function)
{
    HMODULE module = Load();
    return module ? GetProcAddress(module, function) : nullptr;
}
