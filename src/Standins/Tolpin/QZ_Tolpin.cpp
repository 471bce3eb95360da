// Tolpin.exe: converts one picture through a graphics filter; its exit code tells the outcome.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "QZ_GraphicsFilter.h"

namespace {

// Runs one conversion per process: it splits its own command line, loads the named filter module,
// calls the module's entry with the source and target paths and returns the result as exit code.
// Wrong arguments, a filter that doesn't load and a filter without the entry each end with their
// own code.
const wchar_t kFiltersFolder[] = L"Filters\\";
// Filter name, source and target; the argument array also holds the program name in front.
const int kArgumentCount = 3;

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A full buffer means the path was cut short, so that counts as failure and gives an empty
    // folder.
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring folder(path, length);
    // Keeps the trailing separator, so a name can be appended directly.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// A filter is named by its file name alone and loads only from this program's folders,
// never through the search path.
HMODULE LoadFilter(const wchar_t* name)
{
    if (!*name || wcspbrk(name, L"\\/:"))
        return nullptr;
    std::wstring folder = ProgramFolder();
    // With an empty folder the bare name would go to the loader, which would look it up along its
    // search path.
    if (folder.empty())
        return nullptr;
    // With a full path, this flag makes the loader look for the filter's own dependencies in the
    // filter's folder. A filter beside the program wins over one of the same name in the
    // subfolder.
    HMODULE filter = LoadLibraryExW((folder + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!filter)
        filter = LoadLibraryExW((folder + kFiltersFolder + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return filter;
}

int Run(int count, wchar_t** arguments)
{
    if (count != kArgumentCount + 1)
        return kQZ_PictureWrongArguments;
    HMODULE filter = LoadFilter(arguments[1]);
    if (!filter)
        return kQZ_PictureFilterMissing;
    // The cast checks nothing, so the exported function must have exactly this signature and
    // calling convention.
    QZ_GraphicsConvertProc convert = reinterpret_cast<QZ_GraphicsConvertProc>(
        reinterpret_cast<void*>(GetProcAddress(filter, QZ_GRAPHICS_ENTRY)));
    int result = convert ? convert(arguments[2], arguments[3]) : kQZ_PictureFilterCorrupt;
    FreeLibrary(filter);
    return result;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Set before any filter loads, since a system error box would hold up the process until
    // someone closed it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return kQZ_PictureWrongArguments;
    int result = Run(count, arguments);
    // The array and its strings are one block, so it is freed only after Run has finished with the
    // paths.
    LocalFree(arguments);
    return result;
}
