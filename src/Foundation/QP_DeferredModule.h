// CQP_DeferredModule: a system module loaded on the first call into it rather than when the program starts.
#pragma once

#include <atomic>

#include "QP_Windows.h"

// The choosers and the key store live in modules that take megabytes to load (and that load their own
// dependencies) while most runs never call them: a page opened, laid out and printed shows no chooser.
// Their functions are found here when first called. The module is looked for in the system folder
// alone, never in the current folder or on the path, and stays loaded until the program ends.
class CQP_DeferredModule
{
public:
    // `name`: the module's bare file name, such as L"comdlg32.dll".
    constexpr explicit CQP_DeferredModule(const wchar_t* name) : mName(name) {}
    CQP_DeferredModule(const CQP_DeferredModule&) = delete;
    CQP_DeferredModule& operator=(const CQP_DeferredModule&) = delete;

    // The function, the module loaded first if it is not yet; null when the module or the function is missing.
    template <typename Function>
    Function Find(const char* function)
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(FindAddress(function)));
    }
    bool IsLoaded() const { return mModule.load(std::memory_order_acquire) != nullptr; }

private:
    FARPROC FindAddress(const char* function);
    HMODULE Load();

    const wchar_t* mName;
    std::atomic<HMODULE> mModule{nullptr};
};

// A module's function typed as its header declares it, e.g. QP_DEFERRED_FUNCTION(module, ChooseFontW); naming the
// function in decltype alone leaves it out of the program's import table.
#define QP_DEFERRED_FUNCTION(module, function) (module).Find<decltype(&function)>(#function)
