// CQZ_ConverterLibrary: the search path, and loading the library and its entry points by full path.
#include "QZ_ConverterLibrary.h"

#include <initializer_list>
#include <vector>

#include "QP_APIShim.h"

namespace {

constexpr const wchar_t* kPathVariable = L"PATH";

// The whole value, however long; empty when the variable is not set.
CQZ_String ReadEnvironmentVariable(const wchar_t* name)
{
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        const DWORD length = QP_GetEnvironmentVariable(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return CQZ_String();
        if (length < buffer.size())
            return CQZ_String(buffer.data(), static_cast<int32_t>(length));
        buffer.resize(length + 1);
    }
}

} // namespace

void CQZ_ConverterLibrary::ExtendSearchPath(const CQZ_String& programFolder, const CQZ_String& filtersFolder)
{
    CQZ_String path = ReadEnvironmentVariable(kPathVariable);
    for (const CQZ_String* folder : {&programFolder, &filtersFolder}) {
        if (folder->IsEmpty())
            continue;
        path.AppendChar(L';');
        path.Append(*folder);
    }
    QP_SetEnvironmentVariable(kPathVariable, path.GetText());
}

// The modules it needs are looked for in its own folder first.
void* CQZ_ConverterLibrary::OpenModule(const CQZ_String& path)
{
    return QP_LoadLibraryEx(path.GetText(), LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* CQZ_ConverterLibrary::FindEntryPoint(void* module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CQZ_ConverterLibrary::CloseModule(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}
