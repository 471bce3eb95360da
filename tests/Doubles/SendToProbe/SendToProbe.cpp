// A program that send-to starts in tests: writes its arguments, as one text after its own name, and its
// current folder, two lines of UTF-8, into the file named by QZ_SEND_TO_PROBE_LOG.
#include <windows.h>

#include <cstdio>

namespace {

// The command line after the program's name, which may be quoted, and the blanks that follow it.
const wchar_t* Arguments(const wchar_t* line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

void WriteUTF8(FILE* file, const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return;
    char* bytes = new char[length];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, length, nullptr, nullptr);
    std::fwrite(bytes, 1, static_cast<size_t>(length - 1), file);
    delete[] bytes;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"QZ_SEND_TO_PROBE_LOG", path, MAX_PATH) == 0)
        return 1;
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    // Written under another name and then renamed, so that a reader never sees half of it.
    wchar_t partial[MAX_PATH + 8] = {};
    swprintf(partial, MAX_PATH + 8, L"%ls.part", path);
    FILE* file = _wfopen(partial, L"wb");
    if (!file)
        return 1;
    WriteUTF8(file, Arguments(GetCommandLineW()));
    std::fputc('\n', file);
    WriteUTF8(file, folder);
    std::fputc('\n', file);
    std::fclose(file);
    return MoveFileExW(partial, path, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
