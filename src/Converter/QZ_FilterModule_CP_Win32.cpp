// Windows part of the filter modules: the module folders, loading by full path, and the picture program.
#include "QZ_FilterModule.h"

#include <cstdarg>
#include <initializer_list>

#include "QP_Windows.h"

namespace {

constexpr DWORD kModulePathCapacity = 1024;
// How long an ended picture program may take to go.
constexpr DWORD kTerminationWaitMs = 5000;
const wchar_t kFiltersFolder[] = L"Filters";

CQZ_String gFolderForTests;
uint32_t gPictureTimeoutMs = kQZ_PictureProgramTimeoutMs;

// The folder of the module that holds this code: the converter library, wherever it was loaded from.
CQZ_String OwnFolder()
{
    if (!gFolderForTests.IsEmpty())
        return gFolderForTests;
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&OwnFolder), &self))
        return CQZ_String();
    CQZ_String path;
    wchar_t* buffer = path.GetBuffer(kModulePathCapacity);
    const DWORD length = GetModuleFileNameW(self, buffer, kModulePathCapacity);
    // A cut-off name would point at the wrong folder.
    path.ReleaseBuffer(length > 0 && length < kModulePathCapacity ? static_cast<int32_t>(length) : 0);
    const int32_t separator = path.ReverseFind(L'\\');
    return separator < 0 ? CQZ_String() : path.Left(separator);
}

CQZ_String InFolder(const CQZ_String& folder, const CQZ_String& fileName)
{
    CQZ_String path(folder);
    path += L"\\";
    path += fileName;
    return path;
}

// The two places a module may stand, in the order they are tried.
void ModuleFolders(CQZ_String folders[2])
{
    folders[0] = OwnFolder();
    folders[1] = folders[0].IsEmpty() ? CQZ_String() : InFolder(folders[0], kFiltersFolder);
}

// The failure code alone does not tell a missing program from one that could not start or gave no
// exit code: each way to it says why in the debug output.
int32_t PictureProgramFailed(const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    CQZ_String text;
    text.FormatV(pattern, args);
    va_end(args);
    OutputDebugStringW(text);
    return kQZ_PictureProgramFailed;
}

} // namespace

void CQZ_FilterModule::SetModuleFolderForTests(const CQZ_String& folder)
{
    gFolderForTests = folder;
}

void CQZ_FilterModule::SetPictureTimeoutForTests(uint32_t milliseconds)
{
    gPictureTimeoutMs = milliseconds;
}

CQZ_String CQZ_FilterModule::FindInModuleFolders(const CQZ_String& fileName)
{
    CQZ_String folders[2];
    ModuleFolders(folders);
    for (const CQZ_String& folder : folders) {
        if (folder.IsEmpty())
            continue;
        const CQZ_String path = InFolder(folder, fileName);
        const DWORD attributes = GetFileAttributesW(path);
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return path;
    }
    return CQZ_String();
}

bool CQZ_FilterModule::Load(const CQZ_String& fileName)
{
    Free();
    CQZ_String folders[2];
    ModuleFolders(folders);
    for (const CQZ_String& folder : folders) {
        if (folder.IsEmpty())
            continue;
        // The altered search path lets the module's own dependencies come from its folder.
        mModule = LoadLibraryExW(InFolder(folder, fileName), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (mModule)
            break;
    }
    if (!mModule)
        return false;
    if (Accept())
        return true;
    Free();
    return false;
}

void* CQZ_FilterModule::GetEntry(const char* name) const
{
    if (!mModule)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(mModule), name));
}

void CQZ_FilterModule::Free()
{
    if (mModule)
        FreeLibrary(static_cast<HMODULE>(mModule));
    mModule = nullptr;
    mEntry = nullptr;
}

int32_t CQZ_FilterModule_S_GraphicsFilter::RunPictureProgram(const CQZ_String& source,
                                                             const CQZ_String& target) const
{
    const CQZ_String program = FindInModuleFolders(QZ_PICTURE_PROGRAM);
    if (program.IsEmpty())
        return PictureProgramFailed(L"Picture program %s not found: error %u\n", QZ_PICTURE_PROGRAM,
                                    static_cast<unsigned>(GetLastError()));
    for (const CQZ_String* path : {&source, &target}) {
        if (!QZ_CanHandToFilter(*path))
            return PictureProgramFailed(L"\"%s\" cannot be handed to the picture program\n", path->GetText());
    }
    CQZ_String commandLine = QZ_QuoteCommandArgument(program);
    for (const CQZ_String* argument : {&mModuleName, &source, &target}) {
        commandLine += L" ";
        commandLine += QZ_QuoteCommandArgument(*argument);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line: it gets a private copy.
    wchar_t* writable = commandLine.GetBuffer(commandLine.GetLength() + 1);
    const BOOL started = CreateProcessW(program, writable, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &startup, &process);
    const DWORD startError = started ? ERROR_SUCCESS : GetLastError();
    commandLine.ReleaseBuffer();
    if (!started)
        return PictureProgramFailed(L"Cannot start \"%s\": error %u\n", program.GetText(),
                                    static_cast<unsigned>(startError));
    CloseHandle(process.hThread);
    int32_t result = kQZ_PictureProgramFailed;
    const DWORD waited = WaitForSingleObject(process.hProcess, gPictureTimeoutMs);
    DWORD exitCode = 0;
    if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &exitCode)) {
        result = static_cast<int32_t>(exitCode);
    } else {
        PictureProgramFailed(L"No exit code from \"%s\": wait result %u, error %u\n", program.GetText(),
                             static_cast<unsigned>(waited), static_cast<unsigned>(GetLastError()));
        if (waited == WAIT_TIMEOUT) {
            // A program that hangs must not hold the caller for ever; its target is discarded.
            TerminateProcess(process.hProcess, static_cast<UINT>(kQZ_PictureProgramFailed));
            WaitForSingleObject(process.hProcess, kTerminationWaitMs);
        }
    }
    CloseHandle(process.hProcess);
    return result;
}
