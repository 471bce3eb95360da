// Tests of the developer's page program started as a user starts it: "TesselPages.exe --export OUT FILE" writes the page back.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "TestSupport.h"

namespace {

struct SProgramRun
{
    int mExitCode = -1;
    std::string mOutput; // what the program wrote to its standard output
};

// Starts TesselPages.exe with the arguments, its standard output in a file, and waits for it to end.
SProgramRun RunProgram(const CQZ_TestTempFolder& folder, const std::wstring& arguments)
{
    std::wstring program = L"" TESSEL_PAGES_PROGRAM;
    for (wchar_t& c : program)
        c = c == L'/' ? L'\\' : c;
    const std::wstring outputPath = folder.PathOf(L"stdout.txt");
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    SProgramRun run;
    if (output == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make " << QZ_TestNarrow(outputPath.c_str());
        return run;
    }
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.mExitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << QZ_TestNarrow(program.c_str()) << ": error " << GetLastError();
    }
    CloseHandle(output);
    run.mOutput = QZ_ReadWholeFile(outputPath);
    return run;
}

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

} // namespace

// The page is read with the parser's messages shown on standard output and written with the settings
// the program loads at start-up; the written page exported again is the same file.
TEST(ProgramExport, WritesThePageBackAndItsExportIsItsOwnFixedPoint)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"),
                      "<html><head><title>Notes</title></head><body>\n"
                      "<h2>Contents</h2><p><a name=top></a>First &ndash; <b>bold</b></p>\n"
                      "<fig><fig>inner</fig></fig>\n"
                      "<table><tr><td>a<td>b</tr><tr><td>c<td>d<td>e</tr></table>\n"
                      "</body></html>\n");
    const SProgramRun first = RunProgram(
        folder, L"--export " + Quoted(folder.PathOf(L"first.htm")) + L" " + Quoted(folder.PathOf(L"page.htm")));
    EXPECT_EQ(0, first.mExitCode);
    EXPECT_NE(std::string::npos, first.mOutput.find("Nested figures (<fig>...</fig>) are not allowed.")) << first.mOutput;
    const std::string written = QZ_ReadWholeFile(folder.PathOf(L"first.htm"));
    for (const char* kept : {"<TITLE>Notes</TITLE>", "<H2 class=Heading2>Contents</H2>", "<A name=top></A>First &#150; <B>bold</B>",
                             "<TD>e</TD>"}) {
        EXPECT_NE(std::string::npos, written.find(kept)) << kept << " in\n" << written;
    }
    const SProgramRun second = RunProgram(
        folder, L"--export " + Quoted(folder.PathOf(L"second.htm")) + L" " + Quoted(folder.PathOf(L"first.htm")));
    EXPECT_EQ(0, second.mExitCode);
    EXPECT_EQ(written, QZ_ReadWholeFile(folder.PathOf(L"second.htm")));
}

// A page that cannot be read ends the program with 1 and writes nothing.
TEST(ProgramExport, AMissingPageEndsWithOneAndWritesNothing)
{
    CQZ_TestTempFolder folder;
    const SProgramRun run = RunProgram(
        folder, L"--export " + Quoted(folder.PathOf(L"out.htm")) + L" " + Quoted(folder.PathOf(L"missing.htm")));
    EXPECT_EQ(1, run.mExitCode);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(folder.PathOf(L"out.htm").c_str()));
}
