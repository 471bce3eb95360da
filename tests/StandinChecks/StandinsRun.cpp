// Runs the stand-in modules on files for the checks made with Linux tools: imports, exports and
// picture conversions, many in one run, each by the module's own entry or the picture program.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "QZ_OutsideModules.h"

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring Wide(const char* text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    return wide;
}

int Import(const char* source, const char* intermediate)
{
    HMODULE filter = LoadLibraryW((ProgramFolder() + L"W001f32w.dll").c_str());
    QZ_W4WFProc import = filter ? reinterpret_cast<QZ_W4WFProc>(
                                      reinterpret_cast<void*>(GetProcAddress(filter, QZ_IMPORT_ENTRY)))
                                : nullptr;
    int result = import ? import(source, intermediate, "", 0, nullptr) : -100;
    if (filter)
        FreeLibrary(filter);
    return result;
}

int Export(const char* kind, const char* intermediate, const char* target)
{
    const wchar_t* name = strcmp(kind, "doc") == 0 ? L"W049t32w.dll" : L"W001t32w.dll";
    HMODULE filter = LoadLibraryW((ProgramFolder() + name).c_str());
    QZ_W4WTProc exportFilter = filter ? reinterpret_cast<QZ_W4WTProc>(
                                            reinterpret_cast<void*>(GetProcAddress(filter, QZ_EXPORT_ENTRY)))
                                      : nullptr;
    int result = exportFilter ? exportFilter(intermediate, target, "", 0, 0) : -100;
    if (filter)
        FreeLibrary(filter);
    return result;
}

int Picture(const char* filter, const char* source, const char* target)
{
    std::wstring program = ProgramFolder() + QZ_PICTURE_PROGRAM;
    std::wstring commandLine = L"\"" + program + L"\" \"" + Wide(filter) + L"\" \"" + Wide(source) + L"\" \"" +
                               Wide(target) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -100;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

// Commands, one after the other: "import SOURCE ICF", "export txt|doc ICF TARGET",
// "picture FILTER SOURCE TARGET". The exit code is the number of commands that failed.
int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    int failures = 0;
    for (int i = 1; i < argc;) {
        const char* command = argv[i];
        int result;
        if (strcmp(command, "import") == 0 && i + 2 < argc) {
            result = Import(argv[i + 1], argv[i + 2]);
            i += 3;
        } else if ((strcmp(command, "export") == 0 || strcmp(command, "picture") == 0) && i + 3 < argc) {
            result = command[0] == 'e' ? Export(argv[i + 1], argv[i + 2], argv[i + 3])
                                       : Picture(argv[i + 1], argv[i + 2], argv[i + 3]);
            i += 4;
        } else {
            fprintf(stderr, "StandinsRun: cannot read the command \"%s\"\n", command);
            return failures + 1;
        }
        if (result != 0) {
            fprintf(stderr, "StandinsRun: %s gave %d\n", command, result);
            ++failures;
        }
    }
    return failures;
}
