// Runs the stand-in modules on files for the checks with Linux tools.
// Imports, exports and picture conversions, many in one run: imports by the filter's own entry,
// exports through the converter library of the program folder, pictures by the picture program,
// and a parsed page through the program's own intermediate-file export and export event.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_ConverterExports.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ICFWriter.h"
#include "QZ_OutsideModules.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_VEvent_S_ExportDocument.h"
#include "StandinTestSupport.h"
#include "TestRecordingCallback.h"
#include "TestRecordingDelegate.h"

namespace {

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
    CQZ_TestModule filter(L"W001f32w.dll");
    QZ_W4WFProc import = filter.Entry<QZ_W4WFProc>(QZ_IMPORT_ENTRY);
    return import ? import(source, intermediate, "", 0, nullptr) : -100;
}

int Export(const char* kind, const char* intermediate, const char* target)
{
    CQZ_TestModule library(L"Wendlecast_U.dll");
    QZ_ExportDocProc exportDoc = library.Entry<QZ_ExportDocProc>("ExportDoc");
    if (!exportDoc)
        return -100;
    std::wstring targetPath = Wide(target);
    CQZ_RecordingCallback callback;
    const int result = QZ_TestCallWithTarget(exportDoc, Wide(intermediate), Wide(kind).c_str(), targetPath, callback);
    for (const std::wstring& error : callback.Of(L'E'))
        fprintf(stderr, "StandinsRun: export error \"%ls\"\n", error.c_str());
    return result;
}

int Picture(const char* filter, const char* source, const char* target)
{
    return QZ_TestRunProgram(QZ_PICTURE_PROGRAM, L"\"" + Wide(filter) + L"\" \"" + Wide(source) + L"\" \"" +
                                                     Wide(target) + L"\"");
}

// The page parsed with its pictures in the URL cache, as a loaded page has them; its intermediate
// file as BASE.icf, and its "doc" and "txt" exports through the export event as BASE.doc and BASE.txt.
int Document(const char* page, const char* base, const std::vector<const char*>& pictures)
{
    const CQZ_URL pageURL(Wide(page).c_str(), true);
    CQZ_Stream html;
    if (!html.OpenFileCopy(pageURL))
        return -100;
    html.SetEightBitInput(true);
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(nullptr, &delegate);
    CQZ_URL folder(pageURL);
    folder.RemoveLastSegment();
    folder.SetTrailingSlash(true);
    context.SetBaseURL(folder);
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetDocumentContext(&context);
    parser.SetBaseURL(folder);
    parser.Parse(html, document);
    context.SetDocument(&document);
    std::vector<CQZ_URL> cached;
    for (const char* picture : pictures) {
        CQZ_URL url;
        context.ResolveURL(CQZ_URL(Wide(picture).c_str(), false), url);
        auto* stream = new CQZ_Stream;
        if (!stream->OpenFileCopy(url)) {
            fprintf(stderr, "StandinsRun: cannot read the picture \"%ls\"\n", url.GetFilePath().GetText());
            delete stream;
            return -101;
        }
        auto* entry = new CQZ_URLCacheEntry(url);
        entry->SetStream(stream);
        QZ_GetURLCache()->Add(entry, url);
        cached.push_back(url);
    }
    CQZ_Stream icf;
    icf.OpenMemory();
    {
        CQZ_ICFExportContext state(&context);
        state.OpenWriter(icf);
        document.ExportICF(state);
    }
    const std::wstring target = Wide(base);
    int result = icf.SaveToFile(CQZ_URL((target + L".icf").c_str(), true)) ? 0 : -102;
    for (const wchar_t* format : {L"doc", L"txt"}) {
        CQZ_VEvent_S_ExportDocument event(CQZ_URL((target + L"." + format).c_str(), true), CQZ_String(format));
        event.ProcessEvent(context);
    }
    for (const CQZ_URL& url : cached)
        QZ_GetURLCache()->Remove(url);
    const CQZ_String log = delegate.TakeLog();
    if (std::wstring(log.GetText()).find(L"error:") != std::wstring::npos) {
        fprintf(stderr, "StandinsRun: the page's export reported \"%ls\"\n", log.GetText());
        result = -103;
    }
    return result;
}

} // namespace

// Commands, one after the other: "import SOURCE ICF", "export txt|doc ICF TARGET",
// "picture FILTER SOURCE TARGET", "document PAGE BASE PICTURE... ;" (the pictures the page names,
// ended by ";"). The exit code is the number of commands that failed.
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
        } else if (strcmp(command, "document") == 0 && i + 2 < argc) {
            std::vector<const char*> pictures;
            int end = i + 3;
            for (; end < argc && strcmp(argv[end], ";") != 0; ++end)
                pictures.push_back(argv[end]);
            result = Document(argv[i + 1], argv[i + 2], pictures);
            i = end + 1;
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
