// The program's entry point; until it has windows, "--pages FOLDER FILE" draws a file's pages into FOLDER as PNG files.
#include "QP_APIShim.h"
#include "QP_Windows.h"
#include "QZ_Socket.h"
#include "QZ_String.h"
#include "QZ_VPagedFile.h"

#include <string>

namespace {

void WriteOut(const CQZ_String& text)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.GetText(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.GetText(), text.GetLength(), &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Prints "N pages" and answers 0, or 1 when the file cannot be read or holds no body.
int DrawPages(const wchar_t* folder, const wchar_t* file)
{
    CQZ_VPagedFile paged;
    if (!paged.Read(file) || !paged.Parse()) {
        CQZ_String message;
        message.Format(L"tessel: cannot read \"%s\"\n", file);
        WriteOut(message);
        return 1;
    }
    paged.Style();
    const int32_t pages = paged.Paginate();
    const int32_t written = paged.WritePages(folder);
    CQZ_String message;
    message.Format(L"%d pages\n", pages);
    if (written != pages)
        message.Format(L"%d pages, %d drawn\n", pages, written);
    WriteOut(message);
    return written == pages ? 0 : 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    QP_SelectAPIForPlatform();
    // Modules are never looked for in the current folder, which a document's folder can be.
    QP_SetDllDirectory(L"");
    QZ_StartWinSock();
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    int result = 0;
    if (arguments && count == 4 && CQZ_String(arguments[1]) == CQZ_String(L"--pages"))
        result = DrawPages(arguments[2], arguments[3]);
    LocalFree(arguments);
    return result;
}
