// A developer's program over the editor's core: "--export OUT FILE" writes a page back as HTML, "--pages FOLDER PAGE" draws its pages into FOLDER as PNG files.
#include "QP_APIShim.h"
#include "QP_PagesCommand.h"
#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Socket.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

#include <string>

namespace {

// Writes text to standard output as UTF-8.
void WriteOut(const wchar_t* text, int length)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!text || length <= 0 || out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// What the editor would show in its windows goes to the standard output.
class CQP_ConsoleDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { Print(text); }
    void ShowError(const wchar_t* text) override { Print(text); }
    void ShowStatus(const wchar_t* text) override { Print(text); }

private:
    static void Print(const wchar_t* text)
    {
        if (text)
            WriteOut(text, lstrlenW(text));
    }
};

// "--export OUT FILE": loads the page, showing the parser's messages, and saves it to OUT.
int ExportDocument(const wchar_t* out, const wchar_t* file)
{
    CQZ_VThread thread;
    CQP_ConsoleDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_HTMLDocument document;
    CQZ_URL base;
    if (!document.Load(CQZ_URL(file, true), base, context))
        return 1;
    return document.Save(CQZ_URL(out, true), base, context) ? 0 : 1;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    QP_SelectAPIForPlatform();
    // Modules are never looked for in the current folder, which a document's folder can be.
    QP_SetDllDirectory(L"");
    QZ_StartWinSock();
    // The application (with the file host through which the URL saver reaches local files) is made
    // here and the settings load, once, before anything reads them: every save writes with them.
    CQZ_VApplication::Start();
    if (count == 4 && lstrcmpW(arguments[1], L"--export") == 0)
        return ExportDocument(arguments[2], arguments[3]);
    if (count == 4 && lstrcmpW(arguments[1], L"--pages") == 0)
        return QP_DrawPagesCommand(arguments[2], arguments[3]);
    const wchar_t usage[] = L"usage: TesselPages --export OUT FILE | --pages FOLDER PAGE\n";
    WriteOut(usage, lstrlenW(usage));
    return 2;
}
