// Helpers of the stand-in module tests: loading a module by full path, files and record bytes.
#include "StandinTestSupport.h"

#include <cstdio>

// Loads modules, reads and writes files, builds record bytes and starts programs for the tests.
// Module and program names are joined to the folder of the running executable, so the current
// directory does not decide which one is picked. A failed load, read or start comes back as a null
// module, an empty string or INT32_MIN for the caller to check.
CQZ_TestModule::CQZ_TestModule(const wchar_t* name)
    : mModule(LoadLibraryW((QZ_TestProgramFolder() + name).c_str()))
{
}

CQZ_TestModule::~CQZ_TestModule()
{
    if (mModule)
        FreeLibrary(mModule);
}

std::wstring QZ_TestProgramFolder()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The separator is kept: "C:\t\a.exe" has its last one at 4, so five characters remain,
    // "C:\t\".
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::string QZ_TestNarrowPath(const std::wstring& path)
{
    char narrow[MAX_PATH * 2];
    // Length -1 converts the terminator too, so even an empty path gives 1 and 0 means failure.
    int length = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    return length > 0 ? std::string(narrow) : std::string();
}

std::string QZ_TestReadFile(const std::wstring& path)
{
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return bytes;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    fclose(file);
    return bytes;
}

void QZ_TestWriteFile(const std::wstring& path, const std::string& bytes)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

bool QZ_TestFileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string QZ_TestRecord(const char* code, const std::vector<std::string>& fields)
{
    std::string bytes = "\x1B\x1D";
    bytes += code;
    // Each field is closed, not separated: code "A" with "b" and "c" gives 1B 1D A b 1F c 1F 1E.
    for (const std::string& field : fields)
        bytes += field + "\x1F";
    return bytes + "\x1E";
}

int QZ_TestRunProgram(const std::wstring& program, const std::wstring& arguments)
{
    std::wstring path = QZ_TestProgramFolder() + program;
    // CreateProcessW may write into the command line, hence a mutable string.
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        // The cause stays in the log: a failed start is otherwise only a number in an assertion.
        const DWORD error = GetLastError();
        fprintf(stderr, "Cannot start \"%ls\": error %lu\n", path.c_str(), static_cast<unsigned long>(error));
        return INT32_MIN;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Exit codes above INT32_MAX turn negative: 0xC0000005 is returned as -1073741819.
    return static_cast<int>(code);
}
