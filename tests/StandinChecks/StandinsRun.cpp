// Runs the stand-in modules on files for the checks with Linux tools.
// Imports, exports and picture conversions, many in one run: imports by the filter's own entry,
// exports through the converter library of the program folder, pictures by the picture program.
#include <cstdio>
#include <cstring>
#include <string>

#include "QP_Windows.h"
#include "QZ_ConverterExports.h"
#include "QZ_OutsideModules.h"
#include "StandinTestSupport.h"
#include "TestRecordingCallback.h"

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
